// What the fight's timed steps do to the cells and walls they reach, and the flying copies of collected items. The
// damage itself was booked at the release; these show it, and pay what only the sight of it pays.

#include "board/Board.h"

#include "board/RewardPicture.h"
#include "data/AchievementManager.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Tunables.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/ParticleSystem.h"
#include "features/boss_rush/BossActivityManager.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace ElementId;

namespace {

constexpr int kFlyZ = 15;
constexpr int kCellZ = 10;
/// The most a flying item drifts towards the middle of the screen: one cell.
constexpr float kItemDrift = 94;

// An index outside the array is ignored. A negative one turns into a huge size_t in the cast and
// fails the same test.
void setEntry(std::vector<int>& cells, const MapElement* cell, int id) {
    const size_t index = static_cast<size_t>(grid::indexOf(cell->getSquare()));
    if (index < cells.size())
        cells[index] = id;
}

} // namespace

// Cells

void Board::elementDisappear(MapElement* cell) {
    // Kept because cutSpit may change m_color, while the sound below belongs to what was
    // destroyed.
    const int id = cell->m_color;
    if (id == Slime) {
        cell->cutSpit();
        // Has to follow cutSpit, since the entry takes whatever the cell holds afterwards. The
        // other branch leaves the entry alone.
        setEntry(grid.mGrid, cell, cell->m_color);
        cell->setLocalZOrder(kCellZ);
    } else {
        cell->disappear();
    }
    switch (id) {
    case Block1:
        playBoardSound("SFX_BlockCageDestroyed", false);
        break;
    case Block2:
        playBoardSound("SFX_BlockSnowDestroyed", false);
        break;
    case Block3:
        playBoardSound("SFX_BlockDesertDestroyed", false);
        break;
    case Slime:
        playBoardSound("SFX_SlimeOnBlockDestroyed", false);
        break;
    default:
        break;
    }
}

// Ids other than Cover and GlowWorm pass without effect. Each call on a glow worm raises the
// lantern count, so one change must be one call.
void Board::elementChange(MapElement* cell) {
    if (cell->m_color == Cover) {
        cell->cutSpit();
        setEntry(grid.mGrid, cell, cell->m_color);
        cell->setLocalZOrder(kCellZ);
        playBoardSound("SFX_BlockTrappedDestroyed", true);
    } else if (cell->m_color == GlowWorm) {
        cell->changeColor();
        ++session().targetHave(LinkSession::kLanternTarget);
        playBoardSound("SFX_BlockTrappedDestroyed", false);
    }
}

void Board::elementDisappearShield(MapElement* cell) {
    cell->disappear();
    SpriteEX* copy = SpriteEX::createWithSpriteFrame(cell->getSpriteFrame());
    if (!copy)
        return;
    copy->setPosition(cell->getPosition());
    copy->setScale(cell->getScaleX(), cell->getScaleY());
    display.mElementNode->addChild(copy, kFlyZ);
    copy->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.1f, 0.9f), MoveBy::create(0.1f, {48, 48})),
                                     Spawn::create(ScaleTo::create(0.25f, 0.35f), MoveBy::create(0.25f, {400, -200})),
                                     RemoveSelf::create()));
}

// Frees a slimed cell as elementDisappear does, but without a sound or a new drawing order.
// explodeTie does the same for Cover.
void Board::explodeSpit(MapElement* cell) {
    if (cell->m_color == Slime) {
        cell->cutSpit();
        setEntry(grid.mGrid, cell, cell->m_color);
    } else {
        cell->disappear();
    }
}

void Board::explodeTie(MapElement* cell) {
    if (cell->m_color == Cover) {
        cell->cutSpit();
        setEntry(grid.mGrid, cell, cell->m_color);
    } else {
        cell->disappear();
    }
}

// Blocks

void Board::changeDisorderframe(MapElement* cell) {
    cell->changeFrameWithBlood();
    // A block that is not Ground, still has life or is already open gets its new frame and nothing
    // more.
    if (cell->m_color != Ground || cell->m_life != 0 || cell->m_boxOpened)
        return;
    // The last hit opened a cage. A blast of this move may have paid for it already.
    if (markPaid(cell)) {
        session().mYellowWon += battle.mBoxReward;
        GlobalData::getInstance()->addCoinYellow(battle.mBoxReward);
    }
    // Runs even if the money was paid before, because the opening and its counters are separate
    // from the payment.
    boxExplode(cell);
}

// The m_boxOpened flag keeps the counters and the coin from doubling, whether the last hit or a
// skill blast gets here first.
void Board::boxExplode(MapElement* cage) {
    if (cage->m_boxOpened)
        return;
    cage->m_boxOpened = true;
    setEntry(grid.mGrid, cage, Ground);
    cage->m_isDisorder = false;
    LinkSession& counters = session();
    int& have = counters.targetHave(LinkSession::kBoxTarget);
    ++have;
    AchievementManager::getInstance()->updateAchieveCount(ACHI_BOXES_EXPLODED, 1);
    // With a goal of 5 and 5 boxes open, the next one raises the count to 6 and min brings it back
    // to 5. Without a goal the count runs on.
    if (const int need = counters.targetNeed(LinkSession::kBoxTarget); need > 0) {
        counters.mTargetCollected = true;
        have = std::min(have, need);
    }
    SpriteEX* coin = SpriteEX::createWithSpriteFrame(
        SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder("yellow_coin.png"));
    coin->setPosition(cage->getPosition());
    display.mElementNode->addChild(coin, kFlyZ);
    makeAnRewardItem(coin, battle.mBoxReward);
}

