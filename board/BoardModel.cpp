// The kinds of cells and the steps between squares, without any picture.

#include "board/BoardModel.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>

using namespace ElementId;

namespace {

constexpr int kOctopusLife = 999999;

// Separate bits, so a kind can combine them.
enum Flags : int { kNoFlags = 0, kFixed = 1, kLinks = 2, kDisorder = 4 };

struct Traits {
    int flags = kNoFlags;
    int life = 0;
};

// Gives the flags and starting life of an unwrapped kind. Kinds without a case link if they have a
// colour or are a glow worm, and start with life 0.
Traits traitsOf(int id, int block3Life) {
    switch (id) {
    case Ground:
        return {kFixed};
    // A bomb is no disorder, so links take it only by a blast or a pick.
    case Diamond:
    case Key:
    case Tooth:
    case Piranha:
        return {kDisorder};
    case Block1:
    case Swamp:
        return {kFixed | kDisorder, 1};
    case Block2:
        return {kFixed | kDisorder, 2};
    case Block3:
        return {kFixed | kDisorder, block3Life};
    case Cage:
        // Starts at 10000 + 3 = 10003, so three hits of one life each bring it to kCageOpenLife.
        return {kFixed | kDisorder, CellState::kCageOpenLife + CellState::kCageHits};
    case Slime:
        return {kFixed | kLinks | kDisorder, 1};
    case Cover:
        return {kFixed | kLinks, 1};
    case Octopus:
        return {kFixed | kDisorder, kOctopusLife};
    default:
        return {colorOf(id) != 0 || id == GlowWorm ? kLinks : kNoFlags};
    }
}

/// Hands out a side list one entry at a time, and `fallback` once it has run out.
class SideList {
public:
    // Keeps a reference to the entries, so the vector must outlive this object.
    SideList(const std::vector<int>& entries, int fallback) : m_entries(entries), m_fallback(fallback) {}

    [[nodiscard]] int taken() const { return static_cast<int>(m_taken); }
    // The count goes on past the end of the list, so taken() still numbers the cells that received
    // the fallback.
    int take() {
        const size_t index = m_taken++;
        return index < m_entries.size() ? m_entries[index] : m_fallback;
    }

private:
    const std::vector<int>& m_entries;
    int m_fallback;
    size_t m_taken = 0;
};

} // namespace

CellState CellState::ofCode(int code, int block3Life) {
    CellState cell;
    cell.id = GridCode::kindOf(code);
    const Traits traits = traitsOf(cell.id, block3Life);
    cell.isFixed = traits.flags & kFixed;
    cell.canLink = traits.flags & kLinks;
    cell.isDisorder = traits.flags & kDisorder;
    cell.isSkill = ElementId::isSkill(cell.id);
    cell.life = traits.life;

    const int wrap = GridCode::wrapOf(code);
    if (wrap <= 0)
        return cell;
    // The wrap keeps the flags of the kind beneath, and adds its own.
    cell.baseColor = cell.id;
    // A wrapped cell stays in place even if the kind beneath could move.
    cell.isFixed = true;
    if (wrap == GridCode::UnderCover) {
        cell.id = Cover;
        cell.life = 1;
        cell.canLink = true;
    } else {
        cell.id = Slime;
        // canLink is not set for slime and so comes from the kind beneath. Medium slime over red
        // gives id Slime, baseColor Red, life 2, and a cell that can link.
        cell.life = wrap == GridCode::UnderThickSlime ? 3 : wrap == GridCode::UnderMediumSlime ? 2 : 1;
        cell.isDisorder = true;
    }
    return cell;
}

