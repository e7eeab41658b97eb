// The bot playing whole levels: turn after turn to their end, the same way for the same seed.

#include "bot/LevelBot.h"
#include "menus/results/FinishScene.h"
#include "tests/level/GameSceneFixture.h"

#include <regex>

using bot::LevelBot;

namespace {

/// Plant style, 15 moves, 3 diamonds to collect: an enemy that throws a piranha every turn, a piranha, a swamp,
/// and a hostile octopus that throws teeth, swamps and slime. Its colours are left to chance.
constexpr int kCreatureLevel = 50;

class BotPlayTest : public GameSceneFixture {
protected:
    LevelBot::Outcome playLevel(LevelBot& player, int number) {
        openLevel(number);
        return player.play([] { return level(); }, [](float) { stepFrames(); });
    }

    /// The state machine's lines, "STATE_X EVENT_Y" each.
    [[nodiscard]] std::vector<std::string> transitions() const {
        static const std::regex line("Gstate = (\\w+) , GEvent = (\\w+)");
        std::vector<std::string> found;
        for (const std::string& text : logLines()) {
            std::smatch match;
            if (std::regex_search(text, match, line))
                found.push_back(match[1].str() + " " + match[2].str());
        }
        return found;
    }
};

TEST_F(BotPlayTest, PlaysALevelOfCreaturesTurnAfterTurnToItsEnd) {
    LevelBot player;
    const LevelBot::Outcome outcome = playLevel(player, kCreatureLevel);
    ASSERT_TRUE(outcome == LevelBot::Outcome::Won || outcome == LevelBot::Outcome::Lost)
        << "ended as " << static_cast<int>(outcome) << " after " << player.elapsedSeconds() << " s";

    const std::vector<std::string> steps = transitions();
    int turns = 0;
    for (size_t index = 0; index < steps.size(); ++index) {
        if (steps[index] != "STATE_LINK EVENT_FIGHT")
            continue;
        ++turns;
        ASSERT_LT(index + 2, steps.size());
        // The fight ends in the refill, or, when it killed an enemy with more waiting, in the next one's walk.
        const bool killed = steps[index + 1] == "STATE_FIGHT EVENT_BOSSKILLED";
        EXPECT_EQ(steps[index + 1], killed ? "STATE_FIGHT EVENT_BOSSKILLED" : "STATE_FIGHT EVENT_FIGHTOVER")
            << "turn " << turns;
        EXPECT_EQ(steps[index + 2], killed ? "STATE_NEXTBOSS EVENT_INPUT" : "STATE_REMAP EVENT_INPUT")
            << "turn " << turns;
    }
    EXPECT_EQ(turns, player.movesUsedAtEnd());
    EXPECT_GE(turns, 2);
    // Everything in the level acted at least once.
    for (const char* act : {"layoutSpawerFight attack", "piranhaEatElement targetNode", "findElementChangeToX"})
        EXPECT_GE(countLogged(act), 1) << act;
}

// A play is over when its results show, as a player sees it: after the win's bonus and timers, or after the offer of
// moves is declined. Results that do not come in time make a hang.
TEST_F(BotPlayTest, APlayEndsAtItsResultsScreenOrIsAHang) {
    const struct {
        const char* name;
        int level;
        fixture::Edits edits;
        double maxEndingSeconds;
        LevelBot::Outcome outcome;
        LevelBot::Ending ending;
        /// What the results were handed: won, and the coins the moves left became.
        FinishData results;
    } cases[] = {
        {"won, the moves left paid",
         fixture::NoTargets,
         {{"moves", "3"}},
         120,
         LevelBot::Outcome::Won,
         LevelBot::Ending::Won,
         {{1, 0, 0, 3, 0, 0, 3, 0, 0, 0, 0, 0, 0}}},
        {"out of moves, the offer declined",
         fixture::OneMove,
         {},
         120,
         LevelBot::Outcome::Lost,
         LevelBot::Ending::Lost,
         {{0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1}}},
        {"won, but the results later than allowed",
         fixture::NoTargets,
         {{"moves", "3"}},
         3,
         LevelBot::Outcome::TimedOut,
         LevelBot::Ending::Won,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartEngine();
        GRD_MAXLEVEL_ID = toHeld(c.level);
        LevelBot::Options options;
        options.maxEndingSeconds = c.maxEndingSeconds;
        LevelBot player(options);
        openLevel(c.level, c.edits);
        EXPECT_EQ(player.play([] { return level(); }, [](float) { stepFrames(); }), c.outcome);
        EXPECT_EQ(player.ending(), c.ending);
        const bool shown = scene()->getChildByTag(FinishScene::kTag) != nullptr;
        EXPECT_EQ(shown, c.outcome != LevelBot::Outcome::TimedOut);
        if (shown) {
            std::string line = "AddFinishScene";
            for (const int value : c.results)
                line += " " + std::to_string(value);
            EXPECT_EQ(countLogged(line), 1) << line;
        }
    }
}

TEST_F(BotPlayTest, TheSameSeedPlaysTheSameGame) {
    const auto playOnce = [this](std::uint32_t seed) {
        LevelBot::Options options;
        options.seed = seed;
        LevelBot player(options);
        playLevel(player, kCreatureLevel);
        // What the results were handed: the last one logged.
        std::string results;
        for (const std::string& line : logLines()) {
            if (line.find("AddFinishScene ") != std::string::npos)
                results = line;
        }
        return std::pair(player.script(), results);
    };
    const auto first = playOnce(1);
    restartEngine();
    EXPECT_EQ(playOnce(1), first);
    restartEngine();
    EXPECT_NE(playOnce(2).first, first.first);
}

} // namespace
