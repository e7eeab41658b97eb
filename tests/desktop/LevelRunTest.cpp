// The desktop program opening a level straight away, over fixture resources, and playing a link by script.

#include "engine/base/Strings.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ProgramRun.h"

#include <filesystem>
#include <fstream>

using namespace engine;
using namespace testing;

namespace {

class LevelRunTest : public EngineTest {
protected:
    /// Lays the fixture levels over the shipped resources and runs the program; its exit code.
    int run(int level, const std::string& script, const std::string& screenshot) const {
        std::filesystem::create_directories(tempPath("fixtures/levels"));
        for (const int number : {30, 35}) {
            const std::string name = format("level%03d.json", number);
            std::filesystem::copy_file(projectPath("tests/fixtures/levels/" + name),
                                       tempPath("fixtures/levels/" + name),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        std::ofstream(tempPath("link.txt")) << script;
        return ProgramRun::run(tempPath(""),
                               format("--data-dir saves --frames 200 --resources fixtures --resources '%s' --level %d "
                                      "--input link.txt --screenshot '%s'",
                                      projectPath("resources").c_str(), level, screenshot.c_str()))
            .exitCode;
    }

    [[nodiscard]] std::string output() const { return FileUtils::readFile(tempPath("output.txt")); }
};

TEST_F(LevelRunTest, AScriptedLinkTakesTheLevelFromItsOpeningToTheFight) {
    // The bottom row's cells lie at x = 78, 172, 266 and y = 0.52 * 1280 - 658 + 47.
    ASSERT_EQ(run(30, "2  drag 78 55  172 55  266 55\n", "out.png"), 0) << output();

    const std::string log = output();
    const size_t init = log.find("Gstate = NULL , GEvent = EVENT_INIT");
    const size_t input = log.find("Gstate = STATE_READY , GEvent = EVENT_INPUT");
    const size_t fight = log.find("Gstate = STATE_LINK , GEvent = EVENT_FIGHT");
    ASSERT_NE(init, std::string::npos) << log;
    EXPECT_NE(input, std::string::npos);
    EXPECT_NE(fight, std::string::npos);
    EXPECT_LT(init, input);
    EXPECT_LT(input, fight);

    ASSERT_EQ(Image::decode(FileUtils::readFile(tempPath("out.png"))).getSize(), Size(720, 1280));
    const auto pixelAt = [this](int x, int y) { return ProgramRun::pixelAt(tempPath("out.png"), x, y); };
    const Color4B backdrop = pixelAt(360, 980);
    // A cell in the middle of the board, the moves in the top left corner and the pause button in the top right.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{360, 337}, {20, 1250}, {700, 1250}})
        EXPECT_NE(pixelAt(x, y), backdrop) << x << ", " << y;
}

TEST_F(LevelRunTest, ALevelThatCannotBeReadEndsTheRunWithAFailure) {
    EXPECT_EQ(run(35, "", "bad.png"), 1);
    EXPECT_THAT(output(), HasSubstr("get level json data err!"));
    EXPECT_THAT(output(), HasSubstr("Level 35 cannot be opened"));
}

} // namespace
