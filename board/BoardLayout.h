#pragma once

#include "board/BoardCodes.h"
#include "board/BoardGeometry.h"

#include <array>
#include <vector>

/// The odds of purple, red, green, blue and yellow, then the thresholds of diamond, key and bomb.
using DropOdds = std::array<float, kColorCount + 3>;

/// How many cells of each colour the lottery lets onto the board.
using ColorCaps = std::array<int, kColorCount>;
constexpr int kNoColorCap = -1;

/// What stands on the board when a level opens. The three side lists go with their cells in index order.
struct BoardLayout {
    struct Spawner {
        int type = 0;
        int range = 0;
        /// The number of rows, then the rows: 5 integers each for `SpawnerType::Skills`, otherwise 2.
        std::vector<int> table;
    };

    /// `GridCode`s; colours left to chance are not drawn yet.
    std::array<int, grid::kCellCount> cells{};
    /// `EdgeValue`s, by `grid::edgeUnder`.
    std::array<int, grid::kEdgeCount> horizontalEdges{};
    /// `EdgeValue`s, by `grid::edgeLeftOf`.
    std::array<int, grid::kEdgeCount> verticalEdges{};

    std::vector<int> skillTypes;
    std::vector<Spawner> spawners;
    std::vector<int> glowWormColors;
};
