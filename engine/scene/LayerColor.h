#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with its own colour and opacity: the dimming behind a popup, a cover, a mask.
class LayerColor : public Layer {
public:
    /// Without a size it covers the visible area.
    static LayerColor* create(Color4B color, std::optional<Size> size = {});

    /// Transparent until `initWithColor` or `setOpacity`.
    LayerColor();
    bool initWithColor(Color4B color, std::optional<Size> size = {});

protected:
    void draw(DrawList& list, const Transform& toWorld, Color4B tint) override;
};

} // namespace engine
