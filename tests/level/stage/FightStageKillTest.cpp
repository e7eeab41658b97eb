/*
 * Checks what a hit on the current enemy of a stage sets off: the blood it loses, the rewards and
 * counters of a kill, the report in kills, and the beaten movement. A test opens a stage with a
 * list of enemies, strikes with cutEnemyBlood(), and moves on with gotoNextEnemy(), since a dead
 * enemy stays current until then. Coins are read back from the reward layer, and activity progress
 * from the shared CommonActivityManager.
 */
#include "board/SpriteEX.h"
#include "data/PlayerRecord.h"
#include "engine/scene/Label.h"
#include "level/stage/StageRewards.h"
#include "tests/level/stage/StageFixture.h"
#include "tests/support/Activities.h"
#include "tests/support/RenderTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class FightStageKillTest : public StageFixture {
protected:
    // The layer is in the scene before a test body runs, so coins from the first kill already have
    // a place to appear.
    FightStageKillTest() { rewardLayer = addToScene(engine::Node::create(), 5); }

    [[nodiscard]] static int achievements(AchiType type) {
        return AchievementManager::getInstance()->getAchieveCount(type);
    }

    /// The coin pictures rising in the reward layer, with their amounts.
    [[nodiscard]] std::vector<std::string> risingCoins() const {
        // The amount sits two levels down, in a label under each coin picture. Children of other
        // kinds are skipped, and the amounts come out in the order of the layer's children.
        std::vector<std::string> coins;
        for (const auto& child : rewardLayer->getChildren()) {
            for (const auto& label : child->getChildren()) {
                if (auto* amount = dynamic_cast<engine::Label*>(label.get()))
                    coins.push_back(amount->getString());
            }
        }
        return coins;
    }
};

TEST_F(FightStageKillTest, AKillPaysTheLevelTheWalletAndTheCounters) {
    openActivities({2});
    CommonActivityManager* activities = CommonActivityManager::getInstance();
    // Progress starts at 4 rather than 0, so the three kills must add to the stored count: 5, then
    // 6, then 7.
    activities->setActivityConditionInfo(2, {4});
    const int yellow = GRD_YELLOW_MONEY;
    const int blue = GRD_BLUE_MONEY;
    // The fallback 12345 is the same in both reads, so the comparison also holds when the key has
    // not been stored. A kill changes the wallet in memory but not this stored value.
    const int stored = GlobalData::getSafeIntForKey("GRD_YELLOW_MONEY", 12345);
    openStage({enemy(3, 100, 30, 5), enemy(8, 50, 0, 9), enemy(1, 10)});

    stage->cutEnemyBlood(60);
    EXPECT_EQ(stage->getCurEnemy()->mBlood, 40);
    EXPECT_THAT(kills, IsEmpty());
    // The second hit takes 40 down to -20. Blood is not clamped at zero.
    stage->cutEnemyBlood(60);
    EXPECT_EQ(stage->getCurEnemy()->mBlood, -20);
    EXPECT_FALSE(stage->getCurEnemy()->isVisible());
    EXPECT_EQ(mYellowWon, 30);
    EXPECT_EQ(mBlueWon, 5);
    EXPECT_EQ(GRD_YELLOW_MONEY, yellow + 30);
    EXPECT_EQ(GRD_BLUE_MONEY, blue + 5);
    EXPECT_EQ(GlobalData::getSafeIntForKey("GRD_YELLOW_MONEY", 12345), stored);
    EXPECT_THAT(risingCoins(), ElementsAre("30", "5"));
    EXPECT_EQ(achievements(ACHI_ENEMIES_KILLED), 1);
    EXPECT_EQ(achievements(ACHI_DEVOURERS_KILLED), 0);
    EXPECT_THAT(activities->getActivityConditionInfo(2), ElementsAre(5));
    // The flag tells whether another enemy follows: it is true for the first two kills and false
    // for the third, which ends the list.
    EXPECT_THAT(kills, ElementsAre(true));

    // The dead enemy stays current until the level moves on; further hits pay nothing.
    stage->cutEnemyBlood(60);
    EXPECT_EQ(mYellowWon, 30);
    EXPECT_EQ(achievements(ACHI_ENEMIES_KILLED), 1);

    stage->gotoNextEnemy(2);
    stage->cutEnemyBlood(50);
    // The second enemy pays only blue, so the level total goes from 5 to 5 + 9 = 14. It is of type
    // 8, which also counts as a devourer, unlike type 3 before it.
    EXPECT_EQ(mBlueWon, 14);
    EXPECT_EQ(achievements(ACHI_ENEMIES_KILLED), 2);
    EXPECT_EQ(achievements(ACHI_DEVOURERS_KILLED), 1);
    EXPECT_THAT(kills, ElementsAre(true, true));

    stage->gotoNextEnemy(3);
    stage->cutEnemyBlood(10);
    EXPECT_THAT(kills, ElementsAre(true, true, false));
    EXPECT_THAT(activities->getActivityConditionInfo(2), ElementsAre(7));
    relaunch();
    // The manager is fetched again after the relaunch, so the 7 has to come from storage and not
    // through the earlier pointer.
    EXPECT_THAT(CommonActivityManager::getInstance()->getActivityConditionInfo(2), ElementsAre(7)) << "stored";
}

