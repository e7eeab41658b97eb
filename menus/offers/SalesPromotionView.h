#pragma once

#include "engine/scene/LayerColor.h"

/// The super-value gift pack offer. Until the pack's own screen exists it is a modal black layer with the pack's
/// name and a close button: the offers that lead to it open it, and it goes on its close button or the back key.
class SalesPromotionView : public engine::LayerColor {
public:
    static constexpr int kTag = 991122;
    /// Its own local z-order, set in `init`; openers that name one replace it.
    static constexpr int kZOrder = 911;

    static SalesPromotionView* create() { return engine::createObject<SalesPromotionView>(); }
    bool init() override;

    bool onTouchBegan(engine::Touch*) override { return true; }
    void onKeyReleased(engine::KeyCode key) override;
};
