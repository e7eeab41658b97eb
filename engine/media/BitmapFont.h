#pragma once

#include "engine/media/Font.h"

#include <string>

namespace engine {

/// From a ".fnt" file in the BMFont text format. Null when the file or one of its pictures is missing or damaged.
RefPtr<Font> loadBitmapFont(const std::string& name);

/// From a picture of equal cells, read row by row, that hold consecutive characters. Null when it is missing.
RefPtr<Font> loadCharMap(const std::string& picture, int cellWidth, int cellHeight, char32_t firstCharacter);

} // namespace engine
