// The end-of-level bonus: each skill element left on the board fires in turn behind the moves icon, blasts that
// reach further skill elements set them off, and a bomb reached ends it with a whole-board blast.

#include "board/Board.h"

#include "data/PlayerRecord.h"
#include "engine/core/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "services/GameSound.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using namespace ElementId;

namespace {

/// The feature that opens the bonus.
constexpr int kBonusFeature = 7;
constexpr float kIconFlight = 0.5f;
constexpr float kIconFade = 0.1f;
// Equal to kIconFlight plus kIconFade (0.5 + 0.1), so the first cell goes off just as the moves
// icon has faded; change the three together.
constexpr float kFirstCell = 0.6f;
constexpr float kCellStep = 0.15f;
constexpr float kNextSkill = 0.5f;
constexpr int kIconZ = 10000;
constexpr int kCopyZ = 15;

} // namespace

bool Board::bonusOpen() const {
    return NewPlayerGuiderManager::getInstance()->isSystemLevelEnough(kBonusFeature, toReal(GRD_MAXLEVEL_ID));
}

// Queues the skill elements in grid order and fires the first. The rest wait in mLastSkillList
// until checkSkillRewardAgain takes them one by one; with none on the board the bonus goes
// straight on to makeStepsReward.
void Board::useLastSkillElements() {
    battle.mLastSkillList.clear();
    // Every pass of the bonus pays from one list, so a cell reached twice is paid once.
    battle.mPaidCells.clear();
    battle.mFiredSkills.clear();
    for (MapElement* cell : grid.mElements) {
        if (cell->m_isSkill)
            battle.mLastSkillList.push_back(cell);
    }
    if (battle.mLastSkillList.empty())
        return makeStepsReward(0);
    MapElement* first = battle.mLastSkillList.front();
    // Out of the queue before it fires, or the timer that makeSkillReward sets would pick the same
    // element again.
    battle.mLastSkillList.erase(battle.mLastSkillList.begin());
    makeSkillReward(first, true);
}

void Board::flyMovesIcon(MapElement* cell, float flight) {
    Node* level = mGameScene->getLevelNode();
    if (!level)
        return;
    Sprite* icon = Sprite::createWithSpriteFrameName("gui_icon_move1.png");
    // The icon becomes a child of the level node, so both ends of its flight are converted from
    // world space into that node's space.
    icon->setPosition(level->convertToNodeSpace(mGameScene->getMovesIconWorldPosition()));
    ParticleSystem* trail = ParticleSystem::create("particle/jiesu_1.plist");
    trail->setAutoRemoveOnFinish(true);
    trail->setScale(0.5f);
    trail->setPosition(icon->getContentSize().center());
    icon->addChild(trail);
    level->addChild(icon, kIconZ);
    const Vec2 to = level->convertToNodeSpace(cell->getParent()->convertToWorldSpace(cell->getPosition()));
    // The sound comes after the flight and the fade, 0.6 seconds in for a flight of 0.5, which is
    // when makeSkillReward pays the element.
    icon->runAction(Sequence::create(MoveTo::create(flight, to), FadeOut::create(kIconFade), CallFunc::create([] {
                                         GameSound* sound = GameSound::getInstance();
                                         if (sound->getSoundEnable())
                                             sound->playEffect("sound/ogg/SFX_Bomb_SmallExplosion.ogg");
                                     }),
                                     RemoveSelf::create()));
}

// Draws the blast area up afresh, dropping what an earlier link left in it. A type other than
// Area, Row or Column keeps an empty area, so such an element pays for itself alone.
void Board::bonusArea(MapElement* skill) {
    skill->m_skillArea.clear();
    const int type = skill->m_skillType;
    if (type != SkillType::Area && type != SkillType::Row && type != SkillType::Column)
        return;
    // The reach comes from the skill level of the hero of the element's colour: level 10 gives 3
    // rings, and a level outside 1 to 20 gives 0.
    const int ring = SkillType::ringOf(mGameScene->getHeroSkillLevel(colorOf(skill->m_color)));
    const auto hit = [&](GridPos square, int delay) {
        if (MapElement* cell = elementAt(square)) {
            // The delay lives on the cell, so a later blast over the same cell overwrites it.
            // makeSkillReward turns it into a time at once and does not read it again when the
            // cell goes off.
            cell->m_explodeDelay = delay;
            skill->m_skillArea.push_back(cell);
        }
    };
    forEachBlastSquare(*skill, ring, hit);
}

bool Board::fireOnce(MapElement* skill) {
    return addOnce(battle.mFiredSkills, skill);
}

