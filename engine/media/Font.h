#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <unordered_map>

namespace engine {

struct Glyph {
    /// Null for a character that only takes room.
    RefPtr<Texture2D> texture;
    Rect source;
    /// From the pen at the top of the line to the picture's top left, y downwards.
    Vec2 offset;
    float advance = 0;
};

/// Pictures and metrics of characters. System fonts, bitmap fonts and character maps all come down to this, so one
/// label and one line breaker serve them all.
class Font : public Ref {
public:
    explicit Font(float lineHeight) : m_lineHeight(lineHeight) {}

    [[nodiscard]] float getLineHeight() const { return m_lineHeight; }

    /// Stays valid as long as the font. A character the font lacks takes no room.
    const Glyph& getGlyph(char32_t character) {
        const auto known = m_glyphs.find(character);
        return known != m_glyphs.end() ? known->second : m_glyphs[character] = makeGlyph(character);
    }

    [[nodiscard]] virtual float getKerning(char32_t left, char32_t right) const {
        const auto pair = m_kerning.find({left, right});
        return pair == m_kerning.end() ? 0 : pair->second;
    }

    void addGlyph(char32_t character, Glyph glyph) { m_glyphs[character] = std::move(glyph); }
    void addKerning(char32_t left, char32_t right, float amount) { m_kerning[{left, right}] = amount; }

protected:
    /// Asked once for each character that was not added.
    virtual Glyph makeGlyph(char32_t) { return {}; }

private:
    float m_lineHeight;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::map<std::pair<char32_t, char32_t>, float> m_kerning;
};

} // namespace engine
