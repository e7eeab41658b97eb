#pragma once

#include "engine/media/SpriteSheet.h"

#include <string>
#include <vector>

namespace engine {

/// The frames of all loaded sheets, by name. Where sheets share a name, the one added last answers.
/// Removing a sheet leaves the nodes that show its frames as they are.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    /// Cheap for a sheet that is already there.
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture = nullptr);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void removeSpriteFramesFromFile(const std::string& plist);
    /// A frame that belongs to no sheet.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name) { m_looseFrames[name] = frame; }

    /// Null, and no log line, when there is none.
    [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    [[nodiscard]] bool hasSpriteFrame(const std::string& name) const { return getSpriteFrameByName(name) != nullptr; }
    /// Never null.
    [[nodiscard]] SpriteFrame* getSpriteFrameOrPlaceholder(const std::string& name) const;

private:
    struct LoadedSheet {
        std::string path;
        SpriteSheet frames;
    };

    std::vector<LoadedSheet>::iterator findSheet(const std::string& plist);

    /// The newest first.
    std::vector<LoadedSheet> m_sheets;
    SpriteSheet m_looseFrames;
};

} // namespace engine
