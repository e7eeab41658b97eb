#include "engine/storage/FileUtils.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace engine;
using namespace testing;

namespace {

class EndToEndTest : public EngineTest {
protected:
    struct Run {
        std::string output;
        long peakKilobytes = 0;
    };

    /// Runs the program until its output holds `awaited` and half a second more, then interrupts it as Ctrl+C would.
    Run runUntil(const std::vector<std::string>& arguments, const std::string& awaited) const {
        const std::string outputPath = tempPath("output.txt");
        const pid_t child = ChildProgram::start(CRITTERLINK_PROGRAM, arguments, outputPath);
        EXPECT_NE(child, 0);
        ChildProgram::await(outputPath, awaited, 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Run run;
        run.peakKilobytes = peakOf(child);
        kill(child, SIGINT);
        int status = 0;
        waitpid(child, &status, 0);
        run.output = FileUtils::readFile(outputPath);
        EXPECT_THAT(run.output, HasSubstr(awaited));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.output;
        return run;
    }

    /// The most memory the process has held since it started the program. The exit status would also count what
    /// the test itself holds, which the starting child shared until then.
    static long peakOf(pid_t process) {
        const std::string status = FileUtils::readFile("/proc/" + std::to_string(process) + "/status");
        const size_t place = status.find("VmHWM:");
        return place == status.npos ? 0 : std::atol(status.c_str() + place + 6);
    }
};

TEST_F(EndToEndTest, HeadlessGameStartsFromAnyFolderAndWritesAScreenshot) {
    const std::string command =
        "cd '" + tempPath("") + "' && '" CRITTERLINK_PROGRAM "' --headless --frames 120 --screenshot out.png";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const Image picture = Image::decode(FileUtils::readFile(tempPath("out.png")));
    ASSERT_EQ(picture.getSize(), Size(720, 1280));
    const std::vector<Color4B>& pixels = picture.getPixels();
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [&](Color4B pixel) { return pixel != pixels.front(); }));
    EXPECT_THAT(FileUtils::listFiles(tempPath("critterlink")), Contains("store.db"));
}

TEST_F(EndToEndTest, AHugeAnswerCostsNoMoreMemoryThanANormalOneAndBarelyReachesTheLog) {
    LoopbackServer server;
    const std::vector<std::string> arguments{"--headless", "--data-dir", tempPath("saves"), "--server-url",
                                             server.url()};
    server.answerWith(R"({"state":true,"data":{}})");
    const Run normal = runUntil(arguments, "response code: 200");
    server.answerWith(std::string(50 << 20, '~'));
    const Run huge = runUntil(arguments, "HttpClient: request failed: the answer passed 4 MB");
    ASSERT_GT(normal.peakKilobytes, 0);

    // The answer may cost its 4 MB once; held whole, as before the cap, it cost over 100 MB. The slack is wide
    // because a loaded machine varies the peak by several MB, and AddressSanitizer's quarantine by more.
#ifdef __SANITIZE_ADDRESS__
    constexpr long kSlackKilobytes = 48 * 1024;
#else
    constexpr long kSlackKilobytes = 16 * 1024;
#endif
    EXPECT_LT(huge.peakKilobytes, normal.peakKilobytes + kSlackKilobytes);
    EXPECT_LE(std::count(huge.output.begin(), huge.output.end(), '~'), 200);
}

TEST_F(EndToEndTest, AMachineWithoutSoundPlaysSilentlyWithoutTheSoundLibrarysComplaints) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ignored)) {
        if (entry.path().filename().string().rfind("pcm", 0) == 0)
            GTEST_SKIP() << "this machine has a sound card";
    }
    const std::string userRuntime = "/run/user/" + std::to_string(getuid());
    for (const std::string& place : {std::string("/etc/asound.conf"), std::string("/run/pulse/native"),
                                     userRuntime + "/pulse/native", userRuntime + "/pipewire-0"}) {
        if (std::filesystem::exists(place, ignored))
            GTEST_SKIP() << "this machine has " << place;
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("PULSE_SERVER");
    setenv("XDG_RUNTIME_DIR", tempPath("").c_str(), 1);
    setenv("HOME", tempPath("").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const Run run = runUntil({"--data-dir", tempPath("saves")}, "updateUserData");

    EXPECT_THAT(run.output, HasSubstr("Audio: no sound device, playing silently"));
    EXPECT_THAT(run.output, Not(HasSubstr("ALSA")));
}

} // namespace
