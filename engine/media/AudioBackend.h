#pragma once

#include <string>

namespace engine {

/// How one playing of an effect sounds.
struct EffectOptions {
    bool loop = false;
    /// Playback speed: 2 is an octave up and half as long.
    float pitch = 1;
    /// From -1 (left) to 1 (right).
    float pan = 0;
    /// From 0 to 1.
    float gain = 1;
};

/// What makes the sound for `AudioEngine`. Names are resource names. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playEffect(const std::string& name, const EffectOptions& options) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& /*name*/) {}
    virtual void unloadEffect(const std::string& /*name*/) {}

    virtual void playMusic(const std::string& name, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void preloadMusic(const std::string& /*name*/) {}
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;
};

} // namespace engine
