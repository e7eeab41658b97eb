// The walls on the edges between squares, and the steps they block.

#include "board/Board.h"

#include "board/Scenery.h"

#include <algorithm>
#include <cstdlib>

namespace {

int wallCodeOf(int edgeValue) {
    const Scenery& scenery = Scenery::current();
    return edgeValue == EdgeValue::Breakable ? scenery.breakableWall
           : edgeValue == EdgeValue::Solid   ? scenery.solidWall
                                             : edgeValue;
}

} // namespace

void Board::initBranchs() {
    const auto addWalls = [this](const std::vector<int>& edges, int edgesPerRow, Branch::Orientation orientation,
                                 std::map<int, Branch*>& walls) {
        for (int index = 0; index < grid::kEdgeCount; ++index) {
            Branch* wall = Branch::create(wallCodeOf(edges[index]), orientation);
            if (!wall)
                continue;
            wall->m_index = index;
            wall->spawnAt(index % edgesPerRow, index / edgesPerRow);
            walls[index] = wall;
            mElementNode->addChild(wall, kWallZ);
        }
    };
    addWalls(mGridW, grid::kSide, Branch::BetweenRows, mBranchW);
    addWalls(mGridH, grid::kSide + 1, Branch::BetweenColumns, mBranchH);
}

bool Board::isStepOpen(GridPos from, GridPos to) const {
    if (!grid::contains(from) || !grid::contains(to) ||
        std::max(std::abs(to.column - from.column), std::abs(to.row - from.row)) != 1)
        return false;
    if (from.column == to.column)
        return mGridW[grid::edgeUnder(from.row > to.row ? from : to)] == EdgeValue::Open;
    if (from.row == to.row)
        return mGridH[grid::edgeLeftOf(from.column > to.column ? from : to)] == EdgeValue::Open;

    const auto isOpenThrough = [&](GridPos corner) { return isStepOpen(from, corner) && isStepOpen(corner, to); };
    return isOpenThrough({from.column, to.row}) || isOpenThrough({to.column, from.row});
}

bool Board::branchCheckUpLeft(int column, int row) const {
    return isStepOpen({column, row}, {column + 1, row - 1});
}

bool Board::branchCheckUpRight(int column, int row) const {
    return isStepOpen({column, row}, {column - 1, row - 1});
}

bool Board::isTopCanDropdown(int index) const {
    const GridPos square = grid::squareAt(index);
    return grid::contains(square) && mGridW[grid::edgeUnder({square.column, grid::kSide})] == EdgeValue::Open;
}
