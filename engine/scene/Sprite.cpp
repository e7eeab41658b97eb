/*
 * Ties a node's content size to its picture and draws in two steps: `draw` deals with a missing
 * frame and with mirroring, then the virtual `drawFrame` puts the picture down. A subclass that
 * overrides the second step gets both for nothing.
 */
#include "engine/scene/Sprite.h"

#include "engine/media/SpriteFrameCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) {
    return createWithSpriteFrame(SpriteFrame::createWithFile(file));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(name);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    m_frame = frame;
    // Overwrites any size set before, so a sprite must be stretched after its frame is chosen.
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(name));
}

void Sprite::draw(DrawList& list, const Transform& toWorld, Color4B tint) {
    if (!m_frame)
        return;
    if (!m_flippedX && !m_flippedY)
        return drawFrame(list, toWorld, tint);
    const Vec2 centre = getContentSize().center();
    const Vec2 mirror(m_flippedX ? -1.0f : 1.0f, m_flippedY ? -1.0f : 1.0f);
    // Scales by -1 about the centre: in a width of 100, x = 10 lands on 90. The children never see
    // this transform.
    drawFrame(list, toWorld * Transform::place(centre, 0, mirror, centre), tint);
}

void Sprite::drawFrame(DrawList& list, const Transform& toWorld, Color4B tint) const {
    m_frame->draw(list, toWorld, {{}, getContentSize()}, tint, m_blend);
}

} // namespace engine
