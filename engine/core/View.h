#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {

/// The surface the game is shown on. The design area is stretched over the whole frame (exact fit), so all of it is
/// always visible, with its origin at the bottom left.
struct View {
    std::string title;
    /// In pixels of the window or device.
    Size frameSize;
    Size designSize;

    /// From frame pixels, counted from the top left, to world coordinates.
    [[nodiscard]] Vec2 toWorld(Vec2 pixel) const {
        return designSize.pointAt({pixel.x / frameSize.width, 1.0f - pixel.y / frameSize.height});
    }
};

} // namespace engine
