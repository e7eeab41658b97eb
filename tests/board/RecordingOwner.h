#pragma once

#include "board/BoardCodes.h"
#include "board/BoardOwner.h"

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
    [[nodiscard]] bool isUnderTutorial() const override { return session.mTutorialStep <= tutorialCount; }
    void startTutorial() override { calls.emplace_back("startTutorial"); }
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
        deadLockLose = 1;
    }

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
        for (const std::string& call : calls)
            found += call.compare(0, name.size(), name) == 0 ? 1 : 0;
        return found;
    }

    LinkSession session;
    std::vector<std::string> calls;
    std::vector<engine::Vec2> touches;
    int boxReward = 0;
    bool playersTurn = true;
    /// The level's number of demonstrated links.
    int tutorialCount = 0;
    bool heroInfoShown = false;
    int movesSpent = 0;
    int deadLockLose = 0;
    /// None: no enemy stands.
    std::optional<EnemyAim> enemy;
    int heroSkillType = SkillType::Area;
    engine::Vec2 skillBar{360, 900};
    bool levelWon = false;
};
