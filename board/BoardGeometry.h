#pragma once

#include "engine/base/Geometry.h"

/// A square of the board, or an offset between two. Column 0 is on the left and row 0 at the bottom.
struct GridPos {
    int column = 0;
    int row = 0;

    constexpr bool operator==(GridPos other) const { return column == other.column && row == other.row; }
    constexpr bool operator!=(GridPos other) const { return !(*this == other); }
};

/// The measures of the board and the numbering of its squares and edges.
namespace grid {

constexpr int kSide = 7;
constexpr int kCellCount = kSide * kSide;
/// The length of each of the two edge tables, outline included.
constexpr int kEdgeCount = kSide * (kSide + 1);
constexpr float kCellPitch = 94;
constexpr float kExtent = kSide * kCellPitch;

constexpr bool contains(GridPos square) {
    return square.column >= 0 && square.column < kSide && square.row >= 0 && square.row < kSide;
}

constexpr int indexOf(GridPos square) {
    return square.row * kSide + square.column;
}

constexpr GridPos squareAt(int index) {
    return {index % kSide, index / kSide};
}

/// An entry of the horizontal edge table; row 7 gives the top outline.
constexpr int edgeUnder(GridPos square) {
    return square.row * kSide + square.column;
}

/// An entry of the vertical edge table; column 7 gives the right outline.
constexpr int edgeLeftOf(GridPos square) {
    return square.row * (kSide + 1) + square.column;
}

/// Measured from the bottom left corner of the cell area.
constexpr engine::Vec2 centerOf(GridPos square) {
    return engine::Vec2(static_cast<float>(square.column) + 0.5f, static_cast<float>(square.row) + 0.5f) * kCellPitch;
}

} // namespace grid

/// Where the board's squares lie on the screen, for a board at the origin of its level. Tests and input scripts aim
/// their touches with it.
namespace BoardGeometry {

/// The top of the cell area, as a share of the visible height.
constexpr float kTopShare = 0.52f;

/// The bottom left corner of the cell area, centred across the screen.
constexpr engine::Vec2 cellAreaOrigin(engine::Size visibleSize) {
    return {(visibleSize.width - grid::kExtent) / 2, visibleSize.height * kTopShare - grid::kExtent};
}

constexpr engine::Vec2 cellCentre(int column, int row, engine::Size visibleSize) {
    return cellAreaOrigin(visibleSize) + grid::centerOf({column, row});
}

} // namespace BoardGeometry
