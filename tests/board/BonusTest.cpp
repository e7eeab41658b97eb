// The end-of-level bonus on the board: leftover skill elements, the bomb they reach, and the moves left as coins.

#include "tests/board/FightFixture.h"

using namespace ElementId;

namespace {

class BonusTest : public FightFixture {
protected:
    /// Greens, with the cells given by square.
    LevelData boardOf(const std::vector<std::pair<GridPos, int>>& placed, int skillType) const {
        std::vector<int> cells(grid::kCellCount, Green);
        for (const auto& [square, id] : placed)
            cells[static_cast<size_t>(grid::indexOf(square))] = id;
        LevelData level = levelOf(cells);
        level.board.skillTypes = {skillType, skillType};
        return level;
    }

    void runFor(float seconds) { stepFrames(frameAt(seconds)); }
};

// The row blast reaches the bomb first and the diamond, key and tooth after it: the whole-board blast pays them
// at the bomb's time, and the bonus's own later step must not pay them again.
TEST_F(BonusTest, ACellTheBombsBlastPaidBeforeItsTurnIsPaidOnce) {
    skillLevels[Red - 1] = 20;
    startTurn(boardOf({{{0, 0}, RedSkill}, {{1, 0}, Bomb}, {{3, 0}, Diamond}, {{4, 0}, Key}, {{5, 0}, Tooth}},
                      SkillType::Row));
    movesLeft = 4;
    const int diamonds = data()->getDiamond();
    const int keys = data()->getKeyNumber();
    const int yellow = GRD_YELLOW_MONEY;
    calls.clear();

    board->useLastSkillElements();
    runFor(5);

    EXPECT_EQ(session.mDiamondWon, 2) << "the firing element and the diamond";
    EXPECT_EQ(data()->getDiamond(), diamonds + 2);
    EXPECT_EQ(session.mKeyWon, 1);
    EXPECT_EQ(data()->getKeyNumber(), keys + 1);
    EXPECT_EQ(session.mYellowWon, GD_TOOTH_REWARD);
    EXPECT_EQ(GRD_YELLOW_MONEY, yellow + GD_TOOTH_REWARD);
    EXPECT_EQ(getMovesLeft(), 0) << "the bomb leaves no moves to reward";
    EXPECT_EQ(movesSpent, 0);
    EXPECT_EQ(count("changeRewordUI"), 1);
    EXPECT_EQ(count("fightFinish"), 1);
    EXPECT_EQ(count("finishRewards"), 1);
}

// Two leftover elements fire one after the other, each starting from the moves icon, then each move left is a coin
// 0.5 s apart.
TEST_F(BonusTest, LeftoverElementsFireInTurnThenTheMovesBecomeCoins) {
    skillLevels[Red - 1] = 1;
    startTurn(boardOf({{{0, 0}, RedSkill}, {{6, 6}, RedSkill}}, SkillType::Area));
    movesLeft = 2;
    calls.clear();

    board->useLastSkillElements();
    runFor(0.55f);
    EXPECT_EQ(session.mDiamondWon, 0) << "the first pays when the icon has reached it, at 0.6 s";
    runFor(0.1f);
    EXPECT_EQ(session.mDiamondWon, 1);
    // Its blast at level 1 takes the four orthogonal neighbours at once, so it is over at 0.6 s; the next element
    // starts 0.5 s later and pays at 1.7 s.
    runFor(1.0f);
    EXPECT_EQ(session.mDiamondWon, 1);
    runFor(0.1f);
    EXPECT_EQ(session.mDiamondWon, 2);
    // The moves start 0.5 s after that blast.
    runFor(0.4f);
    EXPECT_EQ(movesSpent, 0);
    runFor(0.1f);
    EXPECT_EQ(movesSpent, 1);
    const int yellowBefore = session.mYellowWon;
    runFor(0.35f);
    EXPECT_EQ(session.mYellowWon, yellowBefore + 1) << "the coin lands 0.35 s after its move";
    EXPECT_EQ(movesSpent, 1);
    runFor(0.15f);
    EXPECT_EQ(movesSpent, 2);
    EXPECT_EQ(count("finishRewards"), 0);
    runFor(0.55f);
    EXPECT_EQ(count("finishRewards"), 1);
}

// Two line elements in each other's reach: the first sets off the second, whose blast reaches the first, already
// collected. Each fires once, the moves left become coins and the results come.
TEST_F(BonusTest, TwoElementsInEachOthersReachFireOnceAndTheResultsCome) {
    struct Case {
        const char* name;
        int type;
        GridPos second;
    };
    for (const Case& c : {Case{"rows side by side", SkillType::Row, {1, 0}},
                          Case{"columns one above the other", SkillType::Column, {0, 1}}}) {
        SCOPED_TRACE(c.name);
        session.mDiamondWon = 0;
        calls.clear();
        movesSpent = 0;
        skillLevels[Red - 1] = 1;
        startTurn(boardOf({{{0, 0}, RedSkill}, {c.second, RedSkill}}, c.type));
        movesLeft = 3;
        calls.clear();

        board->useLastSkillElements();
        runFor(12);

        EXPECT_EQ(session.mDiamondWon, 2) << "each element pays once";
        EXPECT_EQ(movesSpent, 3) << "every move left paid as a coin";
        EXPECT_EQ(count("finishRewards"), 1);
        runFor(5);
        EXPECT_EQ(count("finishRewards"), 1) << "nothing fires after the results";
        EXPECT_EQ(session.mDiamondWon, 2);
    }
}

// The same pair with a bomb in the row: both blasts reach it, one whole-board blast follows, and the bonus ends
// with no moves to reward.
TEST_F(BonusTest, TwoElementsReachingOneBombSetOffOneWholeBoardBlast) {
    skillLevels[Red - 1] = 1;
    startTurn(boardOf({{{0, 0}, RedSkill}, {{1, 0}, RedSkill}, {{2, 0}, Bomb}, {{3, 0}, Diamond}}, SkillType::Row));
    movesLeft = 3;
    calls.clear();

    board->useLastSkillElements();
    runFor(15);

    EXPECT_EQ(session.mDiamondWon, 3) << "the two elements and the diamond, once each";
    EXPECT_EQ(movesSpent, 0);
    EXPECT_EQ(count("fightFinish"), 1) << "one whole-board blast";
    EXPECT_EQ(count("finishRewards"), 1);
}

} // namespace
