// The desktop program into the spring dungeon and back: the display's dungeon button, the picker, level 1 of the
// spring dungeon won before its first turn, and the map again on the spring panel with the next level marked.

#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "features/dungeons/DungeonsManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/ProgramRun.h"

#include <filesystem>
#include <fstream>

using namespace engine;
using namespace testing;

namespace {

/// Design coordinates, y up, at 60 frames a second.
constexpr const char* kToThePicker = "3.0 tap 360 300\n"      // the start button
                                     "5.5 tap 70 565\n";      // the display's dungeon button
constexpr const char* kIntoTheDungeon = "+0.8 tap 360 830\n"  // the spring card
                                        "+0.8 tap 130 160\n"  // level 1
                                        "+0.8 tap 360 272\n"  // start
                                        "+9.0 tap 360 230\n"; // the results' button back to the map

class DungeonRunTest : public GameTest {
protected:
    DungeonRunTest() {
        std::filesystem::create_directories(tempPath("fixtures/levels_spring_festival"));
        // Won before its first turn.
        std::filesystem::copy_file(projectPath("tests/fixtures/levels/level031.json"),
                                   tempPath("fixtures/levels_spring_festival/level001.json"));
        // A player far enough for the spring dungeon, who has had the update gift of this version.
        GRD_MAXLEVEL_ID = toHeld(16);
        GlobalData::setSafeIntForKey("GRD_MAXLEVEL_ID", GRD_MAXLEVEL_ID);
        GlobalData::setSafeBoolForKey("Updated_" + data()->host.m_version, true);
        restartEngine();
    }

    int run(const std::string& script, int frames, const std::string& screenshot) {
        std::ofstream(tempPath("script.txt")) << script;
        const ProgramRun::Outcome outcome = ProgramRun::run(
            tempPath(""), format("--data-dir '%s' --frames %d --resources fixtures --resources '%s' --input script.txt "
                                 "--screenshot '%s'",
                                 tempPath("data").c_str(), frames, ART_BUILT_RESOURCES, screenshot.c_str()));
        m_output = outcome.log;
        ProgramRun::keep(tempPath(screenshot), screenshot);
        return outcome.exitCode;
    }

    [[nodiscard]] Color4B pixelAt(const std::string& screenshot, int x, int y) const {
        return ProgramRun::pixelAt(tempPath(screenshot), x, y);
    }

    std::string m_output;
};

TEST_F(DungeonRunTest, TheDisplaysDungeonButtonOpensThePicker) {
    ASSERT_EQ(run(kToThePicker, 6 * 60 + 20, "dungeon-picker-run.png"), 0) << m_output;
    EXPECT_EQ(m_output.find("W/Screens"), std::string::npos) << "the map is made";
    EXPECT_EQ(m_output.find("missing"), std::string::npos) << m_output;
    // Between the two cards lies the cream of the picker's panel.
    EXPECT_EQ(pixelAt("dungeon-picker-run.png", 360, 640), (Color4B{255, 244, 220, 255}));
}

TEST_F(DungeonRunTest, TheSpringDungeonFromTheDisplayToAWinAndBackToItsPanel) {
    ASSERT_EQ(run(std::string(kToThePicker) + kIntoTheDungeon, 17 * 60 + 40, "dungeon-back-run.png"), 0) << m_output;
    EXPECT_THAT(m_output, HasSubstr("AddFinishScene 1 "));
    EXPECT_EQ(m_output.find("W/Screens"), std::string::npos);
    EXPECT_EQ(m_output.find("missing"), std::string::npos) << m_output;
    // Level 2's button is the green of the level to win.
    const Color4B next = pixelAt("dungeon-back-run.png", 232, 150);
    EXPECT_GT(next.g, next.r + 40);
    relaunch();
    EXPECT_EQ(DungeonsManager::getInstance()->getSpringLevel(), 2);
}

} // namespace
