#include "menus/LayerManager.h"

#include "data/AchievementManager.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Resident.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/storage/KeyValueStore.h"
#include "level/GameScene.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/map/MenuScene.h"
#include "menus/results/FinishScene.h"
#include "menus/welcome/WelcomeViewLayer.h"
#include "services/GameSound.h"
#include "services/analytics/AnalyticsSdk.h"
#include "services/host/MyGoogleIAB.h"

#include <memory>
#include <optional>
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
    MainViewLayer::getInstance()->showIn(MainViewLayer::kLevelView);
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("guochang.ExportJson");
    TextureCache::getInstance()->removeTextureForKey("guochang0.png");
    return true;
}

void LayerManager::HideMenuScene() {
    if (Scene* scene = runningScene()) {
        if (Node* map = scene->getChildByTag(kMapTag)) {
            map->setVisible(false);
            if (const auto* world = dynamic_cast<const MenuScene*>(map))
                world->letGoOfMapPictures();
        }
    }
}

void LayerManager::prepareFinishScene(bool won) {
    FinishScene::readAhead(won);
    MainViewLayer::getInstance()->readAheadResultsForm(won);
}

void LayerManager::AddFinishScene(const FinishData& result) {
    // One attempt has one result: a second end before the switch (two buttons in one frame) would count it twice.
    if (m_finishPending) {
        logWarning("Screens", "the attempt has already ended; this result is dropped");
        return;
    }
    engine::log("GD_CURRENTLEVEL_ID=%d", GD_CURRENTLEVEL_ID);
    const bool won = result[FinishData::kWon] != 0;
    if (won) {
        MyGoogleIAB::FacebookLevelFinish(GD_CURRENTLEVEL_ID);
        if (AN_ISUSED)
            AnalyticsSdk::finishLevel(GD_CURRENTLEVEL_ID);
    } else if (AN_ISUSED) {
        AnalyticsSdk::failLevel(GD_CURRENTLEVEL_ID);
    }
    std::string values;
    for (const int value : result)
        values += (values.empty() ? "" : " ") + std::to_string(value);
    engine::log("AddFinishScene %s", values.c_str());
    MainViewLayer::getInstance()->showIn(won ? MainViewLayer::kWinView : MainViewLayer::kLoseView);
    Scene* scene = runningScene();
    if (!scene) {
        logWarning("Screens", "no running scene to show the results in");
        return;
    }
    // Later, outside the callback that ended the level, which may belong to the level itself.
    m_finishPending = true;
    // Everything the end of the attempt stores, from here to the results, reaches the disk in one commit, made as the
    // switch is done and so before the results' first frame shows. Should the switch never run, the batch closes as
    // its action goes.
    auto oneFlush = std::make_shared<std::optional<KeyValueStore::Batch>>(std::in_place);
    scene->runAction(Sequence::create(DelayTime::create(kFinishSwitchSeconds), CallFunc::create([result, oneFlush] {
                                          LayerManager::getInstance()->switchToFinish(result);
                                          oneFlush->reset();
                                      })));
}

void LayerManager::switchToFinish(const FinishData& result) {
    m_finishPending = false;
    Scene* scene = runningScene();
    if (!scene)
        return;
    if (scene->getChildByTag(GameScene::kTag))
        scene->removeChildByTag(GameScene::kTag);
    FinishScene* finish = FinishScene::create();
    if (!finish) {
        logWarning("Screens", "no results screen; back to the map");
        ShowMenuScene();
        return;
    }
    scene->addChild(finish, {}, FinishScene::kTag);
    finish->showFinish(result);
    // The map comes next: what it showed before the level, let go meanwhile, is read again while the results show.
    if (const auto* world = dynamic_cast<const MenuScene*>(scene->getChildByTag(kMapTag)))
        world->readAheadMapPictures();
    if (Renderer* renderer = Director::getInstance()->getRenderer()) {
        for (const Texture2D* picture : renderer->takeLetGo())
            TextureCache::getInstance()->readAhead(picture);
    }
    if (finish->isShown())
        return;
    // Its layout could not be used: the winnings are saved, and the road leads on to the map.
    ShowMenuScene();
}

void LayerManager::openEnergyShop() {
    MainViewLayer::getInstance()->addPowerCallback();
}

void LayerManager::openDiamondShop() {
    MainViewLayer::addStoneView(true);
}

void LayerManager::reportLevelStart(int level) {
    if (AN_ISUSED)
        AnalyticsSdk::startLevel(level);
}

void LayerManager::ShowMenuScene() {
    Scene* scene = runningScene();
    if (!scene) {
        logWarning("Screens", "no running scene to show the world map in");
        return;
    }
    AchievementManager::getInstance()->UpdateAchieveCountToDisk();
    clearLevelRoad();
    if (Node* map = scene->getChildByTag(kMapTag)) {
        map->setVisible(true);
        // A win may have raised the highest level, or opened a new area, since the map was last seen.
        if (auto* world = dynamic_cast<MenuScene*>(map)) {
            world->resueAllTouch();
            world->showCurrentLevel();
            world->updateBG(MenuScene::kWholeSky);
        }
    } else if (!scene->getChildByTag(WelcomeViewLayer::kTag)) {
        // There is no world map yet: the start-up screen stands in for it.
        if (WelcomeViewLayer* welcome = WelcomeViewLayer::create())
            scene->addChild(welcome, WelcomeViewLayer::kZOrder, WelcomeViewLayer::kTag);
    }
    GlobalData::getInstance()->map.m_mapReady = true;
    MainViewLayer::getInstance()->showIn(MainViewLayer::kMapView);
    if (auto* world = dynamic_cast<MenuScene*>(scene->getChildByTag(kMapTag)))
        world->startMenuTurnGuid();
    GameSound::getInstance()->playBgSound("sound/ogg/music_worldmap.ogg");
}

void LayerManager::setScreenMaker(int tag, ScreenMaker maker) {
    if (maker)
        m_makers[tag] = std::move(maker);
    else
        m_makers.erase(tag);
}

void LayerManager::setViewMaker(const std::string& view, ViewMaker maker) {
    if (maker)
        m_viewMakers[view] = std::move(maker);
    else
        m_viewMakers.erase(view);
}

Node* LayerManager::openView(const std::string& view) {
    const auto maker = m_viewMakers.find(view);
    if (maker == m_viewMakers.end()) {
        logWarningf("Screens", "there is no %s to open", view.c_str());
        return nullptr;
    }
    Node* opened = maker->second();
    if (!opened)
        logWarningf("Screens", "%s could not be made", view.c_str());
    return opened;
}

Node* LayerManager::addRoadScreen(int tag, std::optional<int> localZOrder) {
    Scene* scene = runningScene();
    if (!scene) {
        logWarning("Screens", "no running scene to open a screen in");
        return nullptr;
    }
    clearLevelRoad();
    const auto maker = m_makers.find(tag);
    Node* screen = maker == m_makers.end() ? nullptr : maker->second();
    if (!screen) {
        logWarningf("Screens", "the screen of tag %d could not be made", tag);
        return nullptr;
    }
    scene->addChild(screen, localZOrder, tag);
    return screen;
}

void LayerManager::AddGrowScene() {
    // Only a growth screen that is there may cover the map: without one the map stays, so the player is not stuck.
    if (addRoadScreen(kGrowTag, {}))
        HideMenuScene();
}

bool LayerManager::AddLotteryScene() {
    return addRoadScreen(kLotteryTag, {}) != nullptr;
}

void LayerManager::AddSpringFestivalMapView() {
    addRoadScreen(kDungeonsMapTag, kDungeonsMapZOrder);
}
