/*
 * Takes the level's side in board tests: most notifications become strings in one ordered log, and
 * queries are answered from public fields that a test sets beforehand. Some calls also write those
 * fields, such as the enemy's blood or the moves spent, so a later query reflects an earlier call.
 * A few change a field without leaving a log entry, so a test has to look at the field itself to
 * see them. Nothing here takes time: a callback handed in has run by the time the call returns.
 */
#pragma once

#include "board/BoardCodes.h"
#include "board/BoardOwner.h"

#include <array>
#include <string>
#include <vector>

/// A level that writes down every call its board makes, in order, and answers with what a test sets.
class RecordingOwner : public BoardOwner {
public:
    [[nodiscard]] int getBoxReward() const override { return boxReward; }
    [[nodiscard]] bool canUseSwampBubble() const override { return playersTurn; }
    [[nodiscard]] LinkSession& linkSession() override { return session; }
    void killTargetDialog() override { calls.emplace_back("killTargetDialog"); }
    void noticeTouch(engine::Vec2 location) override {
        calls.emplace_back("noticeTouch");
        touches.push_back(location);
    }
    // The bound is inclusive: with a tutorialCount of 2, step 2 is still tutorial and step 3 is
    // not.
    [[nodiscard]] bool isUnderTutorial() const override { return session.mTutorialStep <= tutorialCount; }
    void startTutorial() override { calls.emplace_back("startTutorial"); }
    // The colour follows the name after a space, so a test can count the calls for one colour or,
    // by the bare name, for all of them.
    void noticeHeroReadyFight(int color) override { calls.push_back("noticeHeroReadyFight " + std::to_string(color)); }
    void cancelHeroReadyFight(int color) override { calls.push_back("cancelHeroReadyFight " + std::to_string(color)); }
    [[nodiscard]] bool isHeroInfoShown() const override { return heroInfoShown; }
    void cancelPrecutBlood() override { calls.emplace_back("cancelPrecutBlood"); }
    void changeStepAndUI() override {
        calls.emplace_back("changeStepAndUI");
        ++movesSpent;
    }
    void fight() override { calls.emplace_back("fight"); }
    void loseForDeadLock() override {
        calls.emplace_back("loseForDeadLock");
        // Set rather than counted, so a repeated call shows only in the log.
        deadLockLose = 1;
    }

    // The fight
    [[nodiscard]] FightTarget getFightTarget() const override { return target; }
    [[nodiscard]] bool hasNoEnemy() const override { return noEnemy; }
    [[nodiscard]] engine::Vec2 getHeroPostion(int color) const override {
        // Colours start at 1, so colour 1 reads heroPoints[0]; a colour out of range gets a
        // default point instead of an index outside the array.
        return color >= 1 && color <= kColorCount ? heroPoints[static_cast<size_t>(color - 1)] : engine::Vec2();
    }
    [[nodiscard]] int getHeroSkillLevel(int color) const override {
        return color >= 1 && color <= kColorCount ? skillLevels[static_cast<size_t>(color - 1)] : 0;
    }
    void noticeHeroFight(int color) override { calls.push_back("noticeHeroFight " + std::to_string(color)); }
    void reachHeroAddEnergy(int color) override { calls.push_back("reachHeroAddEnergy " + std::to_string(color)); }
    void noticePrecutBlood(const std::vector<MapElement*>& cells, const std::array<int, kColorCount>& counts,
                           float factor) override {
        calls.emplace_back("noticePrecutBlood");
        // Only the number of cells is kept, not the pointers, and each new preview overwrites the
        // last.
        previewCells = cells.size();
        previewCounts = counts;
        previewFactor = factor;
    }
    void showFightingText() override { calls.emplace_back("showFightingText"); }
    // Leaves no log entry; the cleared flag in target is the only trace.
    void clearEnemyIdle() override { target.idle = false; }
    void noticeEnemyBeaten() override { calls.emplace_back("noticeEnemyBeaten"); }
    void stillBeatenEnemy() override { calls.emplace_back("stillBeatenEnemy"); }
    void hideEnemyHPBar() override { calls.emplace_back("hideEnemyHPBar"); }
    void hideShield() override { calls.emplace_back("hideShield"); }
    // The end-of-level bonus
    void finishRewards() override { calls.emplace_back("finishRewards"); }
    void changeRewordUI() override { calls.emplace_back("changeRewordUI"); }
    [[nodiscard]] int getMovesLeft() const override { return movesLeft - movesSpent; }
    // getMovesLeft subtracts movesSpent, so this is the value that brings it to zero: with 5 moves
    // and 2 spent, movesLeft becomes 2 and 2 - 2 is 0, where storing 0 would give -2.
    void dropMovesLeft() override { movesLeft = movesSpent; }
    [[nodiscard]] engine::Vec2 getMovesIconWorldPosition() const override { return {46, 1230}; }
    [[nodiscard]] engine::Node* getLevelNode() override { return levelNode; }
    /// The moves the bonus may reward, before `movesSpent`.
    int movesLeft = 0;
    engine::Node* levelNode = nullptr;

