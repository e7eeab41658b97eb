// The test at the end of a turn: a playable board goes on, a dead one is repaired under the banner or lost.

#include "engine/scene/Armature.h"
#include "tests/board/BoardFixture.h"

#include <cstdlib>

using namespace ElementId;

namespace {

enum DeadBoardLevel : int {
    /// Three reds along the bottom under ground. Without them no link is left; the green at (1, 3) reaches a purple
    /// and a blue, and the other two purples stand at (6, 4) and (6, 6).
    Repairable = 53,
    /// The same, with one purple fewer: no colour has three cells.
    Unrepairable,
};

class DeadBoardTest : public BoardFixture {
protected:
    /// The board as a released link of the three reds leaves it once the refill has found nothing to move.
    void openWithoutTheReds(int level) {
        openBoard(readLevel(level));
        stepSeconds(0.5f);
        for (const int column : {0, 1, 2})
            board->grid.mGrid[grid::indexOf({column, 0})] = Empty;
        board->remap();
    }

    [[nodiscard]] engine::Armature* banner(const char* name) const {
        for (const auto& child : board->getChildren()) {
            auto* armature = dynamic_cast<engine::Armature*>(child.get());
            if (armature && armature->getArmatureName() == name)
                return armature;
        }
        return nullptr;
    }
};

TEST_F(DeadBoardTest, APlayableBoardGoesOnAtOnceWithoutBannerOrSwaps) {
    openBoard(readLevel(Repairable));
    const std::vector<int> before = board->grid.mGrid;
    board->checkDeadlock();
    EXPECT_EQ(count("remapFinish"), 1);
    EXPECT_EQ(banner("congzhiziti"), nullptr);
    EXPECT_EQ(board->grid.mGrid, before);
}

TEST_F(DeadBoardTest, ARepairSwapsTheMostCommonColourInAtATenthOfASecondPerCellUnderTheBanner) {
    openWithoutTheReds(Repairable);
    ASSERT_FALSE(LinkRules::hasLink(board->model()));
    MapElement* far = cell(6, 4);
    MapElement* farther = cell(6, 6);

    board->checkDeadlock();

    ASSERT_NE(banner("congzhiziti"), nullptr);
    ASSERT_NE(banner("congzhidonghua"), nullptr);
    EXPECT_EQ(banner("congzhiziti")->getLocalZOrder(), 8888);
    EXPECT_EQ(banner("congzhidonghua")->getScale(), 1.5f);
    EXPECT_EQ(far->getSquare(), (GridPos{1, 3})) << "the green, first of the three, took the first purple";
    EXPECT_EQ(farther->getSquare(), (GridPos{2, 3}));
    EXPECT_EQ(cell(6, 4)->m_color, Green);
    EXPECT_EQ(cell(6, 6)->m_color, Blue);
    EXPECT_EQ(board->grid.mGrid[grid::indexOf({1, 3})], Purple);
    EXPECT_TRUE(LinkRules::hasLink(board->model()));
    EXPECT_EQ(countLogged("teplist-------------------------------- 0"), 1);
    EXPECT_THAT(takeSounds(), testing::Contains("sound/ogg/SFX_Shuffle.ogg"));

    // Four cells away, the second purple arrives first.
    stepSeconds(0.42f);
    EXPECT_EQ(farther->getPosition(), MapElement::calcPos(2, 3));
    EXPECT_NE(far->getPosition(), MapElement::calcPos(1, 3));
    EXPECT_EQ(count("remapFinish"), 0);
    stepSeconds(0.1f);
    EXPECT_EQ(far->getPosition(), MapElement::calcPos(1, 3));
    EXPECT_EQ(count("remapFinish"), 1);

    stepSeconds(3.8f - 0.52f + 0.05f);
    EXPECT_EQ(banner("congzhiziti"), nullptr);
    EXPECT_EQ(banner("congzhidonghua"), nullptr);
}

TEST_F(DeadBoardTest, ARepairWhoseThreeHoldsAGlowWormOfAnotherColourMakesThreeOfPlainCellsInstead) {
    // Red is the most common colour. On the left every three a draw can take holds the glow worm at (1, 0), which
    // keeps its square; on the right (4, 0), (4, 1) and (5, 1) can all be made red.
    const LevelData level = levelOf({Red, GlowWorm, Ground, Ground, Blue, Green, Purple, Blue, Ground, Ground, Ground,
                                     Red, Yellow, Red});
    for (const long seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        openBoard(level);
        ASSERT_FALSE(LinkRules::hasLink(board->model()));
        srand48(seed);
        calls.clear();
        board->checkDeadlock();
        stepSeconds(1);
        EXPECT_EQ(count("remapFinish"), 1);
        EXPECT_EQ(count("loseForDeadLock"), 0);
        EXPECT_TRUE(LinkRules::hasLink(board->model()));
        EXPECT_EQ(cell(1, 0)->m_color, GlowWorm);
    }
}

TEST_F(DeadBoardTest, ABoardThatCannotBeRepairedLosesByDeadLock) {
    openWithoutTheReds(Unrepairable);
    board->checkDeadlock();
    EXPECT_EQ(count("loseForDeadLock"), 1);
    EXPECT_EQ(deadLockLose, 1);
    EXPECT_EQ(count("remapFinish"), 0);
}

TEST_F(DeadBoardTest, AWonLevelGoesOnInTheNextFrameWithoutTheTest) {
    openWithoutTheReds(Unrepairable);
    levelWon = true;
    board->checkDeadlock();
    EXPECT_EQ(count("remapFinish"), 0);
    stepFrames(2);
    EXPECT_EQ(count("remapFinish"), 1);
    EXPECT_EQ(count("loseForDeadLock"), 0);
}

} // namespace
