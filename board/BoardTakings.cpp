// What a cell of the link will take when it is released: the items and blocks beside it and the walls round it.
// The rules decide it; the board keeps, per cell and for the whole link, what the cells have taken so far, so
// that a cell that leaves the link gives its share back.

#include "board/Board.h"

#include <algorithm>

using namespace ElementId;

namespace {

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Takes out each equal entry; a value that is not in the list changes nothing.
template <class T>
void erase(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

bool isPickedUpItem(int id) {
    return id == Diamond || id == Key || id == Bomb;
}

} // namespace

// Gives the share of one cell, which must be the link's last or the one about to join. The rules
// go through the whole link, since what the earlier cells took bears on what is left, and the last
// entry is this cell's. An armed pick looks at the cell's square alone.
LinkRules::Takings Board::takingsOf(const MapElement* cell) {
    const BoardModel now = model();
    if (pickArmed())
        return LinkRules::takenByPick(now, cell->getSquare());
    std::vector<GridPos> squares = linkSquares();
    // Callers may ask before or after the cell has joined; it must not stand in the path twice.
    if (squares.empty() || squares.back() != cell->getSquare())
        squares.push_back(cell->getSquare());
    return LinkRules::takenBy(now, squares).back();
}

// Null when no wall stands on that edge, which the callers skip.
Branch* Board::wallAt(EdgeRef edge) const {
    const std::map<int, Branch*>& walls = edge.table == EdgeRef::BetweenRows ? grid.mBranchW : grid.mBranchH;
    const auto found = walls.find(edge.index);
    return found == walls.end() ? nullptr : found->second;
}

// An item another cell has already claimed is left out of this cell's share. The cell that claimed
// it is thus the one whose leaving gives it back.
void Board::checkGetItemForNode(MapElement* cell) {
    if (cell->m_color == Cover)
        return;
    cell->m_getItems.clear();
    const bool pick = pickArmed();
    for (const GridPos square : takingsOf(cell).items) {
        MapElement* item = elementAt(square);
        if (!item || contains(link.mGetItems, item))
            continue;
        if (!pick && isPickedUpItem(item->m_color))
            item->selectedType();
        link.mGetItems.push_back(item);
        cell->m_getItems.push_back(item);
        checkBombGet(item);
    }
}

// While mBombGot is set, updateSkillCycle leaves the rings showing.
void Board::checkBombGet(MapElement* item) {
    if (item->m_color != Bomb)
        return;
    link.mBombGot = true;
    showAllBombExplodeCycle();
}

void Board::cancelGetItemForNode(MapElement* cell) {
    for (MapElement* item : cell->m_getItems) {
        // The cell may be among its own items; its look is then left to the caller, as cancelLink
        // does for the first cell.
        if (isPickedUpItem(item->m_color) && item != cell) {
            item->unselected();
            item->changeGrey(true);
        }
        erase(link.mGetItems, item);
        if (item->m_color == Bomb) {
            link.mBombGot = false;
            // Takes down the rings of skill blasts too; updateSkillCycle is what marks those
            // afresh.
            hideAllSkillCycle();
        }
    }
    cell->m_getItems.clear();
}

// Works like the items: the first cell to hit a block owns it, and cancelDestroyDisorderForNode
// returns just the owned ones.
void Board::checkDestroyDisorderForNode(MapElement* cell) {
    if (cell->m_color == Cover)
        return;
    cell->m_hitDisorders.clear();
    for (const GridPos square : takingsOf(cell).blocks) {
        MapElement* block = elementAt(square);
        if (!block || contains(link.mDestroyDisorders, block))
            continue;
        link.mDestroyDisorders.push_back(block);
        cell->m_hitDisorders.push_back(block);
    }
}

void Board::cancelDestroyDisorderForNode(MapElement* cell) {
    for (MapElement* block : cell->m_hitDisorders)
        erase(link.mDestroyDisorders, block);
    cell->m_hitDisorders.clear();
}

// Here the share is of walls, found by edge and not by square.
void Board::checkDestroyBranchForNode(MapElement* cell) {
    if (cell->m_color == Cover)
        return;
    cell->m_hitBranches.clear();
    for (const EdgeRef edge : takingsOf(cell).walls) {
        Branch* wall = wallAt(edge);
        if (!wall || contains(link.mDestroyBranches, wall))
            continue;
        link.mDestroyBranches.push_back(wall);
        cell->m_hitBranches.push_back(wall);
    }
}

void Board::cancelDestroyBranchForNode(MapElement* cell) {
    for (Branch* wall : cell->m_hitBranches)
        erase(link.mDestroyBranches, wall);
    cell->m_hitBranches.clear();
}

// Blast walls have a list apart from the link's own, so a wall may stand in both. No cancel goes
// with it, because updateSkillCycle empties the list and marks again.
void Board::checkSkillExpoldeBranchForNode(MapElement* cell, int skillType) {
    cell->m_skillBranches.clear();
    for (const EdgeRef edge : LinkRules::wallsInBlast(model(), cell->getSquare(), skillType)) {
        Branch* wall = wallAt(edge);
        if (!wall || contains(link.mSkillBranches, wall))
            continue;
        link.mSkillBranches.push_back(wall);
        cell->m_skillBranches.push_back(wall);
    }
}
