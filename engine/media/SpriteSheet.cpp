/*
 * Reads sprite sheets from property lists and makes a SpriteFrame for each usable entry. A sheet
 * either has one texture, loaded at once or given by the caller, or a list of pages that
 * TextureCache takes with a size and a fallback picture. Reading errors collect in the
 * JsonDocument; the loaders note the problem count before each entry and compare it afterwards,
 * which lets them drop one bad frame and keep the rest. spriteSheetTextures reads the same lists
 * but only answers with file names, without touching a texture.
 */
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
    // With the punctuation blanked, "{{2,4},{30,40}}" reads as the plain numbers 2 4 30 40.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '{' || c == '}' || c == ','; }, ' ');
    std::istringstream stream(text);
    // The classic locale keeps the dot as the decimal sign, whatever the global locale is.
    stream.imbue(std::locale::classic());
    std::array<float, Count> numbers{};
    for (float& number : numbers)
        stream >> number;
    // A failed read makes the later ones fail as well, so one test after the loop covers them all.
    // Numbers beyond Count are ignored.
    if (!stream)
        value.reject("holds too few numbers");
    return numbers;
}

SpriteFrame::Region readRegion(const JsonValue& frame, Size textureSize) {
    // Formats 1 and 2 use the first name of each pair, format 3 the second.
    const auto either = [&](const char* older, const char* newer) {
        // The choice is made for each pair by whether the newer name is there, so the sheet's
        // format number is not needed.
        return frame[frame[newer].exists() ? newer : older];
    };
    const auto [x, y, width, height] = numbersOf<4>(either("frame", "textureRect"));
    // Until the optional entries below say otherwise, the picture counts as untrimmed: no offset,
    // and an original size equal to the kept one.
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
    // The rectangle holds the upright size, so a turned region covers its height across and its
    // width down: {{2,4},{30,40}} reaches from (2,4) to (42,34).
    const Vec2 extent = region.rotated ? Vec2(height, width) : Vec2(width, height);
    // Negative sizes need their own test, because both corners could still lie inside the texture.
    if (width < 0 || height < 0 || !texture.containsPoint({x, y}) || !texture.containsPoint(Vec2(x, y) + extent))
        frame.reject("lies outside the texture");
    // Returned even after a rejection; the caller must ask foundDamage before using it.
    return region;
}

/// The picture files a sheet's frame list names: its pages, or its one texture.
std::vector<std::string> texturesOf(const std::string& name, const JsonDocument& document) {
    const JsonValue metadata = document["metadata"];
    std::vector<std::string> files;
    for (const JsonValue& page : metadata["pages"].items()) {
        if (const auto file = page["textureFileName"].as<std::string>())
            files.push_back(FileUtils::siblingOf(name, *file));
    }
    // Without a page list there is exactly one file, so "ui/icons.plist" that names no picture
    // gives "ui/icons.png".
    if (!metadata["pages"].exists()) {
        const auto picture = metadata["textureFileName"].as<std::string>();
        files.push_back(picture ? FileUtils::siblingOf(name, *picture) : name.substr(0, name.rfind('.')) + ".png");
    }
    return files;
}

/// Whether the document found problems since it had `knownProblems`, logging the first.
bool foundDamage(const std::string& sheet, const JsonDocument& document, size_t knownProblems) {
    // The count must be taken just before the entry is read, or an earlier entry's problem would
    // be blamed on this one.
    if (document.problems().size() == knownProblems)
        return false;
    log("damaged sprite sheet: %s: %s", sheet.c_str(), document.problems()[knownProblems].c_str());
    return true;
}