// Fires one element: pays it, then gives each cell of its area its own time. With fromMove the
// icon flies first and the payment waits for it; an element set off by another blast has already
// waited, so it pays without delay. While the bonus is closed the rewards finish here.
void Board::makeSkillReward(MapElement* skill, bool fromMove) {
    if (!bonusOpen())
        return mGameScene->finishRewards();
    // A bomb's whole-board blast took it before its turn came: that blast ended the bonus.
    if (contains(battle.mPaidCells, skill))
        return;
    // The result does not matter here. The call records the element, so that a blast reaching back
    // to it does not set it off again.
    fireOnce(skill);
    bonusArea(skill);
    // Ends up as the time of the last cell in the area, or of the element's own payment if the
    // area is empty, and then sets when the next element may start.
    float d = 0;
    if (fromMove) {
        flyMovesIcon(skill, kIconFlight);
        d = kFirstCell;
    }
    skill->runAction(
        Sequence::create(DelayTime::create(d), CallFunc::create([this, skill] { addRewards(skill, 1, 1); })));
    const int type = skill->m_skillType;
    bool bombReached = false;
    for (MapElement* cell : skill->m_skillArea) {
        checkSkillExpoldeBranchForNode(cell, type);
        // A cell with delay 2 goes off after 0.6 + 2 * 0.15 = 0.9 seconds.
        const float t = kFirstCell + kCellStep * static_cast<float>(cell->m_explodeDelay);
        d = t;
        const int id = cell->m_color;
        if (id == Octopus)
            continue;
        if (id == Bomb) {
            // A second blast reaching the same bomb before it goes off sets off nothing more.
            if (!bombReached && fireOnce(cell))
                triggerBonusBomb(cell, t);
            // Set even if an earlier blast already set this bomb off, so skill elements later in
            // the area are paid like plain cells instead of firing.
            bombReached = true;
            continue;
        }
        // A collected cell is gone, whatever flags it kept.
        if (id == 0 || id == -1)
            continue;
        // After a bomb the whole-board blast takes every skill element; those after it in the blast still pay,
        // once. One already set off pays by its own firing; firing it again would let two elements in each
        // other's reach set each other off for ever.
        if (cell->m_isSkill && !bombReached) {
            if (fireOnce(cell)) {
                auto& rest = battle.mLastSkillList;
                // Taken out of the queue, since it now fires through this blast and must not get a
                // turn of its own as well.
                rest.erase(std::remove(rest.begin(), rest.end(), cell), rest.end());
                cell->runAction(Sequence::create(DelayTime::create(t), CallFunc::create([this, cell] {
                                                     justAddRewardExplode(cell);
                                                     makeSkillReward(cell, false);
                                                 })));
            }
            continue;
        }
        // A negative index becomes a huge size_t, so the single comparison below rejects both
        // ends.
        const size_t index = static_cast<size_t>(grid::indexOf(cell->getSquare()));
        if (index < grid.mGrid.size())
            grid.mGrid[index] = -1;
        int kind = 0;
        int amount = 1;
        if (id == Diamond)
            kind = 1;
        else if (id == Key)
            kind = 2;
        else if (id == Cage)
            amount = cell->m_boxOpened ? 1 : battle.mBoxReward;
        // Read now and captured by value, so that the amount paid and the opened picture agree
        // whatever happens to the cage during the wait.
        const bool closedCage = id == Cage && !cell->m_boxOpened;
        cell->runAction(Sequence::create(DelayTime::create(t), CallFunc::create([this, cell, kind, amount, closedCage] {
                                             addRewards(cell, kind, amount);
                                             if (closedCage) {
                                                 Sprite* opened = Sprite::createWithSpriteFrameName("element17_4.png");
                                                 opened->setPosition(cell->getPosition());
                                                 display.mElementNode->addChild(opened, kCopyZ);
                                             }
                                         })));
        for (Branch* wall : cell->m_skillBranches) {
            if (wall->m_life <= 0)
                continue;
            wall->runAction(Sequence::create(DelayTime::create(t),
                                             CallFunc::create([this, wall] { addDestroyBranchExplosion(wall); }),
                                             CallFunc::create([this, wall] { branchDisappear(wall); })));
            // The edge opens in its table at once, while the wall is seen to break only after t
            // seconds.
            std::vector<int>& table = wall->m_orientation == Branch::BetweenRows ? grid.mGridW : grid.mGridH;
            if (wall->m_index >= 0 && wall->m_index < static_cast<int>(table.size()))
                table[static_cast<size_t>(wall->m_index)] = EdgeValue::Open;
        }
        // The callbacks hold their own wall pointers, so the list can be emptied for the next
        // blast that reaches this cell.
        cell->m_skillBranches.clear();
    }
    // Keeps a single timer pending. When a chained element fires, its call replaces the timer of
    // the blast that set it off, so the queue waits for the chain: with d at 0.9 the next turn
    // comes 1.4 seconds from that call.
    unschedule(&Board::checkSkillRewardAgain);
    scheduleOnce(&Board::checkSkillRewardAgain, d + kNextSkill);
}

// Emptying the queue stops further elements from taking a turn. The list for the blast is filled
// now with the whole grid, but the blast itself starts after t seconds, in bigBombTrigger.
void Board::triggerBonusBomb(MapElement* bomb, float t) {
    battle.mLastSkillList.clear();
    mGameScene->dropMovesLeft();
    mGameScene->changeRewordUI();
    battle.mExplodeList.clear();
    for (MapElement* cell : grid.mElements) {
        checkSkillExpoldeBranchForNode(cell, 0);
        battle.mExplodeList.push_back(cell);
    }
    // The burst plays on a copy carrying the bomb's colour and timing. If no copy can be made only
    // that show is missing, because the blast below runs on the board.
    if (SpriteEX* copy = SpriteEX::createWithSpriteFrame(bomb->getSpriteFrame())) {
        copy->setPosition(bomb->getPosition());
        copy->m_color = bomb->m_color;
        copy->m_explodeDelay = bomb->m_explodeDelay;
        copy->m_explodeOrigin = bomb->m_explodeOrigin;
        display.mElementNode->addChild(copy, kCopyZ);
        makeAnExplodeBomb(copy, t);
    }
    runAction(Sequence::create(DelayTime::create(t), CallFunc::create([this] { bigBombTrigger(); })));
}

// The other half of the loop with makeSkillReward, which sets this timer again. An empty queue
// ends the loop in makeStepsReward.
void Board::checkSkillRewardAgain(float) {
    unschedule(&Board::checkSkillRewardAgain);
    if (battle.mLastSkillList.empty())
        return makeStepsReward(0);
    MapElement* next = battle.mLastSkillList.front();
    battle.mLastSkillList.erase(battle.mLastSkillList.begin());
    makeSkillReward(next, true);
}
