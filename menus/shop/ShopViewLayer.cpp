#include "menus/shop/ShopViewLayer.h"

#include "data/Notifications.h"
#include "engine/core/NotificationCenter.h"

bool ShopViewLayer::init() {
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](engine::Ref*) {
            popVisibleToSceneTop();
            setOpenShopType(kDiamondsPage);
        },
        kOpenDiamondsPageMsg);
    return true;
}

void ShopViewLayer::popVisibleToSceneTop() {
    engine::Resident<ShopViewLayer>::showIn(nullptr, kZOrder);
}
