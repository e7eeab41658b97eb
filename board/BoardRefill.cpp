// Closing the holes a fight left: elements fall and slide in passes of short steps, new ones enter at the open tops
// of the columns, and when a pass moves nothing the board hands the turn back to the level.
//
// `mGrid` decides here, not the cells: a square the fight emptied is -1 in it while its cell may still show what was
// there, and a thrown element is in `mGrid` before it lands.

#include "board/Board.h"

#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "services/GameSound.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace engine;
using namespace ElementId;

namespace {

constexpr float kFallSeconds = 0.1f;
constexpr float kQuietSeconds = 0.25f;
/// The refill starts on this frame of its state, once the state's other entries have run.
constexpr int kStartFrame = 2;

/// Colours, items, skill elements and teeth fall; everything else stays and holds up what stands on it.
bool isFalling(int id) {
    return (id >= Purple && id <= YellowSkill) || id == Tooth;
}

} // namespace

void Board::remap() {
    // Each entry into a refill state starts a turn's first refill.
    refill.mRemapStarted = refill.mRemapAgain = false;
    battle.mStateFrames = 0;
    if (!session().mPropMoveRunning)
        showBoardMask(false, true);
    for (size_t index = 0; index < grid.mElements.size() && index < grid.mGrid.size(); ++index) {
        MapElement* cell = grid.mElements[index];
        cell->resetAfterFight();
        if (cell->m_color != Ground)
            cell->setLocalZOrder(kCellZ);
        const int entry = grid.mGrid[index];
        if (entry == Empty) {
            cell->setEmptyElement();
            // What the fight took must not stay on show in a hole that nothing fills.
            cell->setVisible(false);
        } else if (entry != cell->m_color) {
            // Blasted octopuses, glow worms and cages stay on show over ground, and say so every turn.
            log("Warnning!!!!!!node color: %d , mGrid[]:%d   node m_x : %d   node m_y: %d", cell->m_color, entry,
                cell->m_x, cell->m_y);
        }
    }
}

void Board::updateRemap(float) {
    if (refill.mRemapStarted)
        return;
    if (++battle.mStateFrames < kStartFrame)
        return;
    refill.mRemapStarted = true;
    resetAllFirstDrop();
    checkDropdown();
}

void Board::remapAgain() {
    refill.mRemapStarted = false;
    refill.mRemapAgain = true;
    battle.mStateFrames = 0;
}

void Board::resetAllFirstDrop() {
    for (MapElement* cell : grid.mElements)
        cell->m_isFirstDrop = false;
}

void Board::exchangeCells(int indexA, int indexB) {
    MapElement* a = grid.mElements[indexA];
    MapElement* b = grid.mElements[indexB];
    std::swap(a->m_x, b->m_x);
    std::swap(a->m_y, b->m_y);
    std::swap(grid.mElements[indexA], grid.mElements[indexB]);
}

void Board::fallStep(MapElement* cell) {
    cell->stopAllActions();
    cell->runAction(Sequence::create(MoveTo::create(kFallSeconds, MapElement::calcPos(cell->m_x, cell->m_y)),
                                     CallFunc::create([this] { dropdownFinish(); }),
                                     MapElement::getJellyShakeActions(0)));
    ++refill.mDropCount;
}

void Board::topElementDropdown(MapElement* hole, int index) {
    const int id = getDropElementID();
    hole->m_color = id;
    grid.mGrid[index] = id;
    hole->calcColor(false);
    hole->setVisible(true);
    hole->m_isFirstDrop = true;
    hole->setPosition(MapElement::calcPos(hole->m_x, hole->m_y) + Vec2(0, grid::kCellPitch));
    fallStep(hole);
}

