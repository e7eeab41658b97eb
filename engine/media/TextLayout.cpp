/*
 * Breaks text into lines, places each glyph in a box and draws the result. layOutText decodes the
 * text, has breakLines cut it into views, drops lines that do not fit the height, settles the box
 * size and only then positions glyphs, since the alignment needs the final size. y runs upwards,
 * so lines are placed from the top down by lowering the top edge.
 */
#include "engine/media/TextLayout.h"

#include "engine/base/Strings.h"

namespace engine {
namespace {

using Line = std::u32string_view;

// The first character of a line has no neighbour, so kerning across a line break is not counted.
float kerningBefore(const Font& font, Line line, size_t index) {
    return index > 0 ? font.getKerning(line[index - 1], line[index]) : 0;
}

float widthOf(Font& font, Line line) {
    float width = 0;
    for (size_t index = 0; index < line.size(); ++index)
        width += kerningBefore(font, line, index) + font.getGlyph(line[index]).advance;
    return width;
}

/// How many characters of a paragraph go on its first line.
size_t firstLineLength(Font& font, Line paragraph, float maxWidth) {
    float width = 0;
    size_t lastWordEnd = 0;
    for (size_t index = 0; index < paragraph.size(); ++index) {
        width += kerningBefore(font, paragraph, index) + font.getGlyph(paragraph[index]).advance;
        if (paragraph[index] != ' ') {
            // Spaces never cause a break, so they may hang over the edge. The index test lets at
            // least one character through, which keeps breakLines moving even in a very narrow
            // box.
            if (width > maxWidth && index > 0)
                return lastWordEnd > 0 ? lastWordEnd : index;
        } else if (index > 0 && paragraph[index - 1] != ' ') {
            // With characters 10 wide and a limit of 35, "ab cd" passes the limit at c and breaks
            // after "ab"; "abcd" has no word end and breaks after "abc".
            lastWordEnd = index;
        }
    }
    return paragraph.size();
}

std::vector<Line> breakLines(Font& font, Line text, float maxWidth) {
    std::vector<Line> lines;
    // Start may equal the size, so that a final newline adds an empty line: "a\n" gives two lines.
    // Empty text gives none.
    for (size_t start = 0; start <= text.size() && !text.empty();) {
        Line paragraph = text.substr(start, text.find('\n', start) - start);
        start += paragraph.size() + 1;
        // The body runs at least once, so an empty paragraph still takes up a line.
        do {
            lines.push_back(
                paragraph.substr(0, maxWidth > 0 ? firstLineLength(font, paragraph, maxWidth) : Line::npos));
            // Spaces at the break are dropped; the minimum covers a rest that holds nothing else.
            paragraph.remove_prefix(std::min(paragraph.find_first_not_of(' ', lines.back().size()), paragraph.size()));
        } while (!paragraph.empty());
    }
    return lines;
}

/// Both alignments list start, centre, end.
template <class Alignment>
float marginFor(Alignment alignment, float spareRoom) {
    // Start, centre and end count as 0, 1 and 2: a spare 15 gives margins of 0, 7 and 15.
    return std::floor(spareRoom * static_cast<float>(alignment) / 2);
}

} // namespace

void TextLayout::draw(DrawList& list, const Transform& toWorld, Color4B tint) const {
    for (const PlacedGlyph& placed : glyphs)
        list.add({DrawList::placementOf(toWorld, placed.area), placed.glyph->texture, placed.glyph->source, tint});
}

TextLayout layOutText(Font& font, std::string_view utf8, const TextBox& box) {
    // The lines are views into this string, so it must live as long as they are used.
    const std::u32string text = decodeUtf8(utf8);
    std::vector<Line> lines = breakLines(font, text, box.size.width);
    const size_t wanted = lines.size();
    const auto textHeight = [&] { return font.getLineHeight() * static_cast<float>(lines.size()); };
    // One line stays even if it is too tall. With a height of 50 and lines of 20, four lines
    // shrink to two and two are reported as dropped.
    while (box.size.height > 0 && lines.size() > 1 && textHeight() > box.size.height)
        lines.pop_back();

    TextLayout layout{
        box.size, static_cast<int>(lines.size()), {}, font.getLineHeight(), static_cast<int>(wanted - lines.size())};
    if (box.size.height <= 0)
        layout.size.height = textHeight();
    // A width of zero or less means no wrapping, and the widest line sets the width.
    if (box.size.width <= 0) {
        for (const Line line : lines)
            layout.size.width = std::max(layout.size.width, widthOf(font, line));
    }

    // In a box 100 high, 40 of centred text leaves a margin of 30, so the first line's top is at
    // 70.
    float top = layout.size.height - marginFor(box.vertical, layout.size.height - textHeight());
    for (const Line line : lines) {
        float pen = marginFor(box.horizontal, layout.size.width - widthOf(font, line));
        for (size_t index = 0; index < line.size(); ++index) {
            // The layout keeps pointers to the font's own glyphs, so it must not outlive them.
            const Glyph& glyph = font.getGlyph(line[index]);
            pen += kerningBefore(font, line, index);
            const Vec2 corner(pen + glyph.offset.x, top - glyph.offset.y - glyph.source.size.height);
            if (glyph.texture)
                layout.glyphs.push_back({&glyph, {corner, glyph.source.size}});
            pen += glyph.advance;
        }
        top -= font.getLineHeight();
    }
    return layout;
}

} // namespace engine
