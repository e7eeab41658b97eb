#include "desktop/LevelStart.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "level/LevelFile.h"
#include "menus/level_info/LevelInfoViewLayer.h"
#include "menus/welcome/WelcomeViewLayer.h"

bool openLevelAtLaunch(int level) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Checked here, while the start-up screen can still come back: the start itself only finds out at the switch.
    if (!scene || !LevelFile::loadSummary(PlayMode::Normal, level)) {
        engine::log("Level %d cannot be opened", level);
        return false;
    }
    LevelInfoViewLayer* popup = LevelInfoViewLayer::getHiddenInstance();
    if (!popup) {
        engine::log("Level %d cannot be opened", level);
        return false;
    }
    // The start-up screen reads the configuration once its checks are done; the level needs it now.
    WelcomeViewLayer::loadConfig();
    WelcomeViewLayer::loadSharedArt();
    scene->removeChildByTag(WelcomeViewLayer::kTag);
    GD_CURRENTLEVEL_ID = level;
    GlobalData::getInstance()->map.m_mapReady = true;
    if (!popup->getParent()) {
        scene->addChild(popup, LevelInfoViewLayer::kZOrder);
        popup->setVisible(false);
    }
    popup->starGame();
    return true;
}
