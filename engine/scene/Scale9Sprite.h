#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

/// A sprite that keeps its corners when its content size stretches it: frames, bars, bubbles.
class Scale9Sprite : public Sprite {
public:
    static Scale9Sprite* create() { return createObject<Scale9Sprite>(); }
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});

    /// The centre that stretches, in pixels from the picture's top left. Empty means its middle third.
    void setCapInsets(const Rect& centre) { m_centre = centre; }
    [[nodiscard]] const Rect& getCapInsets() const { return m_centre; }
    /// Switched off it stretches like any sprite.
    void setScale9Enabled(bool enabled) { m_sliced = enabled; }
    [[nodiscard]] bool isScale9Enabled() const { return m_sliced; }

protected:
    void drawFrame(DrawList& list, const Transform& toWorld, Color4B tint) const override;

private:
    Rect m_centre;
    bool m_sliced = true;
};

} // namespace engine
