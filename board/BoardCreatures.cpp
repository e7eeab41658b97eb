// The board's creatures: the piranhas that jump onto a cell and eat it, the swamps that spread one cell a turn, and
// the bubbles that rise from the swamps while the player thinks.

#include "board/Board.h"

#include "data/Tunables.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/scene/SpriteActions.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace {

// Runs the creatures' part of a turn. A check tells whether a piranha or swamp may act, and a
// layout call then starts the action. Piranhas go one after another, each emptying its own cell
// and sending a flying sprite to its target. The swamp layout works on the list that
// CheckswampFight filled, so that check has to come first. In both cases grid.mGrid gets the new
// id at once, while the picture follows through timed actions. The bubble routine only reads the
// grid.
constexpr int kBubbleActionTag = 2015;
constexpr float kBubbleStaggerSeconds = 0.5f;
constexpr float kBubbleSeconds = 3.5f;
constexpr int kJumpZ = 15;
constexpr float kSwampGrowSeconds = 0.75f;

// The id comes from grid.mGrid and the newborn flag from the cell, so both must be read at the
// same index.
bool isRestingPiranha(const MapElement* cell, int entry) {
    return entry == ElementId::Piranha && !cell->m_isJustBorn;
}

} // namespace

bool Board::CheckPiranhaFight() const {
    for (size_t index = 0; index < grid.mGrid.size() && index < grid.mElements.size(); ++index) {
        if (isRestingPiranha(grid.mElements[index], grid.mGrid[index]))
            return true;
    }
    return false;
}

// The last piranha starts (count - 1) steps after the first, so three of them take one full jump
// plus 2 * EVERY_PIRANHA_DELAY. The count uses the same test as layoutPiranhaFight.
float Board::caculatePiranhaFightTime() const {
    int piranhas = 0;
    for (size_t index = 0; index < grid.mGrid.size() && index < grid.mElements.size(); ++index)
        piranhas += isRestingPiranha(grid.mElements[index], grid.mGrid[index]) ? 1 : 0;
    // Without this exit a count of zero would still report almost a whole jump.
    if (piranhas == 0)
        return 0;
    return 2 * PIRANHAMOVE_STEP1TIME + PIRANHAMOVE_DELAYTIME + static_cast<float>(piranhas - 1) * EVERY_PIRANHA_DELAY;
}

void Board::layoutPiranhaFight(bool) {
    CellList piranhas;
    for (size_t index = 0; index < grid.mGrid.size() && index < grid.mElements.size(); ++index) {
        if (isRestingPiranha(grid.mElements[index], grid.mGrid[index]))
            piranhas.push_back(grid.mElements[index]);
    }
    float delay = 0;
    for (MapElement* piranha : piranhas) {
        // The target is picked when the jump starts, not here, so each piranha sees the grid as
        // the earlier ones left it.
        runAction(delayedCall(delay, [this, piranha] { piranhaEatElement(piranha); }));
        delay += EVERY_PIRANHA_DELAY;
    }
}

void Board::piranhaEatElement(MapElement* piranha) {
    // An earlier jump of this turn may have landed on it.
    if (piranha->m_color != ElementId::Piranha)
        return;
    const CellList targets = getHitTargets(0, 1);
    if (targets.empty())
        return;
    MapElement* target = targets.front();
    creatures.mTargetedCells.push_back(target);
    updateAIData();
    engine::log("piranhaEatElement targetNode = %d", target->m_color);
    // The target's entry becomes a piranha at takeoff, before the sprite lands and toothMoveFinish
    // gets the cell.
    grid.mGrid[grid::indexOf(target->getSquare())] = ElementId::Piranha;

    const Vec2 start = piranha->getPosition();
    piranha->setEmptyElement();
    piranha->disappear();
    grid.mGrid[grid::indexOf(piranha->getSquare())] = ElementId::Empty;

    SpriteEX* sprite = makeFlyingSprite("element19_1.png", start, kJumpZ);
    sprite->m_color = ElementId::Piranha;
    // The chewing runs beside the jump, so that the jump lasts what the turn has counted for it.
    Animation* chewing = display.mPiranhaAnimation.get();
    sprite->runAction(
        Sequence::create(DelayTime::create(PIRANHAMOVE_DELAYTIME), Animate::create(chewing), Animate::create(chewing)));
    // Waits, rises while growing, then drops onto the target while shrinking. The target's
    // position is read now, so the landing point is fixed at takeoff.
    sprite->runAction(
        Sequence::create(DelayTime::create(PIRANHAMOVE_DELAYTIME),
                         Spawn::create(MoveTo::create(PIRANHAMOVE_STEP1TIME, start + Vec2(0, PIRANHAMOVE_DISY)),
                                       ScaleTo::create(PIRANHAMOVE_STEP1TIME, PIRANHAMOVE_BIG)),
                         Spawn::create(MoveTo::create(PIRANHAMOVE_STEP2TIME, target->getPosition()),
                                       ScaleTo::create(PIRANHAMOVE_STEP1TIME, PIRANHAMOVE_SMALL)),
                         CallFunc::create([this, target, sprite] { toothMoveFinish(target, sprite); })));
}

