#include "menus/hud/MainViewLayer.h"

#include "data/Notifications.h"
#include "engine/core/NotificationCenter.h"
#include "menus/LayerManager.h"
#include "menus/shop/ShopViewLayer.h"
#include "services/host/AdmobHelper.h"

bool MainViewLayer::init() {
    m_adsButtonShown = AdmobHelper::areAdsOn();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref*) { hideadsBtn(); }, kAdsRemovedMsg);
    return true;
}

void MainViewLayer::showFiendsCallback() {
    LayerManager::getInstance()->AddGrowScene();
}

void MainViewLayer::openBoxCallback() {
    LayerManager::getInstance()->AddLotteryScene();
}

void MainViewLayer::addStoneView(bool fullShop) {
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    shop->popVisibleToSceneTop();
    shop->setOpenShopType(fullShop ? ShopViewLayer::kFullShop : ShopViewLayer::kDiamondsPage);
}
