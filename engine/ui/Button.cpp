#include "engine/ui/Button.h"

namespace engine::ui {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureSource source) {
    Button* button = createObject<Button>();
    button->loadTextures(normal, pressed, disabled, source);
    return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureSource source) {
    loadTextureNormal(normal, source);
    loadTexturePressed(pressed, source);
    loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& name, TextureSource source) {
    m_look.normal.load(name, source);
    updateSize();
}

void Button::loadTexturePressed(const std::string& name, TextureSource source) {
    m_look.pressed.load(name, source);
}

void Button::loadTextureDisabled(const std::string& name, TextureSource source) {
    m_look.disabled.load(name, source);
}

void Button::setCapInsets(const Rect& insets) {
    for (Picture* picture : {&m_look.normal, &m_look.pressed, &m_look.disabled})
        picture->setCapInsets(insets);
}

void Button::setTitleText(const std::string& text) {
    m_look.title.setText(text);
    updateSize();
}

void Button::setTitleFontName(const std::string& name) {
    m_look.title.setSystemFontName(name);
    updateSize();
}

void Button::setTitleFontSize(float size) {
    m_look.title.setSystemFontSize(size);
    updateSize();
}

Size Button::getNaturalSize() const {
    return m_look.normal.isEmpty() ? m_look.title.getSize() : m_look.normal.getSize();
}

void Button::drawTree(DrawList& list, const Transform& toWorld, Color4B tint) {
    const Vec2 center = getBox().center();
    const Vec2 zoom(m_look.pressedScale, m_look.pressedScale);
    Widget::drawTree(list, isHighlighted() ? toWorld * Transform::place(center, 0, zoom, center) : toWorld, tint);
}

void Button::draw(DrawList& list, const Transform& toWorld, Color4B tint) {
    const Picture& ofState = !isBright() ? m_look.disabled : isHighlighted() ? m_look.pressed : m_look.normal;
    if (ofState.isEmpty())
        m_look.normal.draw(list, toWorld, getBox(), dimmed(tint));
    else
        ofState.draw(list, toWorld, getBox(), tint);
    m_look.title.draw(list, toWorld, getBox().center() - m_look.title.getSize().center(), dimmed(tint));
}

void Button::copySpecialProperties(const Widget* model) {
    m_look = static_cast<const Button*>(model)->m_look;
}

} // namespace engine::ui
