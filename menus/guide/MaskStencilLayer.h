#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/LayerColor.h"

class NewPlayerForceGuidLayer;

/// The dark cover of a forced guide step and its touch filter: it decides, per touch, whether the screen beneath may
/// hear it. It lives inside its owner's clipping node, which cuts the hole.
class MaskStencilLayer : public engine::LayerColor {
public:
    static constexpr std::uint8_t kOpacity = 150;

    static MaskStencilLayer* create() { return engine::createObject<MaskStencilLayer>(); }
    bool init() override;

    /// In the owner's coordinates.
    void setRectCanTouch(const engine::Rect& rect) { m_rect = rect; }
    [[nodiscard]] const engine::Rect& getRectCanTouch() const { return m_rect; }
    void setOwner(NewPlayerForceGuidLayer* owner) { m_owner = owner; }

    /// True claims the touch, so nothing beneath hears it; false lets it through.
    bool onTouchBegan(engine::Touch* touch) override;

private:
    engine::Rect m_rect;
    /// Holds this mask, so it outlives it.
    NewPlayerForceGuidLayer* m_owner = nullptr;
};
