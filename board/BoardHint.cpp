// The player's turn as the board sees it: entering and leaving it, and the hint of three cells that shakes when the
// player waits. A board with no link left loses the level.

#include "board/Board.h"

#include <cstdlib>

using namespace ElementId;

namespace {

constexpr float kHintSeconds = 3;
/// After the second hint cell shakes, the middle and then the third follow.
constexpr float kMiddleShakeDelay = 0.5f;
constexpr float kThirdShakeDelay = 1.0f;

size_t drawIndex(size_t count) {
    return static_cast<size_t>(lrand48()) % count;
}

bool canHint(const MapElement* cell) {
    const int id = cell->m_color;
    return isColor(id) || isSkill(id) || ((id == Cover || id == GlowWorm) && isColor(cell->m_baseColor));
}

} // namespace

void Board::enterLinkState() {
    link.mInLinkState = true;
    link.mThreeTips.clear();
    link.mTipsTimer = kHintSeconds;
    if (mGameScene->isUnderTutorial())
        mGameScene->startTutorial();
    else if (!findThreeTipsNodeList())
        return;
    if (!creatures.mSpawnerFirstDone) {
        const float seconds = layoutSpawerFight();
        creatures.mSpawnerFirstDone = true;
        resetAllJustBorn();
        link.mThrowsLanding = seconds > 0;
        link.mThrowsLandIn = seconds;
    }
    session().mPropMoveRunning = false;
    updateAIData();
}

void Board::updateLink(float dt) {
    if (link.mThrowsLanding)
        settleOpeningThrows(dt);
    if (!link.mLinkList.empty() || link.mThreeTips.size() != 3 || !isThreeTipsValid())
        return;
    link.mTipsTimer -= dt;
    if (link.mTipsTimer > 0)
        return;
    link.mTipsTimer = kHintSeconds;
    link.mThreeTips[1]->jellyShake(0);
    link.mThreeTips[0]->jellyShake(kMiddleShakeDelay);
    link.mThreeTips[2]->jellyShake(kThirdShakeDelay);
}

bool Board::isMidLinkNode(MapElement* cell) {
    cell->m_tipsNeighbours.clear();
    const LinkRules::Neighbourhood around = LinkRules::neighbourhoodOf(model(), cell->getSquare());
    for (const GridPos square : around.reachable)
        cell->m_tipsNeighbours.push_back(elementAt(square));
    return around.isMiddle;
}

bool Board::findThreeTipsNodeList() {
    link.mThreeTips.clear();
    const std::vector<LinkRules::PossibleLink> links = LinkRules::possibleLinks(model());
    if (links.empty()) {
        // What the opening's throws leave is judged once they have all landed.
        if (link.mThrowsLanding)
            return false;
        // The level may end its state here; nothing of the board is touched after it.
        mGameScene->loseForDeadLock();
        return false;
    }
    const LinkRules::PossibleLink& chosen = links[drawIndex(links.size())];
    MapElement* middle = elementAt(chosen.middle);
    isMidLinkNode(middle);
    link.mThreeTips.push_back(middle);
    std::vector<GridPos> ends = chosen.neighbours;
    for (int drawn = 0; drawn < 2 && !ends.empty(); ++drawn) {
        const size_t pick = drawIndex(ends.size());
        link.mThreeTips.push_back(elementAt(ends[pick]));
        ends.erase(ends.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return true;
}

void Board::settleOpeningThrows(float dt) {
    link.mThrowsLandIn -= dt;
    // Every throw flies as long, and the last landing frees the board.
    if (link.mThrowsLandIn > 0 || link.mBoardBusy || link.mTouchTaken)
        return;
    link.mThrowsLanding = false;
    if (LinkRules::hasLink(model()))
        return;
    // A level is not lost to a throw before the player could move: the board is repaired as a turn's end repairs
    // it, with touches refused until the swaps are done.
    const std::optional<float> seconds = reshuffleDeadBoard();
    if (!seconds) {
        mGameScene->loseForDeadLock();
        return;
    }
    link.mBoardBusy = true;
    link.mThreeTips.clear();
    scheduleOnce(&Board::openingRepairFinish, *seconds);
}

void Board::openingRepairFinish(float) {
    link.mBoardBusy = false;
    if (link.mInLinkState)
        findThreeTipsNodeList();
}

bool Board::isThreeTipsValid() {
    for (const MapElement* cell : link.mThreeTips) {
        if (!canHint(cell)) {
            findThreeTipsNodeList();
            return false;
        }
    }
    return true;
}

void Board::resetAllJustBorn() {
    for (MapElement* cell : grid.mElements)
        cell->m_isJustBorn = false;
}
