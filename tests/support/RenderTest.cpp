/*
 * Draws the scene once into an image that tests can sample by world point, and supplies a colour
 * matcher and plain frames to go with it.
 */
#include "tests/support/RenderTest.h"

#include "engine/media/SpriteFrameCache.h"
#include "engine/render/SdlRenderer.h"

using namespace engine;

Screenshot::Screenshot() {
    Director* director = Director::getInstance();
    const bool borrowed = !director->getRenderer();
    if (borrowed)
        director->setRenderer(SdlRenderer::createOffscreen(director->getVisibleSize()));
    director->drawScene();
    // The pixels must be read before a borrowed renderer is taken away again, which leaves the
    // director without one as before.
    m_image = director->getRenderer()->readPixels();
    if (borrowed)
        director->setRenderer(nullptr);
}

Color3B Screenshot::at(Vec2 world) const {
    return m_image.getPixel(static_cast<int>(world.x), m_image.getHeight() - 1 - static_cast<int>(world.y)).rgb();
}

int Screenshot::count(Color3B color, const Rect& area) const {
    int matches = 0;
    // The upper edges are left out: an area of 2 x 2 at the origin tests 4 pixels.
    for (float y = area.getMinY(); y < area.getMaxY(); ++y) {
        for (float x = area.getMinX(); x < area.getMaxX(); ++x)
            matches += at(x, y) == color;
    }
    return matches;
}

namespace {

MATCHER_P2(IsWithin, expected, tolerance, "is about " + testing::PrintToString(expected)) {
    // The channel that is furthest off decides, so differences do not add up.
    return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b)}) <=
           tolerance;
}

} // namespace

testing::Matcher<Color3B> IsColor(Color3B expected, int tolerance) {
    return IsWithin(expected, tolerance);
}

SpriteFrame* makeFrame(Size size, Color4B color, const std::string& name) {
    SpriteFrame* frame =
        SpriteFrame::create(Texture2D::create({static_cast<int>(size.width), static_cast<int>(size.height), color}));
    if (!name.empty())
        SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    return frame;
}
