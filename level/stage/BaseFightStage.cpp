/*
 * Holds the enemies of a level and passes hits, previews and shield changes on to the current one.
 * A hit goes through `cutEnemyBlood`, which lowers the blood and, once it is below 1, hands over
 * to `killCurrentEnemy` for the rewards, the kill counts and the report to the level. Beaten
 * movements run beside this: `playBeaten` clears `mEnemyIdle`, and `returnToIdle` sets it again
 * when the movement completes. Most calls do nothing while there is no current enemy.
 */
#include "level/stage/BaseFightStage.h"

#include "data/AchievementManager.h"
#include "data/CommonData.h"
#include "data/PlayerRecord.h"
#include "data/Tunables.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Actions.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "features/activities/CommonActivityManager.h"
#include "level/stage/EnemyMovements.h"
#include "level/stage/FightStageOwner.h"
#include "level/stage/StageRewards.h"
#include "services/GameSound.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using engine::Vec2;

namespace {

constexpr int kEffectZ = 100;
constexpr int kKillBossActivity = 2;
constexpr int kDevourerType = 8;

// The particle removes itself when it finishes, so callers need not keep it; the returned pointer
// is for adding actions right away. A null `texture` skips the override.
engine::ParticleSystem* addParticle(engine::Node* parent, const std::string& plist, const char* texture, Vec2 place,
                                    float scale) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(plist);
    if (texture)
        particle->setTexture(engine::TextureCache::getInstance()->addImage(texture));
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(place);
    particle->setScale(scale);
    parent->addChild(particle, kEffectZ);
    return particle;
}

/// The wallet's coins, in memory only: the results screen stores them.
void addToHeld(int& held, int amount) {
    // The sum is made in 64 bits and capped before it is narrowed: 2147483600 held plus 100 gives
    // 2147483647 and does not wrap to a negative amount.
    held = static_cast<int>(std::min<std::int64_t>(std::int64_t{held} + amount, std::numeric_limits<int>::max()));
}

} // namespace

bool BaseFightStage::init() {
    mEnemys.clear();
    mCurEnemy = nullptr;
    mEnemyIdle = false;
    return true;
}

void BaseFightStage::initEnemys(const std::vector<EnemyData>& enemies) {
    mEnemys.clear();
    // Stays true unless at least one record becomes an enemy, so a list of nothing but unknown
    // types counts as no enemy.
    mNoEnemy = true;
    for (const EnemyData& record : enemies) {
        const char* name = Enemy::nameOfType(record.type);
        if (!name) {
            engine::logWarningf("Stage", "no enemy of type %d, skipped", record.type);
            continue;
        }
        Enemy* enemy = Enemy::create(name);
        if (!enemy)
            continue;
        enemy->setRecord(record);
        mEnemys.emplace_back(enemy);
        mNoEnemy = false;
    }
    // Set again even for an empty list, so that it cannot go on pointing at an enemy of the
    // previous list.
    mCurEnemy = mEnemys.empty() ? nullptr : mEnemys.front();
}

void BaseFightStage::noticePrecutBlood(int damage, int comboLevel) {
    if (!mCurEnemy)
        return;
    // The combo level goes in first, so it is already in place when the preview is worked out.
    mCurEnemy->setComboLevel(comboLevel);
    mCurEnemy->noticePrecutBlood(damage);
}

void BaseFightStage::cancelPrecutBlood() {
    if (mCurEnemy)
        mCurEnemy->cancelPrecutBlood();
}

void BaseFightStage::showEnemyBloodText() {
    if (mCurEnemy)
        mCurEnemy->showEnemyBloodText();
}

void BaseFightStage::showShield() {
    if (mCurEnemy)
        mCurEnemy->showShield();
}

void BaseFightStage::hideShield() {
    if (mCurEnemy)
        mCurEnemy->hideShield();
}

void BaseFightStage::removeShield() {
    if (mCurEnemy)
        mCurEnemy->removeShield();
}

bool BaseFightStage::CheckFight() {
    return mCurEnemy && mCurEnemy->thinkAboutFight();
}

void BaseFightStage::showCurrentBlood() {
    if (mCurEnemy)
        mCurEnemy->showCurrentBlood();
}

void BaseFightStage::hideCurrentBlood() {
    if (mCurEnemy)
        mCurEnemy->hideCurrentBlood();
}

// Needs a current enemy; both callers check for one. The callback holds a bare `this`, so the
// stage has to be alive whenever the figure reports a movement.
void BaseFightStage::playBeaten() {
    mEnemyIdle = false;
    mCurEnemy->play(chooseMovement(*mCurEnemy, "beaten"), engine::Armature::Loop::Once);
    mCurEnemy->setMovementEventCallback(
        [this](engine::Armature* figure, engine::MovementEventType type, const std::string& movement) {
            returnToIdle(figure, type, movement);
        });
}

void BaseFightStage::noticeEnemyBeaten() {
    if (!mCurEnemy)
        return;
    playBeaten();
    if (engine::Node* parent = mCurEnemy->getParent()) {
        const Vec2 place = mCurEnemy->getPosition();
        addParticle(parent, "yanwu02.plist", "yanwu02.png", place, 1.0f);
        addParticle(parent, "jizhong.plist", "jizhong.png", place, 2.0f);
    }
}

// Repeats the beaten movement without the two particle bursts of `noticeEnemyBeaten`.
void BaseFightStage::stillBeatenEnemy() {
    if (mCurEnemy)
        playBeaten();
}

