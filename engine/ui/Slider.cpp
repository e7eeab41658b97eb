#include "engine/ui/Slider.h"

namespace engine::ui {

Slider::Slider() {
    setPercent(0);
    setTouchEnabled(true);
    setPropagateTouchEvents(false); // a scroll view around it must not take its drags
}

void Slider::loadTrackTexture(const std::string& name, TextureSource source) {
    m_parts.track.load(name, source);
    updateSize();
}

void Slider::loadKnobTexture(const std::string& name, TextureSource source) {
    m_parts.knob.load(name, source);
}

Size Slider::getNaturalSize() const {
    return m_parts.track.isEmpty() ? LoadingBar::getNaturalSize() : m_parts.track.getSize();
}

bool Slider::onTouchBegan(Touch* touch) {
    if (!LoadingBar::onTouchBegan(touch))
        return false;
    slideTo(*touch);
    return true;
}

void Slider::onTouchMoved(Touch* touch) {
    LoadingBar::onTouchMoved(touch);
    if (isTouchEnabled() && isInteractive())
        slideTo(*touch);
}

float Slider::oriented(float share) const {
    return getDirection() == Direction::LeftToRight ? share : 1 - share;
}

void Slider::slideTo(const Touch& touch) {
    const float before = getPercent();
    setPercent(100 * oriented(convertToNodeSpace(touch.getLocation()).x / getContentSize().width));
    if (getPercent() != before)
        sendEvent(m_parts.callback, this, EventType::PercentChanged);
}

void Slider::draw(DrawList& list, const Transform& toWorld, Color4B tint) {
    m_parts.track.draw(list, toWorld, getBox(), dimmed(tint));
    LoadingBar::draw(list, toWorld, tint);
    const Vec2 knobCenter = getContentSize().pointAt({oriented(getPercent() / 100), 0.5f});
    m_parts.knob.drawCentered(list, toWorld, knobCenter, dimmed(tint));
}

void Slider::copySpecialProperties(const Widget* model) {
    LoadingBar::copySpecialProperties(model);
    m_parts = static_cast<const Slider*>(model)->m_parts;
}

} // namespace engine::ui
