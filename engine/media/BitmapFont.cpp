/*
 * Builds fonts out of pictures, either from the lines of a text description or by cutting one
 * picture into equal cells. The description is read once from top to bottom, so order matters: the
 * "common" line makes the font, "page" lines fill a table of pictures, and "char" lines need both.
 * The loaders return null on failure and leave any replacement to their caller.
 */
#include "engine/media/BitmapFont.h"

#include "engine/base/Strings.h"
#include "engine/media/TextureCache.h"
#include "engine/storage/FileUtils.h"

#include <sstream>

namespace engine {
namespace {

/// One line of the file: a word, then name=value pairs.
class FontLine {
public:
    explicit FontLine(std::string text) : m_text(std::move(text)) {}

    // The added space keeps "char" from matching a line that begins with "chars".
    [[nodiscard]] bool is(const std::string& word) const { return m_text.rfind(word + ' ', 0) == 0; }

    [[nodiscard]] std::string text(const std::string& name) const {
        // The space and the equals sign force a whole name, so "x" does not match " xoffset=".
        const size_t at = m_text.find(' ' + name + '=');
        if (at == m_text.npos)
            return {};
        // Steps over the space, the name and the equals sign: for "char x=12", `at` is 4 and the
        // value starts at 7.
        const size_t start = at + name.size() + 2;
        const bool quoted = m_text[start] == '"';
        const size_t first = start + quoted;
        // A quoted value may hold spaces. The carriage return ends a bare one because getline
        // strips only the line feed. Without an end mark, substr takes the rest of the line.
        return m_text.substr(first, m_text.find_first_of(quoted ? "\"" : " \t\r", first) - first);
    }
    [[nodiscard]] int integer(const std::string& name) const { return parseNumber<int>(text(name)).value_or(0); }
    [[nodiscard]] float pixels(const std::string& name) const { return static_cast<float>(integer(name)); }

private:
    std::string m_text;
};

} // namespace

RefPtr<Font> loadBitmapFont(const std::string& name) {
    RefPtr<Font> font;
    std::map<int, RefPtr<Texture2D>> pages;
    std::istringstream file(FileUtils::getInstance()->getStringFromFile(name));
    for (std::string text; std::getline(file, text);) {
        const FontLine line(text);
        if (line.is("common")) {
            font = makeRef<Font>(line.pixels("lineHeight"));
        } else if (line.is("page")) {
            pages[line.integer("id")] =
                TextureCache::getInstance()->addImage(FileUtils::siblingOf(name, line.text("file")));
        } else if (line.is("char")) {
            const Rect source(line.pixels("x"), line.pixels("y"), line.pixels("width"), line.pixels("height"));
            Texture2D* page = pages[line.integer("page")];
            // A page that was never declared is null here, and a rectangle reaching past its page
            // is changed by the intersection. Either one rejects the whole font.
            if (!font || !page || source.intersection({{}, page->getContentSize()}) != source)
                return nullptr;
            font->addGlyph(line.integer("id"), {source.size.isEmpty() ? nullptr : page,
                                                source,
                                                {line.pixels("xoffset"), line.pixels("yoffset")},
                                                line.pixels("xadvance")});
        } else if (line.is("kerning") && font) {
            font->addKerning(line.integer("first"), line.integer("second"), line.pixels("amount"));
        }
    }
    return font;
}

RefPtr<Font> loadCharMap(const std::string& picture, int cellWidth, int cellHeight, char32_t firstCharacter) {
    Texture2D* texture = TextureCache::getInstance()->addImage(picture);
    // Cell sizes below 1 must stop here, as the loops divide by them.
    if (!texture || cellWidth < 1 || cellHeight < 1)
        return nullptr;
    const Size cell(static_cast<float>(cellWidth), static_cast<float>(cellHeight));
    RefPtr<Font> font = makeRef<Font>(cell.height);
    // Added before the cells, so a map that has its own space character overwrites this blank.
    font->addGlyph(' ', {nullptr, {}, {}, cell.width});
    char32_t character = firstCharacter;
    // Its size alone: asking for its pixels would keep them for good.
    const Size size = texture->getContentSize();
    // Whole division ignores a partial cell at the edge: a picture 100 wide with cells of 32 has 3
    // columns.
    for (int row = 0; row < static_cast<int>(size.height) / cellHeight; ++row) {
        for (int column = 0; column < static_cast<int>(size.width) / cellWidth; ++column) {
            const Vec2 corner = cell.pointAt({static_cast<float>(column), static_cast<float>(row)});
            font->addGlyph(character++, {texture, {corner, cell}, {}, cell.width});
        }
    }
    return font;
}

} // namespace engine
