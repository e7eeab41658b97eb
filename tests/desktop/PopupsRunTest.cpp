// The desktop program with the popups around a level, on a saved game of a player at level 30 with 200 diamonds and
// 5 energy: the back key over a retry's energy shop, a shield bought with the shop left open when the process is
// killed, and a settings popup whose layout cannot be used.

#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/GameTest.h"
#include "tests/support/ProgramRun.h"

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;
using namespace testing;

namespace {

/// Design coordinates, y up.
constexpr const char* kStart = "3 tap 360 300\n"; // the start-up screen's start button
/// Level 3 lost: one red link, then given up from the pause dialog.
constexpr const char* kLoseLevelThree = "4 drag 266 243 360 243 454 243\n"
                                        "8 tap 675 1242\n"
                                        "10 tap 360 560\n";
constexpr const char* kRetry = "14 tap 480 230\n"
                               "16 tap 440 870\n"; // past the guide's word on the energy shop

class PopupsRunTest : public GameTest {
protected:
    PopupsRunTest() { makeSavedGame(); }

    /// A new saved game of that player in the data folder.
    void makeSavedGame() {
        std::filesystem::remove_all(tempPath("data"));
        restartEngine();
        data();
        GlobalData::setSafeIntForKey("GRD_MAXLEVEL_ID", toHeld(30));
        GlobalData::setSafeIntForKey("GRD_DIAMOND", toHeld(200));
        GlobalData::setSafeIntForKey("GRD_ENERGY", toHeld(5));
        // A returning player, who took this version's gift on an earlier launch.
        GlobalData::setSafeBoolForKey("Updated_" + data()->host.m_version, true);
        restartEngine();
    }

    [[nodiscard]] std::vector<std::string> arguments(const std::string& script) const {
        std::ofstream(tempPath("script.txt")) << script;
        return {"--headless", "--seed", "1", "--data-dir", tempPath("data"), "--input", tempPath("script.txt")};
    }

