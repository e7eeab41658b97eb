#pragma once

#include "board/BoardLayout.h"

#include <array>
#include <string>
#include <vector>

namespace levelgen {

/// Where a level's swamps can spread, and whether the refill survives it. A swamp takes one neighbour a turn, across
/// any edge without a wall, and a cell it roofs is then filled only past its sides: a spread that covers a cell's
/// diagonals too leaves a hole no refill reaches. A board keeps the swamps' reach when every cell is still refilled
/// whatever part of that reach has turned to swamp, each cell of it included, as it empties when its own swamp goes.
namespace SwampReach {

/// The cells the board's swamps, and one more on `extra` unless it is -1, could ever take: all held play but ground,
/// octopuses and glow worms, through every edge without a fixed wall (breakable walls break, and what stands now may be broken).
[[nodiscard]] std::array<bool, grid::kCellCount> reachOf(const BoardLayout& board, int extra = -1);

/// One line a cell the spread could leave without a refill; empty when the board keeps the reach, or has no swamps.
[[nodiscard]] std::vector<std::string> check(const BoardLayout& board);

/// Whether a swamp on `square`, beside those already standing, keeps the reach.
[[nodiscard]] bool keeps(const BoardLayout& board, int square);

} // namespace SwampReach

} // namespace levelgen