void Board::changeBoxDestroyFrame(MapElement* cell) {
    cell->setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder("element17_4.png"));
}

// Walls

void Board::addDestroyBranchExplosion(Branch* wall) {
    const char* plist = nullptr;
    // A style outside 1 to 5 returns before a particle is created, so plist is set whenever the
    // code below runs.
    switch (display.style.style) {
    case 1:
        plist = display.style.subStyle == 2 ? "particle/wutibaozha_8.plist" : "particle/particle_branch_exp.plist";
        break;
    case 2:
        plist = "particle/xuetiaobaozha_1.plist";
        break;
    case 3:
        plist = "particle/particle_sand_exp.plist";
        break;
    case 4:
        plist = "particle/wutibaozha_4.plist";
        break;
    case 5:
        plist = "particle/particle_branch_exp.plist";
        break;
    default:
        return;
    }
    ParticleSystem* particle = ParticleSystem::create(plist);
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(wall->getPosition());
    display.mContentLayer->addChild(particle);
}

void Board::changeBranchframe(Branch* wall) {
    wall->changeFrameWithBlood(*display.looks);
}

// The wall's node is hidden here, not removed. Styles 4 and 5 make no sound.
void Board::branchDisappear(Branch* wall) {
    wall->setVisible(false);
    switch (display.style.style) {
    case 1:
        playBoardSound("SFX_BlockCageDestroyed", true);
        break;
    case 2:
        playBoardSound("SFX_BlockSnowDestroyed", true);
        break;
    case 3:
        playBoardSound("SFX_BlockDesertDestroyed", true);
        break;
    default:
        break;
    }
}

// Flying copies of collected items

void Board::makeAnExplodeBomb(SpriteEX* copy, float delay) {
    // Zero means that the wait is worked out from the blast. With m_explodeDelay 5 and
    // m_explodeOrigin 3 it is 3 * FIGHT_INTERVAL plus 2 * SKILL_EXPLODE_INTERVAL.
    if (delay == 0)
        delay = static_cast<float>(copy->m_explodeDelay - copy->m_explodeOrigin) * SKILL_EXPLODE_INTERVAL +
                static_cast<float>(copy->m_explodeOrigin) * FIGHT_INTERVAL;
    copy->runAction(Sequence::create(DelayTime::create(delay),
                                     CallFunc::create([this, copy] { addBombExplosion(copy); }), RemoveSelf::create()));
}

void Board::makeAnExplodeItem(SpriteEX* copy, int look, bool withExplosion, bool blastTimed) {
    // Lets the fade at the end reach the copy's children too.
    copy->setCascadeOpacityEnabled(true);
    const float delay =
        blastTimed ? static_cast<float>(copy->m_explodeDelay - copy->m_explodeOrigin) * SKILL_EXPLODE_INTERVAL +
                         static_cast<float>(copy->m_explodeOrigin) * FIGHT_INTERVAL
                   : static_cast<float>(copy->m_explodeDelay) * FIGHT_INTERVAL;
    Action* burst = CallFunc::create([this, copy] { addItemExplosion(copy); });
    // In the boss rush the copy bursts and goes, whatever withExplosion says, with no rise and no
    // change of look.
    if (BossActivityManager::getInstance()->m_inBossRush) {
        copy->runAction(Sequence::create(DelayTime::create(delay), burst, RemoveSelf::create()));
        return;
    }
    // Layer and copy positions add up to the item's screen x. On a screen 640 wide, an item at 100
    // is 220 from the middle and drifts 94, one at 300 drifts 20, and one at 500 drifts -94.
    const float towardsMiddle = Director::getInstance()->getVisibleSize().width * 0.5f -
                                (display.mContentLayer->getPosition().x + copy->getPosition().x);
    const float dx = std::clamp(std::trunc(towardsMiddle), -kItemDrift, kItemDrift);
    // The fade waits 0.75 seconds and takes 0.5, so it ends together with the 1.25 second rise.
    Action* rise = Spawn::create(ScaleTo::create(1.25f, 1.5f), MoveBy::create(1.25f, {dx, 117.5f}),
                                 Sequence::create(DelayTime::create(0.75f), FadeOut::create(0.5f)));
    std::vector<Action*> steps{DelayTime::create(delay)};
    if (withExplosion)
        steps.push_back(burst);
    steps.push_back(CallFunc::create([this, copy, look] { changeItemAppearance(copy, look); }));
    steps.push_back(rise);
    steps.push_back(RemoveSelf::create());
    copy->runAction(Sequence::create(steps));
}

void Board::changeItemAppearance(Node* item, int look) {
    auto* copy = dynamic_cast<SpriteEX*>(item);
    if (!copy)
        return;
    // Look 1 turns the copy into a coin with the reward for its m_color, or 0 for an id not
    // listed. Look 2 keeps the picture and shows 1. Other values change nothing.
    if (look == 1) {
        copy->setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder("yellow_coin.png"));
        const int id = copy->m_color;
        addItemNumber(copy, id == Piranha ? GD_PIRANHA_REWARD
                            : id == Swamp ? GD_SWAMP_REWARD
                            : id == Tooth ? GD_TOOTH_REWARD
                                          : 0);
    } else if (look == 2) {
        addItemNumber(copy, 1);
    }
}
