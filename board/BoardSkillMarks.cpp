// The marks of pending blasts while a link is drawn: what each skill element will hit, the cells a recolouring one
// turns, the chains between skill elements, and the times the release gives every cell a blast reaches.

#include "board/Board.h"

#include <algorithm>
#include <cstdlib>

using namespace ElementId;

namespace {

/// The level an element of the bomb prop blasts at.
constexpr int kPropBombLevel = 5;

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

void Board::hideAllSkillCycle() {
    for (engine::Sprite* ring : display.mSkillCycles)
        ring->setVisible(false);
}

void Board::showAllBombExplodeCycle() {
    for (engine::Sprite* ring : display.mSkillCycles)
        ring->setVisible(true);
}

// A later rule replaces an earlier one: the hero's level, then the prop's when a blast is asked
// for, then the element's own. With a hero at 2, a prop element gives 5 for a blast and 2
// otherwise; an own level of 3 gives 3 both times.
int Board::skillLevelOf(const MapElement* skill, bool blast) const {
    int level = mGameScene->getHeroSkillLevel(colorOf(skill->m_color));
    if (blast && skill->m_fromBombProp)
        level = kPropBombLevel;
    // An octopus's throw carries a level that outranks the hero's.
    if (skill->m_skillLevel >= 1)
        level = skill->m_skillLevel;
    return level;
}

// Each turned cell goes into the element's own list, which cancelSkillConvert walks, and into the
// link's, which keeps a second recolouring element from claiming it. The level is asked for
// without the blast, so the bomb prop does not widen the ring.
void Board::skillConvert(MapElement* skill) {
    const int ring = SkillType::ringOf(skillLevelOf(skill, false));
    const std::vector<GridPos>& offsets = battle.mNeighbourRings.at(static_cast<size_t>(ring));
    const int color = colorOf(skill->m_color);
    for (const GridPos offset : offsets) {
        MapElement* cell = elementAt({skill->m_x + offset.column, skill->m_y + offset.row});
        if (!cell || !isColor(cell->m_color) || cell->m_color == color || contains(link.mConvertNodes, cell))
            continue;
        cell->convertColor(color);
        skill->m_convertedNodes.push_back(cell);
        link.mConvertNodes.push_back(cell);
    }
}

// Gives back just the cells this element turned; those turned by another one stay turned.
void Board::cancelSkillConvert(MapElement* skill) {
    for (MapElement* cell : skill->m_convertedNodes) {
        cell->cancelConvert();
        link.mConvertNodes.erase(std::remove(link.mConvertNodes.begin(), link.mConvertNodes.end(), cell),
                                 link.mConvertNodes.end());
    }
    skill->m_convertedNodes.clear();
}

// Rebuilds the element's area and chain list. It calls itself through checkChainSkillExplode when
// the blast meets another skill element, so one call marks the whole chain. Both lists are emptied
// before the type is tested, so an element of another type is left with none.
void Board::addSkillCycle(MapElement* skill) {
    skill->m_skillArea.clear();
    skill->m_chainSkills.clear();
    const int type = skill->m_skillType;
    if (type != SkillType::Area && type != SkillType::Row && type != SkillType::Column)
        return;
    const int ring = SkillType::ringOf(skillLevelOf(skill, true));
    const auto showRing = [this](const MapElement* cell) {
        // A negative index becomes a huge one in this cast, so the one test below covers both ends
        // of the list.
        const size_t index = static_cast<size_t>(grid::indexOf(cell->getSquare()));
        if (index < display.mSkillCycles.size())
            display.mSkillCycles[index]->setVisible(true);
    };
    const auto hit = [&](GridPos square, int delay) {
        MapElement* cell = elementAt(square);
        if (!cell)
            return;
        cell->m_explodeDelay = delay;
        skill->m_skillArea.push_back(cell);
        // The type is that of the blasting element, not of the cell it hits.
        checkSkillExpoldeBranchForNode(cell, type);
        if (cell->m_color == Bomb) {
            link.mBombInBlast = true;
            showAllBombExplodeCycle();
        }
        checkChainSkillExplode(skill, cell);
        showRing(cell);
    };

    // A line's squares start one step away, so the element's own ring and walls are marked here.
    showRing(skill);
    checkSkillExpoldeBranchForNode(skill, type);
    forEachBlastSquare(*skill, ring, hit);
}

// Squares are not checked against the board's edge, so the callback must cope with one that holds
// no cell.
void Board::forEachBlastSquare(const MapElement& skill, int ring,
                               const std::function<void(GridPos square, int delay)>& hit) const {
    const int x = skill.m_x;
    const int y = skill.m_y;
    const int type = skill.m_skillType;
    if (type == SkillType::Row || type == SkillType::Column) {
        // A line reaches one cell further than its ring. Ring 2 from column 4 gives columns 3 and
        // 5 with delay 1, 2 and 6 with delay 2, and 1 and 7 with delay 3.
        for (int d = 1; d <= ring + 1; ++d) {
            if (type == SkillType::Row) {
                hit({x - d, y}, d);
                hit({x + d, y}, d);
            } else {
                hit({x, y - d}, d);
                hit({x, y + d}, d);
            }
        }
        return;
    }
    // An area blast reads the table one entry below its ring, so ring 0 has no entry and hits
    // nothing.
    if (ring < 1)
        return;
    for (const GridPos offset : battle.mNeighbourRings.at(static_cast<size_t>(ring - 1)))
        hit({x + offset.column, y + offset.row}, std::min(std::abs(offset.column), std::abs(offset.row)));
}

void Board::checkChainSkillExplode(MapElement* source, MapElement* hit) {
    // The last two tests end the recursion: two elements that reach each other are each marked
    // once. Linked ones are left out because updateSkillCycle marks them itself.
    if (!hit->m_isSkill || hit->m_skillType == SkillType::Recolor || hit->m_color == Slime ||
        contains(link.mSkillNodes, hit) || contains(link.mChainSkills, hit))
        return;
    const int type = source->m_skillType;
    // A line that meets a parallel one crosses it.
    if (type == hit->m_skillType && (type == SkillType::Row || type == SkillType::Column)) {
        // Must come before the element is marked below, as its squares follow from its type. The
        // list lets updateSkillCycle and cancelLink turn it back.
        switchSkillNodeTo(hit, type == SkillType::Row ? SkillType::Column : SkillType::Row);
        link.mChangedSkills.push_back(hit);
    }
    // Listed before the recursion, or a blast that comes back to this element would mark it again
    // without end.
    link.mChainSkills.push_back(hit);
    source->m_chainSkills.push_back(hit);
    addSkillCycle(hit);
}

void Board::switchSkillNodeTo(MapElement* cell, int type) {
    cell->changeToNewSkillType(type);
}

void Board::updateSkillCycle() {
    if (!link.mBombGot)
        hideAllSkillCycle();
    link.mSkillBranches.clear();
    link.mChainSkills.clear();
    // Crossed lines get their former type back before the new marking, which may cross them again
    // or no longer reach them.
    for (MapElement* skill : link.mChangedSkills)
        skill->cancelChangeToNewSkillType();
    link.mChangedSkills.clear();
    link.mBombInBlast = false;
    // Marking may chain, but never adds to the linked skill elements.
    const CellList linked = link.mSkillNodes;
    for (MapElement* skill : linked)
        addSkillCycle(skill);
    if (link.mBombInBlast)
        showAllBombExplodeCycle();
}

// Collects the linkable cells of the element and its chain, from the areas addSkillCycle filled.
// Cells already in the caller's list stay and are not added twice.
void Board::checkExplodeSkillNodePower(MapElement* skill, CellList& out) const {
    CellList visited;
    CellList pending{skill};
    while (!pending.empty()) {
        MapElement* next = pending.back();
        pending.pop_back();
        if (contains(visited, next))
            continue;
        visited.push_back(next);
        for (MapElement* cell : next->m_skillArea) {
            if (cell->m_canLink && !contains(out, cell))
                out.push_back(cell);
        }
        pending.insert(pending.end(), next->m_chainSkills.begin(), next->m_chainSkills.end());
    }
}

// Adds up the delays along a chain: an element that fires at 3 sets off a cell marked 2 at 5.
void Board::chainSkillExplode(MapElement* chained) {
    Battle& fight = battle;
    for (MapElement* cell : chained->m_skillArea) {
        if (cell->m_color == Bomb)
            setBombOrigin(cell->m_explodeDelay + chained->m_explodeDelay, chained->m_explodeOrigin, cell->getSquare());
        // A cell already listed keeps its time; without this its delay would be raised a second
        // time.
        if (contains(link.mLinkList, cell) || contains(fight.mExplodeList, cell))
            continue;
        cell->m_explodeDelay += chained->m_explodeDelay;
        cell->m_explodeOrigin = chained->m_explodeOrigin;
        if (cell->m_canLink && cell->m_explodeDelay > fight.mMaxExplodeDelay) {
            fight.mMaxExplodeDelay = cell->m_explodeDelay;
            cell->m_isLastExplode = true;
        }
        const size_t index = static_cast<size_t>(grid::indexOf(cell->getSquare()));
        if (index < grid.mGrid.size() && grid.mGrid[index] != Ground && cell->m_color != Slime) {
            grid.mGrid[index] = Empty;
            cell->setLocalZOrder(15);
        }
        cell->m_inChain = contains(chained->m_chainSkills, cell);
        fight.mExplodeList.push_back(cell);
    }
    // Comes after the cells, because the loop above has by then raised the delay of a newly listed
    // chained element, and its own cells count from that total.
    for (MapElement* next : chained->m_chainSkills) {
        next->m_explodeOrigin = chained->m_explodeOrigin;
        chainSkillExplode(next);
    }
}
