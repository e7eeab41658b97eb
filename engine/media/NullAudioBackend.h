#pragma once

#include "engine/media/AudioBackend.h"

#include <vector>

namespace engine {

/// Makes no sound and opens no file, but remembers what it was asked to play, so tests can listen.
class NullAudioBackend : public AudioBackend {
public:
    enum class MusicState { Stopped, Playing, Paused };

    struct Play {
        std::string name;
        EffectOptions options;
    };

    void playEffect(const std::string& name, const EffectOptions& options) override;
    void stopAllEffects() override { ++m_stopAllEffectsCount; }
    void playMusic(const std::string& name, bool loop) override;
    void stopMusic() override { m_musicState = MusicState::Stopped; }
    void pauseMusic() override;
    void resumeMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override { return m_musicState == MusicState::Playing; }

    /// Oldest first.
    [[nodiscard]] const std::vector<Play>& getEffects() const { return m_effects; }
    [[nodiscard]] std::vector<std::string> getEffectNames() const;
    [[nodiscard]] int getStopAllEffectsCount() const { return m_stopAllEffectsCount; }
    /// Every start of music, oldest first.
    [[nodiscard]] const std::vector<Play>& getMusic() const { return m_music; }
    [[nodiscard]] MusicState getMusicState() const { return m_musicState; }
    /// Forgets the calls so far; the music stays as it is.
    void clear();

private:
    std::vector<Play> m_effects;
    std::vector<Play> m_music;
    int m_stopAllEffectsCount = 0;
    MusicState m_musicState = MusicState::Stopped;
};

} // namespace engine
