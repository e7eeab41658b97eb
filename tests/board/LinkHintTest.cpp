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
