#include "menus/LayerManager.h"

#include "data/CommonData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Resident.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/TextureCache.h"
#include "level/GameScene.h"
#include "menus/hud/MainViewLayer.h"

#include <string>

using namespace engine;

namespace {

Scene* runningScene() {
    return Director::getInstance()->getRunningScene();
}

} // namespace

void LayerManager::clearLevelRoad() {
    Scene* scene = runningScene();
    for (int tag = kFirstRoadTag; tag <= kLastRoadTag; ++tag) {
        if (scene->getChildByTag(tag))
            scene->removeChildByTag(tag);
    }
}

bool LayerManager::AddGameScene() {
    Scene* scene = runningScene();
    if (!scene) {
        logWarning("Screens", "no running scene to open a level in");
        return false;
    }
    // The level being left is torn down here, before the next one is made, so each reports its own attempt.
    clearLevelRoad();
    GameScene* level = GameScene::create();
    if (!level) {
        logWarningf("Screens", "level %d could not be opened; back to the screen before it", GD_CURRENTLEVEL_ID);
        if (Node* map = scene->getChildByTag(kMapTag))
            map->setVisible(true);
        return false;
    }
    scene->addChild(level, GameScene::kZOrder, GameScene::kTag);
    Resident<MainViewLayer>::hide();
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("guochang.ExportJson");
    TextureCache::getInstance()->removeTextureForKey("guochang0.png");
    return true;
}

void LayerManager::HideMenuScene() {
    if (Scene* scene = runningScene()) {
        if (Node* map = scene->getChildByTag(kMapTag))
            map->setVisible(false);
    }
}

void LayerManager::AddFinishScene(const FinishData& result) {
    std::string values;
    for (const int value : result)
        values += (values.empty() ? "" : " ") + std::to_string(value);
    engine::log("AddFinishScene %s", values.c_str());
}
