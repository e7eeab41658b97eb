// Shipped levels played by the bot as a player plays them, through to the results screen.

#include "bot/LevelRunner.h"
#include "bot/ProfileModel.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

// Plays on which the end bonus once fired two line elements at each other for ever: the results never came and the
// moves left were never paid.
TEST(ShippedPlays, AWonLevelReachesItsResultsAndPaysTheMovesLeftInCoins) {
    const struct {
        int level;
        std::uint32_t seed;
    } cases[] = {{24, 7006}, {26, 7001}, {54, 7002}};
    bot::LevelRunner runner(EngineTest::projectPath("resources"));
    // The player the levels are tuned for.
    const bot::ProfileModel player(EngineTest::projectPath("resources"));
    int movesPaid = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(c.seed));
        bot::LevelBot::Options options;
        options.seed = c.seed;
        const bot::PlayReport report =
            runner.play(PlayMode::Normal, c.level, player.profileFor(PlayMode::Normal, c.level), options);
        EXPECT_EQ(report.cause, bot::LossCause::None) << bot::nameOf(report.cause);
        ASSERT_TRUE(report.won);
        ASSERT_TRUE(report.results);
        movesPaid += report.movesLeft;
        EXPECT_EQ((*report.results)[FinishData::kWon], 1);
        // Every move left becomes a coin; the links and the bonus's blasts may have paid more.
        EXPECT_GE((*report.results)[FinishData::kYellowCoins], report.movesLeft);
    }
    EXPECT_GT(movesPaid, 0) << "some play had moves left to pay";
}

} // namespace
