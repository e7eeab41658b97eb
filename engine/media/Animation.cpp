/*
 * Builds an animation from frames or from their names, keeping one entry per frame in the given
 * order, so a frame listed twice is shown twice.
 */
#include "engine/media/Animation.h"

#include "engine/media/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float secondsPerFrame) {
    Animation* animation = createObject<Animation>();
    animation->m_frames.assign(frames.begin(), frames.end());
    animation->m_secondsPerFrame = secondsPerFrame;
    return animation;
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& names, float secondsPerFrame) {
    std::vector<SpriteFrame*> frames;
    // Each name yields an entry, so an unknown one does not shift or shorten the frames after it.
    for (const std::string& name : names)
        frames.push_back(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(name));
    return create(frames, secondsPerFrame);
}

} // namespace engine
