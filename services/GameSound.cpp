#include "services/GameSound.h"

#include "engine/base/Singleton.h"
#include "engine/media/AudioEngine.h"
#include "engine/storage/KeyValueStore.h"

using engine::AudioEngine;

namespace {

void storeSwitch(const char* key, bool enabled) {
    engine::KeyValueStore::getInstance()->setBoolForKey(key, enabled);
    engine::KeyValueStore::getInstance()->flush();
}

} // namespace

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

void GameSound::setSoundEnalbe(bool enabled) {
    GRD_IS_SOUNDON = enabled;
    storeSwitch("GRD_IS_SOUNDON", enabled);
}

void GameSound::setMusicEnable(bool enabled) {
    GRD_IS_MUSICON = enabled;
    storeSwitch("GRD_IS_MUSICON", enabled);
}
