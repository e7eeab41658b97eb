#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

/// Turns a frame's draw list into pixels, one per design unit.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void render(const DrawList& list) = 0;
    /// The frame drawn last; empty when it cannot be read.
    [[nodiscard]] virtual Image readPixels() = 0;
};

} // namespace engine
