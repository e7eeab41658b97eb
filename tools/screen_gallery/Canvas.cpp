/*
 * Draws lists of quads offscreen and reads the pixels back. Whole frames go to a screen-sized
 * renderer; mattes go to strips of a few fixed heights, each kept once made. A matte draws its
 * quads twice, on black and on white, and works out coverage and colour from the difference
 * between the two readings.
 */
#include "tools/screen_gallery/Canvas.h"

#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

using namespace engine;

Canvas::Canvas() : m_screen(SdlRenderer::createOffscreen({kScreenWidth, kScreenHeight})) {}

Image Canvas::draw(const DrawList& list) {
    if (!m_screen)
        return {};
    m_screen->render(list);
    return m_screen->readPixels();
}

Matte Canvas::matte(const std::vector<Quad>& quads, const Rect& area) {
    Matte matte;
    matte.left = std::clamp(static_cast<int>(std::floor(area.getMinX())), 0, kScreenWidth);
    matte.bottom = std::clamp(static_cast<int>(std::floor(area.getMinY())), 0, kScreenHeight);
    // The lower limit is the left edge, so an area wholly off the screen gives a width of 0, not a
    // negative one. An area from x 10.2 to 20.5 covers 10 to 21, a width of 11.
    const int right = std::clamp(static_cast<int>(std::ceil(area.getMaxX())), matte.left, kScreenWidth);
    const int top = std::clamp(static_cast<int>(std::ceil(area.getMaxY())), matte.bottom, kScreenHeight);
    matte.width = right - matte.left;
    constexpr int kTallest = kStripHeights[std::size(kStripHeights) - 1];
    matte.height = std::min(top - matte.bottom, kTallest);
    // The first strip tall enough: a height of 100 takes the 160 one. The cap at kTallest above
    // ensures that one is found.
    const size_t strip = static_cast<size_t>(
        std::find_if(std::begin(kStripHeights), std::end(kStripHeights), [&](int h) { return h >= matte.height; }) -
        std::begin(kStripHeights));
    const float stripHeight = static_cast<float>(kStripHeights[strip]);
    // Made on first use: most screens need only the small ones.
    if (!m_strips[strip])
        m_strips[strip] = SdlRenderer::createOffscreen({kScreenWidth, stripHeight});
    Renderer* renderer = m_strips[strip].get();
    if (!renderer || matte.width == 0 || matte.height == 0 || quads.empty()) {
        matte.alpha.assign(static_cast<size_t>(matte.width * matte.height), 0.0f);
        matte.color.assign(matte.alpha.size(), {});
        return matte;
    }

    // The area moves to the strip's bottom left corner.
    const Transform shift = Transform::place({static_cast<float>(-matte.left), static_cast<float>(-matte.bottom)});
    const auto drawOn = [&](Color3B background) {
        DrawList list;
        list.addFill({}, {0, 0, kScreenWidth, stripHeight}, Color4B(background, 255));
        for (Quad quad : quads) {
            quad.placement = shift * quad.placement;
            list.add(quad);
        }
        renderer->render(list);
        return renderer->readPixels();
    };
    const Image onBlack = drawOn(colors::Black);
    const Image onWhite = drawOn(colors::White);
    matte.alpha.resize(static_cast<size_t>(matte.width * matte.height));
    matte.color.resize(matte.alpha.size());
    for (int y = 0; y < matte.height; ++y) {
        for (int x = 0; x < matte.width; ++x) {
            // Image rows run down and matte rows run up: on the 64 strip, y 0 reads row 63.
            const int row = static_cast<int>(stripHeight) - 1 - y;
            const Color4B black = onBlack.getPixel(x, row);
            const Color4B white = onWhite.getPixel(x, row);
            // Black adds nothing to a half-covering red of 200, which reads 100; white adds its
            // uncovered half and reads about 228. The spread of about 0.5 leaves an alpha of about
            // 0.5, and 100 / 0.5 restores the 200.
            const float spread = ((white.r - black.r) + (white.g - black.g) + (white.b - black.b)) / (3.0f * 255);
            const float alpha = std::clamp(1 - spread, 0.0f, 1.0f);
            const auto unmix = [alpha](int channel) { return toChannel(alpha > 0 ? channel / alpha : 0); };
            const size_t at = static_cast<size_t>(y * matte.width + x);
            matte.alpha[at] = alpha;
            matte.color[at] = {unmix(black.r), unmix(black.g), unmix(black.b)};
        }
    }
    return matte;
}
