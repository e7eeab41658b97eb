// What a bot-played level leaves in the player's record, and how the moves counter looks with the shipped tunables.

#include "app/StartUp.h"
#include "bot/LevelBot.h"
#include "data/AchievementManager.h"
#include "data/Tunables.h"
#include "engine/core/Application.h"
#include "engine/scene/Label.h"
#include "menus/welcome/WelcomeViewLayer.h"
#include "tests/level/GameSceneFixture.h"

#include <array>

using bot::LevelBot;

namespace {

/// Plant style, an enemy that throws, a piranha, a swamp and an octopus: a level that moves most counters.
constexpr int kCreatureLevel = 50;

class BotRecordTest : public GameSceneFixture {
protected:
    BotRecordTest() { loadConfigFiles(); }

    static std::array<int, ACHI_YELLOW_COLLECTED + 1> counts() {
        std::array<int, ACHI_YELLOW_COLLECTED + 1> all{};
        for (int type = ACHI_LEVELS_PASSED; type <= ACHI_YELLOW_COLLECTED; ++type)
            all[type] = AchievementManager::getInstance()->getAchieveCount(static_cast<AchiType>(type));
        return all;
    }
};

TEST_F(BotRecordTest, TheAchievementCountsOfAPlayedLevelSurviveTheBackgroundAndARelaunch) {
    startNativeApp(nullptr);
    ASSERT_TRUE(engine::Application::getInstance()->applicationDidFinishLaunching());
    // As the desktop opens a level at launch: the title screen gives way.
    scene()->removeChildByTag(WelcomeViewLayer::kTag);
    openLevel(kCreatureLevel);
    LevelBot player;
    const LevelBot::Outcome outcome = player.play([] { return level(); }, [](float) { stepFrames(); });
    ASSERT_TRUE(outcome == LevelBot::Outcome::Won || outcome == LevelBot::Outcome::Lost);
    const auto played = counts();
    int collected = 0;
    for (int type = ACHI_PURPLE_COLLECTED; type <= ACHI_YELLOW_COLLECTED; ++type)
        collected += played[type];
    ASSERT_GT(collected, 0) << "the bot's links collect colours";

    // The system may end the process in the background without another word.
    engine::Application::getInstance()->applicationDidEnterBackground();
    relaunch();
    AchievementManager::getInstance()->getAchieveCountFromDisk();
    EXPECT_EQ(counts(), played);
}

TEST_F(BotRecordTest, TheMovesCounterStaysReadableDownToTheLastMoves) {
    GameScene* game = openToFirstTurn(fixture::BottomLink, {{"moves", "8"}});
    ASSERT_NE(game, nullptr);
    ASSERT_GT(UIMOVESTEP5_SCALESMALL, 0.5f) << "the shipped tunables are loaded";
    const engine::Label* label = game->moves.mMovesLabel;
    // 7 and 6 pop and settle; 5 and 4 pulse; 3, 2 and 1 pulse faster.
    for (int left = 7; left >= 1; --left) {
        game->changeStepAndUI();
        for (int frame = 0; frame < 90; frame += 10) {
            stepFrames(10);
            EXPECT_TRUE(label->isVisible());
            EXPECT_GT(label->getScale(), 0.5f) << left << " left, frame " << frame;
            EXPECT_LT(label->getScale(), 2.0f) << left << " left, frame " << frame;
        }
        EXPECT_EQ(label->getString(), std::to_string(left));
    }
}

} // namespace
