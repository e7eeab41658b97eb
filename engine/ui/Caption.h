#pragma once

#include "engine/media/TextLayout.h"

#include <string>

namespace engine::ui {

/// A widget's own text, laid out. Like `Picture` it is a value and no child. It starts in the system font.
class Caption {
public:
    void setText(const std::string& text);
    [[nodiscard]] const std::string& getText() const { return m_text; }

    void setSystemFontName(const std::string& name);
    void setSystemFontSize(float size);
    [[nodiscard]] float getSystemFontSize() const { return m_fontSize; }
    /// Null goes back to the system font.
    void setFont(Font* font);
    void setColor(Color3B color) { m_color = color; }
    void setBox(const TextBox& box);
    [[nodiscard]] const TextBox& getBox() const { return m_box; }

    [[nodiscard]] Size getSize() const { return m_layout.size; }
    [[nodiscard]] const TextLayout& getTextLayout() const { return m_layout; }
    /// With its bottom left corner at `corner` of the widget.
    void draw(DrawList& list, const Transform& toWorld, Vec2 corner, Color4B tint) const;

private:
    void layOut();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 24;
    RefPtr<Font> m_font;
    Color3B m_color = colors::White;
    TextBox m_box;
    TextLayout m_layout;
};

} // namespace engine::ui
