/*
 * Records requests in the order they come and tracks whether music is stopped, playing or paused.
 */
#include "engine/media/NullAudioBackend.h"

namespace engine {

void NullAudioBackend::playEffect(const std::string& name, const EffectOptions& options) {
    m_effects.push_back({name, options});
}

void NullAudioBackend::playMusic(const std::string& name, bool loop) {
    // The inner braces set only `loop`; pitch, pan and gain keep their defaults.
    m_music.push_back({name, {loop}});
    m_musicState = MusicState::Playing;
}

void NullAudioBackend::pauseMusic() {
    // Stopped music must not become paused, or a later resume would set it playing.
    if (m_musicState == MusicState::Playing)
        m_musicState = MusicState::Paused;
}

void NullAudioBackend::resumeMusic() {
    if (m_musicState == MusicState::Paused)
        m_musicState = MusicState::Playing;
}

std::vector<std::string> NullAudioBackend::getEffectNames() const {
    std::vector<std::string> names;
    for (const Play& effect : m_effects)
        names.push_back(effect.name);
    return names;
}

void NullAudioBackend::clear() {
    m_effects.clear();
    m_music.clear();
    m_stopAllEffectsCount = 0;
}

} // namespace engine