void Board::checkDownupon(MapElement* hole, CellList& moved, CellList& pending) {
    const int column = hole->m_x;
    for (int row = hole->m_y + 1; row < grid::kSide; ++row) {
        const GridPos above{column, row};
        const int aboveIndex = grid::indexOf(above);
        MapElement* upper = grid.mElements[aboveIndex];
        if (grid.mGridW[grid::edgeUnder(above)] != EdgeValue::Open || contains(moved, upper))
            return;
        const int entry = grid.mGrid[aboveIndex];
        if (entry != Empty && !isFalling(entry)) {
            pending.clear();
            return;
        }
        const int holeIndex = grid::indexOf({column, row - 1});
        exchangeCells(holeIndex, aboveIndex);
        grid.mGrid[holeIndex] = entry;
        grid.mGrid[aboveIndex] = Empty;
        hole->setPosition(MapElement::calcPos(hole->m_x, hole->m_y));
        const bool reachedTop = row == grid::kSide - 1 && isTopCanDropdown(aboveIndex);
        if (entry != Empty) {
            fallStep(upper);
            addOnce(moved, hole);
            addOnce(moved, upper);
            for (MapElement* cell : pending)
                addOnce(moved, cell);
            pending.clear();
            if (reachedTop)
                return topElementDropdown(hole, aboveIndex);
        } else {
            // Two holes trade places, and the lower one waits to be moved with the column.
            upper->setPosition(MapElement::calcPos(upper->m_x, upper->m_y));
            pending.push_back(upper);
            if (reachedTop) {
                topElementDropdown(hole, aboveIndex);
                addOnce(moved, hole);
                for (MapElement* cell : pending)
                    addOnce(moved, cell);
                return;
            }
        }
    }
}

bool Board::slideDiagonally(MapElement* hole, int fromColumn, CellList& moved, CellList& pending) {
    const GridPos from{fromColumn, hole->m_y + 1};
    if (!grid::contains(from))
        return false;
    const int fromIndex = grid::indexOf(from);
    MapElement* upper = grid.mElements[fromIndex];
    const bool open =
        fromColumn < hole->m_x ? branchCheckUpLeft(from.column, from.row) : branchCheckUpRight(from.column, from.row);
    if (!isFalling(grid.mGrid[fromIndex]) || !open || contains(moved, hole) || contains(moved, upper))
        return false;
    // Taking an element from under a roof of swamps or blocks only moves the hole where nothing can fill it; the
    // other side's slide may still fill this one.
    if (!refillReaches(from))
        return false;
    const int holeIndex = grid::indexOf(hole->getSquare());
    exchangeCells(holeIndex, fromIndex);
    grid.mGrid[holeIndex] = grid.mGrid[fromIndex];
    grid.mGrid[fromIndex] = Empty;
    hole->setPosition(MapElement::calcPos(hole->m_x, hole->m_y));
    fallStep(upper);
    addOnce(moved, upper);
    addOnce(moved, hole);
    pending.clear();
    checkDownupon(hole, moved, pending);
    return true;
}

bool Board::refillReaches(GridPos square) const {
    std::array<bool, grid::kCellCount> seen{};
    std::vector<GridPos> open{square};
    seen[static_cast<size_t>(grid::indexOf(square))] = true;
    while (!open.empty()) {
        const GridPos at = open.back();
        open.pop_back();
        if (at.row == grid::kSide - 1) {
            if (isTopCanDropdown(grid::indexOf(at)))
                return true;
            continue;
        }
        const GridPos above{at.column, at.row + 1};
        const std::pair<GridPos, bool> ways[] = {
            {above, grid.mGridW[grid::edgeUnder(above)] == EdgeValue::Open},
            {{at.column - 1, at.row + 1}, at.column > 0 && branchCheckUpLeft(at.column - 1, at.row + 1)},
            {{at.column + 1, at.row + 1}, at.column < grid::kSide - 1 && branchCheckUpRight(at.column + 1, at.row + 1)},
        };
        for (const auto& [next, passable] : ways) {
            if (!passable || !grid::contains(next))
                continue;
            const auto index = static_cast<size_t>(grid::indexOf(next));
            const int entry = grid.mGrid[index];
            if (seen[index] || (entry != Empty && !isFalling(entry)))
                continue;
            seen[index] = true;
            open.push_back(next);
        }
    }
    return false;
}

void Board::checkDropdown() {
    refill.mDropCount = refill.mDropDoneCount = 0;
    if (grid.mGrid.size() < grid::kCellCount || grid.mElements.size() < grid::kCellCount)
        return;
    CellList moved;
    CellList pending;
    const auto fill = [&](int index, int side) {
        MapElement* hole = grid.mElements[index];
        if (grid.mGrid[index] != Empty || contains(moved, hole))
            return;
        const GridPos square = hole->getSquare();
        if (square.row == grid::kSide - 1 && isTopCanDropdown(index)) {
            topElementDropdown(hole, index);
            addOnce(moved, hole);
            return;
        }
        pending.clear();
        checkDownupon(hole, moved, pending);
        const int fromColumn = hole->m_x + side;
        if (hole->m_y < grid::kSide - 1 && fromColumn >= 0 && fromColumn < grid::kSide)
            slideDiagonally(hole, fromColumn, moved, pending);
    };
    // Bottom up from the left, with slides from the up-left; then top down from the right, with slides from the
    // up-right.
    for (int index = 0; index < grid::kCellCount; ++index)
        fill(index, -1);
    for (int index = grid::kCellCount - 1; index >= 0; --index)
        fill(index, +1);

    if (refill.mDropCount == 0)
        scheduleOnce(&Board::allDropDownFinish, kQuietSeconds);
}

