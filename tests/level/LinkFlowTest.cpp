// Whole turns through the scene: the opening, a link drawn by touches, and what its release leaves.

#include "board/LinkLine.h"
#include "data/GlobalData.h"
#include "engine/scene/Label.h"
#include "tests/level/GameSceneFixture.h"

#include <algorithm>

using namespace ElementId;

namespace {

class LinkFlowTest : public GameSceneFixture {
protected:
    // Needs a path of at least one cell, because front() and back() are read without a check. The
    // finger goes down on the first cell, moves to the centre of each later one and lifts on the
    // last; with a single cell the loop does nothing and the touch is a plain press and release.
    void drawAndRelease(const std::vector<GridPos>& path) {
        touchDown(cellCentre(path.front().column, path.front().row));
        for (size_t index = 1; index < path.size(); ++index)
            touchMove(cellCentre(path[index].column, path[index].row));
        touchUp(cellCentre(path.back().column, path.back().row));
    }

    // Gives the position of the first log line equal to the whole text, or -1 when there is none,
    // so two results can be compared to tell which event came first.
    [[nodiscard]] int lineOf(const std::string& text) const {
        const std::vector<std::string> lines = logLines();
        const auto found = std::find(lines.begin(), lines.end(), text);
        return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
    }

    [[nodiscard]] static int linesOnBoard(const Board* board) {
        return static_cast<int>(std::count_if(board->display.mElementNode->getChildren().begin(),
                                              board->display.mElementNode->getChildren().end(),
                                              [](const auto& child) { return dynamic_cast<LinkLine*>(child.get()); }));
    }
};

TEST_F(LinkFlowTest, AReleasedLinkBooksWhatItTakesSpendsAMoveAndGoesToTheFight) {
    GameScene* game = openToFirstTurn(fixture::BottomLink);
    ASSERT_EQ(stateOf(game), STATE_LINK);
    Board* board = game->board();
    const int diamonds = GlobalData::getInstance()->getDiamond();
    // Taken before the touches, since the release empties these squares; the fight list is later
    // compared with these same elements, order included.
    const CellList linked = {board->elementAt({0, 0}), board->elementAt({1, 0}), board->elementAt({2, 0})};

    drawAndRelease({{0, 0}, {1, 0}, {2, 0}});

    EXPECT_EQ(stateOf(game), STATE_FIGHT);
    const int init = lineOf("Gstate = NULL , GEvent = EVENT_INIT");
    const int input = lineOf("Gstate = STATE_READY , GEvent = EVENT_INPUT");
    const int fight = lineOf("Gstate = STATE_LINK , GEvent = EVENT_FIGHT");
    // Must be checked too: with the first line missing, init would be -1 and the comparison after
    // it could still pass.
    EXPECT_GE(init, 0);
    EXPECT_GT(input, init);
    EXPECT_GT(fight, input);
    const std::vector<int>& cells = board->grid.mGrid;
    // The last two squares, (1, 1) and (3, 0), were never touched; the release is expected to
    // empty them along with the three linked ones.
    for (const GridPos square : {GridPos{0, 0}, GridPos{1, 0}, GridPos{2, 0}, GridPos{1, 1}, GridPos{3, 0}})
        EXPECT_EQ(cells[grid::indexOf(square)], Empty) << square.column << ", " << square.row;
    EXPECT_EQ(game->session.mDiamondWon, 1);
    EXPECT_EQ(GlobalData::getInstance()->getDiamond(), diamonds + 1);
    EXPECT_EQ(board->grid.mGridW[grid::edgeUnder({2, 1})], EdgeValue::Open) << "the wall over the last cell broke";
    EXPECT_EQ(board->battle.mFightList, linked);
    EXPECT_EQ(game->moves.mMovesUsed, 1);
    EXPECT_EQ(game->moves.mMovesLabel->getString(), "19");
    EXPECT_FALSE(board->link.mInLinkState) << "the link state was left";
}

TEST_F(LinkFlowTest, AShortReleaseLeavesTheBoardAsItWasAndTheTurnGoesOn) {
    GameScene* game = openToFirstTurn(fixture::BottomLink);
    Board* board = game->board();
    // A copy by value, so it keeps the old numbers whatever the release does to the grid.
    const std::vector<int> before = board->grid.mGrid;

    drawAndRelease({{0, 0}, {1, 0}});
    stepSeconds(0.5f);

    EXPECT_EQ(stateOf(game), STATE_LINK);
    EXPECT_EQ(board->grid.mGrid, before);
    for (int index = 0; index < grid::kCellCount; ++index) {
        const MapElement* cell = board->grid.mElements[index];
        // The colour held by the element and the number in the grid are separate, so both are
        // compared with the copy.
        EXPECT_EQ(cell->m_color, before[index]) << index;
        EXPECT_EQ(cell->getOpacity(), 255) << "no grey is left on " << index;
        EXPECT_FALSE(cell->m_isSelected) << index;
    }
    EXPECT_EQ(linesOnBoard(board), 0);
    EXPECT_EQ(game->moves.mMovesUsed, 0);
}

} // namespace
