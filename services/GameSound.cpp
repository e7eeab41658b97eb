/*
 * Passes each sound request on to the audio engine, checking the player's switch only where a new
 * sound would start. Stop, pause and resume skip that check, so music that is already playing can
 * still be controlled after its switch has been turned off.
 */
#include "services/GameSound.h"

#include "data/PlainStore.h"
#include "engine/base/Singleton.h"
#include "engine/media/AudioEngine.h"

using engine::AudioEngine;

GameSound* GameSound::getInstance() {
    return engine::Singleton<GameSound>::get();
}

void GameSound::playEffect(const std::string& path) {
    if (GRD_IS_SOUNDON)
        AudioEngine::getInstance()->playEffect(path);
}

void GameSound::stopAllEffect() {
    AudioEngine::getInstance()->stopAllEffects();
}

void GameSound::playBgSound(const std::string& path) {
    if (GRD_IS_MUSICON)
        AudioEngine::getInstance()->playBackgroundMusic(path, true);
}

void GameSound::stopBgSound() {
    AudioEngine::getInstance()->stopBackgroundMusic();
}

void GameSound::pauseBgSound() {
    AudioEngine::getInstance()->pauseBackgroundMusic();
}

void GameSound::resumeBgSound() {
    AudioEngine::getInstance()->resumeBackgroundMusic();
}

bool GameSound::isBackgroundMusicPlaying() const {
    return AudioEngine::getInstance()->isBackgroundMusicPlaying();
}

// The value in memory counts from the next playEffect on, and the stored copy keeps the same name.
// Effects already sounding are left to finish.
void GameSound::setSoundEnalbe(bool enabled) {
    GRD_IS_SOUNDON = enabled;
    storeBool("GRD_IS_SOUNDON", enabled);
}

void GameSound::setMusicEnable(bool enabled) {
    GRD_IS_MUSICON = enabled;
    storeBool("GRD_IS_MUSICON", enabled);
}
