#pragma once

#include "engine/media/SpriteFrame.h"
#include "tests/support/EngineTest.h"

/// The running scene as it stands, drawn offscreen. Works in any fixture, and frames stepped later stay cheap because
/// they are not drawn.
class Screenshot {
public:
    Screenshot();

    /// The colour of the pixel whose bottom left corner is that world point.
    [[nodiscard]] engine::Color3B at(engine::Vec2 world) const;
    [[nodiscard]] engine::Color3B at(float x, float y) const { return at({x, y}); }
    /// How many pixels of a world area have exactly that colour.
    [[nodiscard]] int count(engine::Color3B color, const engine::Rect& area = {0, 0, 720, 1280}) const;
    [[nodiscard]] const engine::Image& image() const { return m_image; }

private:
    engine::Image m_image;
};

/// Equal but for the rounding of blends.
testing::Matcher<engine::Color3B> IsColor(engine::Color3B expected, int tolerance = 4);

/// A one-colour frame, also registered in the frame cache when it has a name.
engine::SpriteFrame* makeFrame(engine::Size size, engine::Color4B color, const std::string& name = {});

using RenderTest = EngineTest;
