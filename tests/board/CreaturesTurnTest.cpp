// The creatures' and the enemy's turn on the board: octopus draws and throws, the enemy's aim, piranhas and swamps.

#include "tests/board/BoardFixture.h"

#include <cstdlib>
#include <set>

using namespace ElementId;

namespace {

// Unscoped, so the level can be passed to readLevel as a plain int.
enum CreatureLevel : int {
    /// An octopus walled in by blocks at (1, 3), and one at (5, 3) with a red below it, both throwing slime.
    SlimeOctopuses = 57,
};

/// A seed whose first `lrand48() % 100` is `draw`.
long seedDrawing(int draw) {
    // Trying a seed uses up its first draw, so the caller has to seed again with the result.
    for (long seed = 1;; ++seed) {
        srand48(seed);
        if (lrand48() % 100 == draw)
            return seed;
    }
}

class CreaturesTurnTest : public BoardFixture {
protected:
    /// Empties a square as the fight would have.
    void empty(GridPos square) {
        // The grid code and the cell are separate, and emptying one does not empty the other, so
        // both are set to keep them in step.
        board->grid.mGrid[grid::indexOf(square)] = Empty;
        cell(square.column, square.row)->setEmptyElement();
    }
};

TEST_F(CreaturesTurnTest, AnOctopusDrawsWhatItThrowsFromItsTable) {
    openBoard(readLevel(fixture::Showcase));
    // Rows (tooth, 50), (swamp, 30), (bomb, 20); (piranha, 30) alone; skill rows weighing 60 and 40.
    MapElement* hostile = cell(0, 3);
    MapElement* single = cell(2, 3);
    MapElement* skills = cell(4, 3);
    struct Case {
        MapElement* octopus;
        int draw;
        int kind;
    };
    // A row wins when the draw is no greater than the running sum of the weights. For 50, 30 and
    // 20 the sums are 50, 80 and 100, so 50 still gives the first row, 51 and 80 the second, and
    // 81 the third. A lone weight of 30 leaves the draws from 31 up without a throw, which is kind
    // 0.
    const std::vector<Case> cases = {{hostile, 0, 1},  {hostile, 50, 1}, {hostile, 51, 6}, {hostile, 80, 6},
                                     {hostile, 81, 7}, {hostile, 99, 7}, {single, 30, 5},  {single, 31, 0},
                                     {skills, 60, 9},  {skills, 61, 13}};
    for (const Case& c : cases) {
        // Seeded right before the call, so that its first draw is the one the case names.
        srand48(seedDrawing(c.draw));
        EXPECT_EQ(board->getSpawnerId(c.octopus), c.kind) << c.draw;
    }
    // The last case drew the second skill row, and the octopus keeps that row's type, level and
    // parameter for its throw.
    EXPECT_EQ(skills->m_throwSkillType, SkillType::Column);
    EXPECT_EQ(skills->m_skillLevel, 20);
    EXPECT_EQ(skills->m_throwParam, 2);
}

TEST_F(CreaturesTurnTest, SlimeLandsOnlyOnColoursAndAnOctopusWithoutOneReArmsAndThrowsNothing) {
    // The target must be the same whatever the random numbers, as only one cell around the free
    // octopus can take slime.
    for (const long seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(seed);
        openBoard(readLevel(SlimeOctopuses));
        stepSeconds(0.5f);
        // Around the free octopus, squares the refill could not fill.
        for (const GridPos square :
             {GridPos{4, 2}, GridPos{4, 3}, GridPos{4, 4}, GridPos{5, 4}, GridPos{6, 4}, GridPos{6, 3}, GridPos{6, 2}})
            empty(square);
        srand48(seed);

        EXPECT_FLOAT_EQ(board->layoutSpawerFight(), 1.05f);
        EXPECT_TRUE(board->link.mBoardBusy);
        // The grid takes the slime as soon as the throw begins, while the cell turns only when it
        // lands, within the 1.05 s returned above.
        EXPECT_EQ(board->grid.mGrid[grid::indexOf({5, 2})], Slime);
        const MapElement* walledIn = cell(1, 3);
        // Blocks cannot be slimed, so this octopus has no target: its timer starts again and it
        // does not stay in its attack.
        EXPECT_EQ(walledIn->spawnerTimer, 1) << "re-armed";
        EXPECT_FALSE(walledIn->m_isAttacking);

        stepSeconds(1.1f);
        const MapElement* red = cell(5, 2);
        EXPECT_EQ(red->m_color, Slime);
        // Slime covers the colour without replacing it, so the cell under it remains red.
        EXPECT_EQ(red->m_baseColor, Red);
        EXPECT_EQ(red->m_life, 1);
        EXPECT_NE(red->getChildByTag(MapElement::kOverlayTag), nullptr);
        EXPECT_FALSE(board->link.mBoardBusy);
        // The emptied squares beside the octopus are not targets either and stay empty.
        for (const GridPos square : {GridPos{4, 2}, GridPos{6, 4}})
            EXPECT_EQ(cell(square.column, square.row)->m_color, Empty);

        // Nothing left to slime: no throw, and the board stays free.
        EXPECT_FLOAT_EQ(board->layoutSpawerFight(), 0);
        EXPECT_FALSE(board->link.mBoardBusy);
    }
}

TEST_F(CreaturesTurnTest, TheEnemyAimsAtWhatMattersAsOftenAsItsRecordSays) {
    GD_TARGETID_1 = 2; // purple
    struct Case {
        int attackRandom;
        int landsOn;
    };
    // At 100 the enemy picks a cell of the wanted colour, and at 0 one of the others. No seed is
    // set, so each result has to hold for any draw.
    for (const Case c : {Case{100, Purple}, Case{0, Red}}) {
        openBoard(levelOf({Purple, Red, Purple, Red, Red, Red}));
        enemy = EnemyAim{c.attackRandom, {360, 1000}};
        // Comes after the board is open and before the action, which chooses its target from the
        // data gathered here.
        board->updateAIData();
        calls.clear();
        EXPECT_FLOAT_EQ(board->showEnemyAction(2), 1.05f);
        EXPECT_EQ(count("showEnemyThrow"), 1);
        stepSeconds(1.1f);
        int slimed = 0;
        for (const MapElement* target : board->grid.mElements) {
            if (target->m_color == Slime) {
                ++slimed;
                EXPECT_EQ(target->m_baseColor, c.landsOn) << c.attackRandom;
            }
        }
        // Exactly one cell may be slimed; without this count the loop would also pass if nothing
        // had landed.
        EXPECT_EQ(slimed, 1);
    }
}

TEST_F(CreaturesTurnTest, AThrowWithoutTargetsThrowsNothingAndTheEnemyStaysStill) {
    openBoard(levelOf({Red, Red}));
    enemy = EnemyAim{50, {360, 1000}};
    board->updateAIData();
    // Three piranhas, but two plain cells.
    EXPECT_FLOAT_EQ(board->showEnemyAction(7), 1.05f);
    stepSeconds(1.1f);
    // The two cells there are both taken, and the third piranha is dropped without cancelling the
    // throw.
    EXPECT_EQ(cell(0, 0)->m_color, Piranha);
    EXPECT_EQ(cell(1, 0)->m_color, Piranha);
    EXPECT_TRUE(cell(1, 0)->m_isJustBorn) << "it came this turn, so it does not jump in it";
    EXPECT_FALSE(board->CheckPiranhaFight());

    calls.clear();
    // The board has changed since the last throw, so the targets are gathered again. Only piranhas
    // and ground are left, so neither action finds a cell, and both return no time to wait.
    board->updateAIData();
    EXPECT_FLOAT_EQ(board->showEnemyAction(1), 0);
    EXPECT_FLOAT_EQ(board->showEnemyAction(9), 0);
    EXPECT_EQ(count("showEnemyThrow"), 0);
}

TEST_F(CreaturesTurnTest, APiranhaJumpsOntoACellAndLeavesAHoleForTheRefill) {
    openBoard(levelOf({Piranha, Ground, Ground, Blue}));
    stepSeconds(0.5f);
    // Blue is the one cell a piranha can eat here, so the jump has to cross the two ground squares
    // to reach it.
    board->updateAIData();
    ASSERT_TRUE(board->CheckPiranhaFight());
    EXPECT_FLOAT_EQ(board->caculatePiranhaFightTime(), 0.95f);
    // Throws away the sounds so far, so that the last check hears only the jump.
    takeSounds();

    board->layoutPiranhaFight(false);
    stepFrames(2);
    // The grid is already in its final state after two frames, long before the piranha lands: a
    // hole where it started and a piranha on the eaten cell.
    EXPECT_EQ(board->grid.mGrid[0], Empty);
    EXPECT_EQ(board->grid.mGrid[3], Piranha);
    EXPECT_EQ(board->creatures.mTargetedCells, CellList{cell(3, 0)});
    EXPECT_EQ(cell(3, 0)->m_color, Blue) << "the eaten cell shows its colour until the piranha lands";
    stepSeconds(0.95f);
    EXPECT_EQ(cell(3, 0)->m_color, Piranha);
    // The old cell is hidden, which matches the hole left in the grid.
    EXPECT_FALSE(cell(0, 0)->isVisible());
    EXPECT_GE(countLogged("particle/zhi_3.plist"), 1) << "blue juice";
    EXPECT_THAT(takeSounds(), testing::Contains("sound/ogg/SFX_SlugMuncherEats.ogg"));
}

TEST_F(CreaturesTurnTest, SwampsMakeOneNewSwampATurnThroughOpenEdgesOnly) {
    // Two swamps in the bottom row with plain cells all round; a wall left of the first.
    LevelData level = levelOf({Red, Swamp, Red, Red, Swamp, Red, Red, Red, Red, Red, Red, Red, Red, Red});
    // The edge left of column 1 separates the first swamp from index 0, the only swamp next to
    // that cell, so it can never be reached.
    level.board.verticalEdges[grid::edgeLeftOf({1, 0})] = EdgeValue::Solid;
    std::set<int> grown;
    // Several seeds, because each run grows one swamp and a single run would say little about
    // where they may grow.
    for (const long seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        openBoard(level);
        srand48(seed);
        ASSERT_TRUE(board->CheckswampFight());
        board->layoutSwampFight();
        int swamps = 0;
        for (int index = 0; index < grid::kCellCount; ++index) {
            // Indexes 1 and 4 are the swamps the level began with, so what remains is new growth.
            if (board->grid.mGrid[index] == Swamp && index != 1 && index != 4) {
                ++swamps;
                grown.insert(index);
            }
        }
        EXPECT_EQ(swamps, 1);
        // The list of swamps is used up by the turn and must not carry over into the next.
        EXPECT_TRUE(board->creatures.mSwampList.empty());
    }
    EXPECT_EQ(grown.count(0), 0u) << "behind the wall";

    openBoard(level);
    // Losing a swamp stops the growth for the turn, although the open squares are the same as in
    // the runs above.
    board->creatures.mSwampDestroyed = true;
    EXPECT_FALSE(board->CheckswampFight());
}

} // namespace
