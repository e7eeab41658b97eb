/*
 * Runs the whole desktop program inside the test process, with the fixture itself as the
 * application being launched. Each call of run starts the program afresh; the launch callback
 * builds a small one-colour screen, starts the input recording and then calls the hook a test has
 * put in m_onLaunch. Input and background changes collect in m_heard, which the tests compare
 * together with the exit code, the log and the screenshot.
 */
#include "desktop/Program.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/scene/LayerColor.h"
#include "engine/storage/FileUtils.h"
#include "tests/desktop/InputRecorder.h"
#include "tests/desktop/SdlEvents.h"
#include "tests/support/EngineTest.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
using namespace testing;

namespace {

constexpr Color4B kBackdrop{10, 200, 30, 255};

/// Is its own application: a coloured screen that writes down what happens to it.
class ProgramTest : public EngineTest, public Application {
protected:
    ProgramTest() {
        // The dummy drivers let runs without --headless open a window on a machine with no display
        // or sound. The final 1 overwrites an earlier value, such as the bad driver name one test
        // sets.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }

    ExitCode run(std::vector<std::string> arguments) {
        // Cases that run in a loop expect "background at 1" again, so the frame count must not
        // carry over from the run before.
        Director::shutdown();
        m_heard.clear();
        // The defaults go in front so that a test's own --data-dir, coming later, takes effect.
        arguments.insert(arguments.begin(), {"--data-dir", tempPath("saves"), "--resources", tempPath("")});
        return runProgram(arguments, [](const Options&) {});
    }

    /// As if the window system sent them during the first frame.
    void sendAfterLaunch(const std::vector<SDL_Event>& events) {
        // Both lambdas hold their own copy of the events, because they run after this method has
        // returned.
        m_onLaunch = [events] {
            runOnMainThread([events] {
                for (SDL_Event event : events)
                    SDL_PushEvent(&event);
            });
        };
    }

    bool applicationDidFinishLaunching() override {
        director()->createView("test", {36, 64});
        // Twice the view's 36 by 64, so a test can tell design coordinates from view pixels.
        director()->getView()->designSize = {72, 128};
        addToScene(LayerColor::create(kBackdrop));
        recordInput(m_heard);
        // Read before the hook and the first frame, so that m_millisecondsPlayed covers all the
        // frames played.
        m_launchTime = Clock::getInstance()->nowMilliseconds();
        m_onLaunch();
        return m_launches;
    }
    void applicationDidEnterBackground() override {
        m_heard.push_back(format("background at %d", static_cast<int>(director()->getTotalFrames())));
        m_millisecondsPlayed = Clock::getInstance()->nowMilliseconds() - m_launchTime;
    }
    void applicationWillEnterForeground() override { m_heard.push_back("foreground"); }

    // Does nothing by default rather than being empty, since calling an empty std::function
    // throws.
    std::function<void()> m_onLaunch = [] {};
    // Returned from the launch callback; false makes the program end with ExitCode::Failure.
    bool m_launches = true;
    std::vector<std::string> m_heard;
    std::int64_t m_launchTime = 0;
    std::int64_t m_millisecondsPlayed = 0;
};

TEST_F(ProgramTest, HeadlessRunPlaysItsScriptOnGameTimeThenSaves) {
    // At 60 frames a second, 120 frames last 2 seconds. The back key at 1.98 falls inside the run,
    // the one at 2 just past its end, so a single "key 6" is heard.
    FileUtils::getInstance()->writeStringToFile("0.5 tap 10 20\n1.98 back\n2 back", tempPath("demo.txt"));
    EXPECT_EQ(run({"--headless", "--frames=120", "--input", tempPath("demo.txt")}), ExitCode::Success);
    EXPECT_THAT(m_heard, ElementsAre("down 10 20", "up 10 20", "key 6", "background at 120"));
    EXPECT_EQ(m_millisecondsPlayed, 2000);
}

TEST_F(ProgramTest, SettingsFoldersAndSeedAreInPlaceAtLaunch) {
    FileUtils::getInstance()->writeStringToFile("signing-key = hush", tempPath("saves/critterlink.conf"));
    std::vector<std::pair<long, float>> draws;
    // The hook runs during the launch, so these checks see what is in place before the first
    // frame.
    m_onLaunch = [&] {
        EXPECT_EQ(Settings::getInstance()->serverUrl, "http://127.0.0.1:1/");
        EXPECT_EQ(Settings::getInstance()->signingKey, "hush");
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), tempPath("saves/"));
        EXPECT_EQ(FileUtils::getInstance()->getResourceRoot(), tempPath(""));
        // Even this seeding has to follow --seed: both runs with 7 must draw the same pair, and
        // the run with 8 must differ in both numbers.
        Random::getInstance()->seedRand48FromClock();
        draws.emplace_back(lrand48(), Random::getInstance()->nextFloat());
    };
    for (const char* seed : {"7", "7", "8"})
        run({"--headless", "--frames", "0", "--server-url", "http://127.0.0.1:1/", "--seed", seed});
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_THAT(draws[2], Pair(Ne(draws[0].first), Ne(draws[0].second)));
    EXPECT_EQ(countLogged("hush"), 0);
}

