#include "menus/hud/MainViewLayer.h"

#include "data/Notifications.h"
#include "engine/core/NotificationCenter.h"
#include "services/host/AdmobHelper.h"

bool MainViewLayer::init() {
    m_adsButtonShown = AdmobHelper::areAdsOn();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref*) { hideadsBtn(); }, kAdsRemovedMsg);
    return true;
}
