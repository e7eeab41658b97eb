#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "level/EnemyData.h"
#include "level/stage/Enemy.h"

#include <vector>

class FightStageOwner;

/// The strip in which a level's enemies face the heroes, one at a time. It owns the queue of enemies, knows the one now
/// fighting, forwards the level's previews and texts to it, takes the damage and pays for the kill. The backdrop, the
/// places of the enemies and the walk from one to the next belong to the concrete stage.
class BaseFightStage : public engine::Layer {
public:
    bool init() override;

    /// The level that holds the stage; it is paid for the kills.
    void setGameScene(FightStageOwner* owner) { mGameScene = owner; }

    // What the concrete stage fills in; the level calls them in this order: makeSubstyle, initEnemys, openStage,
    // gotoNextEnemy for each next enemy, enterWinState.

    /// `n` counts the enemy (or spot) from 1; the level passes 2 for the second.
    virtual void gotoNextEnemy(int /*n*/) {}
    virtual void enterWinState() {}
    /// Builds the queue in record order, skipping records of an unknown type, and makes the first enemy current.
    virtual void initEnemys(const std::vector<EnemyData>& enemies);
    virtual void openStage() {}
    /// The beaten show of the current enemy when a hit lands.
    virtual void noticeEnemyBeaten();
    virtual void makeSubstyle(int /*subStyle*/) {}

    [[nodiscard]] Enemy* getCurEnemy() const { return mCurEnemy.get(); }
    /// How many enemies wait after the current one.
    [[nodiscard]] int getWaitingCount() const { return static_cast<int>(mEnemys.size()); }
    [[nodiscard]] bool hasNoEnemy() const { return mNoEnemy; }
    [[nodiscard]] bool isEnemyIdle() const { return mEnemyIdle; }
    /// A fight starts with the enemy busy until its next movement ends.
    void clearEnemyIdle() { mEnemyIdle = false; }

    // Each of these concerns the current enemy and does nothing without one.

    void noticePrecutBlood(int damage, int comboLevel);
    void cancelPrecutBlood();
    void showEnemyBloodText();
    void showShield();
    void hideShield();
    void removeShield();
    /// Counts the current enemy's turn; whether it acts in it.
    [[nodiscard]] bool CheckFight();
    void showCurrentBlood();
    void hideCurrentBlood();
    /// The beaten movement again, without the smoke.
    void stillBeatenEnemy();
    /// One element's damage; 0 means the enemy is immune to that colour. A hit that brings the blood below 1 kills.
    void cutEnemyBlood(int damage);
    void hitEnemyEffect(float unused = 0);
    void returnToIdle(engine::Armature* figure, engine::MovementEventType type, const std::string& movement);
    void openStageFinish() {}

protected:
    /// Called by `cutEnemyBlood` once per enemy, when it dies.
    void killCurrentEnemy();
    void playBeaten();

    bool mNoEnemy = false;
    engine::RefPtr<Enemy> mCurEnemy;
    FightStageOwner* mGameScene = nullptr;
    bool mEnemyIdle = false;
    /// The enemies that wait, in level order. After the base's `initEnemys` it still holds the current one too.
    std::vector<engine::RefPtr<Enemy>> mEnemys;
};
