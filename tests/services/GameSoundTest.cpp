/*
 * Checks the sound and music switches by what reaches the null audio backend.
 */
#include "services/GameSound.h"

#include "engine/media/AudioEngine.h"
#include "tests/support/GameTest.h"

using GameSoundTest = GameTest;

TEST_F(GameSoundTest, EachSwitchGatesItsOwnNewPlaysAndIsRemembered) {
    for (const bool soundOn : {true, false}) {
        data();
        GameSound::getInstance()->setSoundEnalbe(soundOn);
        // The switches are set to opposite values, so a play that obeyed the wrong one would show
        // up in either pass.
        GameSound::getInstance()->setMusicEnable(!soundOn);
        // The plays come after a relaunch, so the switches must have been saved.
        relaunch();

        GameSound::getInstance()->playEffect("click.ogg");
        GameSound::getInstance()->playBgSound("theme.ogg");
        const auto& audio = engine::AudioEngine::getInstance()->getNullBackend();
        EXPECT_EQ(audio.getEffects().size(), soundOn ? 1u : 0u);
        EXPECT_EQ(audio.getMusic().size(), soundOn ? 0u : 1u);
    }
}

TEST_F(GameSoundTest, SwitchingMusicOffLeavesTheLoopingTrackAlone) {
    GameSound* sound = GameSound::getInstance();
    sound->playBgSound("map.ogg");
    sound->setMusicEnable(false);
    // This track is refused, so the single entry found below is the one started earlier, still
    // looping.
    sound->playBgSound("level.ogg");

    const auto& music = engine::AudioEngine::getInstance()->getNullBackend().getMusic();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(music[0].options.loop);
    EXPECT_TRUE(sound->isBackgroundMusicPlaying());
}