// The second test is a range, so an id inserted between Bomb and YellowSkill would become
// infectable too.
bool Board::isThisColorCanbeInfect(int id) {
    return ElementId::isColor(id) || (id >= ElementId::Bomb && id <= ElementId::YellowSkill);
}

// Appends to mSwampList without clearing it; layoutSwampFight empties the list after use.
bool Board::CheckswampFight() {
    if (creatures.mSwampDestroyed)
        return false;
    bool added = false;
    for (size_t index = 0; index < grid.mGrid.size() && index < grid.mElements.size(); ++index) {
        MapElement* cell = grid.mElements[index];
        if (grid.mGrid[index] == ElementId::Swamp && !cell->m_isJustBorn) {
            creatures.mSwampList.push_back(cell);
            added = true;
        }
    }
    return added;
}

// Draws one cell from all the neighbours the swamps can reach, so a call adds at most one swamp,
// however many there are. Returns 0 when nothing can grow.
float Board::layoutSwampFight() {
    CellList candidates;
    for (const MapElement* swamp : creatures.mSwampList) {
        // A wall is stored once, as the left or under edge of a cell. The right side of column 3
        // is therefore looked up as the left edge of column 4.
        const GridPos at = swamp->getSquare();
        // Left, up, right, down, each only through an open edge.
        const std::pair<GridPos, bool> sides[] = {
            {{at.column - 1, at.row}, grid.mGridH[grid::edgeLeftOf(at)] == EdgeValue::Open},
            {{at.column, at.row + 1}, grid.mGridW[grid::edgeUnder({at.column, at.row + 1})] == EdgeValue::Open},
            {{at.column + 1, at.row}, grid.mGridH[grid::edgeLeftOf({at.column + 1, at.row})] == EdgeValue::Open},
            {{at.column, at.row - 1}, grid.mGridW[grid::edgeUnder(at)] == EdgeValue::Open},
        };
        for (const auto& [square, open] : sides) {
            MapElement* neighbour = open ? elementAt(square) : nullptr;
            // A cell touching two swamps is entered once, so it is no likelier to be drawn than
            // the others.
            if (neighbour && isThisColorCanbeInfect(neighbour->m_color) && !neighbour->m_isJustBorn &&
                std::find(candidates.begin(), candidates.end(), neighbour) == candidates.end())
                candidates.push_back(neighbour);
        }
    }
    creatures.mSwampList.clear();
    if (candidates.empty())
        return 0;
    MapElement* grown = candidates[static_cast<size_t>(lrand48()) % candidates.size()];
    grid.mGrid[grid::indexOf(grown->getSquare())] = ElementId::Swamp;
    grown->runAction(Sequence::create(DelayTime::create(PIRANHAMOVE_DELAYTIME), CallFunc::create([this, grown] {
                                          dropElementDone(grown, nullptr, ElementId::Swamp);
                                      }),
                                      ScaleTo::create(kSwampGrowSeconds, 1)));
    // The scaling that follows takes another 0.75 seconds and is not part of this time.
    return PIRANHAMOVE_DELAYTIME;
}

void Board::showSwampAnimation(float) {
    if (!mGameScene->canUseSwampBubble())
        return;
    CellList swamps;
    for (size_t index = 0; index < grid.mGrid.size() && index < grid.mElements.size(); ++index) {
        if (grid.mGrid[index] == ElementId::Swamp)
            swamps.push_back(grid.mElements[index]);
    }
    if (swamps.empty())
        return;

    // With four swamps the remainder is 0 to 3, so one to four are kept, taken from the front of
    // the list.
    swamps.resize(static_cast<size_t>(lrand48()) % swamps.size() + 1);
    float delay = 0;
    for (MapElement* swamp : swamps) {
        // The tag marks a swamp whose bubbles are still due or showing. Meeting one ends the
        // round, so no second sequence is laid over it.
        if (swamp->getActionByTag(kBubbleActionTag))
            break;
        Action* bubbling = Sequence::create(delayedCall(delay, [swamp] { swamp->showBubbles(); }),
                                            delayedCall(kBubbleSeconds, [swamp] { swamp->hideBubbles(); }));
        bubbling->setTag(kBubbleActionTag);
        swamp->runAction(bubbling);
        delay += kBubbleStaggerSeconds;
    }
}
