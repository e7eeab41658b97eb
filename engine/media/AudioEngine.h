#pragma once

#include "engine/media/NullAudioBackend.h"

#include <memory>
#include <string>

namespace engine {

/// One track of music and any number of effects. Silent until a front end gives it a back end.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    /// Null returns to silence.
    void setBackend(std::unique_ptr<AudioBackend> backend) { m_backend = std::move(backend); }
    /// Takes the calls while no other back end is set.
    [[nodiscard]] NullAudioBackend& getNullBackend() { return m_nullBackend; }

    void playEffect(const std::string& name, bool loop = false, float pitch = 1, float pan = 0, float gain = 1) {
        backend().playEffect(name, {loop, pitch, pan, gain});
    }
    void stopAllEffects() { backend().stopAllEffects(); }
    void preloadEffect(const std::string& name) { backend().preloadEffect(name); }
    void unloadEffect(const std::string& name) { backend().unloadEffect(name); }

    /// Replaces the music, starting from the beginning.
    void playBackgroundMusic(const std::string& name, bool loop = false) { backend().playMusic(name, loop); }
    /// The track stays loaded.
    void stopBackgroundMusic() { backend().stopMusic(); }
    void pauseBackgroundMusic() { backend().pauseMusic(); }
    /// Continues paused music; stopped music stays stopped.
    void resumeBackgroundMusic() { backend().resumeMusic(); }
    void preloadBackgroundMusic(const std::string& name) { backend().preloadMusic(name); }
    /// False while paused.
    [[nodiscard]] bool isBackgroundMusicPlaying() { return backend().isMusicPlaying(); }

private:
    AudioBackend& backend() { return m_backend ? *m_backend : m_nullBackend; }

    NullAudioBackend m_nullBackend;
    std::unique_ptr<AudioBackend> m_backend;
};

} // namespace engine