bool grid::isStepOpen(const std::vector<int>& gridW, const std::vector<int>& gridH, GridPos from, GridPos to) {
    // Tables of another length come from a broken caller, and block everything.
    if (gridW.size() != kEdgeCount || gridH.size() != kEdgeCount || !contains(from) || !contains(to) ||
        std::max(std::abs(to.column - from.column), std::abs(to.row - from.row)) != 1)
        return false;
    // The wall between two rows is stored under the upper square, the one with the larger row.
    // Both directions of a step therefore read the same entry.
    if (from.column == to.column)
        return gridW[edgeUnder(from.row > to.row ? from : to)] == EdgeValue::Open;
    // Between columns the wall is stored to the left of the right-hand square.
    if (from.row == to.row)
        return gridH[edgeLeftOf(from.column > to.column ? from : to)] == EdgeValue::Open;

    // Both legs are straight steps, so the recursion goes only one level deep.
    const auto isOpenThrough = [&](GridPos corner) {
        return isStepOpen(gridW, gridH, from, corner) && isStepOpen(gridW, gridH, corner, to);
    };
    // From (2,2) to (3,3) the way leads round (2,3) or (3,2), and both legs of one of them must be
    // open.
    return isOpenThrough({from.column, to.row}) || isOpenThrough({to.column, from.row});
}

std::array<SideEntry, grid::kCellCount> sideEntriesOf(const std::vector<int>& codes, const std::vector<int>& skillTypes,
                                                      const std::vector<int>& spawnerTypes,
                                                      const std::vector<int>& glowColors) {
    SideList skills(skillTypes, SkillType::Area);
    SideList spawners(spawnerTypes, 0);
    SideList glows(glowColors, Purple);
    std::array<SideEntry, grid::kCellCount> entries{};
    // The order of this loop decides which cell gets which entry. The kind is read without its
    // wrap, so a skill element under slime takes its entry too.
    for (size_t index = 0; index < codes.size() && index < entries.size(); ++index) {
        const int kind = GridCode::kindOf(codes[index]);
        SideEntry& entry = entries[index];
        if (isSkill(kind)) {
            entry.skillType = skills.take();
        } else if (kind == Octopus) {
            // Read before take(), which moves the count on: the first octopus gets index 0, the
            // second 1.
            entry.spawnerIndex = spawners.taken();
            entry.spawnerType = spawners.take();
        } else if (kind == GlowWorm) {
            entry.glowColor = glows.take();
        }
    }
    return entries;
}

BoardModel BoardModel::fromLayout(const BoardLayout& layout) {
    const std::vector<int> codes(layout.cells.begin(), layout.cells.end());
    std::vector<int> spawnerTypes;
    for (const BoardLayout::Spawner& spawner : layout.spawners)
        spawnerTypes.push_back(spawner.type);
    const auto sideEntries = sideEntriesOf(codes, layout.skillTypes, spawnerTypes, layout.glowWormColors);

    BoardModel model;
    for (int index = 0; index < grid::kCellCount; ++index) {
        // Only logged; the cell is still built from its code.
        if (GridCode::kindOf(codes[index]) == GridCode::AnyColor)
            engine::log("BoardModel: cell %d holds a colour not drawn yet", index);
        CellState& cell = model.cells[index];
        cell = CellState::ofCode(codes[index]);
        // Must come after ofCode, which replaces the whole cell.
        cell.skillType = sideEntries[index].skillType;
        // Applies to an unwrapped worm only. Under slime or a cover, baseColor already names the
        // kind beneath.
        if (cell.id == GlowWorm)
            cell.baseColor = sideEntries[index].glowColor;
    }
    model.mGridW.assign(layout.horizontalEdges.begin(), layout.horizontalEdges.end());
    model.mGridH.assign(layout.verticalEdges.begin(), layout.verticalEdges.end());
    return model;
}

// The pointer leads into this model's own array and is valid only as long as the model is.
const CellState* BoardModel::cellAt(GridPos square) const {
    return grid::contains(square) ? &cells[grid::indexOf(square)] : nullptr;
}

CellState* BoardModel::cellAt(GridPos square) {
    return grid::contains(square) ? &cells[grid::indexOf(square)] : nullptr;
}

// Unlike isStepOpen, which blocks every step when a table has the wrong length, a missing entry
// here reads as no wall.
int BoardModel::valueOf(EdgeRef edge) const {
    const std::vector<int>& table = edge.table == EdgeRef::BetweenRows ? mGridW : mGridH;
    return edge.index >= 0 && edge.index < static_cast<int>(table.size()) ? table[edge.index] : EdgeValue::Open;
}
