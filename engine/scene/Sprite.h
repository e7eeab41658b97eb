#pragma once

#include "engine/core/Node.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

/// A picture, anchored at its centre. Its content size follows the frame; setting another one stretches it.
/// A file or frame that cannot be found shows as a labelled placeholder, so none of the `create`s gives null.
class Sprite : public Node {
public:
    /// Shows nothing yet.
    static Sprite* create() { return createObject<Sprite>(); }
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    Sprite() { setAnchorPoint({0.5f, 0.5f}); }

    /// Null clears the picture.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    void setTexture(const std::string& file) { setSpriteFrame(SpriteFrame::createWithFile(file)); }
    void setTexture(Texture2D* texture) { setSpriteFrame(SpriteFrame::create(texture)); }
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return m_frame; }

    /// Mirrors the picture in place; unlike a negative scale it leaves the children alone.
    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    [[nodiscard]] bool isFlippedX() const { return m_flippedX; }
    [[nodiscard]] bool isFlippedY() const { return m_flippedY; }
    void setBlendMode(BlendMode blend) { m_blend = blend; }
    [[nodiscard]] BlendMode getBlendMode() const { return m_blend; }

protected:
    void draw(DrawList& list, const Transform& toWorld, Color4B tint) override;
    /// Covers the content area, which `toWorld` already mirrors as asked.
    virtual void drawFrame(DrawList& list, const Transform& toWorld, Color4B tint) const;

private:
    RefPtr<SpriteFrame> m_frame;
    BlendMode m_blend = BlendMode::Normal;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

} // namespace engine
