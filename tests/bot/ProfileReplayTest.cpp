// A bot play with heroes a fresh install does not have, replayed by the desktop program from the saved game the bot
// leaves beside its script: the same links, the same end, the same last picture in every run.

#include "bot/LevelRunner.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>

namespace {

class ProfileReplayTest : public EngineTest {
protected:
    /// The program's log of a run of `script` from a copy of the saved game in `saved`; its last frame goes to
    /// `name`.png.
    std::string replay(const std::string& saved, const std::string& script, const std::string& name, int level,
                       std::uint32_t seed, int frames) const {
        std::filesystem::copy(saved, tempPath(name), std::filesystem::copy_options::recursive);
        const std::string command = engine::format(
            "cd '%s' && '%s' --headless --seed %u --data-dir %s --frames %d --resources '%s' --level %d --input "
            "%s --screenshot %s.png > %s.log 2>&1",
            tempPath("").c_str(), CRITTERLINK_PROGRAM, seed, name.c_str(), frames, projectPath("resources").c_str(),
            level, script.c_str(), name.c_str(), name.c_str());
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        return engine::FileUtils::readFile(tempPath(name + ".log"));
    }

    /// The bot plays `level` with `profile`, leaving its saved game; the program replays the play twice from copies
    /// of it, side by side, and must draw the same links to the bot's end and the same last picture.
    void expectReplayed(int level, std::uint32_t seed, const char* profileText, bool won) const {
        bot::PlayerProfile profile;
        ASSERT_TRUE(bot::PlayerProfile::parse(profileText, profile));
        bot::PlayReport report;
        {
            bot::LevelRunner runner(projectPath("resources"));
            runner.keepSavedGameIn(tempPath("play-data"));
            bot::LevelBot::Options options;
            options.seed = seed;
            report = runner.play(PlayMode::Normal, level, profile, options);
        }
        // The play the case stands for: should the level change, choose another seed.
        ASSERT_EQ(report.won, won) << "level " << level << " seed " << seed << ": " << bot::nameOf(report.cause);
        std::ofstream(tempPath("play.txt")) << report.script;
        // The results screen and a second more, so that every run stands still at its end.
        const int frames = static_cast<int>(std::lround(report.gameSeconds * 60)) + 120;
        const auto run = [&](const char* name) {
            return std::async(std::launch::async, [&, name] {
                return replay(tempPath("play-data"), "play.txt", name, level, seed, frames);
            });
        };
        auto first = run("first");
        auto second = run("second");
        const std::string log = first.get();
        second.get();
        EXPECT_EQ(countIn(log, "GEvent = EVENT_WIN"), won ? 1 : 0) << log;
        EXPECT_EQ(countIn(log, "GEvent = EVENT_LOSE"), won ? 0 : 1);
        // One fight for each link the bot drew (a lost play's script also taps the offer of moves away).
        EXPECT_EQ(countIn(log, "Gstate = STATE_FIGHT"), report.links);
        const std::string picture = engine::FileUtils::readFile(tempPath("first.png"));
        EXPECT_FALSE(picture.empty());
        EXPECT_TRUE(picture == engine::FileUtils::readFile(tempPath("second.png")));
    }
};

// Two heroes beyond the green one, and skills beyond the first level.
constexpr const char* kGrownTeam = "2,1,3,0,1";

TEST_F(ProfileReplayTest, AWonPlayOfAGrownTeamIsWonInTheProgram) {
    expectReplayed(5, 3, kGrownTeam, true);
}

TEST_F(ProfileReplayTest, ALostPlayOfAGrownTeamDrawsEveryLinkAndIsLostInTheProgram) {
    expectReplayed(7, 3, kGrownTeam, false);
}

} // namespace
