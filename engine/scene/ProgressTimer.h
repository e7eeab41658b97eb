#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

/// A sprite of which only a percentage shows: a bar that fills, or a sector swept like a clock's hand.
class ProgressTimer : public Sprite {
public:
    enum class Type { Radial, Bar };

    /// Takes over the picture, colour and opacity of `model`. Starts radial, at 0 %.
    static ProgressTimer* create(const Sprite* model);

    void setType(Type type) { m_type = type; }
    /// Kept within 0 to 100.
    void setPercentage(float percentage) { m_percentage = percentage > 0 ? std::min(percentage, 100.0f) : 0; }
    [[nodiscard]] float getPercentage() const { return m_percentage; }
    /// As a fraction of the size: where a bar grows from, or the hub of the sector.
    void setMidpoint(Vec2 midpoint) { m_midpoint = midpoint; }
    /// How much each side of a bar follows the percentage: (1, 0) changes only its width.
    void setBarChangeRate(Vec2 rate) { m_barChangeRate = rate; }
    /// The sector starts at twelve o'clock and runs clockwise unless reversed.
    void setReverseDirection(bool reverse) { m_reverse = reverse; }

protected:
    void drawFrame(DrawList& list, const Transform& toWorld, Color4B tint) const override;

private:
    [[nodiscard]] Rect barWithin(Size size) const;
    [[nodiscard]] Clip sector(const Transform& toWorld) const;

    Type m_type = Type::Radial;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
    bool m_reverse = false;
};

} // namespace engine