    /// Each hit takes `damage` blood.
    void cutEnemyBlood(MapElement*, float) override {
        calls.emplace_back("cutEnemyBlood");
        // Both arguments are ignored and the result is not clamped: 50 blood less the default
        // damage of 100 leaves -50.
        target.blood -= damage;
    }
    void adjustEnemyBlood(int blood) override { target.blood = blood; }
    void shakeScene(std::function<void()> done) override {
        calls.emplace_back("shakeScene");
        // Calling an empty std::function throws, hence the test. The log entry is already written,
        // so whatever the callback triggers is listed after it.
        if (done)
            done();
    }
    void enemyKilledWithOthersWaiting() override { calls.emplace_back("enemyKilledWithOthersWaiting"); }
    void fightFinish() override { calls.emplace_back("fightFinish"); }
    void checkElementTarget() override {}
    // The turn after the fight

    [[nodiscard]] std::optional<EnemyAim> enemyAim() const override { return enemy; }
    void showEnemyThrow() override { calls.emplace_back("showEnemyThrow"); }
    [[nodiscard]] int getHeroSkillType(int) const override { return heroSkillType; }
    [[nodiscard]] engine::Vec2 getSkillPosision(int) const override { return skillBar; }
    void resetEnergyBar(int skillElement) override {
        calls.push_back("resetEnergyBar " + std::to_string(skillElement));
    }
    [[nodiscard]] bool isLevelWon() const override { return levelWon; }
    void checkSkillFull() override { calls.emplace_back("checkSkillFull"); }
    void layoutSkillFinish() override { calls.emplace_back("layoutSkillFinish"); }
    void checkBoardDeadlock() override { calls.emplace_back("checkBoardDeadlock"); }
    void remapFinish() override { calls.emplace_back("remapFinish"); }

    /// How many of the calls are `name`, arguments aside.
    [[nodiscard]] int count(const std::string& name) const {
        int found = 0;
        // Compares only the first name.size() characters, so "resetEnergyBar" finds
        // "resetEnergyBar 12", and "fight" finds "fightFinish" as well. An entry shorter than the
        // name does not match.
        for (const std::string& call : calls)
            found += call.compare(0, name.size(), name) == 0 ? 1 : 0;
        return found;
    }

    LinkSession session;
    // Nothing here empties the log; a test that opens several boards has to clear it between them.
    std::vector<std::string> calls;
    std::vector<engine::Vec2> touches;
    int boxReward = 0;
    bool playersTurn = true;
    /// The level's number of demonstrated links.
    int tutorialCount = 0;
    bool heroInfoShown = false;
    int movesSpent = 0;
    int deadLockLose = 0;

    FightTarget target;
    bool noEnemy = false;
    // Indexed by colour - 1, as is skillLevels.
    std::array<engine::Vec2, kColorCount> heroPoints{};
    std::array<int, kColorCount> skillLevels{};
    int damage = 100;
    size_t previewCells = 0;
    std::array<int, kColorCount> previewCounts{};
    float previewFactor = 0;
    /// None: no enemy stands.
    std::optional<EnemyAim> enemy;
    int heroSkillType = SkillType::Area;
    engine::Vec2 skillBar{360, 900};
    bool levelWon = false;
};
