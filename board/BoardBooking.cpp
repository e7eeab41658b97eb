// A released link books at once what it takes, so the rules see the board as the fight will leave it: emptied
// squares, collected coins and gems, blocks and walls a life shorter. The fight then shows it happening.

#include "board/Board.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "features/boss_rush/BossActivityManager.h"

#include <algorithm>
#include <cstdlib>

using namespace ElementId;

namespace {

/// Cells drawn above the rest while they fly and burst.
constexpr int kFightZ = 15;

// A range test, so it depends on the order of ElementId: Tooth, Piranha and Swamp count as fixed
// too, since they lie between Block1 and GlowWorm.
bool isFixedKind(int id) {
    return id >= Block1 && id <= GlowWorm;
}

} // namespace

// Keeps where and when the whole-board wave starts. The last loop of bookReleasedLink measures its
// distances and delays from here.
void Board::setBombOrigin(int delay, int linkIndex, GridPos square) {
    battle.mBombDelay = delay;
    battle.mBombLinkIndex = linkIndex;
    battle.mBombX = square.column;
    battle.mBombY = square.row;
}

void Board::bookItem(MapElement* item, int linkIndex) {
    // A blast of the same move may reach it too; it pays once.
    markPaid(item);
    switch (item->m_color) {
    case Diamond:
    case Key:
    case Tooth:
    case Piranha:
        creditCollected(item->m_color);
        break;
    // A bomb pays nothing by itself; it starts the wave at its own square, at the moment the link
    // reaches this position.
    case Bomb:
        battle.mBombDelay = linkIndex;
        battle.mBombX = item->m_x;
        battle.mBombY = item->m_y;
        break;
    default:
        break;
    }
    grid.mGrid[grid::indexOf(item->getSquare())] = Empty;
}

// Pays the player's stock and the session's counters together, so the two stay in step. Ids
// without a reward fall through unpaid.
void Board::creditCollected(int id) {
    LinkSession& counters = session();
    GlobalData* data = GlobalData::getInstance();
    const auto payCoins = [&](int coins) {
        counters.mYellowWon += coins;
        data->addCoinYellow(coins);
    };
    switch (id) {
    case Diamond: {
        data->addDiamond(1);
        ++counters.mDiamondWon;
        int& have = counters.targetHave(LinkSession::kDiamondTarget);
        ++have;
        // Only the target count is capped: with 10 needed, an eleventh diamond leaves it at 10 but
        // still reaches the player's stock and mDiamondWon. Without a diamond target the count
        // runs on freely.
        if (const int need = counters.targetNeed(LinkSession::kDiamondTarget); need > 0) {
            counters.mTargetCollected = true;
            have = std::min(have, need);
        }
        break;
    }
    case Key:
        data->addKeyNumber(1);
        ++counters.mKeyWon;
        break;
    case Cage:
        payCoins(battle.mBoxReward);
        break;
    case Tooth:
    case Piranha:
    case Swamp:
        // The boss rush pays in its own currency.
        if (!BossActivityManager::getInstance()->m_inBossRush)
            payCoins(id == Tooth ? GD_TOOTH_REWARD : id == Piranha ? GD_PIRANHA_REWARD : GD_SWAMP_REWARD);
        break;
    default:
        break;
    }
}

