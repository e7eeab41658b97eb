// The fight that resolves a released link: the fire step that plans it, what happens as its elements land, and its
// end. The flights themselves are built in BoardFightFlights.cpp.

#include "board/FirePlan.h"

#include "data/AchievementManager.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/Tunables.h"
#include "engine/base/Log.h"
#include "features/boss_rush/BossActivityManager.h"
#include "services/DifficultyAdjustManager.h"
#include "services/GameSound.h"

#include <algorithm>

using namespace ElementId;

namespace {

/// Times within this count as one, as the engine's timers do.
constexpr float kSameTime = 1e-4f;
constexpr float kEndAfterLastLanding = 0.5f;

template <class T>
void erase(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

} // namespace

int FlightMode::of(engine::Vec2 heroPoint, bool enemy, bool propMove) {
    if (propMove)
        return enemy ? ToEnemy : InPlace;
    if (heroPoint.x != 0)
        return enemy ? ViaHero : ToHero;
    return enemy ? ToEnemy : InPlace;
}

void Board::enterFightState() {
    battle.mFightRunning = false;
    battle.mStateFrames = 0;
    if (!session().mPropMoveRunning)
        showBoardMask(true, true);
}

void Board::exitFightState() {
    refill.mRemapStarted = false;
    refill.mRemapAgain = false;
    battle.mStateFrames = 0;
}

void Board::playBoardSound(const char* name, bool muffled) const {
    if (muffled && battle.mBranchSoundPlayed)
        return;
    GameSound::getInstance()->playEffect(std::string("sound/ogg/") + name + ".ogg");
}

void Board::chargeEnergy() {
    if (BossActivityManager::getInstance()->m_inBossRush || battle.mEnergyTaken)
        return;
    GlobalData* data = GlobalData::getInstance();
    // A full store starts its recovery clock only now that it is no longer full.
    if (data->getPower() >= data->getMaxPower())
        data->saveCurrentTimeStamp();
    battle.mEnergyTaken = true;
    const int cost = std::max(GD_CURRENTLEVEL_ENERGY, 0);
    GRD_ENERGY = std::max(GRD_ENERGY - cost, toHeld(0));
    GD_COST_ENERGY = GD_CURRENTLEVEL_ENERGY;
    GlobalData::setSafeIntForKey("GRD_ENERGY", GRD_ENERGY);
}

Board::FirePlan Board::makeFirePlan() {
    FirePlan plan;
    plan.length = static_cast<int>(battle.mFightList.size());
    plan.target = mGameScene->getFightTarget();
    plan.propMove = session().mPropMoveRunning;
    plan.heroPoint = isColor(link.mLinkColor) ? mGameScene->getHeroPostion(link.mLinkColor) : engine::Vec2();
    plan.mode = FlightMode::of(plan.heroPoint, plan.target.present, plan.propMove);
    return plan;
}

void Board::checkFire() {
    Battle& fight = battle;
    if (fight.mFightRunning || ++fight.mStateFrames != 2)
        return;

    DifficultyAdjustManager* difficulty = DifficultyAdjustManager::getInstance();
    if (difficulty->isNeedDifficultyAdjust(GD_CURRENTLEVEL_ID)) {
        difficulty->m_flightsLaunched = difficulty->m_flightsArrived = 0;
        difficulty->m_enemyKilledInFight = false;
    }
    chargeEnergy();
    mGameScene->showFightingText();
    fight.mShakeOnHit = link.mComboFactor >= 2.0f;
    mGameScene->clearEnemyIdle();
    fight.mNextEnemyEntered = false;
    creatures.mSwampDestroyed = false;
    fight.mKillWithFlyLeft = false;
    fight.mHasFlyElements = false;
    fight.mFlyList.clear();
    fight.mFlyList2.clear();
    fight.mLastHitDue = 0;
    fight.mEndByFlyList = false;

    FirePlan plan = makeFirePlan();
    if (plan.mode == FlightMode::ViaHero || plan.mode == FlightMode::ToHero)
        playBoardSound("SFX_MatchFlyToFiend", false);
    fireLinkPass(plan);
    fireBlastPass(plan);

    // In the usual fight the last hit on the enemy ends it; otherwise what the move set off, and every hit still
    // to come, is given its time.
    fight.mEndByFlyList = plan.mode == FlightMode::ViaHero && plan.firstFlier >= 0;
    if (!fight.mEndByFlyList) {
        const float end = plan.resolution + kEndAfterLastLanding;
        requestFightFinish(end, end);
    }
    fight.mFightRunning = true;
    mGameScene->hideShield();
}

void Board::requestFightFinish(float delay, float due) {
    Battle& fight = battle;
    if (fight.mFinishDue >= 0 && due <= fight.mFinishDue + kSameTime)
        return;
    // A fresh timer: scheduling the running one again would keep the time it has already counted.
    unschedule(&Board::fightFinish);
    scheduleOnce(&Board::fightFinish, std::max(delay, 0.0f));
    fight.mFinishDue = due;
}

void Board::collectElementFinished(MapElement* cell) {
    const int id = cell->m_color;
    const int color = colorOf(id);
    if (color != 0) {
        LinkSession& counters = session();
        int& have = counters.targetHave(color + 1);
        const int need = counters.targetNeed(color + 1);
        // Without enemies a met colour target takes no more, so the scenery moves on only for new progress.
        if (!(mGameScene->hasNoEnemy() && need > 0 && have >= need)) {
            ++have;
            AchievementManager::getInstance()->updateAchieveCount(
                static_cast<AchiType>(ACHI_PURPLE_COLLECTED + color - Purple), 1);
            if (need > 0) {
                counters.mTargetCollected = true;
                have = std::min(have, need);
            }
        }
    }
    mGameScene->checkElementTarget();
}

void Board::reachHeroAddEnergy(MapElement* cell) {
    mGameScene->reachHeroAddEnergy(cell->m_color);
}

void Board::noticeHeroFight(int id) {
    mGameScene->noticeHeroFight(id);
    if (id == link.mLinkColor)
        playBoardSound("SFX_MatchFlyFromFiendToSlug", false);
}

void Board::noticeEnemyBeaten() {
    mGameScene->noticeEnemyBeaten();
}

void Board::removeFromFlyList(MapElement* cell, float leavesAt) {
    Battle& fight = battle;
    const bool wasListed = std::find(fight.mFlyList.begin(), fight.mFlyList.end(), cell) != fight.mFlyList.end();
    erase(fight.mFlyList, cell);
    if (wasListed && fight.mFlyList.empty())
        requestFightFinish(fight.mLastHitDue - leavesAt, fight.mLastHitDue);
}

void Board::fightFinish(float) {
    Battle& fight = battle;
    unschedule(&Board::fightFinish);
    fight.mFinishDue = -1;
    fight.mFightList.clear();
    fight.mExplodeList.clear();
    fight.mStateFrames = 0;
    fight.mFightRunning = false;
    fightFinish2();
    BoardOwner* owner = mGameScene;
    owner->fightFinish();
    owner->checkElementTarget();
}

void Board::fightFinish2() {
    for (int color = Purple; color <= Yellow; ++color) {
        if (battle.mHeroReady[color - 1])
            mGameScene->cancelHeroReadyFight(color);
    }
}
