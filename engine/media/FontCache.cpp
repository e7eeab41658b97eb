#include "engine/media/FontCache.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/SystemFont.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

constexpr float kStandInSize = 32;
constexpr float kLargestSize = 512;

// Files are known by their resolved path, so one replaced by a hot update is loaded anew.
std::string keyOf(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    return path.empty() ? file : path;
}

} // namespace

FontCache* FontCache::getInstance() {
    return Singleton<FontCache>::get();
}

Font* FontCache::getSystemFont(const std::string& name, float size) {
    // A size of NaN fails the comparison and becomes 1. Otherwise 12.4 gives 12 and 600 is cut to
    // 512, and sizes that round alike share a font.
    const int pixelSize = size >= 1 ? static_cast<int>(std::lround(std::min(size, kLargestSize))) : 1;
    RefPtr<Font>& font = m_fonts[format("system %d %s", pixelSize, name.c_str())];
    if (!font)
        font = loadSystemFont(name, pixelSize);
    if (!font) {
        logWarning("FontCache", "no system font found: install fonts-liberation");
        font = makeRef<Font>(static_cast<float>(pixelSize));
    }
    return font;
}

Font* FontCache::getBitmapFont(const std::string& file) {
    RefPtr<Font>& font = m_fonts["bitmap " + keyOf(file)];
    if (!font)
        font = loadBitmapFont(file);
    if (!font) {
        log("missing or damaged bitmap font: %s", file.c_str());
        // This call may insert into m_fonts while `font` still refers to an element of it, which
        // is sound because std::map never moves its elements.
        font = getSystemFont({}, kStandInSize);
    }
    return font;
}

Font* FontCache::getCharMap(const std::string& picture, int cellWidth, int cellHeight, char32_t firstCharacter) {
    RefPtr<Font>& font =
        m_fonts[format("map %d %d %u %s", cellWidth, cellHeight, firstCharacter, keyOf(picture).c_str())];
    if (!font)
        font = loadCharMap(picture, cellWidth, cellHeight, firstCharacter);
    // A cell 20 high asks for size 17; a height of zero or less ends up as size 1.
    if (!font)
        font = getSystemFont({}, static_cast<float>(cellHeight) * 0.85f);
    return font;
}

} // namespace engine
