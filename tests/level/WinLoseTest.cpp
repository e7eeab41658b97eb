/*
 * Plays level attempts to their end and checks what follows: the result numbers, the wait before
 * the results, the coins for unused moves, the step to the next level and the offer of more moves.
 * The tests set the player's globals first, since the newest level decides whether a win is a
 * replay or a first pass. They then step frame by frame and read the arrival of the results from
 * the log, where finishLine gives the expected text and framesUntilLogged the time it took.
 */
#include "level/GameScene.h"

#include "engine/ui/TextWidget.h"
#include "level/EndsDialog.h"

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/scene/Label.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "tests/level/GameSceneFixture.h"

#include <string>

namespace {

/// The results stand-in's line for this result.
std::string finishLine(const FinishData& result) {
    // The numbers follow in array order, each after a space, so a change in the order or number of
    // the result's fields changes this line as well.
    std::string line = "AddFinishScene";
    for (const int value : result)
        line += " " + std::to_string(value);
    return line;
}

class WinLoseTest : public GameSceneFixture {
protected:
    static constexpr int kFramesPerSecond = 60;

    /// Frames from now until the first line holding `text`, at most `limit`; -1 when it never came.
    int framesUntilLogged(const std::string& text, int limit) {
        // The log is looked at before each step, so a line that is already there gives 0, even one
        // from before the call. The limit itself is still checked.
        for (int frame = 0; frame <= limit; ++frame) {
            if (countLogged(text) > 0)
                return frame;
            stepFrames(1);
        }
        return -1;
    }
};

// One attempt of each ending, and what it hands to the results.
TEST_F(WinLoseTest, TheResultNamesHowTheAttemptEnded) {
    GRD_MAXLEVEL_ID = toHeld(40);
    const struct {
        const char* name;
        int level;
        fixture::Edits edits;
        /// 0 stays in the turn, 1 runs out of moves, 2 finds no link.
        int ending;
        FinishData expected;
    } cases[] = {
        {"won", fixture::NoTargets, {}, 0, {{1, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0}}},
        {"out of moves", fixture::OneMove, {}, 1, {{0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}}},
        {"dead board", fixture::BottomLink, {}, 2, {{0, 0, 0, 0, 0, 0, 20, 1, 1, 0, 0, 1, 0}}},
        {"given up", fixture::BottomLink, {}, 0, {{0, 0, 0, 0, 0, 0, -1, 1, 1, 0, 0, 0, 0}}},
    };
    // The dead board and the given-up attempt share a level and differ in two numbers only: the
    // seventh is 20 against -1, the twelfth 1 against 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene* game = openLevel(c.level, c.edits);
        ASSERT_NE(game, nullptr);
        // Spends the level's one move before the opening has run, so the attempt is lost without a
        // link being drawn.
        if (c.ending == 1)
            game->moves.mMovesUsed = 1;
        stepFrames(kOpeningFrames);
        if (c.ending == 2)
            game->loseForDeadLock();
        EXPECT_EQ(game->getFinishData(), c.expected);
    }
}

TEST_F(WinLoseTest, AReplayedWinShowsTheResultsAfterSixSecondsWithoutABonus) {
    // With level 40 already reached, this win is a replay: it pays no coins and moves nothing on.
    GRD_MAXLEVEL_ID = toHeld(40);
    GameScene* game = openToFirstTurn(fixture::NoTargets);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(stateOf(game), STATE_WIN);
    const std::string line = finishLine({{1, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0}});
    // The limit is a second longer than the expected 360 frames, so results that come slightly
    // late report their real frame and not -1.
    EXPECT_EQ(framesUntilLogged("AddFinishScene", 7 * kFramesPerSecond), 6 * kFramesPerSecond);
    EXPECT_EQ(countLogged(line), 1);
    EXPECT_EQ(GRD_MAXLEVEL_ID, toHeld(40)) << "no advance";
    EXPECT_EQ(game->session.mYellowWon, 0) << "no moves turned into coins";
}

TEST_F(WinLoseTest, AFirstPassOfTheNewestLevelPaysItsMovesAndAdvances) {
    // Makes the played level the newest one, which is what turns the win into a first pass.
    GRD_MAXLEVEL_ID = toHeld(fixture::NoTargets);
    GameScene* game = openLevel(fixture::NoTargets, {{"moves", "3"}});
    ASSERT_NE(game, nullptr);
    stepFrames(kOpeningFrames);
    ASSERT_EQ(stateOf(game), STATE_WIN);
    EXPECT_EQ(GRD_MAXLEVEL_ID, toHeld(fixture::NoTargets + 1));
    // The new level must also be in the stored value, not just in the global.
    EXPECT_EQ(GlobalData::getSafeIntForKey("GRD_MAXLEVEL_ID"), toHeld(fixture::NoTargets + 1));

    // One move a coin, 0.5 s apart, each through the moves label.
    const int yellowBefore = GRD_YELLOW_MONEY;
    // The first move is already spent when the loop starts, because the check comes before the
    // step. Three rounds of 30 frames make 90 frames.
    for (int spent = 1; spent <= 3; ++spent) {
        EXPECT_EQ(game->moves.mMovesUsed, spent) << "the coin of move " << spent << " starts at once";
        EXPECT_EQ(game->moves.mMovesLabel->getString(), std::to_string(3 - spent));
        stepFrames(kFramesPerSecond / 2);
    }
    EXPECT_EQ(game->session.mYellowWon, 3);
    EXPECT_EQ(GRD_YELLOW_MONEY, yellowBefore + 3);
    const int frames = framesUntilLogged("AddFinishScene", 8 * kFramesPerSecond);
    // Adds the 90 frames of the coin loop, as the search began only after them. A line that never
    // came gives -1 + 90 = 89, which fails against 360.
    EXPECT_GE(frames + 3 * kFramesPerSecond / 2, 6 * kFramesPerSecond) << "never sooner than 6.0 s after the win";
    EXPECT_EQ(countLogged(finishLine({{1, 0, 0, 3, 0, 0, 3, 0, 0, 0, 0, 0, 0}})), 1);
}

