#pragma once

#include "engine/ui/ImageView.h"

namespace engine::ui {

/// A picture of which only a share is shown. It starts full.
class LoadingBar : public ImageView {
public:
    enum class Direction { LeftToRight, RightToLeft };

    static LoadingBar* create() { return createObject<LoadingBar>(); }

    [[nodiscard]] std::string getDescription() const override { return "LoadingBar"; }

    /// Held within 0 and 100; the NaN of 0 / 0 counts as 0.
    void setPercent(float percent) { m_percent = percent > 0 ? std::min(percent, 100.0f) : 0; }
    [[nodiscard]] float getPercent() const { return m_percent; }
    void setDirection(Direction direction) { m_direction = direction; }
    [[nodiscard]] Direction getDirection() const { return m_direction; }

protected:
    void draw(DrawList& list, const Transform& toWorld, Color4B tint) override;
    [[nodiscard]] Widget* createCloneInstance() const override { return create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    float m_percent = 100;
    Direction m_direction = Direction::LeftToRight;
};

} // namespace engine::ui
