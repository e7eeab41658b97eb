#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <iterator>
#include <memory>
#include <vector>

/// How much of each pixel of an area some quads cover, and with what colour, found by drawing them once on black and
/// once on white.
struct Matte {
    /// In world pixels, whole numbers, within the screen.
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    std::vector<float> alpha;
    std::vector<engine::Color3B> color;

    [[nodiscard]] bool contains(int x, int y) const {
        return x >= left && y >= bottom && x < left + width && y < bottom + height;
    }
    /// World coordinates; 0 outside.
    [[nodiscard]] float alphaAt(int x, int y) const {
        return contains(x, y) ? alpha[static_cast<size_t>((y - bottom) * width + (x - left))] : 0.0f;
    }
    [[nodiscard]] engine::Color3B colorAt(int x, int y) const {
        return contains(x, y) ? color[static_cast<size_t>((y - bottom) * width + (x - left))] : engine::Color3B();
    }
};

/// Draws frames and parts of frames offscreen for the check's pixel measures.
class Canvas {
public:
    static constexpr int kScreenWidth = 720;
    static constexpr int kScreenHeight = 1280;
    /// The heights of the strips a matte is drawn on, which keep small areas cheap. The tallest is the most a matte
    /// measures; a taller area is measured from its bottom.
    static constexpr int kStripHeights[] = {64, 160, 400};

    Canvas();

    /// The whole screen. Empty when there is no renderer.
    engine::Image draw(const engine::DrawList& list);
    /// The quads alone over `area`, which is rounded out to whole pixels and kept to the screen.
    Matte matte(const std::vector<engine::Quad>& quads, const engine::Rect& area);

private:
    std::unique_ptr<engine::Renderer> m_screen;
    std::unique_ptr<engine::Renderer> m_strips[std::size(kStripHeights)];
};

/// A pixel of a screen image at a world point, y up.
inline engine::Color3B pixelAt(const engine::Image& screen, int x, int y) {
    return screen.getPixel(x, screen.getHeight() - 1 - y).rgb();
}
