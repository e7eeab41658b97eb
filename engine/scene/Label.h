#pragma once

#include "engine/core/Node.h"
#include "engine/media/TextLayout.h"

namespace engine {

/// UTF-8 text in a system font, a bitmap font or a character map, anchored at its centre and coloured by `setColor`.
/// Its content size is always that of the laid-out text, or of its dimensions where those are given.
class Label : public Node {
public:
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       Size dimensions = {}, TextHAlignment horizontal = TextHAlignment::Left,
                                       TextVAlignment vertical = TextVAlignment::Top);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment horizontal = TextHAlignment::Left);
    static Label* createWithCharMap(const std::string& picture, int cellWidth, int cellHeight, char32_t firstCharacter);

    Label() { setAnchorPoint({0.5f, 0.5f}); }

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_text; }
    /// In characters, not bytes.
    [[nodiscard]] int getStringLength() const;
    [[nodiscard]] int getLineCount() const { return m_layout.lineCount; }
    [[nodiscard]] const TextLayout& getTextLayout() const { return m_layout; }

    void setSystemFont(const std::string& name, float size);
    void setBMFontFilePath(const std::string& fntFile);
    void setCharMap(const std::string& picture, int cellWidth, int cellHeight, char32_t firstCharacter);

    /// A width wraps the text; a side of 0 follows the text.
    void setDimensions(Size dimensions) { setBox({dimensions, m_box.horizontal, m_box.vertical}); }
    [[nodiscard]] Size getDimensions() const { return m_box.size; }
    void setHorizontalAlignment(TextHAlignment alignment) { setBox({m_box.size, alignment, m_box.vertical}); }
    void setVerticalAlignment(TextVAlignment alignment) { setBox({m_box.size, m_box.horizontal, alignment}); }

protected:
    void draw(DrawList& list, const Transform& toWorld, Color4B tint) override;

private:
    void setBox(const TextBox& box);
    void setFont(Font* font);
    void layOut();

    std::string m_text;
    RefPtr<Font> m_font;
    TextBox m_box;
    TextLayout m_layout;
};

} // namespace engine
