#pragma once

#include "engine/media/Font.h"
#include "engine/render/DrawList.h"

#include <string_view>
#include <vector>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextBox {
    /// A width wraps the text, between words where it can; a side of 0 is as long as the text needs.
    Size size;
    TextHAlignment horizontal = TextHAlignment::Left;
    TextVAlignment vertical = TextVAlignment::Top;
};

struct PlacedGlyph {
    /// Owned by the font.
    const Glyph* glyph;
    /// From the bottom left of the box.
    Rect area;
};

struct TextLayout {
    Size size;
    int lineCount = 0;
    /// Only those that have a picture.
    std::vector<PlacedGlyph> glyphs;
    /// The font's, so that a check can tell how tall the text reads.
    float lineHeight = 0;
    /// The lines that did not fit the box's height.
    int linesLeftOut = 0;

    void draw(DrawList& list, const Transform& toWorld, Color4B tint) const;
};

/// Lines that do not fit a given height are left out, but never the first.
TextLayout layOutText(Font& font, std::string_view utf8, const TextBox& box);

} // namespace engine
