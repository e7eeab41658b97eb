// The lists the heroes' skills and the throws aim at.

#include "tests/board/BoardFixture.h"

using namespace ElementId;

namespace {

class TargetListsTest : public BoardFixture {};

TEST_F(TargetListsTest, SplitTheBoardIntoLandingPlacesCellsThatMatterAndPlainCells) {
    GD_TARGETID_1 = 2; // purple
    GD_TARGETID_2 = 9; // bombs
    std::vector<int> codes(grid::kCellCount, Ground);
    const std::map<int, int> placed = {{0, Purple}, {1, Red},  {2, Bomb},    {3, RedSkill}, {4, Purple}, {5, Red},
                                       {6, Swamp},  {28, Red}, {42, Purple}, {43, Red},     {44, Bomb}};
    for (const auto& [index, id] : placed)
        codes[index] = id;
    LevelData level = levelOf(codes);
    level.board.skillTypes = {SkillType::Area};
    openBoard(level);
    const auto at = [this](int index) { return board->grid.mElements[index]; };
    for (const int dropped : {28, 42, 43, 44})
        at(dropped)->m_isFirstDrop = true;
    at(4)->m_isJustBorn = true;
    board->creatures.mTargetedCells = {at(5)};

    board->updateAIData();

    // The new plain cells of the highest row that has any; a new bomb is no landing place.
    EXPECT_EQ(board->creatures.mSkillCandidates, (CellList{at(42), at(43)}));
    // Purples and bombs for the shown targets, skill elements always; a just-born purple and a landing place are out.
    EXPECT_EQ(board->creatures.mGoalTargets, (CellList{at(0), at(2), at(3), at(44)}));
    EXPECT_EQ(board->creatures.mPlainTargets, (CellList{at(1), at(4), at(28)}));
}

TEST_F(TargetListsTest, ATargetShownOnNoCounterDoesNotCount) {
    GD_TARGETID_1 = 3; // red
    openBoard(levelOf({Purple, Red}));
    EXPECT_FALSE(Board::isGoalElement(cell(0, 0)));
    EXPECT_TRUE(Board::isGoalElement(cell(1, 0)));
    GD_TARGETID_1 = 0;
    EXPECT_FALSE(Board::isGoalElement(cell(1, 0)));
}

} // namespace