void BaseFightStage::returnToIdle(engine::Armature* figure, engine::MovementEventType type, const std::string&) {
    // Other movement events also arrive here; acting on them would cut the beaten movement short.
    if (type != engine::MovementEventType::Complete || !figure)
        return;
    mEnemyIdle = true;
    figure->play(chooseMovement(*figure, "idle"));
}

void BaseFightStage::hitEnemyEffect(float) {
    if (!mCurEnemy || !mCurEnemy->getParent())
        return;
    engine::Random* random = engine::Random::getInstance();
    // The first draw picks the side and the second the distance: 1 and then 12 gives -12. The
    // distance is at least 5, so the effect never sits on the figure's own x.
    const int dx = random->nextInt(1, 2) == 1 ? -random->nextInt(5, 20) : random->nextInt(5, 20);
    const int dy = random->nextInt(1, 2) == 1 ? -random->nextInt(2, 20) : random->nextInt(5, 20);
    const Vec2 place = mCurEnemy->getPosition() + Vec2(static_cast<float>(dx), static_cast<float>(dy));
    addParticle(mCurEnemy->getParent(), "particle/daji_1.plist", nullptr, place, 1.0f);
}

void BaseFightStage::cutEnemyBlood(int damage) {
    // A dead enemy stays current until the level moves on; it must not die, and pay, twice.
    if (!mCurEnemy || mCurEnemy->mBlood < 1)
        return;
    hitEnemyEffect();
    // The blood is lowered before `cutBlood` is called and may go below zero: 30 less 50 leaves
    // -20, which is why death is tested as below 1 and not as equal to 0.
    mCurEnemy->mBlood -= damage;
    mCurEnemy->cutBlood();
    // A hit of 0 damage still plays the hit effect, and shakes the shield as well.
    if (damage == 0)
        mCurEnemy->shakeShield();
    if (mCurEnemy->mBlood < 1)
        killCurrentEnemy();
}

void BaseFightStage::killCurrentEnemy() {
    // Keeps the enemy alive to the end of this method, whatever the calls below do to the list or
    // to the current enemy.
    const engine::RefPtr<Enemy> enemy = mCurEnemy;
    enemy->stopAllActions();
    // Only hidden, not removed: its parent and position are still needed for the particles and the
    // rewards.
    enemy->setVisible(false);

    if (engine::Node* parent = enemy->getParent()) {
        for (const auto& [plist, texture] : {std::pair{"particle_enemy_dead.plist", "particle_enemy_dead.png"},
                                             std::pair{"particle_enemy_deadexp.plist", "particle_enemy_exp.png"}}) {
            // Starts at a twentieth of full size so that the action below can grow the burst to
            // its full scale.
            engine::ParticleSystem* particle = addParticle(parent, plist, texture, enemy->getPosition(), 0.05f);
            particle->runAction(engine::ScaleTo::create(STAGE_MOVE_ONE_BOSS_TIME, 1.0f));
        }
    }

    // The rewards go to another layer than the enemy's parent, so the place is handed over in
    // world coordinates.
    const Vec2 world = enemy->getParent() ? enemy->getParent()->convertToWorldSpace(enemy->getPosition())
                                          : enemy->getPosition();
    engine::Node* rewardLayer = mGameScene ? mGameScene->getRewardLayer() : nullptr;
    // Each kind of coin is counted twice, in the level's own tally and in the wallet. Without a
    // scene only the wallet grows. The two kinds start 16 units off on opposite diagonals, so they
    // do not cover each other.
    if (enemy->mRewardH > 0) {
        if (mGameScene)
            mGameScene->addYellowWon(enemy->mRewardH);
        addToHeld(GRD_YELLOW_MONEY, enemy->mRewardH);
        makeEnemyRewards(rewardLayer, true, enemy->mRewardH, world + Vec2(16, 16));
    }
    if (enemy->mRewardB > 0) {
        if (mGameScene)
            mGameScene->addBlueWon(enemy->mRewardB);
        addToHeld(GRD_BLUE_MONEY, enemy->mRewardB);
        makeEnemyRewards(rewardLayer, false, enemy->mRewardB, world + Vec2(-16, -16));
    }
    GameSound::getInstance()->playEffect("sound/ogg/SFX_SlugRookDie.ogg");

    AchievementManager* achievements = AchievementManager::getInstance();
    achievements->updateAchieveCount(ACHI_ENEMIES_KILLED, 1);
    CommonActivityManager* activities = CommonActivityManager::getInstance();
    if (activities->isServerActivityInfoReady() && activities->isActivityOpen(kKillBossActivity)) {
        // The first entry is the kill count. It is raised in a local list and takes effect only
        // when stored back; an empty list is left as it is.
        std::vector<int> kills = activities->getActivityConditionInfo(kKillBossActivity);
        if (!kills.empty()) {
            ++kills.front();
            activities->setActivityConditionInfo(kKillBossActivity, std::move(kills));
        }
    }
    if (enemy->mType == kDevourerType)
        achievements->updateAchieveCount(ACHI_DEVOURERS_KILLED, 1);

    if (mGameScene) {
        // The dead enemy may still be in the list, so it is left out of the search: a list holding
        // it alone answers false.
        const bool moreWaiting =
            std::any_of(mEnemys.begin(), mEnemys.end(), [&enemy](const auto& waiting) { return waiting != enemy; });
        // Reported last, when coins and kill counts are already booked, so the level can move on
        // from here.
        mGameScene->onEnemyKilled(moreWaiting);
    }
}
