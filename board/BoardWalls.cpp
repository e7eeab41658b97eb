// The walls on the edges between squares, and the steps they block.

#include "board/Board.h"

#include "board/Scenery.h"

namespace {

// Any value other than Breakable or Solid is itself the wall code, so an edge table can name one
// wall picture directly.
int wallCodeOf(const Scenery& scenery, int edgeValue) {
    return edgeValue == EdgeValue::Breakable ? scenery.breakableWall
           : edgeValue == EdgeValue::Solid   ? scenery.solidWall
                                             : edgeValue;
}

} // namespace

void Board::initBranchs() {
    const Scenery& scenery = *display.looks;
    const auto addWalls = [&](const std::vector<int>& edges, int edgesPerRow, Branch::Orientation orientation,
                              std::map<int, Branch*>& walls) {
        for (int index = 0; index < grid::kEdgeCount; ++index) {
            Branch* wall = Branch::create(wallCodeOf(scenery, edges[index]), orientation);
            // An edge without a wall picture gets no entry in the map, so a missing index there is
            // normal.
            if (!wall)
                continue;
            wall->m_index = index;
            wall->spawnAt(index % edgesPerRow, index / edgesPerRow);
            walls[index] = wall;
            display.mElementNode->addChild(wall, kWallZ);
        }
    };
    // Index kSide + 1 is column 1 of row 1 here, but column 0 of row 1 in the table below, whose
    // rows hold one edge more.
    addWalls(grid.mGridW, grid::kSide, Branch::BetweenRows, grid.mBranchW);
    addWalls(grid.mGridH, grid::kSide + 1, Branch::BetweenColumns, grid.mBranchH);
}

bool Board::branchCheckUpLeft(int column, int row) const {
    return isStepOpen({column, row}, {column + 1, row - 1});
}

bool Board::branchCheckUpRight(int column, int row) const {
    return isStepOpen({column, row}, {column - 1, row - 1});
}

bool Board::isTopCanDropdown(int index) const {
    const GridPos square = grid::squareAt(index);
    // This is the edge above the top row of the square's column, whatever row the index lies in.
    return grid::contains(square) && grid.mGridW[grid::edgeUnder({square.column, grid::kSide})] == EdgeValue::Open;
}