    /// Runs the program to its last frame; its exit code. The output goes to `m_output`.
    int run(std::vector<std::string> words, int frames, const std::string& screenshot) {
        std::string command = format("cd '%s' && '%s'", tempPath("").c_str(), CRITTERLINK_PROGRAM);
        words.insert(words.end(), {"--frames", std::to_string(frames), "--screenshot", tempPath(screenshot)});
        for (const std::string& word : words)
            command += " '" + word + "'";
        command += " > output.txt 2>&1";
        const int status = std::system(command.c_str());
        m_output = FileUtils::readFile(tempPath("output.txt"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// Runs the program until its output holds `awaited`, then kills it as the system would, without a word.
    bool runUntilKilled(const std::vector<std::string>& words, const std::string& awaited) {
        const std::string outputPath = tempPath("output.txt");
        const pid_t child = ChildProgram::start(CRITTERLINK_PROGRAM, words, outputPath);
        if (child == 0)
            return false;
        ChildProgram::await(outputPath, awaited, 60); // generous: a loaded machine, a sanitizer build
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        m_output = FileUtils::readFile(outputPath);
        return m_output.find(awaited) != std::string::npos && WIFSIGNALED(status);
    }

    [[nodiscard]] Color4B pixelAt(const std::string& screenshot, int x, int y) const {
        return ProgramRun::pixelAt(tempPath(screenshot), x, y);
    }

    void keepForReview(const std::string& screenshot, const std::string& name) const {
        ProgramRun::keep(tempPath(screenshot), name);
    }

    static int countIn(const std::string& text, const std::string& part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

    std::string m_output;
};

// Level 3 takes the last 5 energy, so its Retry opens the energy shop; one back key closes the shop and leaves the
// failure screen with its Retry, as the screenshot taken before the shop opened shows it.
TEST_F(PopupsRunTest, TheBackKeyOverARetrysEnergyShopLeavesTheFailureScreen) {
    std::vector<std::string> words = arguments(std::string(kLoseLevelThree));
    words.insert(words.end(), {"--level", "3", "--resources", ART_BUILT_RESOURCES});
    ASSERT_EQ(run(words, 840, "failure.png"), 0) << m_output;
    ASSERT_THAT(m_output, HasSubstr("AddFinishScene 0 ")) << "level 3 was lost";

    words = arguments(std::string(kLoseLevelThree) + kRetry + "18 back\n");
    words.insert(words.end(), {"--level", "3", "--resources", ART_BUILT_RESOURCES});
    makeSavedGame();
    ASSERT_EQ(run(words, 1260, "after-back.png"), 0) << m_output;
    EXPECT_THAT(m_output, HasSubstr("updateUserData = 6")) << "the energy shop was open and closed";
    // The way back to the map shows an interstitial and builds the map.
    for (const char* left :
         {"host: showInterstitialM()", "host: showInterstitialR()", "createMenuSceneMapNotification"})
        EXPECT_THAT(m_output, Not(HasSubstr(left)));
    // The failure screen's banner and its rows of what was won, where the shop's panel stood.
    for (const Vec2 point : {Vec2{360, 990}, Vec2{200, 480}, Vec2{360, 640}, Vec2{600, 390}})
        EXPECT_EQ(pixelAt("after-back.png", static_cast<int>(point.x), static_cast<int>(point.y)),
                  pixelAt("failure.png", static_cast<int>(point.x), static_cast<int>(point.y)))
            << point.x << " " << point.y;
    keepForReview("after-back.png", "retry-energy-shop-back.png");
}

// A shield bought in the shop is stored with the diamonds it cost, at once: the process killed with the shop still open
// leaves both in the saved game.
TEST_F(PopupsRunTest, AShieldBoughtInTheShopOutlivesAKillWithTheShopOpen) {
    const std::string script = std::string(kStart) +
                               "5 tap 70 663\n"   // the shop
                               "6 tap 480 930\n"  // its props
                               "7 tap 560 752\n"  // three shields for 60 diamonds
                               "8 tap 240 930\n"  // its diamonds
                               "9 tap 560 790\n"; // a pack, which the store cancels: the shield was bought before
    std::vector<std::string> words = arguments(script);
    words.insert(words.end(), {"--resources", ART_BUILT_RESOURCES});
    ASSERT_TRUE(runUntilKilled(words, "host: purchase cancelled")) << m_output;
    EXPECT_THAT(m_output, Not(HasSubstr("updateUserData = 7"))) << "the game never went to the background";

    relaunch();
    EXPECT_EQ(toReal(GRD_DIAMOND), 140);
    EXPECT_EQ(toReal(data()->getPropNum(PROP_SHIELD)), 3);
}

// A settings layout that cannot be used, laid over the shipped resources: the settings button says so in a line and
// opens nothing, and the world map beneath still answers, so a level node opens its popup.
TEST_F(PopupsRunTest, WithoutTheSettingsLayoutTheSettingsButtonLogsALineAndTheGameGoesOn) {
    std::filesystem::create_directories(tempPath("overlay/set_up_box_1"));
    std::ofstream(tempPath("overlay/set_up_box_1/SettingView.csb"));
    const std::string script = std::string(kStart) + "5 tap 655 200\n"    // the display's panel
                                                     "6 tap 655 455\n"    // its settings button
                                                     "7 tap 655 200\n"    // the panel closed
                                                     "8.5 tap 202 922\n"; // level 29's node
    std::vector<std::string> words = arguments(script);
    words.insert(words.end(), {"--resources", tempPath("overlay"), "--resources", ART_BUILT_RESOURCES});
    ASSERT_EQ(run(words, 660, "map.png"), 0) << m_output;
    EXPECT_EQ(countIn(m_output, "W/HUD: there is no settings popup to open"), 1) << m_output;
    EXPECT_EQ(countIn(m_output, "set_up_box_1/SettingView.csb"), 1) << "the layout's own line names the file";
    EXPECT_THAT(m_output, HasSubstr("level 29: pre-level popup requested"));
    keepForReview("map.png", "settings-without-layout.png");
}

} // namespace
