/*
 * Checks what a board holds once it is made from level data. A test reads a numbered fixture level
 * or lists a few cell codes with levelOf, passes the level to openBoard or buildBoard, and then
 * looks into the board's grid, display, battle and creatures. Cells are numbered along rows of
 * seven, with row 0 at the bottom. Tests of movement or fading also step the clock, since those
 * results depend on the time passed.
 */
#include "board/LinkRules.h"
#include "engine/base/WeakPtr.h"
#include "tests/board/BoardFixture.h"

#include <set>

using namespace ElementId;
using testing::Each;
using testing::ElementsAre;

namespace {

using BoardBuildTest = BoardFixture;

TEST_F(BoardBuildTest, EveryFixtureGivesCellsThatAgreeWithTheGrid) {
    // The hundreds of a code choose the wrapping and its life, the rest what lies inside: 302 is
    // Slime with life 2 around kind 2.
    const std::map<int, std::pair<int, int>> idAndLifeByWrap = {
        {100, {Slime, 3}}, {200, {Cover, 1}}, {300, {Slime, 2}}, {400, {Slime, 1}}};
    for (int number = fixture::Showcase; number <= fixture::NightRandom; ++number) {
        const LevelData level = readLevel(number);
        openBoard(level);
        ASSERT_EQ(board->grid.mGrid.size(), 49u);
        for (int index = 0; index < 49; ++index) {
            const int code = level.board.cells[index];
            SCOPED_TRACE(engine::format("level %d, cell %d, code %d", number, index, code));
            const MapElement* element = board->grid.mElements[index];
            // The column runs fastest: index 9 is column 2 of row 1.
            EXPECT_EQ(element->getSquare(), (GridPos{index % 7, index / 7}));
            EXPECT_EQ(element->m_color, board->grid.mGrid[index]);

            // A wrapped cell shows its wrapping as colour, so the content has to be read from the
            // base colour. A content of 99 was drawn at random, and any colour will do.
            const int kind = code > 100 ? element->m_baseColor : element->m_color;
            EXPECT_TRUE(code % 100 == 99 ? isColor(kind) : kind == code % 100) << kind;
            if (code > 100) {
                EXPECT_EQ(std::pair(element->m_color, element->m_life), idAndLifeByWrap.at(code / 100 * 100));
                EXPECT_TRUE(element->m_isFixed);
            }
        }
    }
}

// Six chance cells in two rows and ground round them: many draws give no link, and such an opening would be lost
// before the first move. Every seed opens with a link.
TEST_F(BoardBuildTest, AnOpeningWithoutALinkIsDrawnAgain) {
    constexpr int kChance = GridCode::AnyColor;
    // The four grounds fill up the first row of seven, so the last three chance cells become
    // indices 7, 8 and 9, right above 0, 1 and 2.
    const LevelData level =
        levelOf({kChance, kChance, kChance, Ground, Ground, Ground, Ground, kChance, kChance, kChance});
    int seedsWithoutLink = 0;
    for (long seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        // Fixes the draws, so a seed named in a failure gives the same board again.
        srand48(seed);
        buildBoard(level);
        board->openStage();
        seedsWithoutLink += LinkRules::hasLink(board->model()) ? 0 : 1;
        for (int index : {0, 1, 2, 7, 8, 9})
            EXPECT_TRUE(isColor(board->grid.mGrid[static_cast<size_t>(index)]));
    }
    EXPECT_EQ(seedsWithoutLink, 0);
}

TEST_F(BoardBuildTest, SideListsGoToTheirCellsInIndexOrder) {
    openBoard(readLevel(fixture::Showcase));
    std::vector<int> skillTypes, glowColors;
    std::vector<std::pair<int, int>> octopuses;
    // Walking the cells by index makes each list below show the order in which the level's entries
    // were handed out.
    for (const MapElement* element : board->grid.mElements) {
        if (element->m_isSkill)
            skillTypes.push_back(element->m_skillType);
        if (element->m_color == GlowWorm)
            glowColors.push_back(element->m_baseColor);
        if (element->m_color == Octopus)
            octopuses.emplace_back(element->m_spawnerIndex, element->m_spawnerType);
    }
    // The last skill element lies under a cover.
    EXPECT_THAT(skillTypes, ElementsAre(1, 2, 3, 4, 1, 2));
    EXPECT_THAT(glowColors, ElementsAre(4, 2));
    EXPECT_THAT(octopuses, ElementsAre(std::pair(0, 1), std::pair(1, 2), std::pair(2, 3)));
    EXPECT_THAT(board->creatures.mSpawnerRange, ElementsAre(8, 1, 3));
    EXPECT_THAT(board->creatures.mSpawnerTable[1], ElementsAre(1, 19, 30));
}

TEST_F(BoardBuildTest, ShortSideListsAreNeverReadPastTheirEnd) {
    // Each of these codes takes an entry from a side list, and this level names none: the skill
    // and the glow worm must still get usable values, the octopus type 0.
    openBoard(levelOf({PurpleSkill, Octopus, GlowWorm}));
    EXPECT_TRUE(SkillType::isValid(cell(0, 0)->m_skillType));
    EXPECT_EQ(cell(1, 0)->m_spawnerType, 0);
    EXPECT_TRUE(isColor(cell(2, 0)->m_baseColor));
}

TEST_F(BoardBuildTest, OnlyLooseCellsDropInAtTheOpening) {
    openBoard(levelOf({Red, Bomb, Tooth, Block1, 202, Ground}));
    const auto heights = [&] {
        std::vector<float> result;
        for (int column = 0; column < 6; ++column)
            result.push_back(cell(column, 0)->getPositionY());
        return result;
    };
    // Cells are 94 high, so the bottom row rests at 47 and a cell waiting to drop starts one cell
    // higher, at 141. Red and Bomb fall; the tooth, the block, the covered cell and the ground are
    // in place from the start.
    EXPECT_THAT(heights(), ElementsAre(141, 141, 47, 47, 47, 47));
    stepSeconds(0.15f);
    EXPECT_THAT(heights(), Each(47));

    ASSERT_EQ(board->display.mSkillCycles.size(), 49u);
    EXPECT_THAT(board->display.mSkillCycles[1]->getPosition(), IsNear({141, 47}));
    EXPECT_FALSE(board->display.mSkillCycles[1]->isVisible());
}

TEST_F(BoardBuildTest, GrassFollowsTheSceneryOnGroundAndBorder) {
    for (int number = 1; number <= 23; ++number)
        supplyFrames({engine::format("map_grass%d.png", number)});
    const struct {
        int style, substyle, first;
    } cases[] = {{1, 1, 1}, {1, 2, 21}, {2, 2, 7}, {3, 1, 4}, {4, 1, 10}, {5, 1, 13}, {0, 1, 1}};
    // Each scenery owns three frames in a row, and first is the lowest: style 1 with substyle 2
    // shows 21, 22 and 23. Style 0 gets the same three as style 1.
    for (const auto& [style, substyle, first] : cases) {
        LevelData level = levelOf({});
        level.style = style;
        level.substyle = substyle;
        openBoard(level);
        ASSERT_EQ(board->display.mBorderGrass.size(), 28u);

        std::set<std::string> expected;
        for (int number = first; number < first + 3; ++number)
            expected.insert(engine::format("map_grass%d.png", number));
        for (const CellList& tiles : {board->grid.mElements, board->display.mBorderGrass}) {
            std::set<std::string> shown;
            for (const MapElement* tile : tiles)
                shown.insert(frameOf(tile));
            // Comparing whole sets demands that all three frames turn up and that no tile shows
            // another scenery's.
            EXPECT_EQ(shown, expected);
        }
    }
    // Lower tiles overlap those above them.
    EXPECT_EQ(cell(0, 3)->getLocalZOrder(), -3);
    EXPECT_EQ(board->display.mBorderGrass[3]->getLocalZOrder(), 8);
}

TEST_F(BoardBuildTest, BoxRewardGrowsWithTheLevelUnlessTheLevelSetsIt) {
    const struct {
        // The cases stand on both sides of each step: 15 up to level 20, 30 from 21 to 60, 50 from
        // 61. A level's own 7 wins, while 0 and -4 count as not set.
        int levelId, ownReward, expected;
    } cases[] = {{20, 0, 15}, {21, 0, 30}, {60, 0, 30}, {61, 0, 50}, {61, 7, 7}, {1, -4, 15}};
    LevelData level = levelOf({});
    for (const auto& [levelId, ownReward, expected] : cases) {
        GD_CURRENTLEVEL_ID = levelId;
        level.boxReward = ownReward;
        buildBoard(level);
        EXPECT_EQ(board->battle.mBoxReward, expected) << "level " << levelId;
    }
}

TEST_F(BoardBuildTest, NeighbourRingsGrowSymmetricallyWithoutRepeats) {
    buildBoard(levelOf({}));
    std::vector<size_t> sizes;
    for (const auto& ring : board->battle.mNeighbourRings) {
        std::set<std::pair<int, int>> offsets, turned;
        for (const GridPos offset : ring) {
            offsets.emplace(offset.column, offset.row);
            // A quarter turn: (1, 0) becomes (0, 1), then (-1, 0), then (0, -1). A ring equal to
            // its turned self therefore reaches equally far in all four directions.
            turned.emplace(-offset.row, offset.column);
        }
        EXPECT_EQ(offsets, turned);
        sizes.push_back(offsets.size());
    }
    EXPECT_THAT(sizes, ElementsAre(4, 8, 12, 20, 24, 36));
}

TEST_F(BoardBuildTest, MaskFadesAndTheLatestRequestWins) {
    openBoard(levelOf({}));
    board->showBoardMask(true, true);
    stepSeconds(0.125f);
    // Half of 255, so the whole fade takes about a quarter of a second; the tolerance allows for
    // the length of a frame.
    EXPECT_NEAR(board->display.mBoardMask->getOpacity(), 128, 20);
    // Hides at once while the fade in is still running. The wait after it outlasts that fade,
    // which would bring the mask back if it had not been stopped.
    board->showBoardMask(false, false);
    stepSeconds(0.5f);
    EXPECT_EQ(board->display.mBoardMask->getOpacity(), 0);

    board->showBoardMask(true, false);
    EXPECT_EQ(board->display.mBoardMask->getOpacity(), 255);
    board->showBoardMask(false, true);
    stepSeconds(0.3f);
    EXPECT_EQ(board->display.mBoardMask->getOpacity(), 0);
}

TEST_F(BoardBuildTest, CellsThatListEachOtherGoWithTheBoard) {
    openBoard(readLevel(fixture::Showcase));
    stepFrames();
    const engine::RefPtr<MapElement> survivor = cell(0, 0);
    const engine::WeakPtr<MapElement> neighbour = cell(1, 0);
    // Both lists name both cells, so each cell lists itself and the other. The test holds on to
    // one cell only: unless the lists are emptied as the board goes, the survivor would still name
    // its neighbour.
    survivor->m_tipsNeighbours = cell(1, 0)->m_tipsNeighbours = {cell(0, 0), cell(1, 0)};
    board->removeFromParent();
    stepFrames();
    EXPECT_FALSE(neighbour.get());
    EXPECT_TRUE(survivor->m_tipsNeighbours.empty());
}

} // namespace
