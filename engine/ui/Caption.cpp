/*
 * Keeps a laid-out copy of a text, which `draw` places and tints. A change of text, font or box
 * lays it out anew; the colour comes in only at drawing, so changing that costs no layout.
 */
#include "engine/ui/Caption.h"

#include "engine/media/FontCache.h"

namespace engine::ui {

void Caption::setText(const std::string& text) {
    if (text == m_text)
        return;
    m_text = text;
    layOut();
}

void Caption::setSystemFontName(const std::string& name) {
    m_fontName = name;
    // Dropping the font makes `layOut` fetch one for the new name, or wait until there is text to
    // show.
    setFont(nullptr);
}

void Caption::setSystemFontSize(float size) {
    m_fontSize = size;
    setFont(nullptr);
}

void Caption::setFont(Font* font) {
    m_font = font;
    layOut();
}

void Caption::setBox(const TextBox& box) {
    m_box = box;
    layOut();
}

void Caption::layOut() {
    // Most buttons have no title, and should not open a font for it.
    if (!m_font && !m_text.empty())
        m_font = FontCache::getInstance()->getSystemFont(m_fontName, m_fontSize);
    m_layout = m_font ? layOutText(*m_font, m_text, m_box) : TextLayout{m_box.size, 0, {}};
}

void Caption::draw(DrawList& list, const Transform& toWorld, Vec2 corner, Color4B tint) const {
    m_layout.draw(list, toWorld * Transform::place(corner), tint * m_color);
}

} // namespace engine::ui
