/*
 * Checks the audio engine by what it really puts out, with no speakers needed. SDL's disk driver
 * writes the mixed sound to a file, which the tests read back while stepping frames. The sound
 * played is mostly a generated ramp whose sample values show the position, so speed, pan and
 * volume can be read from a single frame. Where only the state matters the dummy driver is used,
 * and without a device the null back end records the calls.
 */
#include "engine/media/AudioEngine.h"
#include "engine/media/SdlAudioBackend.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <array>

using namespace engine;
using namespace testing;

namespace {

/// Left and right.
using Frame = std::array<std::int16_t, 2>;

// Copies the values as they lie in memory, so the element type sets the field width. WAV fields
// are little-endian, and the machine is taken to be so too.
template <class T>
std::string bytesOf(std::initializer_list<T> values) {
    return {reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(T)};
}

/// A stereo WAV file whose samples climb 1000, 1004, 1008 and so on.
std::string rampWav(std::uint32_t frameCount) {
    // The RIFF size counts what follows it, 36 header bytes and the data: 1636 for 400 frames of 4
    // bytes. The format fields say PCM, two channels, 44100 frames per second and 16 bits.
    std::string file = "RIFF" + bytesOf({36 + frameCount * 4}) + "WAVEfmt " + bytesOf({16}) +
                       bytesOf<std::int16_t>({1, 2}) + bytesOf({44100, 44100 * 4}) + bytesOf<std::int16_t>({4, 16}) +
                       "data" + bytesOf({frameCount * 4});
    for (std::uint32_t index = 0; index < frameCount; ++index) {
        // Starting at 1000 keeps every frame distinct from silence, which heard drops. The values
        // fit 16 bits up to 7942 frames.
        const auto sample = static_cast<std::int16_t>(1000 + 4 * index);
        file += bytesOf({sample, sample});
    }
    return file;
}

class AudioEngineTest : public EngineTest {
protected:
    static constexpr size_t kRampFrames = 400;

    AudioEngineTest() { writeResource("ramp.wav", rampWav(kRampFrames)); }

    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    /// SDL's disk driver writes what the speakers would get to a file.
    void openDevice(const char* driver = "disk") {
        // The old back end is let go first. SDL reads the two variables when it opens the device,
        // so they must be set before the new one is created.
        audio()->setBackend(nullptr);
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", tempPath("output.raw").c_str(), 1);
        audio()->setBackend(createSdlAudioBackend());
    }

    [[nodiscard]] std::vector<Frame> output() const {
        const std::string bytes = FileUtils::readFile(tempPath("output.raw"));
        // The division drops a frame that has been written only in part.
        std::vector<Frame> frames(bytes.size() / sizeof(Frame));
        std::copy_n(bytes.data(), frames.size() * sizeof(Frame), reinterpret_cast<char*>(frames.data()));
        return frames;
    }

    // Leaves out the frames that are zero on both sides, so the size is the length of the sound. A
    // frame with one silent side stays.
    [[nodiscard]] std::vector<Frame> heard() const {
        std::vector<Frame> frames = output();
        frames.erase(std::remove(frames.begin(), frames.end(), Frame{}), frames.end());
        return frames;
    }

