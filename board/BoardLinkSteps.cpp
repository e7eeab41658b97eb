// A link growing and shrinking under the finger: the first cell, each step, the step back, and the line.

#include "board/Board.h"

#include "data/Tunables.h"
#include "services/GameSound.h"

#include <algorithm>

using namespace engine;
using namespace ElementId;

namespace {

void playReadySound() {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_Match3_Ready.ogg");
}

// These ids are not colours themselves; the colour to compare is in m_baseColor.
bool hasBaseColor(int id) {
    return id == Cover || id == GlowWorm;
}

bool isRecolorSkill(const MapElement* cell) {
    return cell->m_isSkill && cell->m_skillType == SkillType::Recolor;
}

// Drops every entry equal to the value and keeps the order of the rest. A value that is not in the
// list changes nothing.
template <class T>
void erase(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

} // namespace

// In link order, except that a leading skill element is listed last, because joinLink keeps it at
// the end of the list.
std::vector<GridPos> Board::linkSquares() const {
    std::vector<GridPos> squares;
    for (const MapElement* cell : link.mLinkList)
        squares.push_back(cell->getSquare());
    return squares;
}

// Judged against mLinkColor. Fixed cells, teeth and piranhas pass the first test whatever their
// colour, while slime and covers are judged by what they wrap.
bool Board::isGreyedByLink(const MapElement* cell) const {
    const int id = cell->m_color;
    if (!isSameColor(link.mLinkColor, id) && !cell->m_isFixed && id != Tooth && id != Piranha)
        return true;
    return (id == Slime || id == Cover) && !isSameColor(link.mLinkColor, cell->m_baseColor);
}

// Finds the cells by the same test that greyed them, so it must run while mLinkColor still holds
// the link's colour. After a change of colour it would pick other cells and leave some grey.
void Board::cancelGreyState() {
    for (MapElement* cell : grid.mElements) {
        if (isGreyedByLink(cell))
            cell->changeGrey(false);
    }
}

// Starts a link but does not empty mLinkList or mSkillNodes, so both must be empty on entry.
void Board::touchFirstNode(MapElement* cell) {
    link.mSkillLeads = false;
    link.mSkillLeadStack.clear();
    cell->selectedType();

    link.mGetItems.clear();
    link.mDestroyDisorders.clear();
    link.mDestroyBranches.clear();
    link.mSkillBranches.clear();
    link.mChainSkills.clear();
    link.mChangedSkills.clear();
    cell->m_lineDir = 0;
    link.mLinkList.push_back(cell);

    // A pick may start on an item or a block, whose id then stands for the colour.
    const int id = cell->m_color;
    // The colour must be known before the greying loop and the hero's notice below, which both
    // read it.
    link.mLinkColor = hasBaseColor(id) ? cell->m_baseColor : isSkill(id) ? colorOf(id) : id;
    if (isRecolorSkill(cell)) {
        skillConvert(cell);
    } else if (cell->m_isSkill) {
        link.mSkillNodes.push_back(cell);
        addSkillCycle(cell);
        link.mHasSkillInLink = link.mSkillLeads = true;
        // The lead index is the link's length when the skill element joined, counted from 1, so
        // the first cell gives 1.
        link.mSkillLeadIndex = 1;
    }
    link.mTouching = true;

    for (MapElement* other : grid.mElements) {
        if (isGreyedByLink(other))
            other->changeGrey(true);
    }
    // While a pick is armed, neither the hero nor the damage preview reacts to the touch.
    const bool pick = pickArmed();
    if (!pick)
        mGameScene->noticeHeroReadyFight(link.mLinkColor);
    checkGetItemForNode(cell);
    checkDestroyDisorderForNode(cell);
    checkDestroyBranchForNode(cell);
    if (cell->m_color != Cover && !pick)
        noticePrecutBlood();
}

// Needs a link already begun, since it reads the last cell. What happens next depends on whether
// the link holds a skill element and whether that element leads; undoLastNode undoes each case.
void Board::joinLink(MapElement* cell) {
    MapElement* last = link.mLinkList.back();
    cell->selectedType();
    // Gathered while the cell still stands on its own square. If the leading skill element then
    // swaps with it, switchTwoElements hands these lists over, so they stay with the square.
    checkGetItemForNode(cell);
    checkDestroyDisorderForNode(cell);
    checkDestroyBranchForNode(cell);

    CellList& list = link.mLinkList;
    if (!link.mHasSkillInLink) {
        list.push_back(cell);
        if (isRecolorSkill(cell)) {
            skillConvert(cell);
        } else if (cell->m_isSkill) {
            link.mSkillNodes.push_back(cell);
            addSkillCycle(cell);
            link.mHasSkillInLink = link.mSkillLeads = true;
            link.mSkillLeadIndex = static_cast<int>(list.size());
        }
    } else if (cell->m_color == Cover || last->m_color == Cover || cell->m_color == GlowWorm) {
        // A cover or a glow worm cannot move, so the skill element in front parks here.
        list.push_back(cell);
        link.mSkillLeads = false;
        // undoLastNode takes this index back when the cover or worm is undone and the skill
        // element leads again.
        link.mSkillLeadStack.push_back(link.mSkillLeadIndex);
    } else if (!link.mSkillLeads) {
        list.push_back(cell);
        if (cell->m_isSkill) {
            link.mSkillNodes.push_back(cell);
            addSkillCycle(cell);
            link.mSkillLeads = true;
            link.mSkillLeadIndex = static_cast<int>(list.size());
        }
    } else {
        // The leading skill element jumps onto the new square, so it stays under the finger.
        switchTwoElements(last, cell);
        // With A, S in the list and S leading, joining B gives A, B, S: S now stands on B's old
        // square and B on the one S left.
        if (cell->m_isSkill)
            link.mSkillNodes.push_back(cell);
        list.insert(list.end() - 1, cell);
        updateSkillCycle();
    }
    if (cell->m_color != Cover)
        noticePrecutBlood();

    const int length = static_cast<int>(list.size());
    // The line appears only at three cells, with two segments at once, and then grows by one per
    // cell. A link of five cells therefore has four segments, always one fewer than its length.
    if (length == 3) {
        playReadySound();
        link.mLineShown = true;
        addLineSegment(list[1], length);
        addLineSegment(list.back(), length);
    } else if (length > 3) {
        addLineSegment(list.back(), length);
    }
    // Compared for equality, so the sound plays on reaching a threshold and not on every longer
    // link.
    if (length == COMBO_ADDCOUNT1 || length == COMBO_ADDCOUNT2 || length == COMBO_ADDCOUNT3)
        playReadySound();
}

// Reads the cell's direction and position, so a swap of squares must be finished before the call.
void Board::addLineSegment(MapElement* cell, int linkLength) {
    LinkLine* line = createLineAnimation(cell->m_lineDir, linkLength);
    line->setPosition(cell->getPosition());
    display.mElementNode->addChild(line, kLineZ);
    link.mLineSprites.emplace_back(line);
}

void Board::removeLastLineSegment() {
    if (link.mLineSprites.empty())
        return;
    // Detached before the pop, because the list entry is the handle used to reach the line.
    link.mLineSprites.back()->removeFromParent();
    link.mLineSprites.pop_back();
}

void Board::hideAllLine() {
    for (const RefPtr<LinkLine>& line : link.mLineSprites)
        line->removeFromParent();
    link.mLineSprites.clear();
    link.mLineShown = false;
}

// Reverses the selecting and gathering done at the start of joinLink. The link list is left to the
// caller.
void Board::putBackNode(MapElement* cell) {
    cell->unselected();
    cancelGetItemForNode(cell);
    cancelDestroyDisorderForNode(cell);
    cancelDestroyBranchForNode(cell);
}

// The first cell is never undone here; a link of one cell stays as it is.
void Board::undoLastNode() {
    CellList& list = link.mLinkList;
    if (list.size() < 2)
        return;
    MapElement* last = list.back();
    MapElement* before = list[list.size() - 2];
    // Taken before anything is removed, so it can be compared with the lead index, which also
    // counts from 1.
    const int length = static_cast<int>(list.size());
    // Remembered now because a branch below may clear mSkillLeads, and the cycle still has to be
    // updated for the state before the step.
    const bool skillLed = link.mHasSkillInLink && link.mSkillLeads;

    if (!link.mHasSkillInLink) {
        putBackNode(last);
        if (isRecolorSkill(last))
            cancelSkillConvert(last);
        list.pop_back();
    } else if (!link.mSkillLeads) {
        putBackNode(last);
        if ((last->m_color == Cover || last->m_color == GlowWorm) && before->m_isSkill &&
            !link.mSkillLeadStack.empty()) {
            link.mSkillLeads = true;
            link.mSkillLeadIndex = link.mSkillLeadStack.back();
            link.mSkillLeadStack.pop_back();
        }
        list.pop_back();
    } else if (link.mSkillLeadIndex == length) {
        // The leading skill element joined last, so it is the one to leave. The stack keeps what it holds: its top
        // belongs to an earlier skill element, parked at a cover, which leads again once the cover is undone.
        putBackNode(last);
        list.pop_back();
        erase(link.mSkillNodes, last);
        link.mSkillLeads = false;
        // An earlier skill element still in the link keeps this true even though nothing leads at
        // the moment.
        link.mHasSkillInLink = !link.mSkillNodes.empty();
        if (!link.mHasSkillInLink)
            link.mSkillLeadIndex = 0;
    } else {
        // The skill element steps back onto the square it came from, and the cell it passed leaves.
        switchTwoElements(last, before);
        if (before->m_isSkill)
            erase(link.mSkillNodes, before);
        // Must follow the swap: the passed cell now carries the lists gathered for the square
        // being left, and those are the ones to cancel. A, B, S becomes A, S, with S back on B's
        // square.
        putBackNode(before);
        list.erase(list.end() - 2);
    }
    if (skillLed)
        updateSkillCycle();
    noticePrecutBlood();

    if (link.mLineShown) {
        removeLastLineSegment();
        // Going from three cells to two takes away both segments, so the line disappears as a
        // whole and can start again at three.
        if (list.size() == 2) {
            removeLastLineSegment();
            link.mLineShown = false;
        }
    }
}

// Line direction and gathered items, disorders and branches belong to the square, so they are
// exchanged along with the coordinates and each square keeps its own.
void Board::switchTwoElements(MapElement* a, MapElement* b) {
    std::swap(a->m_x, b->m_x);
    std::swap(a->m_y, b->m_y);
    std::swap(a->m_lineDir, b->m_lineDir);
    std::swap(a->m_getItems, b->m_getItems);
    std::swap(a->m_hitDisorders, b->m_hitDisorders);
    std::swap(a->m_hitBranches, b->m_hitBranches);
    a->setPosition(MapElement::calcPos(a->m_x, a->m_y));
    b->setPosition(MapElement::calcPos(b->m_x, b->m_y));
    // Worked out after the coordinates were exchanged, so each cell is stored under its new
    // square.
    const int indexA = grid::indexOf(a->getSquare());
    const int indexB = grid::indexOf(b->getSquare());
    grid.mElements[indexA] = a;
    grid.mElements[indexB] = b;
    // mGrid may be shorter than the index range, so its codes are swapped only when both entries
    // exist.
    if (indexA < static_cast<int>(grid.mGrid.size()) && indexB < static_cast<int>(grid.mGrid.size()))
        std::swap(grid.mGrid[indexA], grid.mGrid[indexB]);
}
