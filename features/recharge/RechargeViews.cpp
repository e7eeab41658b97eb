/*
 * Registers a maker under the name of each recharge popup; the popup itself is created only when
 * its maker is called.
 */
#include "features/recharge/RechargeViews.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "features/recharge/FirstRechargeGiveDiamondView.h"
#include "features/recharge/LevelOpenActivityView.h"
#include "features/recharge/RechargeActivityView.h"
#include "menus/LayerManager.h"

using namespace engine;

namespace {

/// A new popup over the running scene, at the z-order it gave itself.
template <class View>
LayerManager::ViewMaker onRunningScene(std::optional<int> zOrder = {}) {
    // Held by value, since the maker outlives this call. The scene is looked up at each opening.
    // Without a running scene, or when the view cannot be created, nothing is added and the result
    // is null.
    return [zOrder]() -> Node* {
        Scene* scene = Director::getInstance()->getRunningScene();
        View* view = scene ? View::create() : nullptr;
        if (view)
            scene->addChild(view, zOrder);
        return view;
    };
}

} // namespace

void registerRechargeViews() {
    LayerManager* screens = LayerManager::getInstance();
    screens->setViewMaker("LevelOpenActivityView", onRunningScene<LevelOpenActivityView>());
    screens->setViewMaker("FirstRechargeGiveDiamondView", onRunningScene<FirstRechargeGiveDiamondView>());
    screens->setViewMaker("RechargeActivityView", onRunningScene<RechargeActivityView>(RechargeActivityView::kZOrder));
}
