#include "desktop/LevelStart.h"

#include "data/CommonData.h"
#include "data/tables/LevelTables.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "level/LevelFile.h"
#include "menus/LayerManager.h"
#include "menus/welcome/WelcomeViewLayer.h"

bool openLevelAtLaunch(int level) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const std::optional<LevelSummary> summary = LevelFile::loadSummary(PlayMode::Normal, level);
    if (!scene || !summary) {
        engine::log("Level %d cannot be opened", level);
        return false;
    }
    scene->removeChildByTag(WelcomeViewLayer::kTag);
    GD_CURRENTLEVEL_ID = level;
    GD_LEVEL_STYLE = summary->style;
    GD_CURRENTLEVEL_ENERGY = summary->energy;
    // As the level start does before the switch: the level's own sheets.
    for (const char* picture : Game_Plist_Name) {
        const std::string name = picture;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name.substr(0, name.rfind('.')) + ".plist");
    }
    if (LayerManager::getInstance()->AddGameScene())
        return true;
    engine::log("Level %d cannot be opened", level);
    scene->addChild(WelcomeViewLayer::create(), WelcomeViewLayer::kZOrder, WelcomeViewLayer::kTag);
    return false;
}
