#pragma once

#include "board/BoardCodes.h"
#include "board/LinkSession.h"
#include "engine/base/Geometry.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class MapElement;
namespace engine {
class Node;
}

/// What the board needs of the level it lies in. The level scene implements it and outlives its board.
///
/// Any call may end the level's current state; after one the board touches only its own members.
class BoardOwner {
public:
    /// The yellow coins this level pays for a broken cage; 0 leaves the amount to the board.
    [[nodiscard]] virtual int getBoxReward() const = 0;
    /// Whether it is the player's turn, the only time the swamps bubble.
    [[nodiscard]] virtual bool canUseSwampBubble() const = 0;

    // Link input

    /// The props, the tutorial and the counters of this attempt.
    [[nodiscard]] virtual LinkSession& linkSession() = 0;
    /// Closes the level-start target dialog if it is still up.
    virtual void killTargetDialog() = 0;
    /// A finger came down on the board, at that point of the screen.
    virtual void noticeTouch(engine::Vec2 location) = 0;
    /// While a link is being demonstrated, the board takes only its path.
    [[nodiscard]] virtual bool isUnderTutorial() const = 0;
    /// Shows the hand along the demonstrated link due now.
    virtual void startTutorial() = 0;
    /// The hero of that colour gets ready for the link being drawn, or stands down.
    virtual void noticeHeroReadyFight(int color) = 0;
    virtual void cancelHeroReadyFight(int color) = 0;
    /// Whether the hero strip shows its heroes' information, which keeps the enemy's damage preview up.
    [[nodiscard]] virtual bool isHeroInfoShown() const = 0;
    /// Takes the damage preview off the enemy.
    virtual void cancelPrecutBlood() = 0;
    /// A released link spent a move.
    virtual void changeStepAndUI() = 0;
    /// A released link goes to the fight.
    virtual void fight() = 0;
    /// The board has no link left: the level is lost by dead lock.
    virtual void loseForDeadLock() = 0;

    // The fight

    /// The enemy now fighting, as the fight aims at it.
    struct FightTarget {
        bool present = false;
        /// Where elements hit it, in world space; a point above the board without an enemy.
        engine::Vec2 point;
        /// The colour it shrugs off, 0 for none; -1 without an enemy.
        int immune = -1;
        int blood = 0;
        int fullBlood = 0;
        /// How many enemies wait after it.
        int waiting = 0;
        /// Its last movement has ended.
        bool idle = false;
        /// The damage the last preview showed on it.
        int previewedDamage = 0;
    };
    [[nodiscard]] virtual FightTarget getFightTarget() const = 0;
    /// The level has no enemies at all, only target spots.
    [[nodiscard]] virtual bool hasNoEnemy() const = 0;
    /// Where elements of that colour 1 to 5 fly to, in world space; (0, 0) when it has no hero.
    [[nodiscard]] virtual engine::Vec2 getHeroPostion(int color) const = 0;
    /// The real level of the selected skill of that colour's hero; 0 without a hero.
    [[nodiscard]] virtual int getHeroSkillLevel(int color) const = 0;
    virtual void noticeHeroFight(int color) = 0;
    virtual void reachHeroAddEnergy(int color) = 0;
    /// The preview of the link being drawn: its cells, how many of each colour, purple first, and its factor.
    virtual void noticePrecutBlood(const std::vector<MapElement*>& cells, const std::array<int, kColorCount>& counts,
                                   float factor) = 0;
    /// The big combo picture as the fight starts.
    virtual void showFightingText() = 0;
    virtual void clearEnemyIdle() = 0;
    virtual void noticeEnemyBeaten() = 0;
    virtual void stillBeatenEnemy() = 0;
    virtual void hideEnemyHPBar() = 0;
    virtual void hideShield() = 0;
    /// One element's hit on the current enemy.
    virtual void cutEnemyBlood(MapElement* cell, float factor) = 0;
    virtual void adjustEnemyBlood(int blood) = 0;
    /// Shakes the level, then calls `done`.
    virtual void shakeScene(std::function<void()> done) = 0;
    /// A hit killed the enemy while others wait: the next one comes in now.
    virtual void enemyKilledWithOthersWaiting() = 0;
    /// Every step of the fight is over.
    virtual void fightFinish() = 0;
    /// Brings the target display up to the counts, and starts the win show once every target is met.
    virtual void checkElementTarget() = 0;
    // The turn after the fight: the refill, the heroes' skills and the creatures

    /// What the board needs of the enemy facing the heroes to aim its throws.
    struct EnemyAim {
        /// The percentage of throws aimed at cells the player needs.
        int attackRandom = 0;
        /// In world coordinates.
        engine::Vec2 mouth;
    };
    /// None while no enemy stands.
    [[nodiscard]] virtual std::optional<EnemyAim> enemyAim() const = 0;
    /// The standing enemy plays its attack, for a throw that found its targets.
    virtual void showEnemyThrow() = 0;
    /// The skill type of the hero of that colour; 0 without one.
    [[nodiscard]] virtual int getHeroSkillType(int color) const = 0;
    /// Where the skill bar of that colour stands, in world coordinates: a hero's skill element starts there.
    [[nodiscard]] virtual engine::Vec2 getSkillPosision(int color) const = 0;
    /// The skill of that skill element's colour has been fired: its bar empties.
    virtual void resetEnergyBar(int skillElement) = 0;
    /// Every target of the level is met.
    [[nodiscard]] virtual bool isLevelWon() const = 0;
    /// The first refill of the turn has settled: the charged heroes fire, or the creatures move.
    virtual void checkSkillFull() = 0;
    /// A hero's skill element has landed; the first landing of a turn moves the turn on.
    virtual void layoutSkillFinish() = 0;
    /// The turn is over: the board is tested for a link.
    virtual void checkBoardDeadlock() = 0;
    /// The board is playable: the player's turn begins, if the level is still refilling.
    virtual void remapFinish() = 0;

    // The end-of-level bonus

    /// The bonus is over; the level schedules its results.
    virtual void finishRewards() = 0;
    /// The moves label shows "0".
    virtual void changeRewordUI() = 0;
    [[nodiscard]] virtual int getMovesLeft() const = 0;
    /// No moves are left to reward.
    virtual void dropMovesLeft() = 0;
    /// Where the moves icon the bonus flies from stands, in world space.
    [[nodiscard]] virtual engine::Vec2 getMovesIconWorldPosition() const = 0;
    /// The level's own node, above the board, for what flies from the heads-up display.
    [[nodiscard]] virtual engine::Node* getLevelNode() = 0;

protected:
    ~BoardOwner() = default;
};
