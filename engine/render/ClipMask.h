#pragma once

#include "engine/render/DrawList.h"

#include <SDL_rect.h>

#include <vector>

namespace engine {

/// A clip worked out in canvas pixels.
struct ClipMask {
    /// Nothing may be drawn outside this.
    SDL_Rect bounds{};
    /// The parts inside `bounds` that must be left as they were. None for an upright rectangle.
    std::vector<SDL_Rect> holes;
};

/// `toCanvas` maps the world to pixels; `outer` is what enclosing clips leave.
ClipMask makeClipMask(const Clip& clip, const Transform& toCanvas, const SDL_Rect& outer);

/// The pixels whose centres lie in the upright box around the unit square under `placement`.
SDL_Rect pixelBounds(const Transform& placement);

} // namespace engine
