/*
 * Keeps a text, a font and a box, and turns them into a finished layout whenever one of them
 * changes; drawing only replays that layout. Every setter ends in `layOut`, which also sets the
 * content size.
 */
#include "engine/scene/Label.h"

#include "engine/base/Strings.h"
#include "engine/media/FontCache.h"
#include "engine/render/DrawList.h"

namespace engine {

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   Size dimensions, TextHAlignment horizontal, TextVAlignment vertical) {
    Label* label = createObject<Label>();
    // Text and box are written straight to the fields and the font is set last, so creation lays
    // the text out once, with everything in place.
    label->m_text = text;
    label->m_box = {dimensions, horizontal, vertical};
    label->setSystemFont(fontName, fontSize);
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment horizontal) {
    Label* label = createObject<Label>();
    label->m_text = text;
    label->m_box.horizontal = horizontal;
    label->setBMFontFilePath(fntFile);
    return label;
}

Label* Label::createWithCharMap(const std::string& picture, int cellWidth, int cellHeight, char32_t firstCharacter) {
    Label* label = createObject<Label>();
    label->setCharMap(picture, cellWidth, cellHeight, firstCharacter);
    return label;
}

void Label::setString(const std::string& text) {
    if (text == m_text) // counters set their text every frame
        return;
    m_text = text;
    layOut();
}

int Label::getStringLength() const {
    // Decodes the whole text at each call, so the cost grows with its length.
    return static_cast<int>(decodeUtf8(m_text).size());
}

void Label::setSystemFont(const std::string& name, float size) {
    setFont(FontCache::getInstance()->getSystemFont(name, size));
}

void Label::setBMFontFilePath(const std::string& fntFile) {
    setFont(FontCache::getInstance()->getBitmapFont(fntFile));
}

void Label::setCharMap(const std::string& picture, int cellWidth, int cellHeight, char32_t firstCharacter) {
    setFont(FontCache::getInstance()->getCharMap(picture, cellWidth, cellHeight, firstCharacter));
}

void Label::setBox(const TextBox& box) {
    m_box = box;
    layOut();
}

void Label::setFont(Font* font) {
    m_font = font;
    layOut();
}

void Label::layOut() {
    // Until there is a font, text and box are merely stored, and the first font lays them out. A
    // null font given later leaves the last layout and content size standing.
    if (!m_font)
        return;
    m_layout = layOutText(*m_font, m_text, m_box);
    setContentSize(m_layout.size);
}

void Label::draw(DrawList& list, const Transform& toWorld, Color4B tint) {
    m_layout.draw(list, toWorld, tint);
}

} // namespace engine
