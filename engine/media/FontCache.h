#pragma once

#include "engine/media/Font.h"

#include <string>

namespace engine {

/// Loads each font once. Never answers null: a font that cannot be loaded is logged and the system font stands in,
/// so the text stays readable.
class FontCache {
public:
    static FontCache* getInstance();

    Font* getSystemFont(const std::string& name, float size);
    Font* getBitmapFont(const std::string& file);
    Font* getCharMap(const std::string& picture, int cellWidth, int cellHeight, char32_t firstCharacter);

private:
    std::map<std::string, RefPtr<Font>> m_fonts;
};

} // namespace engine