TEST_F(FightStageKillTest, KillsCountOnlyWhileTheKillBossActivityIsOpen) {
    CommonActivityManager* activities = CommonActivityManager::getInstance();
    openActivities({3});
    openStage({enemy(1, 5), enemy(1, 5), enemy(1, 5)});
    stage->cutEnemyBlood(5);
    EXPECT_THAT(activities->getActivityConditionInfo(2), ElementsAre(0)) << "another activity is open";
    // Listed, but the server clock has passed its end.
    activities->m_serverActivityInfo.vecActivityInfo.push_back(
        {2, 1, 0, activities->m_serverActivityInfo.serverTime - 1});
    stage->gotoNextEnemy(2);
    stage->cutEnemyBlood(5);
    EXPECT_THAT(activities->getActivityConditionInfo(2), ElementsAre(0));
    // Clearing ready has to stop the count by itself, although an entry for activity 2 ending
    // exactly at the server time is now listed.
    activities->m_serverActivityInfo.ready = false;
    activities->m_serverActivityInfo.vecActivityInfo.push_back({2, 1, 0, activities->m_serverActivityInfo.serverTime});
    stage->gotoNextEnemy(3);
    stage->cutEnemyBlood(5);
    EXPECT_THAT(activities->getActivityConditionInfo(2), ElementsAre(0)) << "no schedule has arrived";
    // The achievement does not depend on any activity, so all three kills count there.
    EXPECT_EQ(achievements(ACHI_ENEMIES_KILLED), 3);
}

TEST_F(FightStageKillTest, AnEnemyWithoutRewardsDiesWithoutCoins) {
    const int yellow = GRD_YELLOW_MONEY;
    openStage({enemy(2, 5)});
    stage->cutEnemyBlood(5);
    // Both rewards are zero, so neither the level totals nor the wallet move and no coin picture
    // is made.
    EXPECT_EQ(mYellowWon + mBlueWon, 0);
    EXPECT_EQ(GRD_YELLOW_MONEY, yellow);
    EXPECT_THAT(risingCoins(), IsEmpty());
    EXPECT_THAT(kills, ElementsAre(false));
}

TEST_F(FightStageKillTest, AHitOfNothingShakesTheShieldAndLeavesTheBlood) {
    EnemyData shielded = enemy(4, 100);
    shielded.immune = 2;
    openStage({shielded});
    Enemy* current = stage->getCurEnemy();
    stage->cutEnemyBlood(0);
    // The shield's pulse is at its largest after 0.1 seconds, which shows that a hit of 0 started
    // it.
    stepSeconds(0.1f);
    EXPECT_EQ(current->mBlood, 100);
    EXPECT_FLOAT_EQ(current->getShield()->getScale(), 1.5f);
    EXPECT_THAT(kills, IsEmpty());
}

TEST_F(FightStageKillTest, WithoutEnemiesDamagePreviewsAndTextsDoNothing) {
    // An empty list leaves getCurEnemy() null, and each call below has to cope with that without
    // reporting a kill.
    openStage({});
    stage->noticePrecutBlood(10, 2);
    stage->cancelPrecutBlood();
    stage->showEnemyBloodText();
    stage->showCurrentBlood();
    stage->removeShield();
    stage->cutEnemyBlood(10);
    stage->noticeEnemyBeaten();
    EXPECT_FALSE(stage->CheckFight());
    EXPECT_EQ(stage->getCurEnemy(), nullptr);
    EXPECT_THAT(kills, IsEmpty());
}

TEST_F(FightStageKillTest, TheBeatenShowEndsInIdleAndTellsTheBoard) {
    openStage({enemy(6, 100)});
    Enemy* current = stage->getCurEnemy();
    // The stage stops being idle at once, before the movement has started, and becomes idle again
    // when the movement has ended.
    stage->noticeEnemyBeaten();
    EXPECT_FALSE(stage->isEnemyIdle());
    stepFrames();
    EXPECT_EQ(current->getCurrentMovement(), "beaten");
    stepSeconds(0.6f);
    EXPECT_TRUE(stage->isEnemyIdle());
    EXPECT_EQ(current->getCurrentMovement(), "idle");
    // stillBeatenEnemy() makes the stage busy again from idle.
    stage->stillBeatenEnemy();
    EXPECT_FALSE(stage->isEnemyIdle());
}

TEST_F(FightStageKillTest, TheRewardPictureRisesAndGoes) {
    SpriteEX* coin = SpriteEX::createWithSpriteFrame(makeFrame({20, 20}, {255, 200, 0, 255}));
    rewardLayer->addChild(coin);
    makeAnRewardItem(coin, 12);
    EXPECT_FLOAT_EQ(coin->getScale(), 0.38f);
    // The picture removes itself from the layer when its rise of 1.25 seconds ends, and the extra
    // frame lets that last step run.
    stepSeconds(1.25f + kFrameSeconds);
    EXPECT_EQ(rewardLayer->getChildrenCount(), 0);
}

} // namespace