TEST_F(WinLoseTest, TheHighestLevelStopsAtTheLast) {
    GRD_MAXLEVEL_ID = toHeld(MAX_LEVEL_NUM);
    GD_CURRENTLEVEL_ID = MAX_LEVEL_NUM;
    GameScene* game = openLevel(fixture::NoTargets);
    ASSERT_NE(game, nullptr);
    // Set again after openLevel, which was given another level number, so that the win during the
    // opening frames counts for the last level.
    GD_CURRENTLEVEL_ID = MAX_LEVEL_NUM;
    stepFrames(kOpeningFrames);
    EXPECT_EQ(GRD_MAXLEVEL_ID, toHeld(MAX_LEVEL_NUM));
}

TEST_F(WinLoseTest, OutOfMovesOpensTheOfferAndBoughtMovesReturnToTheTurn) {
    GameScene* game = openLevel(fixture::OneMove);
    ASSERT_NE(game, nullptr);
    game->moves.mMovesUsed = 1;
    stepFrames(kOpeningFrames);
    ASSERT_EQ(stateOf(game), STATE_LOSE);
    EndsDialog* dialog = game->ending.mEndsDialog;
    ASSERT_NE(dialog, nullptr);
    int frames = 0;
    // The bound of 120 frames lets a dialog that never shows fail at the count below instead of
    // looping forever.
    while (!dialog->isShowing() && frames < 2 * kFramesPerSecond) {
        stepFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 75) << "1.25 s after the loss";
    EXPECT_EQ(GameScene::showMovesTimes, 1);
    EXPECT_EQ(dialog->slotLabel(1)->getString(), "10");

    game->addStepsForGame();
    EXPECT_EQ(stateOf(game), STATE_LINK);
    EXPECT_EQ(game->getMovesLeft(), 5);
    // getMovesLeft has the five moves at once, while the label counts up to them, one every 6
    // frames.
    for (int count = 1; count <= 5; ++count) {
        stepFrames(6);
        EXPECT_EQ(game->moves.mMovesLabel->getString(), std::to_string(count));
    }
    EXPECT_EQ(GameScene::addMovesTimes, 1);
}

TEST_F(WinLoseTest, TheFirstUnmetFruitPrefersAColourWhoseSkillIsNotOwned) {
    GameScene* game = openToFirstTurn(fixture::BottomLink);
    ASSERT_NE(game, nullptr);
    // Clears every need and purple's count, so that only the kinds a case names, with a need of 4,
    // are unmet.
    game->session.mTargetNeed.fill(0);
    game->session.targetHave(TargetKind::Purple) = 0;
    const struct {
        const char* name;
        std::vector<int> kinds;
        int purpleSkillLevel;
        int expected;
    } cases[] = {
        {"purple owned, green not", {TargetKind::Purple, TargetKind::Green}, 3, 3},
        {"neither owned", {TargetKind::Purple, TargetKind::Green}, 0, 1},
        {"only others: the last", {TargetKind::Diamond, TargetKind::Bomb}, 0, 8},
        {"nothing unmet", {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game->session.mTargetNeed.fill(0);
        for (const int kind : c.kinds)
            game->session.mTargetNeed[static_cast<size_t>(kind - 1)] = 4;
        GRD_LEVEL_SKILL1 = toHeld(c.purpleSkillLevel);
        GRD_LEVEL_SKILL8 = toHeld(0);
        const FinishData result = game->getFinishData();
        // Expected is the number of a target kind: purple is 1, green 3 and bomb 8, with 0 for
        // none. Purple gives way to green only when its skill is owned.
        EXPECT_EQ(result[FinishData::kFirstUnmetFruit], c.expected);
        FailHintUnlockSkillManager* hints = FailHintUnlockSkillManager::getInstance();
        // The two flags are held against the lists the hint manager has after getFinishData, so
        // that call has to come first.
        EXPECT_EQ(result[FinishData::kColourUnmet], hints->m_unmetFruits.empty() ? 0 : 1);
        EXPECT_EQ(result[FinishData::kOtherUnmet], hints->m_unmetOthers.empty() ? 0 : 1);
    }
}

} // namespace
