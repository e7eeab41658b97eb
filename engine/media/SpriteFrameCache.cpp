/*
 * Finds sprite frames by name among the loose frames and the loaded sheets. Adding puts a sheet at
 * the front of m_sheets and a lookup walks from the front, so the order of that list alone decides
 * which sheet answers for a shared name. Sheets are told apart by the resolved path of their list
 * file.
 */
#include "engine/media/SpriteFrameCache.h"

#include "engine/base/Singleton.h"
#include "engine/media/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    return Singleton<SpriteFrameCache>::get();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // A known sheet is not read again and the texture argument goes unused; it only moves to the
    // front, so A, B, C becomes C, A, B when C is added again. A sheet that yields no frames is
    // not stored, so the next call tries it again.
    if (const auto known = findSheet(plist); known != m_sheets.end())
        std::rotate(m_sheets.begin(), known, known + 1);
    else if (SpriteSheet frames = loadSpriteSheet(plist, texture); !frames.empty())
        m_sheets.insert(m_sheets.begin(), {FileUtils::getInstance()->fullPathForFilename(plist), std::move(frames)});
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // When the picture cannot be loaded, the list of sheets stays as it was.
    if (Texture2D* texture = TextureCache::getInstance()->addImage(textureFile))
        addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    if (const auto known = findSheet(plist); known != m_sheets.end())
        m_sheets.erase(known);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    // Loose frames win over every sheet, and asking for one is not noted in TextureCache.
    if (const auto loose = m_looseFrames.find(name); loose != m_looseFrames.end())
        return loose->second;
    for (const LoadedSheet& sheet : m_sheets) {
        if (const auto found = sheet.frames.find(name); found != sheet.frames.end()) {
            TextureCache::getInstance()->noteFrameAsked(found->second->getTexture());
            return found->second;
        }
    }
    return nullptr;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameOrPlaceholder(const std::string& name) const {
    SpriteFrame* frame = getSpriteFrameByName(name);
    return frame ? frame : SpriteFrame::create(TextureCache::getInstance()->getPlaceholder(name));
}

std::vector<SpriteFrameCache::LoadedSheet>::iterator SpriteFrameCache::findSheet(const std::string& plist) {
    // Resolved on each call, so two names that lead to one file find the same sheet.
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    return std::find_if(m_sheets.begin(), m_sheets.end(), [&](const LoadedSheet& sheet) { return sheet.path == path; });
}

} // namespace engine
