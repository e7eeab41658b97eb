// The player's turn as the board sees it: the hint of three cells, and the end of a board without a link.

#include "tests/board/LinkInputFixture.h"

using namespace ElementId;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class LinkHintTest : public LinkInputFixture {
protected:
    /// Frames of the level's LINK state, which calls the board's update.
    void playFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            stepFrames(1);
            board->updateLink(kFrameSeconds);
        }
    }

    [[nodiscard]] std::vector<bool> shaking() const {
        std::vector<bool> result;
        for (const MapElement* tip : board->link.mThreeTips)
            result.push_back(tip->getScaleX() != 1.0f);
        return result;
    }
};

TEST_F(LinkHintTest, TheHintShakesAfterThreeSecondsInPathOrder) {
    startTurn(levelOf({Red, Red, Red}));
    ASSERT_EQ(board->link.mThreeTips.size(), 3u);
    EXPECT_EQ(board->link.mThreeTips[0], cell(1, 0));

    playFrames(170);
    EXPECT_THAT(shaking(), ElementsAre(false, false, false));
    // 0.1 s after the three seconds: the second entry at once, the middle after 0.5 s, the third after 1 s.
    playFrames(16);
    EXPECT_THAT(shaking(), ElementsAre(false, true, false));
    playFrames(30);
    EXPECT_THAT(shaking(), ElementsAre(true, true, false));
    playFrames(30);
    EXPECT_THAT(shaking(), ElementsAre(true, false, true));
}

TEST_F(LinkHintTest, NoHintWhileAFingerDraws) {
    startTurn(levelOf({Red, Red, Red}));
    drawPath({{0, 0}});
    playFrames(200);
    EXPECT_FLOAT_EQ(board->link.mTipsTimer, 3);
}

TEST_F(LinkHintTest, ABoardWithoutALinkLosesTheLevel) {
    const struct {
        const char* what;
        int tutorial;
        std::vector<std::string> calls;
    } cases[] = {
        {"dead board", 0, {"loseForDeadLock"}},
        // The tutorial shows its own link and looks for none.
        {"under tutorial", 1, {"startTutorial"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tutorialCount = c.tutorial;
        openBoard(readLevel(fixture::DeadBoard));
        calls.clear();
        board->enterLinkState();
        EXPECT_EQ(calls, c.calls);
        EXPECT_THAT(board->link.mThreeTips, IsEmpty());
    }
}

TEST_F(LinkHintTest, AHintThatNoLongerStandsIsSoughtAgainAndMayLoseTheLevel) {
    startTurn(levelOf({Red, Red, Red, Ground, Blue, Blue, Blue}));
    MapElement* middle = board->link.mThreeTips.at(0);
    const bool wasRed = middle == cell(1, 0);
    middle->m_color = Ground;
    middle->calcColor(false);
    playFrames(1);
    ASSERT_EQ(board->link.mThreeTips.size(), 3u);
    EXPECT_EQ(board->link.mThreeTips[0], wasRed ? cell(5, 0) : cell(1, 0));
    EXPECT_EQ(count("loseForDeadLock"), 0);

    board->link.mThreeTips[0]->m_color = Ground;
    board->link.mThreeTips[0]->calcColor(false);
    playFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"loseForDeadLock"}));
}

TEST_F(LinkHintTest, ABoardTheOpeningThrowLeavesWithoutALinkIsRepairedNotLost) {
    // The only link is the reds along the bottom; the octopus above their middle throws onto it when the first turn
    // begins. Three reds are left to repair the board with: (0, 0), (2, 0) and (3, 1).
    const struct {
        const char* what;
        BoardLayout::Spawner spawner;
        int landed;
    } cases[] = {
        // The hint's middle can no longer be hinted, and the search for another one finds none.
        {"a tooth", {SpawnerType::Single, 1, {1, Tooth, 100}}, Tooth},
        // A skill element of another colour still passes for a hint, and the stale one would stand for ever.
        {"a skill element", {SpawnerType::Skills, 1, {1, GreenSkill, SkillType::Recolor, 1, 0, 100}}, GreenSkill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelData level = levelOf({Red, Red, Red, Blue, Ground, Ground, Ground, Green, Octopus, Blue, Red});
        level.board.spawners = {c.spawner};
        startTurn(level);
        ASSERT_EQ(board->link.mThreeTips.size(), 3u);
        EXPECT_TRUE(board->link.mBoardBusy) << "the throw is flying";

        playFrames(66);
        ASSERT_EQ(cell(1, 0)->m_color, c.landed);
        EXPECT_EQ(count("loseForDeadLock"), 0);
        EXPECT_TRUE(board->link.mBoardBusy) << "touches wait for the swaps";
        EXPECT_TRUE(LinkRules::hasLink(board->model()));

        playFrames(30);
        EXPECT_FALSE(board->link.mBoardBusy);
        ASSERT_EQ(board->link.mThreeTips.size(), 3u);
        EXPECT_TRUE(board->isThreeTipsValid());
        for (const MapElement* tip : board->link.mThreeTips)
            EXPECT_TRUE(LinkRules::isSameColor(Red, tip->m_color));
        EXPECT_EQ(count("loseForDeadLock"), 0);
    }
}

TEST_F(LinkHintTest, TheFirstTurnClearsJustBornMarksAndAPropsRunOnce) {
    startTurn(levelOf({Red, Red, Red, Octopus}));
    EXPECT_TRUE(board->creatures.mSpawnerFirstDone);
    cell(0, 0)->m_isJustBorn = true;
    session.mPropMoveRunning = true;
    board->exitLinkState();
    board->enterLinkState();
    // Only the level's first turn clears them.
    EXPECT_TRUE(cell(0, 0)->m_isJustBorn);
    EXPECT_FALSE(session.mPropMoveRunning);
    // The octopus counted down in the first turn alone.
    EXPECT_EQ(countLogged("spawnerTimer = "), 1);
}

} // namespace
