#include "engine/media/SpriteSheet.h"

#include "engine/base/Log.h"
#include "engine/media/PropertyList.h"
#include "engine/media/TextureCache.h"
#include "engine/storage/FileUtils.h"

#include <array>
#include <sstream>

namespace engine {
namespace {

/// The numbers of a text like "{{2,4},{30,40}}".
template <size_t Count>
std::array<float, Count> numbersOf(const JsonValue& value) {
    std::string text = value.require<std::string>();
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '{' || c == '}' || c == ','; }, ' ');
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    std::array<float, Count> numbers{};
    for (float& number : numbers)
        stream >> number;
    if (!stream)
        value.reject("holds too few numbers");
    return numbers;
}

SpriteFrame::Region readRegion(const JsonValue& frame, Size textureSize) {
    // Formats 1 and 2 use the first name of each pair, format 3 the second.
    const auto either = [&](const char* older, const char* newer) {
        return frame[frame[newer].exists() ? newer : older];
    };
    const auto [x, y, width, height] = numbersOf<4>(either("frame", "textureRect"));
    SpriteFrame::Region region{
        {x, y, width, height}, either("rotated", "textureRotated").valueOr(false), {}, {width, height}};
    if (const JsonValue offset = either("offset", "spriteOffset"); offset.exists()) {
        const auto [right, up] = numbersOf<2>(offset);
        region.offset = {right, up};
    }
    if (const JsonValue size = either("sourceSize", "spriteSourceSize"); size.exists()) {
        const auto [fullWidth, fullHeight] = numbersOf<2>(size);
        region.originalSize = {fullWidth, fullHeight};
    }

    const Rect texture({}, textureSize);
    const Vec2 extent = region.rotated ? Vec2(height, width) : Vec2(width, height);
    if (width < 0 || height < 0 || !texture.containsPoint({x, y}) || !texture.containsPoint(Vec2(x, y) + extent))
        frame.reject("lies outside the texture");
    return region;
}

} // namespace

SpriteSheet loadSpriteSheet(const std::string& name, Texture2D* texture) {
    const JsonDocument document = readPropertyList(name);
    if (!document["frames"].isObject()) {
        log("missing or damaged sprite sheet: %s", name.c_str());
        return {};
    }
    if (!texture) {
        const auto picture = document["metadata"]["textureFileName"].as<std::string>();
        texture = TextureCache::getInstance()->addImage(picture ? FileUtils::siblingOf(name, *picture)
                                                                : name.substr(0, name.rfind('.')) + ".png");
        if (!texture)
            return {};
    }

    SpriteSheet sheet;
    for (const auto& [frameName, frame] : document["frames"].members()) {
        const size_t knownProblems = document.problems().size();
        const SpriteFrame::Region region = readRegion(frame, texture->getContentSize());
        if (document.problems().size() == knownProblems)
            sheet[frameName] = SpriteFrame::create(texture, region);
        else
            log("damaged sprite sheet: %s: %s", name.c_str(), document.problems()[knownProblems].c_str());
    }
    return sheet;
}

} // namespace engine
