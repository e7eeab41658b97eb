// The bot playing whole levels: turn after turn to their end, the same way for the same seed.

#include "bot/LevelBot.h"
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
    EXPECT_EQ(turns, level()->moves.mMovesUsed);
    EXPECT_GE(turns, 2);
    // Everything in the level acted at least once.
    for (const char* act : {"layoutSpawerFight attack", "piranhaEatElement targetNode", "findElementChangeToX"})
        EXPECT_GE(countLogged(act), 1) << act;
}

TEST_F(BotPlayTest, TheSameSeedPlaysTheSameGame) {
    const auto playOnce = [this](std::uint32_t seed) {
        LevelBot::Options options;
        options.seed = seed;
        LevelBot player(options);
        playLevel(player, kCreatureLevel);
        std::vector<int> cells = level()->board()->grid.mGrid;
        scene()->removeChildByTag(GameScene::kTag);
        stepFrames();
        return std::pair(player.script(), cells);
    };
    const auto first = playOnce(1);
    restartEngine();
    EXPECT_EQ(playOnce(1), first);
    restartEngine();
    EXPECT_NE(playOnce(2).first, first.first);
}

} // namespace
