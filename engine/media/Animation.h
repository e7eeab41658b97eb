#pragma once

#include "engine/media/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

/// Frames shown one after the other by an `Animate` action; one animation can be played any number of times.
class Animation final : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float secondsPerFrame);
    static Animation* createWithFrameNames(const std::vector<std::string>& names, float secondsPerFrame);

    /// Whether the sprite gets its own picture back at the end, instead of keeping the last frame.
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    [[nodiscard]] float getDelayPerUnit() const { return m_secondsPerFrame; }
    [[nodiscard]] float getDuration() const { return m_secondsPerFrame * static_cast<float>(m_frames.size()); }

private:
    friend class Creation;

    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_secondsPerFrame = 0;
    bool m_restoreOriginalFrame = false;
};

} // namespace engine
