/*
 * Checks the walls on the edges between cells: where they stand, how they look as they break, and
 * which steps and falls they stop. Horizontal edges lie in a table of 7 per row, where row r is
 * the edge under cell row r and row 7 is the top outline. Vertical edges lie in a table of 8 per
 * row, where column c is the edge left of cell column c. The tests either read a level file or
 * write edge values into an open board, then ask the board directly.
 */
#include "tests/board/BoardFixture.h"

using testing::Each;
using testing::ElementsAre;
using testing::Key;

namespace {

using WallsTest = BoardFixture;

TEST_F(WallsTest, StandOnTheirEdgesAndLeaveTheTablesAsTheLevelGaveThem) {
    const LevelData level = readLevel(fixture::Showcase);
    buildBoard(level);
    EXPECT_THAT(board->grid.mGridW, testing::ElementsAreArray(level.board.horizontalEdges));
    EXPECT_THAT(board->grid.mGridH, testing::ElementsAreArray(level.board.verticalEdges));
    // Stops the test on a mismatch, since looking up a missing wall with [] below would yield a
    // null pointer.
    ASSERT_THAT(board->grid.mBranchW, ElementsAre(Key(22), Key(49), Key(50), Key(51), Key(52), Key(53)));
    ASSERT_THAT(board->grid.mBranchH, ElementsAre(Key(7), Key(15), Key(21), Key(23), Key(31), Key(39)));

    // Cells are 94 wide. Edge 22 is row 3, column 1 of the horizontal table: x = 94 + 47 = 141 and
    // y = 3 * 94 = 282. Edge 21 is row 2, column 5 of the vertical one: x = 5 * 94 = 470 and y = 2
    // * 94 + 47 = 235.
    const struct {
        const Branch* wall;
        int index;
        engine::Vec2 position;
        float rotation;
    } cases[] = {{board->grid.mBranchW[22], 22, {141, 282}, -90},
                 {board->grid.mBranchW[49], 49, {47, 658}, -90},
                 {board->grid.mBranchH[21], 21, {470, 235}, 0},
                 {board->grid.mBranchH[7], 7, {658, 47}, 0}};
    for (const auto& [wall, index, position, rotation] : cases) {
        EXPECT_EQ(wall->m_index, index);
        EXPECT_THAT(wall->getPosition(), IsNear(position));
        EXPECT_EQ(wall->getRotation(), rotation);
    }
}

TEST_F(WallsTest, EveryStyleHasABreakableAndASolidWall) {
    const struct {
        int style, substyle, breakableCode, solidCode;
        /// The breakable one, by the hits it has taken.
        std::vector<std::string> frames;
        std::string solidFrame;
    } cases[] = {
        {1, 1, 1, 4, {"branch_type1.png"}, "wall_type1.png"},
        {1, 2, 11, 4, {"branch_type6_1.png", "branch_type6_3.png"}, "wall_type1.png"},
        {2, 2, 2, 5, {"branch_type2_1.png", "branch_type2_2.png", "branch_type2_3.png"}, "wall_type2.png"},
        {3, 1, 3, 6, {"branch_type3_1.png", "branch_type3_3.png"}, "wall_type3.png"},
        {4, 1, 8, 7, {"branch_type4_1.png", "branch_type4_2.png", "branch_type4_3.png"}, "wall_type4.png"},
        {5, 1, 9, 10, {"branch_type5_1.png", "branch_type5_3.png"}, "wall_type5.png"},
        // Styles without pictures of their own.
        {0, 1, 1, 4, {"branch_type1.png"}, "wall_type1.png"},
        {6, 1, 1, 4, {"branch_type1.png"}, "wall_type1.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::format("style %d.%d", c.style, c.substyle));
        supplyFrames(c.frames);
        supplyFrames({c.solidFrame});
        buildBoard(readLevel(fixture::NightRandom,
                             {{"style", std::to_string(c.style)}, {"substyle", std::to_string(c.substyle)}}));

        const Branch* solid = board->grid.mBranchH.at(21);
        EXPECT_EQ(solid->m_type, c.solidCode);
        EXPECT_EQ(frameOf(solid), c.solidFrame);
        EXPECT_FALSE(solid->m_breakable);

        Branch* wall = board->grid.mBranchW.at(22);
        EXPECT_EQ(wall->m_type, c.breakableCode);
        EXPECT_TRUE(wall->m_breakable);
        std::vector<std::string> shown = {frameOf(wall)};
        // cutOneBlood returns true on the hit that breaks the wall, so a wall with three frames
        // survives two hits and falls on the third. The number of frames listed is therefore also
        // the number of hits.
        while (!wall->cutOneBlood()) {
            wall->changeFrameWithBlood(Scenery::of({c.style, c.substyle}));
            shown.push_back(frameOf(wall));
            EXPECT_THAT(takeSounds(), ElementsAre(c.style == 3 ? "sound/ogg/SFX_BlockDesertDamaged.ogg"
                                                               : "sound/ogg/SFX_BlockSnowDamaged.ogg"));
        }
        EXPECT_EQ(shown, c.frames);
    }
    // The table above uses each code from 1 to 11; the values just outside that range make no
    // wall.
    EXPECT_FALSE(Branch::create(0, Branch::BetweenRows));
    EXPECT_FALSE(Branch::create(12, Branch::BetweenRows));
}

TEST_F(WallsTest, AWallBlocksItsOwnStraightStepAndNoOther) {
    buildBoard(readLevel(fixture::IceThickSlime));
    std::vector<std::pair<int, int>> blocked;
    for (int from = 0; from < 49; ++from) {
        for (int to = 0; to < 49; ++to) {
            // The larger of the two offsets: 1 for the eight neighbours, diagonals included, and 0
            // for the square itself, which must not count as an open step either.
            const int distance = std::max(std::abs(from % 7 - to % 7), std::abs(from / 7 - to / 7));
            const bool open = board->isStepOpen(grid::squareAt(from), grid::squareAt(to));
            EXPECT_TRUE(distance == 1 || !open) << from << " to " << to;
            if (distance == 1 && !open)
                blocked.emplace_back(from, to);
        }
    }
    // Under (1, 3) and left of (5, 2).
    EXPECT_THAT(blocked, ElementsAre(std::pair(15, 22), std::pair(18, 19), std::pair(19, 18), std::pair(22, 15)));
}

TEST_F(WallsTest, ADiagonalNeedsOneFreeWayRoundTheCorner) {
    buildBoard(levelOf({}));
    // The four edges that meet between (2, 3), (3, 3), (2, 4) and (3, 4).
    for (int walls = 0; walls < 16; ++walls) {
        const bool west = walls & 1, east = walls & 2, south = walls & 4, north = walls & 8;
        // -1 means no wall, and any other value blocks, 0 included; the four different codes make
        // sure of that.
        board->grid.mGridW[4 * 7 + 2] = west ? 0 : -1;
        board->grid.mGridW[4 * 7 + 3] = east ? 1 : -1;
        board->grid.mGridH[3 * 8 + 3] = south ? 2 : -1;
        board->grid.mGridH[4 * 8 + 3] = north ? 11 : -1;

        // Both calls ask about the step from (3, 3) to (2, 4), as branchCheckUpLeft takes the
        // square being entered. One way round goes through (2, 3), the other through (3, 4). With
        // walls = 9, west and north, both are cut and the step is closed, while the up-right step
        // can still pass through (3, 3).
        EXPECT_THAT((std::array{board->branchCheckUpLeft(2, 4), board->isStepOpen({3, 3}, {2, 4})}),
                    Each((!west && !south) || (!north && !east)))
            << walls;
        EXPECT_THAT((std::array{board->branchCheckUpRight(3, 4), board->isStepOpen({2, 3}, {3, 4})}),
                    Each((!east && !south) || (!north && !west)))
            << walls;
    }
}

TEST_F(WallsTest, NoStepLeavesTheBoard) {
    buildBoard(levelOf({}));
    // For the up-left and up-right checks either the square entered or the one it is entered from
    // lies outside: (6, 3) would be reached from column 7, and (3, 0) from row -1.
    EXPECT_THAT(
        (std::array{board->branchCheckUpLeft(6, 3), board->branchCheckUpLeft(3, 0), board->branchCheckUpRight(0, 3),
                    board->branchCheckUpRight(3, 7), board->isStepOpen({6, 6}, {7, 6}), board->isTopCanDropdown(-1)}),
        Each(false));
}

TEST_F(WallsTest, OnlyTheTopOutlineClosesAColumn) {
    LevelData level = levelOf({});
    // On the top outline of column 2; even a breakable wall closes it.
    level.board.horizontalEdges[49 + 2] = EdgeValue::Breakable;
    // One row lower, under the top cell of column 3, so it does not close that column although it
    // is solid.
    level.board.horizontalEdges[42 + 3] = EdgeValue::Solid;
    buildBoard(level);
    // The answer depends on the column alone, so all seven squares of column 2 report closed.
    for (int index = 0; index < 49; ++index)
        EXPECT_EQ(board->isTopCanDropdown(index), index % 7 != 2) << index;
}

} // namespace
