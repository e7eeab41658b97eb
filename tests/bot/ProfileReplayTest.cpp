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
#include <regex>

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
};

TEST_F(ProfileReplayTest, TheProgramReplaysAPlayOfAnyProfileFromTheBotsSavedGame) {
    struct Case {
        int level;
        std::uint32_t seed;
        const char* profile;
    };
    // Two heroes beyond the green one and skills beyond the first level: one play won, one lost out of moves.
    const Case cases[] = {{5, 3, "2,1,3,0,1"}, {7, 3, "2,1,3,0,1"}};
    struct Played {
        bot::PlayReport report;
        std::string saved;
        int frames = 0;
    };
    std::vector<Played> plays;
    {
        bot::LevelRunner runner(projectPath("resources"));
        for (const Case& c : cases) {
            bot::PlayerProfile profile;
            ASSERT_TRUE(bot::PlayerProfile::parse(c.profile, profile));
            Played played;
            played.saved = engine::format("play%d", c.level);
            runner.keepSavedGameIn(tempPath(played.saved + "-data"));
            bot::LevelBot::Options options;
            options.seed = c.seed;
            played.report = runner.play(PlayMode::Normal, c.level, profile, options);
            ASSERT_NE(played.report.cause, bot::LossCause::Hang) << c.level;
            std::ofstream(tempPath(played.saved + ".txt")) << played.report.script;
            // The results screen and a second more, so that every run stands still at its end.
            played.frames = static_cast<int>(std::lround(played.report.gameSeconds * 60)) + 120;
            plays.push_back(played);
        }
    }

    for (size_t index = 0; index < plays.size(); ++index) {
        const Played& played = plays[index];
        const Case& c = cases[index];
        // Two runs side by side: each a copy of the same saved game.
        const auto run = [&](const char* name) {
            return std::async(std::launch::async, [&, name] {
                return replay(tempPath(played.saved + "-data"), played.saved + ".txt", played.saved + name, c.level,
                              c.seed, played.frames);
            });
        };
        auto first = run("-first");
        auto second = run("-second");
        const std::string log = first.get();
        second.get();
        EXPECT_EQ(countIn(log, "GEvent = EVENT_WIN"), played.report.won ? 1 : 0) << c.level << "\n" << log;
        EXPECT_EQ(countIn(log, "GEvent = EVENT_LOSE"), played.report.won ? 0 : 1) << c.level;
        // One fight for each link the bot drew.
        EXPECT_EQ(countIn(log, "Gstate = STATE_FIGHT"), countIn(played.report.script, " down ")) << c.level;
        const std::string picture = engine::FileUtils::readFile(tempPath(played.saved + "-first.png"));
        EXPECT_FALSE(picture.empty());
        EXPECT_TRUE(picture == engine::FileUtils::readFile(tempPath(played.saved + "-second.png"))) << c.level;
    }
}

} // namespace
