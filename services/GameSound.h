#pragma once

#include "data/PlayerRecord.h"

#include <string>

/// The game's sounds, behind the player's two switches. A switch only gates new plays; it stops nothing.
class GameSound {
public:
    static GameSound* getInstance();

    void playEffect(const std::string& path);
    void stopAllEffect();

    /// Loops.
    void playBgSound(const std::string& path);
    void stopBgSound();
    void pauseBgSound();
    void resumeBgSound();
    [[nodiscard]] bool isBackgroundMusicPlaying() const;

    [[nodiscard]] bool getSoundEnable() const { return GRD_IS_SOUNDON; }
    void setSoundEnalbe(bool enabled);
    [[nodiscard]] bool getMusicEnable() const { return GRD_IS_MUSICON; }
    void setMusicEnable(bool enabled);

    // Screens announce their sounds here, but the audio engine loads each on first use and keeps it.
    void preloadBackgroundMusic(const std::string& /*path*/) {}
    void preloadEffect(const std::string& /*path*/) {}
    void unloadEffect(const std::string& /*path*/) {}
};