// Walks the link in order, using each cell's position as the time base for what it sets off, and
// then adds the whole-board wave if a bomb is involved. The wave comes last because it takes only
// cells that neither the link nor a skill blast has claimed.
void Board::bookReleasedLink() {
    Battle& fight = battle;
    fight.mFightList.clear();
    fight.mExplodeList.clear();
    setBombOrigin(0, 0, {0, 0});
    fight.mMaxExplodeDelay = 0;
    fight.mPaidCells.clear();
    if (grid.mGrid.size() < grid::kCellCount)
        return;

    const bool wholeBoardBlast = link.mBombGot || link.mBombInBlast;
    // Starts true throughout when a bomb is involved; the link and the skill areas then strike out
    // their own cells.
    std::vector<bool> waveCandidate(grid::kCellCount, wholeBoardBlast);
    std::vector<bool> booked(grid::kCellCount, false);
    const auto indexOf = [](const MapElement* cell) { return grid::indexOf(cell->getSquare()); };
    const auto inLink = [this](const MapElement* cell) {
        return std::find(link.mLinkList.begin(), link.mLinkList.end(), cell) != link.mLinkList.end();
    };
    const bool alone = link.mLinkList.size() == 1;
    // Chains book the cells their blasts reach as they go.
    const auto isBlasted = [&fight](const MapElement* cell) {
        return std::find(fight.mExplodeList.begin(), fight.mExplodeList.end(), cell) != fight.mExplodeList.end();
    };

    for (size_t position = 0; position < link.mLinkList.size(); ++position) {
        MapElement* cell = link.mLinkList[position];
        const int i = static_cast<int>(position);
        waveCandidate[indexOf(cell)] = false;
        // Fixed kinds keep their grid entry here, even though they are part of the link.
        if (!isFixedKind(cell->m_color))
            grid.mGrid[indexOf(cell)] = Empty;
        if (cell->m_color == Bomb && alone && session().mPropMoveRunning)
            setBombOrigin(cell->m_explodeDelay + i, i, cell->getSquare());

        if (isSkill(cell->m_color) && cell->m_skillType == SkillType::Recolor) {
            // Recoloured cells keep their new colour for good: the saved one is dropped and the
            // grid takes over the current one.
            for (MapElement* recoloured : cell->m_convertedNodes) {
                recoloured->m_isConverted = false;
                recoloured->m_savedColor = 0;
                grid.mGrid[indexOf(recoloured)] = recoloured->m_color;
            }
            cell->m_convertedNodes.clear();
        } else if (isSkill(cell->m_color)) {
            // The blast area is drawn up as the skill element joins the link.
            for (MapElement* target : cell->m_skillArea) {
                // Comes before the skip below, so a bomb that is already booked still sets the
                // origin, and the last one reached wins. A bomb with delay 2 in the area of the
                // third link cell (i = 2) starts the wave at 4.
                if (target->m_color == Bomb)
                    setBombOrigin(target->m_explodeDelay + i, i, target->getSquare());
                // The first claim holds: a cell in two areas keeps the delay of the earlier skill
                // element, and a link cell is left to its own turn in the link.
                if (inLink(target) || booked[indexOf(target)] || isBlasted(target))
                    continue;
                // The area's delay counts from the skill element, and adding i makes it count from
                // the start of the link. It must be added once only, which the skip above ensures.
                target->m_explodeDelay += i;
                target->m_explodeOrigin = i;
                // Strictly greater, so a cell that merely equals the longest delay does not get
                // the flag.
                if (target->m_canLink && target->m_explodeDelay > fight.mMaxExplodeDelay) {
                    fight.mMaxExplodeDelay = target->m_explodeDelay;
                    target->m_isLastExplode = true;
                }
                int& entry = grid.mGrid[indexOf(target)];
                // Ground, Slime and Cover keep their entry, yet they still join mExplodeList
                // below.
                if (entry != Ground && target->m_color != Slime && target->m_color != Cover) {
                    entry = Empty;
                    target->setLocalZOrder(kFightZ);
                }
                const CellList& chained = cell->m_chainSkills;
                target->m_inChain = std::find(chained.begin(), chained.end(), target) != chained.end();
                fight.mExplodeList.push_back(target);
                booked[indexOf(target)] = true;
                waveCandidate[indexOf(target)] = false;
            }
            // The element itself goes off at its place in the link, with no distance added.
            cell->m_explodeDelay = cell->m_explodeOrigin = i;
            fight.mExplodeList.push_back(cell);
            for (MapElement* chained : cell->m_chainSkills) {
                // A chained element takes over the link position of the one that set it off,
                // before its own blast is booked.
                chained->m_explodeOrigin = cell->m_explodeOrigin;
                chainSkillExplode(chained);
            }
        }

        for (MapElement* item : cell->m_getItems)
            bookItem(item, i);
        for (MapElement* block : cell->m_hitDisorders) {
            // A block leaves the grid only when cutOneBlood returns true, and Slime keeps its
            // entry even then.
            if (block->cutOneBlood() && block->m_color != Slime)
                grid.mGrid[indexOf(block)] = Empty;
        }
        for (Branch* wall : cell->m_hitBranches) {
            if (wall->cutOneBlood()) {
                std::vector<int>& table = wall->m_orientation == Branch::BetweenRows ? grid.mGridW : grid.mGridH;
                if (wall->m_index >= 0 && wall->m_index < static_cast<int>(table.size()))
                    table[wall->m_index] = EdgeValue::Open;
            }
        }
        cell->setLocalZOrder(kFightZ);
        // Filled in link order, one entry per linked cell.
        fight.mFightList.push_back(cell);
    }

    if (!wholeBoardBlast)
        return;
    for (int index = 0; index < grid::kCellCount; ++index) {
        MapElement* cell = grid.mElements[index];
        if (!waveCandidate[index] || isBlasted(cell))
            continue;
        checkSkillExpoldeBranchForNode(cell, 0);
        // The larger of the two offsets, so the wave spreads in square rings. From a bomb at (3,
        // 3) the cell at (5, 4) is 2 away, and with a bomb delay of 4 it goes off at 6.
        const int distance = std::max(std::abs(cell->m_x - fight.mBombX), std::abs(cell->m_y - fight.mBombY));
        cell->m_explodeDelay = distance + fight.mBombDelay;
        cell->m_explodeOrigin = fight.mBombLinkIndex;
        if (cell->m_canLink && cell->m_explodeDelay > fight.mMaxExplodeDelay) {
            fight.mMaxExplodeDelay = cell->m_explodeDelay;
            cell->m_isLastExplode = true;
        }
        // Only Ground is spared here; the wave empties Slime and Cover too, which a skill area
        // leaves in place.
        if (grid.mGrid[index] != Ground) {
            grid.mGrid[index] = Empty;
            cell->setLocalZOrder(kFightZ);
        }
        fight.mExplodeList.push_back(cell);
    }
}