    // Asking for some sound first keeps the silence before the start from counting as the end. It
    // also guards back against an empty recording.
    [[nodiscard]] bool waitForSoundToEnd() const {
        return stepUntil([this] { return !heard().empty() && output().back() == Frame{}; });
    }
};

TEST_F(AudioEngineTest, BothBackEndsTrackTheMusicAlike) {
    const auto play = [] { audio()->playBackgroundMusic("ramp.wav", true); };
    const auto stop = [] { audio()->stopBackgroundMusic(); };
    const auto pause = [] { audio()->pauseBackgroundMusic(); };
    const auto resume = [] { audio()->resumeBackgroundMusic(); };
    // The order matters, as each step starts from the state the last one left: play replaces a
    // paused track, and after a stop resume has nothing to bring back.
    const std::pair<std::function<void()>, bool> steps[] = {
        {resume, false}, {play, true},  {pause, false}, {resume, true},  {pause, false},
        {play, true},    {stop, false}, {pause, false}, {resume, false}, {play, true},
    };
    // The first pass ends with music playing, yet the second expects its first resume to give
    // false: a track does not carry over to a new back end.
    for (const bool withDevice : {false, true}) {
        if (withDevice)
            openDevice("dummy");
        for (const auto& step : steps) {
            step.first();
            EXPECT_EQ(audio()->isBackgroundMusicPlaying(), step.second) << withDevice << " step " << &step - steps;
        }
    }
    // The three plays of the first pass. Those of the second went to the SDL back end.
    EXPECT_EQ(audio()->getNullBackend().getMusic().size(), 3u);
}

TEST_F(AudioEngineTest, PitchPanAndGainShapeAnEffect) {
    // At double speed the second frame is the ramp's third, 1008, and half the frames are left.
    // Pan 0.5 halves the left side only, so with gain 0.5 the 1004 becomes 251 and 502. The last
    // case shows the limits: pitch 0 plays at a quarter speed and gain 9 as 1.
    const struct {
        float pitch, pan, gain;
        size_t length;
        Frame second;
    } cases[] = {
        {1, 0, 1, kRampFrames, {1004, 1004}},
        {2, 0, 1, kRampFrames / 2, {1008, 1008}},
        {1.25f, 0, 1, kRampFrames * 4 / 5, {1005, 1005}},
        {1, -1, 1, kRampFrames, {1004, 0}},
        {1, 0.5f, 0.5f, kRampFrames, {251, 502}},
        {0, 0, 9, kRampFrames * 4, {1001, 1001}},
    };
    for (const auto& c : cases) {
        openDevice();
        audio()->playEffect("ramp.wav", false, c.pitch, c.pan, c.gain);
        // Unloading at once must not cut off the effect that is playing.
        audio()->unloadEffect("ramp.wav");
        ASSERT_TRUE(waitForSoundToEnd());
        ASSERT_EQ(heard().size(), c.length);
        EXPECT_EQ(heard()[1], c.second);
    }
}

TEST_F(AudioEngineTest, PlaysOggFilesAtTheirOwnSpeed) {
    // 0.1 s of 440 Hz, mono at half the device's sample rate.
    const std::string beep = projectPath("tests/fixtures/sound/beep.ogg");
    for (const bool asMusic : {false, true}) {
        openDevice();
        if (asMusic)
            audio()->playBackgroundMusic(beep);
        else
            audio()->playEffect(beep);
        // A sine wave passes through zero, so a silent last frame alone could end the wait too
        // early. The length asked for rules that out.
        EXPECT_TRUE(stepUntil([this] { return heard().size() > 4000 && output().back() == Frame{}; }));
        // 0.1 s at the device's 44100 frames is 4410. The margin covers the zero frames left out
        // and the inexact ends of a compressed sound.
        EXPECT_NEAR(heard().size(), 4410, 100) << asMusic;
    }
}

TEST_F(AudioEngineTest, LoopsGoOnUntilStoppedEvenWithMoreEffectsThanChannels) {
    openDevice();
    for (int effect = 0; effect < 100; ++effect)
        audio()->playEffect("ramp.wav", true);
    // One pass through the ramp is 400 frames, so ten times that can only come from looping.
    ASSERT_TRUE(stepUntil([this] { return heard().size() > 10 * kRampFrames; }));
    audio()->stopAllEffects();
    EXPECT_TRUE(waitForSoundToEnd());
}

TEST_F(AudioEngineTest, UnplayableFilesAreLoggedOnceAndMissingMusicEndsTheOldTrack) {
    openDevice("dummy");
    writeResource("damaged.ogg", "OggS and then nothing");
    audio()->playBackgroundMusic("ramp.wav", true);
    // The second round must add no log lines, hence exactly three for six calls.
    for (int attempt = 0; attempt < 2; ++attempt) {
        audio()->playEffect("missing.ogg");
        audio()->playEffect("damaged.ogg");
        audio()->playBackgroundMusic("later.wav", true);
    }
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_THAT(logLines(), ElementsAre(HasSubstr("missing.ogg"), HasSubstr("damaged.ogg"), HasSubstr("later.wav")));

    // An earlier failure must not be remembered: once the file exists, it plays.
    writeResource("later.wav", rampWav(kRampFrames));
    audio()->playBackgroundMusic("later.wav", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, WithoutADeviceTheNullBackEndTakesTheCalls) {
    openDevice("no such driver");
    audio()->playEffect("combo1.ogg", false, 1.05f);
    EXPECT_EQ(countLogged("no sound device"), 1);
    // No loop, the pitch as given, and the default pan of 0 and gain of 1.
    EXPECT_THAT(audio()->getNullBackend().getEffects(),
                ElementsAre(FieldsAre("combo1.ogg", FieldsAre(false, 1.05f, 0, 1))));
}

} // namespace
