#pragma once

#include "board/BoardCodes.h"
#include "board/BoardGeometry.h"
#include "board/BoardLayout.h"

#include <array>
#include <vector>

/// What the rules know of one cell: its kind and the flags its kind gives it. No picture, no position.
struct CellState {
    /// The `ElementId`.
    int id = ElementId::Empty;
    /// The kind under slime or a cover, or the colour of a glow worm.
    int baseColor = 0;
    int skillType = SkillType::None;
    int life = 0;
    bool isSkill = false;
    /// Stays where it is, and out of links unless it is a cover.
    bool isFixed = false;
    bool canLink = false;
    /// Taken or damaged by a link that passes next to it.
    bool isDisorder = false;

    /// A fresh cell built from a `GridCode`: the kind, the slime or cover wrapped round it, and their life.
    /// A glow worm's colour and a skill element's type come from the level's side lists, so they are left out.
    [[nodiscard]] static CellState ofCode(int code, int block3Life = kBlock3Life);

    bool operator==(const CellState& other) const {
        return id == other.id && baseColor == other.baseColor && skillType == other.skillType && life == other.life &&
               isSkill == other.isSkill && isFixed == other.isFixed && canLink == other.canLink &&
               isDisorder == other.isDisorder;
    }

    /// A three-life block has two lives in the spring dungeon by day.
    static constexpr int kBlock3Life = 3;
    /// Far above 0, so that a cage is never used up like a block: it opens in place at its third hit instead.
    static constexpr int kCageOpenLife = 10000;
    static constexpr int kCageHits = 3;
};

/// An entry of one of the two edge tables.
struct EdgeRef {
    enum Table : int {
        /// `mGridW`, by `grid::edgeUnder`.
        BetweenRows,
        /// `mGridH`, by `grid::edgeLeftOf`.
        BetweenColumns,
    };
    Table table = BetweenRows;
    int index = 0;

    constexpr bool operator==(EdgeRef other) const { return table == other.table && index == other.index; }
};

namespace grid {

/// Whether two squares are neighbours with no wall in the way, by the two edge tables. A diagonal step needs one free
/// way round the corner, whatever stands on it.
[[nodiscard]] bool isStepOpen(const std::vector<int>& gridW, const std::vector<int>& gridH, GridPos from, GridPos to);

} // namespace grid

/// What a level's side lists give the cells, which take them one at a time in index order.
struct SideEntry {
    int skillType = SkillType::None;
    int spawnerIndex = 0;
    int spawnerType = 0;
    int glowColor = 0;
};
/// Lists that run short give a skill element `SkillType::Area`, an octopus type 0 and a glow worm purple.
[[nodiscard]] std::array<SideEntry, grid::kCellCount> sideEntriesOf(const std::vector<int>& codes,
                                                                    const std::vector<int>& skillTypes,
                                                                    const std::vector<int>& spawnerTypes,
                                                                    const std::vector<int>& glowColors);

/// The board as the rules see it: the cells' kinds and the walls. A plain value that needs no scene, so tests and
/// a level bot can build one from a layout, change it and ask the link rules about it.
struct BoardModel {
    /// By `grid::indexOf`.
    std::array<CellState, grid::kCellCount> cells{};
    /// `EdgeValue`s, as on the board.
    std::vector<int> mGridW = std::vector<int>(grid::kEdgeCount, EdgeValue::Open);
    std::vector<int> mGridH = std::vector<int>(grid::kEdgeCount, EdgeValue::Open);

    /// The board a layout opens with. Colours left to chance must have been drawn: such a cell links with nothing.
    [[nodiscard]] static BoardModel fromLayout(const BoardLayout& layout);

    /// Null for a square off the board.
    [[nodiscard]] const CellState* cellAt(GridPos square) const;
    [[nodiscard]] CellState* cellAt(GridPos square);
    [[nodiscard]] bool isStepOpen(GridPos from, GridPos to) const { return grid::isStepOpen(mGridW, mGridH, from, to); }
    /// `EdgeValue::Open` for an entry off the tables.
    [[nodiscard]] int valueOf(EdgeRef edge) const;
};
