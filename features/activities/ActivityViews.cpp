#include "features/activities/ActivityViews.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "features/activities/CostDiamondView.h"
#include "features/activities/FestivalRedBagActivityView.h"
#include "features/activities/KillBossActivityView.h"
#include "features/activities/MarchPeachActivityView.h"
#include "features/activities/UpdateGiftViewLayer.h"
#include "features/sign_in/SevenDayRewardLayer.h"
#include "menus/LayerManager.h"
#include "services/BaseViewLayer.h"

using namespace engine;

namespace {

/// A popup made anew for each opening, over the running scene at its own z-order.
Node* addToScene(Node* popup) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!popup || !scene)
        return nullptr;
    scene->addChild(popup);
    return popup;
}

/// A popup kept in its class's `Instance` while it is up: a second opening while it stands must not add it twice.
Node* showKept(BaseViewLayer* popup) {
    if (popup && !popup->getParent())
        popup->show();
    return popup;
}

} // namespace

void registerActivityViews() {
    LayerManager* screens = LayerManager::getInstance();
    screens->setViewMaker("KillBossActivityView", [] { return addToScene(KillBossActivityView::create()); });
    screens->setViewMaker("FestivalRedBagActivityView",
                          [] { return addToScene(FestivalRedBagActivityView::create()); });
    screens->setViewMaker("CostDiamondView", [] { return addToScene(CostDiamondView::create()); });
    screens->setViewMaker("MarchPeachActivityView", [] {
        MarchPeachActivityView* popup = MarchPeachActivityView::getInstance();
        return popup && !popup->getParent() ? addToScene(popup) : popup;
    });
    screens->setViewMaker("SevenDayRewardLayer", [] { return showKept(SevenDayRewardLayer::getInstance()); });
    screens->setViewMaker("UpdateGiftViewLayer", [] { return showKept(UpdateGiftViewLayer::getInstance()); });
}
