#include "tools/levelgen/SwampReach.h"

#include "board/BoardModel.h"
#include "engine/base/Strings.h"

#include <algorithm>

using engine::format;
using namespace ElementId;

namespace levelgen::SwampReach {
namespace {

using Cells = std::array<bool, grid::kCellCount>;

/// What falls into a hole below it: colours, items and skill elements, bare of slime and covers.
bool falls(int code) {
    const int kind = GridCode::kindOf(code);
    return GridCode::wrapOf(code) == 0 &&
           (kind == GridCode::AnyColor || (kind >= Purple && kind <= YellowSkill) || kind == Tooth);
}

/// What stands for good and no swamp can take.
bool lasts(int code) {
    const int kind = GridCode::kindOf(code);
    return kind == Ground || kind == Octopus || kind == GlowWorm;
}

/// The edge between a square and its neighbour one step left, up, right or down.
bool wallBetween(const BoardLayout& board, GridPos square, GridPos next) {
    if (next.row != square.row)
        return board.horizontalEdges[grid::edgeUnder(next.row > square.row ? next : square)] == EdgeValue::Solid;
    return board.verticalEdges[grid::edgeLeftOf(next.column > square.column ? next : square)] == EdgeValue::Solid;
}

/// Which cells the refill reaches while every cell of `standing` holds a swamp: from an open top, down through what
/// falls, or past what stands from the row above, as the refill's sweeps slide them.
Cells fedWith(const BoardLayout& board, const Cells& standing) {
    const std::vector<int> gridW(board.horizontalEdges.begin(), board.horizontalEdges.end());
    const std::vector<int> gridH(board.verticalEdges.begin(), board.verticalEdges.end());
    const auto feeds = [&](int index, const Cells& fed) {
        return fed[static_cast<size_t>(index)] && !standing[static_cast<size_t>(index)] && falls(board.cells[index]);
    };
    Cells fed{};
    for (int row = grid::kSide - 1; row >= 0; --row) {
        for (int column = 0; column < grid::kSide; ++column) {
            const GridPos square{column, row};
            bool reached = false;
            if (row == grid::kSide - 1) {
                reached = board.horizontalEdges[grid::edgeUnder({column, grid::kSide})] == EdgeValue::Open;
            } else {
                const GridPos above{column, row + 1};
                reached = board.horizontalEdges[grid::edgeUnder(above)] == EdgeValue::Open &&
                          feeds(grid::indexOf(above), fed);
                for (const int side : {-1, 1}) {
                    const GridPos diagonal{column + side, row + 1};
                    reached = reached || (grid::contains(diagonal) && feeds(grid::indexOf(diagonal), fed) &&
                                          grid::isStepOpen(gridW, gridH, diagonal, square));
                }
            }
            fed[static_cast<size_t>(grid::indexOf(square))] = reached;
        }
    }
    return fed;
}

} // namespace

Cells reachOf(const BoardLayout& board, int extra) {
    Cells reach{};
    std::vector<int> open;
    for (int index = 0; index < grid::kCellCount; ++index) {
        if (GridCode::kindOf(board.cells[index]) == Swamp || index == extra) {
            reach[static_cast<size_t>(index)] = true;
            open.push_back(index);
        }
    }
    while (!open.empty()) {
        const GridPos square = grid::squareAt(open.back());
        open.pop_back();
        for (const GridPos step : {GridPos{-1, 0}, GridPos{0, 1}, GridPos{1, 0}, GridPos{0, -1}}) {
            const GridPos next{square.column + step.column, square.row + step.row};
            if (!grid::contains(next))
                continue;
            const int index = grid::indexOf(next);
            if (reach[static_cast<size_t>(index)] || lasts(board.cells[index]) || wallBetween(board, square, next))
                continue;
            reach[static_cast<size_t>(index)] = true;
            open.push_back(index);
        }
    }
    return reach;
}

namespace {

std::vector<std::string> checkWith(const BoardLayout& board, const Cells& reach) {
    std::vector<std::string> faults;
    // More swamps only take feeds away, so the worst case of a cell is every other cell of the reach a swamp.
    const Cells around = fedWith(board, reach);
    for (int index = 0; index < grid::kCellCount; ++index) {
        // Whatever can go, a colour or what stands until broken, leaves a hole to fill.
        const bool needsRefill = reach[static_cast<size_t>(index)] || !lasts(board.cells[index]);
        if (!needsRefill)
            continue;
        bool fed = around[static_cast<size_t>(index)];
        if (reach[static_cast<size_t>(index)]) {
            Cells others = reach;
            others[static_cast<size_t>(index)] = false;
            fed = fedWith(board, others)[static_cast<size_t>(index)];
        }
        if (!fed) {
            const GridPos square = grid::squareAt(index);
            faults.push_back(
                format("cell (%d, %d) is left without a refill where the swamps spread", square.column, square.row));
        }
    }
    return faults;
}

} // namespace

std::vector<std::string> check(const BoardLayout& board) {
    const Cells reach = reachOf(board);
    if (std::find(reach.begin(), reach.end(), true) == reach.end())
        return {};
    return checkWith(board, reach);
}

bool keeps(const BoardLayout& board, int square) {
    return checkWith(board, reachOf(board, square)).empty();
}

} // namespace levelgen::SwampReach
