#include "menus/hud/MainViewLayer.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/SpriteFrameCache.h"
#include "menus/LayerManager.h"
#include "menus/shop/ShopViewLayer.h"
#include "services/analytics/AnalyseManager.h"
#include "services/analytics/AnalyticsSdk.h"
#include "services/host/AdmobHelper.h"

namespace {

bool isStuffType(int type) {
    return type == 2 || type == 3 || type == 4 || type == 6;
}

} // namespace

bool MainViewLayer::init() {
    m_adsButtonShown = AdmobHelper::areAdsOn();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref*) { hideadsBtn(); }, kAdsRemovedMsg);
    return true;
}

void MainViewLayer::showIn(int mode) {
    m_viewType = mode;
    if (mode == kLevelView) {
        engine::Resident<MainViewLayer>::hide();
        return;
    }
    engine::Resident<MainViewLayer>::showIn();
    // The start-up offers of the first map show have no screens yet; the flag is spent all the same.
    if (mode == kMapView)
        GlobalData::getInstance()->map.m_firstMapShow = false;
}

void MainViewLayer::backToMapCallback() {
    // The level's own sheet; "Plist1.plist" is the shop's too and stays.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("game_ui.plist");
    LayerManager* screens = LayerManager::getInstance();
    if (screens->AN_ISUSED) {
        AdmobHelper::interstitialAdM();
        screens->AN_ISUSED = false;
        AnalyticsSdk::setPlayerLevel(toReal(GRD_MAXLEVEL_ID));
    } else {
        AdmobHelper::interstitialAdR();
    }
    screens->ShowMenuScene();
}

void MainViewLayer::openBoxCallback() {
    LayerManager* screens = LayerManager::getInstance();
    if (screens->hasScreenMaker(LayerManager::kLotteryTag))
        screens->AddLotteryScene();
    else
        backToMapCallback();
}

void MainViewLayer::addStoneView(bool autoOpen) {
    if (game_version == 2)
        return;
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    shop->setAutoOpen(autoOpen);
    shop->popVisibleToSceneTop();
    shop->setOpenShopType(ShopViewLayer::kDiamondsPage);
}

void MainViewLayer::addPowerCallback() {
    AnalyseManager::getInstance()->m_zdPush = AnalyseManager::kOpenedByPlayer;
    engine::log("MainViewLayer: no energy shop to open yet");
}

void MainViewLayer::showAddStuffEffect(int type) {
    if (!isStuffType(type))
        return;
    ++m_stuffEffects[type];
}

int MainViewLayer::stuffEffectCount(int type) const {
    return isStuffType(type) ? m_stuffEffects[type] : 0;
}

engine::Vec2 MainViewLayer::getCounterWorldPosition(int type) const {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float x = type == 2 ? 0.2f : type == 3 ? 0.45f : 0.7f;
    return {visible.width * x, visible.height - 40};
}