TEST_F(ProgramTest, ScreenshotHasTheDesignSizeWithAndWithoutAWindow) {
    // "--seed=1" only stands in for a run with a window; the mode also names the picture file.
    for (const char* mode : {"--headless", "--seed=1"}) {
        const std::string path = tempPath(mode);
        EXPECT_EQ(run({mode, "--frames", "2", "--screenshot", path}), ExitCode::Success);
        const Image picture = Image::decode(FileUtils::readFile(path));
        EXPECT_EQ(picture.getSize(), Size(72, 128));
        // This point lies outside 36 by 64, so it has the backdrop's colour only if the picture
        // was drawn at the full design size.
        EXPECT_EQ(picture.getPixel(70, 120), kBackdrop);
    }
}

TEST_F(ProgramTest, BackgroundAndForegroundAlternateAndEveryEndSavesOnce) {
    const SDL_Event minimize = windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    const SDL_Event restore = windowEvent(SDL_WINDOWEVENT_RESTORED);
    const SDL_Event close = eventOfType(SDL_QUIT);
    // The events arrive in the first frame and the run lasts three. A close after a minimize adds
    // no second save, a restore without a minimize is ignored, and repeated events count once; a
    // game back in the foreground is saved again at frame 3.
    const struct {
        std::vector<SDL_Event> events;
        std::vector<std::string> heard;
    } cases[] = {
        {{close}, {"background at 1"}},
        {{minimize, close}, {"background at 1"}},
        {{restore}, {"background at 3"}},
        {{minimize, minimize, restore, restore}, {"background at 1", "foreground", "background at 3"}},
    };
    for (const auto& c : cases) {
        sendAfterLaunch(c.events);
        EXPECT_EQ(run({"--frames", "3"}), ExitCode::Success);
        EXPECT_EQ(m_heard, c.heard);
    }
}

TEST_F(ProgramTest, GameCanEndItself) {
    // No --frames limit is given, so the run ends only through this call, and still passes through
    // the background callback.
    m_onLaunch = [] { runOnMainThread([] { director()->end(); }); };
    EXPECT_EQ(run({"--headless"}), ExitCode::Success);
    EXPECT_THAT(m_heard, ElementsAre("background at 1"));
}

TEST_F(ProgramTest, AFolderWhereNothingCanBeSavedStopsTheStartWithOneLine) {
    // A plain file where a parent folder is needed, so "file/saves" cannot be created.
    FileUtils::getInstance()->writeStringToFile("", tempPath("file"));
    // Root may write anywhere a permission forbids, but not into sysfs.
    const std::string closed = geteuid() == 0 ? "/sys" : tempPath("closed");
    FileUtils::createDirectory(closed);
    // Mode 0555 allows listing and entering but no writing. The folder has to exist before its
    // mode can be changed.
    chmod(closed.c_str(), 0555);
    for (const std::string& folder : {tempPath("file/saves"), closed}) {
        clearLog();
        EXPECT_EQ(run({"--headless", "--frames=1", "--data-dir", folder}), ExitCode::BadUsage) << folder;
        // The first check allows one line only and fixes its start, the second its end; the reason
        // between them is left open.
        EXPECT_THAT(logLines(), ElementsAre(StartsWith("Cannot save the game in " + folder + ": cannot create")));
        EXPECT_THAT(logLines(), Each(EndsWith("; give a writable folder with --data-dir")));
    }
}

TEST_F(ProgramTest, FailuresShowInTheExitCodeAndTheLog) {
    FileUtils::getInstance()->writeStringToFile("", tempPath("file"));
    // Opening a window now fails. The rows expecting BadUsage therefore also show that arguments
    // are checked before the window opens, and the row with --headless gets as far as its
    // screenshot.
    setenv("SDL_VIDEODRIVER", "no such driver", 1);
    const struct {
        std::vector<std::string> arguments;
        ExitCode code;
        const char* logged;
    } cases[] = {
        {{"--input", tempPath("none.txt")}, ExitCode::BadUsage, "none.txt"},
        {{"--resources", tempPath("nowhere")}, ExitCode::BadUsage, "nowhere"},
        {{"--data-dir", tempPath("file/saves")}, ExitCode::BadUsage, "file/saves"},
        {{"--server-url", "ftp://game.example/"}, ExitCode::BadUsage, "must begin with https:// or http://"},
        {{"--level", "141"}, ExitCode::BadUsage, "--level takes a level of the world, 1 to 140"},
        {{}, ExitCode::Failure, "try --headless"},
        {{"--headless", "--frames=1", "--screenshot", tempPath("file/shot.png")}, ExitCode::Failure, "shot.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), c.code) << c.logged;
        EXPECT_EQ(countLogged(c.logged), 1) << c.logged;
    }

    m_launches = false;
    EXPECT_EQ(run({"--headless"}), ExitCode::Failure);
    // A launch that failed has nothing to save, so the background callback must not come.
    EXPECT_THAT(m_heard, IsEmpty());
}

} // namespace