/// A sheet in pages: each page is read only when a frame of it first shows. A page whose file is missing leaves its
/// frames out, so that asking for them gives the placeholder; one that cannot be decoded shows a placeholder over
/// each of its frames.
SpriteSheet loadPages(const std::string& name, const JsonDocument& document, const JsonValue& pageList) {
    // Frames are gathered by page first, because a page's fallback picture needs all of its
    // regions when the page is registered.
    struct Page {
        std::string file;
        Size size;
        std::vector<std::pair<std::string, SpriteFrame::Region>> frames;
    };
    std::vector<Page> pages;
    for (const JsonValue& page : pageList.items()) {
        const size_t knownProblems = document.problems().size();
        const auto file = page["textureFileName"].require<std::string>();
        const auto [width, height] = numbersOf<2>(page["size"]);
        // A bad page entry gives up the whole sheet, since frames refer to pages by position; a
        // bad frame further down costs only itself.
        if (foundDamage(name, document, knownProblems))
            return {};
        pages.push_back({FileUtils::siblingOf(name, file), {width, height}, {}});
    }
    for (const auto& [frameName, frame] : document["frames"].members()) {
        const size_t knownProblems = document.problems().size();
        // loadSpriteSheet comes here only with at least one page, so the range is not empty.
        Page& page = pages[static_cast<size_t>(frame["page"].requireInRange(0, static_cast<int>(pages.size()) - 1))];
        const SpriteFrame::Region region = readRegion(frame, page.size);
        if (!foundDamage(name, document, knownProblems))
            page.frames.emplace_back(frameName, region);
    }

    SpriteSheet sheet;
    for (const Page& page : pages) {
        // A page without a usable frame is never registered.
        if (page.frames.empty())
            continue;
        // The frames and size are captured by copy because the fallback can run after this
        // function, and its list of pages, are gone.
        const auto fallback = [frames = page.frames, size = page.size] {
            Image image(static_cast<int>(size.width), static_cast<int>(size.height));
            for (const auto& [frameName, region] : frames) {
                image.drawImage(TextureCache::drawPlaceholder(frameName, static_cast<int>(region.rect.size.width),
                                                              static_cast<int>(region.rect.size.height)),
                                static_cast<int>(region.rect.origin.x), static_cast<int>(region.rect.origin.y));
            }
            return image;
        };
        Texture2D* texture = TextureCache::getInstance()->addPage(page.file, page.size, fallback);
        if (!texture)
            continue;
        for (const auto& [frameName, region] : page.frames)
            sheet[frameName] = SpriteFrame::create(texture, region);
    }
    return sheet;
}

} // namespace

SpriteSheet loadSpriteSheet(const std::string& name, Texture2D* texture) {
    const JsonDocument document = readPropertyList(name);
    // A list that is missing or malformed ends here as well, as its document was not parsed and
    // has no frames object.
    if (!document["frames"].isObject()) {
        log("missing or damaged sprite sheet: %s", name.c_str());
        return {};
    }
    // A page list that is present but empty, or not an array, fails the sheet instead of being
    // read as a single-texture one.
    if (const JsonValue pages = document["metadata"]["pages"]; pages.exists()) {
        if (pages.isArray() && pages.size() > 0)
            return loadPages(name, document, pages);
        log("damaged sprite sheet: %s: no pages", name.c_str());
        return {};
    }
    if (!texture) {
        // There is no page list at this point, so texturesOf gives one name and front() is valid.
        texture = TextureCache::getInstance()->addImage(texturesOf(name, document).front());
        if (!texture)
            return {};
    }

    SpriteSheet sheet;
    for (const auto& [frameName, frame] : document["frames"].members()) {
        const size_t knownProblems = document.problems().size();
        // Regions are checked against the real texture, so a list that does not fit its picture
        // loses the frames that stick out.
        const SpriteFrame::Region region = readRegion(frame, texture->getContentSize());
        if (!foundDamage(name, document, knownProblems))
            sheet[frameName] = SpriteFrame::create(texture, region);
    }
    return sheet;
}

std::vector<std::string> spriteSheetTextures(const std::string& name,
                                             const std::function<bool(const std::string& frame)>& holding) {
    const JsonDocument document = readPropertyList(name);
    if (!document["frames"].isObject())
        return {};
    std::vector<std::string> textures = texturesOf(name, document);
    if (!holding)
        return textures;
    // One flag for each file, so a page with many matching frames is listed once.
    std::vector<bool> held(textures.size());
    const bool paged = document["metadata"]["pages"].exists();
    for (const auto& [frameName, frame] : document["frames"].members()) {
        // In a sheet without pages each frame belongs to the only texture; in a paged one, a frame
        // without a page number gets -1 and is passed over.
        const int page = paged ? frame["page"].valueOr(-1) : 0;
        if (page >= 0 && page < static_cast<int>(held.size()) && holding(frameName))
            held[static_cast<size_t>(page)] = true;
    }
    std::vector<std::string> wanted;
    // Results come in page order, not frame order: matches on page 2 and then page 0 give the
    // files of 0 and 2.
    for (size_t page = 0; page < textures.size(); ++page) {
        if (held[page])
            wanted.push_back(textures[page]);
    }
    return wanted;
}

} // namespace engine
