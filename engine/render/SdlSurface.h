#pragma once

#include "engine/base/Handle.h"
#include "engine/render/Image.h"

#include <SDL.h>

// Between `Image` and SDL, for the engine's own back ends only.

namespace engine {

using SdlSurface = Handle<SDL_Surface, SDL_FreeSurface>;

/// A copy; empty for a null surface.
Image imageOf(const SdlSurface& surface);

/// A read-only surface over the image's own pixels.
SdlSurface surfaceOver(const Image& image);

} // namespace engine
