#pragma once

#include "data/AchievementManager.h"
#include "data/CommonData.h"
#include "features/activities/CommonActivityManager.h"
#include "level/stage/FightStageOwner.h"
#include "level/stage/PlantStage.h"
#include "tests/support/GameTest.h"

#include <vector>

/// A plant-style battle stage in the running scene, built from the shipped layouts and tunables, with this fixture as
/// its level.
class StageFixture : public GameTest, public FightStageOwner {
protected:
    StageFixture() {
        data();
        loadConfigFiles();
        GD_LEVEL_STYLE = 1;
    }

    /// Makes the stage, places the enemies and opens it, as the level does.
    PlantStage* openStage(const std::vector<EnemyData>& enemies, int subStyle = 1) {
        stage = addToScene(PlantStage::create(), 1);
        stage->setGameScene(this);
        stage->makeSubstyle(subStyle);
        stage->initEnemys(enemies);
        stage->openStage();
        stepSeconds(STAGE_MOVE_ONE_BOSS_TIME + kFrameSeconds);
        return stage;
    }

    static EnemyData enemy(int type, int blood, int rewardh = 0, int rewardb = 0) {
        EnemyData record;
        record.type = type;
        record.blood = blood;
        record.freq = 2;
        record.rewardh = rewardh;
        record.rewardb = rewardb;
        return record;
    }

    /// Where the current enemy's spot stands on the stage.
    [[nodiscard]] engine::Vec2 currentSpot() const {
        return stage->spotOnStage(stage->getCurEnemy()->getParent());
    }

    void addYellowWon(int amount) override { mYellowWon += amount; }
    void addBlueWon(int amount) override { mBlueWon += amount; }
    engine::Node* getRewardLayer() override { return rewardLayer; }
    void onEnemyKilled(bool moreWaiting) override { kills.push_back(moreWaiting); }

    PlantStage* stage = nullptr;
    int mYellowWon = 0;
    int mBlueWon = 0;
    engine::Node* rewardLayer = nullptr;
    /// What each kill told the level.
    std::vector<bool> kills;
};
