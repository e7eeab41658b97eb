/*
 * Compares the model that the open board hands to the link rules with the one made straight from
 * the level's layout, and checks that the model follows the cells rather than the grid codes. It
 * also covers the tutorial's greying, lighting and start mark, including calls for places off the
 * board.
 */
#include "board/LinkRules.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/LinkFixture.h"

using namespace ElementId;
using testing::ElementsAre;

namespace {

using BoardLinkTest = BoardFixture;

TEST_F(BoardLinkTest, TheBoardShowsTheRulesTheModelItsLayoutGives) {
    // Levels without colours left to chance, which the board draws and the layout cannot know.
    for (const int number : {int{fixture::Showcase}, int{fixture::LinkRules}, int{fixture::DeadBoard}}) {
        SCOPED_TRACE(number);
        const LevelData level = readLevel(number);
        openBoard(level);
        const BoardModel shown = board->model();
        const BoardModel expected = BoardModel::fromLayout(level.board);
        // Comparing cell by cell lets a failure name the index, next to the level number from the
        // trace.
        for (int index = 0; index < grid::kCellCount; ++index)
            EXPECT_EQ(shown.cells[index], expected.cells[index]) << index;
        EXPECT_EQ(shown.mGridW, expected.mGridW);
        EXPECT_EQ(shown.mGridH, expected.mGridH);
        // Of the three levels only the dead board has no link to offer.
        EXPECT_EQ(LinkRules::hasLink(shown), number != fixture::DeadBoard);
    }
}

TEST_F(BoardLinkTest, TheModelFollowsARecolouringTheGridHasNotSeen) {
    openBoard(readLevel(fixture::LinkRules));
    cell(3, 0)->convertColor(Red);
    // The conversion changes the cell but leaves its grid code yellow. The model must therefore
    // take the colour from the cell, or the red chain could not extend to it.
    EXPECT_EQ(board->grid.mGrid[3], Yellow);
    EXPECT_EQ(LinkRules::nextStep(board->model(), {{1, 0}, {2, 0}}, Red, {3, 0}), LinkRules::LinkStep::Extends);
    cell(3, 0)->cancelConvert();
    EXPECT_EQ(LinkRules::nextStep(board->model(), {{1, 0}, {2, 0}}, Red, {3, 0}), LinkRules::LinkStep::Ignored);
}

TEST_F(BoardLinkTest, TutorialGreysLinkableCellsAndLightsItsPath) {
    openBoard(levelOf({Red, Red, Key, 203}));
    board->greyElementForTutorial();
    // The board starts at x 31, and a square is 94 wide: 31 + 47 to the centre of the first
    // column, plus 94 for the second, gives 172.
    EXPECT_THAT(board->getElementWorldPosition(1, 0), IsNear({31 + 141, 7.6f + 47}));
    // Touches in tests and scripts are aimed with the same helper.
    EXPECT_THAT(board->getElementWorldPosition(6, 6),
                IsNear(BoardGeometry::cellCentre(6, 6, director()->getVisibleSize())));
    board->setTutorialStartElement(1, 0);
    // Off the board; unchecked, it would be the next row's first cell.
    board->setTutorialStartElement(7, 0);
    // The result is dropped; the call only has to cope with a column before the first.
    board->getElementWorldPosition(-1, 0);

    // The first red and the wrapped 203 stay grey, the second red is lit again by the calls above,
    // and the key was never greyed because it cannot be linked.
    EXPECT_THAT((std::array{cell(0, 0)->getOpacity(), cell(1, 0)->getOpacity(), cell(2, 0)->getOpacity(),
                            cell(3, 0)->getOpacity()}),
                ElementsAre(89, 255, 255, 89));
    // Going over the whole board catches a mark set on a wrong cell, such as index 7.
    for (const MapElement* element : board->grid.mElements)
        EXPECT_EQ(element->m_tutorialStart, element == cell(1, 0));
}

} // namespace
