// What the bot played, replayed by the desktop program: a script of touches that plays the level the same way in
// every run.

#include "bot/LevelBot.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "menus/level_info/LevelInfoViewLayer.h"
#include "tests/level/GameSceneFixture.h"

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

using bot::LevelBot;
using namespace engine;

namespace {

constexpr int kCreatureLevel = 50;

class BotReplayTest : public GameSceneFixture {
protected:
    /// The program loads the hero tables and tunables at start-up, and the damage they give decides the fights.
    BotReplayTest() { loadConfigFiles(); }

    /// Runs the program on the fixture level with the script, from a copy of a saved game made once, so that even
    /// the player's identity is the same in every run; its log.
    std::string runProgram(const std::string& name, int frames) const {
        std::filesystem::copy(tempPath("saves"), tempPath(name), std::filesystem::copy_options::recursive);
        const std::string command =
            format("cd '%s' && '%s' --headless --seed 1 --data-dir %s --frames %d --resources fixtures --resources "
                   "'%s' --level %d --input bot.txt --screenshot %s.png > %s.txt 2>&1",
                   tempPath("").c_str(), CRITTERLINK_PROGRAM, name.c_str(), frames, projectPath("resources").c_str(),
                   kCreatureLevel, name.c_str(), name.c_str());
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        return FileUtils::readFile(tempPath(name + ".txt"));
    }

    void prepare(const std::string& script) const {
        std::filesystem::create_directories(tempPath("fixtures/levels"));
        const std::string name = format("level%03d.json", kCreatureLevel);
        std::filesystem::copy_file(projectPath("tests/fixtures/levels/" + name), tempPath("fixtures/levels/" + name));
        std::ofstream(tempPath("bot.txt")) << script;
        const std::string command = format("cd '%s' && '%s' --headless --data-dir saves --frames 1 > /dev/null 2>&1",
                                           tempPath("").c_str(), CRITTERLINK_PROGRAM);
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    /// Opens the level as the program's `--level` does, through the hidden pre-level popup's start, which loads the
    /// level's sheets behind the loading cover first; the frames that took.
    static int startAsTheProgramDoes(int number) {
        LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
        EXPECT_NE(popup, nullptr);
        if (!popup)
            return 0;
        GD_CURRENTLEVEL_ID = number;
        GlobalData::getInstance()->map.m_mapReady = true;
        Director::getInstance()->getRunningScene()->addChild(popup, LevelInfoViewLayer::kZOrder);
        popup->setVisible(false);
        popup->starGame();
        int frames = 0;
        while (!level() && frames < 600) {
            stepFrames();
            ++frames;
        }
        return frames;
    }

    /// The script with every line's time moved on by `seconds`.
    static std::string delayed(const std::string& script, double seconds) {
        std::string moved;
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            const size_t space = line.find(' ');
            moved += format("%.4f", std::stod(line.substr(0, space)) + seconds) + line.substr(space) + "\n";
        }
        return moved;
    }

    /// The state machine's lines, in order.
    static std::vector<std::string> transitionsIn(const std::vector<std::string>& lines) {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.find("Gstate = ") != line.npos)
                found.push_back(line.substr(line.find("Gstate = ")));
        }
        return found;
    }

    static std::vector<std::string> linesOf(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(BotReplayTest, TheProgramReplaysTheBotsGameAndTwoRunsAgreeToThePixel) {
    LevelBot player;
    scene();
    writeLevel(kCreatureLevel);
    const int loading = startAsTheProgramDoes(kCreatureLevel);
    ASSERT_NE(level(), nullptr);
    const LevelBot::Outcome outcome = player.play([] { return level(); }, [](float) { stepFrames(); });
    ASSERT_NE(outcome, LevelBot::Outcome::TimedOut);
    const std::vector<std::string> played = transitionsIn(logLines());
    prepare(delayed(player.script(), loading / 60.0));

    // Two seconds more than the bot played, so both runs stand still at the end.
    const int frames = loading + static_cast<int>(std::lround(player.elapsedSeconds() * 60)) + 120;
    // Both runs go side by side: each is a whole launch, and one after the other they would take twice as long.
    auto firstRun = std::async(std::launch::async, [&] { return runProgram("first", frames); });
    const std::string second = runProgram("second", frames);
    const std::string first = firstRun.get();

    EXPECT_EQ(first, second);
    EXPECT_EQ(transitionsIn(linesOf(first)), played) << first;
    const std::string firstPicture = FileUtils::readFile(tempPath("first.png"));
    EXPECT_FALSE(firstPicture.empty());
    EXPECT_TRUE(firstPicture == FileUtils::readFile(tempPath("second.png")));
    EXPECT_EQ(Image::decode(firstPicture).getSize(), Size(720, 1280));
}

} // namespace
