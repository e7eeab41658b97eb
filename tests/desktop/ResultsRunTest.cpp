// The desktop program playing fixture levels to their results, a win and a loss, and a relaunch on that data folder.

#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "menus/results/FinishScene.h"
#include "tests/support/GameTest.h"
#include "tests/support/ProgramRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
using namespace testing;

namespace {

class ResultsRunTest : public GameTest {
protected:
    ResultsRunTest() {
        std::filesystem::create_directories(tempPath("fixtures/levels"));
        // Level 1 and 5 are won before the first turn; level 2 has one move.
        for (const auto& [number, fixture] : {std::pair{1, 31}, std::pair{5, 31}, std::pair{2, 32}}) {
            std::filesystem::copy_file(projectPath(format("tests/fixtures/levels/level%03d.json", fixture)),
                                       tempPath(format("fixtures/levels/level%03d.json", number)),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    /// Runs the program on this test's data folder; its exit code. The output goes to `output`.
    int run(int level, const std::string& script, int frames, const std::string& screenshot) {
        std::ofstream(tempPath("script.txt")) << script;
        const ProgramRun::Outcome outcome = ProgramRun::run(
            tempPath(""),
            format("--data-dir '%s' --frames %d --resources fixtures --resources '%s' --level %d "
                   "--input script.txt --screenshot '%s'",
                   tempPath("data").c_str(), frames, projectPath("resources").c_str(), level, screenshot.c_str()));
        m_output = outcome.log;
        return outcome.exitCode;
    }

    /// The result the run handed to its results screen.
    [[nodiscard]] std::vector<int> result() const {
        const auto at = m_output.find("AddFinishScene ");
        std::vector<int> values;
        if (at == std::string::npos)
            return values;
        std::istringstream in(m_output.substr(at + 15, m_output.find('\n', at) - at - 15));
        for (int value = 0; in >> value;)
            values.push_back(value);
        return values;
    }

    [[nodiscard]] Color4B pixelAt(const std::string& screenshot, int x, int y) const {
        return ProgramRun::pixelAt(tempPath(screenshot), x, y);
    }

    std::string m_output;
};

TEST_F(ResultsRunTest, AWonAndALostLevelLeaveTheirWinningsKeysAndFailureInTheSavedGame) {
    data();
    const std::array<int, 4> before{toReal(GRD_YELLOW_MONEY), toReal(GRD_DIAMOND), toReal(GRD_KEY),
                                    toReal(GRD_BLUE_MONEY)};
    restartEngine();

    // The newest level won before its first turn, with the shipped configuration read as a launch from the map would
    // have it: the highest level moves on; the results stay up.
    ASSERT_EQ(run(1, "", 900, "win.png"), 0) << m_output;
    const std::vector<int> win = result();
    ASSERT_EQ(win.size(), 13U) << m_output;
    EXPECT_EQ(win[FinishData::kWon], 1);
    EXPECT_EQ(win[FinishData::kMovesLeft], 20);
    // The rows of what was won, dimmed over the screen's backdrop.
    EXPECT_NE(pixelAt("win.png", 200, 480), pixelAt("win.png", 20, 1000));

    // Level 5's first win: the keys become exactly 1, the rest held back for the lottery. Left by its button.
    ASSERT_EQ(run(5, "9.5 tap 360 230\n", 640, "map.png"), 0) << m_output;
    const std::vector<int> keys = result();
    ASSERT_EQ(keys.size(), 13U) << m_output;
    // The level was started through the pre-level popup, which turns the analytics' level events on.
    EXPECT_THAT(m_output, HasSubstr("host: showInterstitialM()")) << "on the way back to the map";

    // One move, linked; out of moves, the offer is declined.
    ASSERT_EQ(run(2, "2  drag 78 55  172 55  266 55\n8  tap 360 440\n", 760, "failure.png"), 0) << m_output;
    const std::vector<int> loss = result();
    ASSERT_EQ(loss.size(), 13U) << m_output;
    EXPECT_EQ(loss[FinishData::kWon], 0);
    EXPECT_EQ(loss[FinishData::kMovesLeft], 0);
    EXPECT_NE(pixelAt("failure.png", 200, 480), pixelAt("failure.png", 20, 1000));
    EXPECT_THAT(m_output, HasSubstr("eventId = level_lose eventParam = 2"));

    relaunch();
    EXPECT_EQ(toReal(GRD_MAXLEVEL_ID), 2);
    EXPECT_EQ(toReal(GRD_YELLOW_MONEY), before[0] + win[FinishData::kYellowCoins] + keys[FinishData::kYellowCoins] +
                                            loss[FinishData::kYellowCoins]);
    EXPECT_EQ(toReal(GRD_DIAMOND),
              before[1] + win[FinishData::kDiamonds] + keys[FinishData::kDiamonds] + loss[FinishData::kDiamonds]);
    EXPECT_EQ(toReal(GRD_BLUE_MONEY),
              before[3] + win[FinishData::kBlueCoins] + keys[FinishData::kBlueCoins] + loss[FinishData::kBlueCoins]);
    EXPECT_EQ(toReal(GRD_KEY), 1 + loss[FinishData::kKeys]);
    EXPECT_EQ(FinishScene::getKeyNumInLevel5(), before[2] + win[FinishData::kKeys] + keys[FinishData::kKeys]);
    EXPECT_EQ(store()->getIntegerForKey("Fail_Times_Level_2"), 1);
    EXPECT_EQ(store()->getIntegerForKey("Fail_Times_Level_1"), 0);
}

} // namespace
