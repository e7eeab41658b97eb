#include "menus/map/MenuScene.h"

#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "engine/core/NotificationCenter.h"
#include "features/map/MenuSceneManager.h"

#include <vector>

using namespace engine;

bool MenuScene::init() {
    if (!initWithColor({38, 213, 246, 255}))
        return false;
    scheduleUpdate();
    return true;
}

void MenuScene::update(float) {
    GlobalData::MapFlags& flags = GlobalData::getInstance()->map;
    if (!flags.m_mapBuilding)
        return;
    std::vector<int> maps;
    MenuSceneManager* areas = MenuSceneManager::getInstance();
    areas->getAllMapIDByGroupIndex(maps, areas->m_currentGroupIndex);
    const bool complete = m_postedChunks == static_cast<int>(maps.size());
    if (complete) {
        flags.m_mapBuilding = false;
        flags.m_mapReady = true;
    } else {
        ++m_postedChunks;
    }
    NotificationCenter::getInstance()->postNotification(kCreateMenuSceneMapNotification);
}
