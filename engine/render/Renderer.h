#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

#include <cstdint>

namespace engine {

/// Turns a frame's draw list into pixels, one per design unit.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void render(const DrawList& list) = 0;
    /// The frame drawn last; empty when it cannot be read.
    [[nodiscard]] virtual Image readPixels() = 0;

    /// After the next frame, lets go of its copies of the pictures that frame did not show and that can be read
    /// again; each is made again when it shows.
    virtual void releaseUnshownPictures() {}

    /// Bytes of pixels the renderer holds: its copies of pictures, and its own canvases and buffers.
    struct MemoryUse {
        std::int64_t pictures = 0;
        std::int64_t buffers = 0;
    };
    [[nodiscard]] virtual MemoryUse memoryUse() const { return {}; }
};

} // namespace engine
