#pragma once

#include "engine/scene/LayerColor.h"

/// The full-screen "Loading" cover of a friends request in flight. It takes every touch, so no screen beneath starts a
/// second request before the answer removes it; it has no timer of its own.
class NetworkLoadingView : public engine::LayerColor {
public:
    static constexpr int kTag = 11016;
    static constexpr int kZOrder = 10004;

    static NetworkLoadingView* create() { return engine::createObject<NetworkLoadingView>(); }
    bool init() override;
    bool onTouchBegan(engine::Touch*) override { return true; }
};