void Board::dropdownFinish() {
    if (++refill.mDropDoneCount == refill.mDropCount)
        checkDropdown();
}

void Board::allDropDownFinish(float) {
    creatures.mTargetedCells.clear();
    updateAIData();
    if (refill.mRemapAgain)
        return mGameScene->checkBoardDeadlock();
    // Cleared first: the level may leave its state in the call.
    refill.mSpecialDropped = false;
    mGameScene->checkSkillFull();
}

int Board::specialOrColorID() {
    Refill& counts = refill;
    float drawn = getDropRandBility();
    if (!counts.mSpecialDropped) {
        const auto special = [&](int id, bool allowed) {
            if (!allowed)
                return getRandElementID();
            counts.mSpecialDropped = true;
            return id;
        };
        if (drawn < keybility) {
            const bool allowed = counts.mKeyCount == 0 && counts.mKeyDropCount < counts.mKeyDropMax;
            counts.mKeyDropCount += allowed ? 1 : 0;
            return special(Key, allowed);
        }
        if (drawn < diamondbility)
            return special(Diamond, counts.mDiamondCount == 0);
        if (drawn < bombbility)
            return special(Bomb, counts.mBombCount == 0);
        drawn = getDropRandBility();
    }
    const float sums[kColorCount] = {probability1, probability2, probability3, probability4, probability5};
    for (int color = Purple; color <= Yellow; ++color) {
        if (sums[color - 1] > drawn)
            return color;
    }
    return getRandElementID();
}

int Board::getDropElementID() {
    calcElementLeftCount();
    const std::array<int, kColorCount>& counts = refill.mColorCount;
    const int most = *std::max_element(counts.begin(), counts.end());
    if (most >= 3 || most == 0)
        return specialOrColorID();
    if (most < 2)
        return getRandElementID();
    // A board short of links gets a colour that already has two cells.
    static constexpr int kOrders[4][kColorCount] = {
        {Purple, Red, Green, Blue, Yellow},
        {Blue, Red, Green, Yellow, Purple},
        {Yellow, Blue, Green, Red, Purple},
        {Green, Red, Blue, Purple, Yellow},
    };
    for (const int color : kOrders[lrand48() % 4]) {
        if (counts[color - 1] >= 2 && !isColorOutMax(color))
            return color;
    }
    return getRandElementID();
}

void Board::spitMoveFinish(MapElement* cell, SpriteEX* sprite, int life) {
    cell->m_color = sprite->m_color + GridCode::UnderThickSlime;
    cell->calcColor(false);
    if (auto* overlay = dynamic_cast<Sprite*>(cell->getChildByTag(MapElement::kOverlayTag)))
        overlay->setSpriteFrame(sprite->getSpriteFrame());
    sprite->removeFromParent();
    cell->m_life = life;
    link.mBoardBusy = false;
    updateAIData();
}

void Board::dropElementDone(MapElement* cell, SpriteEX* sprite, int id) {
    // A swamp grows while the player's turn may already have begun, and a link may have taken the cell.
    if (grid.mGrid[grid::indexOf(cell->getSquare())] != id) {
        logWarningf("Board", "the cell at %d, %d was taken before %d landed on it", cell->m_x, cell->m_y, id);
        if (sprite)
            sprite->removeFromParent();
        link.mBoardBusy = false;
        return;
    }
    cell->setVisible(true);
    cell->m_color = id;
    cell->calcColor(false);
    if (sprite) {
        cell->setScale(1);
        sprite->removeFromParent();
    } else {
        cell->setScale(0);
    }
    if (id == Swamp)
        GameSound::getInstance()->playEffect("sound/ogg/SFX_SpreadingSlimeSpreading.ogg");
    link.mBoardBusy = false;
    updateAIData();
}
