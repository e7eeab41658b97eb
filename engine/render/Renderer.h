#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// Turns a frame's draw list into pixels, one per design unit.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void render(const DrawList& list) = 0;
    /// The frame drawn last; empty when it cannot be read.
    [[nodiscard]] virtual Image readPixels() = 0;

    /// After the next frame, lets go of its copies of the pictures that frame did not show and that can be read
    /// again, then calls `afterwards`, so that what it starts, such as a next screen's decoding, finds their memory
    /// free; each copy is made again when its picture shows. Without copies to let go it calls it at once; a renderer
    /// that goes before it draws again drops it.
    virtual void releaseUnshownPictures(std::function<void()> afterwards = {}) {
        if (afterwards)
            afterwards();
    }

    /// The pictures still alive whose copies it let go since the last call, so that they can be read ahead before
    /// they show again.
    [[nodiscard]] virtual std::vector<Texture2D*> takeLetGo() { return {}; }

    /// Makes its copy of a picture about to show at the end of a coming frame, one picture a frame, so that the
    /// frame that first shows many pictures need not copy them all.
    virtual void copyAhead(Texture2D* /*picture*/) {}
    /// Makes its copy of a picture at once, between frames, and lets the picture's pixels go where they can be read
    /// again: for a large picture that arrives while nothing shows it yet, such as a level's sheet under its cover,
    /// so that it is held twice only for that moment, and never beside the next picture decoded.
    virtual void copyNow(Texture2D* /*picture*/) {}

    /// Bytes of pixels the renderer holds: its copies of pictures, and its own canvases and buffers.
    struct MemoryUse {
        std::int64_t pictures = 0;
        std::int64_t buffers = 0;
    };
    [[nodiscard]] virtual MemoryUse memoryUse() const { return {}; }
};

} // namespace engine
