/*
 * Checks how achievement counters are updated, saved and turned into claimable stages. Counts go
 * in through the manager singleton and are written out by a separate save call, so a relaunch
 * tells what was saved from what was only in memory. Stage targets and rewards come from the
 * activity reward rows, which the last test overwrites in place before it asks for stages.
 */
#include "data/AchievementManager.h"
#include "features/activities/CommonActivityManager.h"

#include "tests/support/GameTest.h"

class AchievementManagerTest : public GameTest {
protected:
    static AchievementManager* manager() { return AchievementManager::getInstance(); }
};

TEST_F(AchievementManagerTest, CountersAreSetOrAccumulatedAndSurviveOnlyASave) {
    for (int number = 1; number <= 15; ++number) {
        const auto type = static_cast<AchiType>(number);
        manager()->updateAchieveCount(type, 20);
        manager()->updateAchieveCount(type, number);
        manager()->setRewardedLevel(type, 100 + number);
    }
    manager()->UpdateAchieveCountToDisk();
    // This comes after the save, so the extra 1000 must be gone once the game is relaunched.
    manager()->updateAchieveCount(ACHI_ENEMIES_KILLED, 1000);

    relaunch();
    for (int number = 1; number <= 15; ++number) {
        const auto type = static_cast<AchiType>(number);
        // These four keep the last value given; the others add up, so number 9 ends at 20 + 9 =
        // 29.
        const bool isSet = number == 1 || number == 5 || number == 6 || number == 10;
        EXPECT_EQ(manager()->getAchieveCount(type), isSet ? number : 20 + number) << number;
        EXPECT_EQ(manager()->getRewardedLevel(type), 100 + number);
    }
    EXPECT_EQ(data()->getSafeIntForKey("ACHIEVE_NUM_111_9"), 29);
    EXPECT_EQ(data()->getSafeIntForKey("REWARD_LEVEL_111_9"), 109);
}

TEST_F(AchievementManagerTest, UnknownCountersAreIgnored) {
    for (const int number : {-1, 0, 16}) {
        const auto type = static_cast<AchiType>(number);
        manager()->updateAchieveCount(type, 5);
        manager()->setRewardedLevel(type, 5);
        EXPECT_EQ(manager()->getAchieveCount(type), 0);
        EXPECT_EQ(manager()->getRewardedLevel(type), 0);
    }
}

TEST_F(AchievementManagerTest, StagesAreClaimableOnceReachedAndUntilRewarded) {
    auto& rows = CommonActivityManager::getInstance()->m_activityRewardCfgs;
    rows.at(7).conditions = {{100, {}}, {300, {{4, 25}}}, {1000, {}}};
    rows.at(6).conditions = {{50, {}}};

    manager()->updateAchieveCount(ACHI_DIAMONDS_SPENT, 300);
    // A count equal to its target reaches the stage: 300 covers 100 and 300 but not 1000, and
    // rewarding stage 1 leaves one to claim.
    EXPECT_EQ(manager()->getCanRewardNum(ACHI_DIAMONDS_SPENT), 2);
    manager()->setRewardedLevel(ACHI_DIAMONDS_SPENT, 1);
    EXPECT_EQ(manager()->getCanRewardNum(ACHI_DIAMONDS_SPENT), 1);

    const Achievement second = manager()->getAchievements(ACHI_DIAMONDS_SPENT).at(1);
    EXPECT_EQ(second.stage, 2);
    EXPECT_EQ(second.rewards.at(0).num, 25);
    EXPECT_EQ(manager()->getAchievements(ACHI_BLUE_COLLECTED).at(0).target, 50);
    EXPECT_TRUE(manager()->getAchievements(ACHI_RED_COLLECTED).empty());
}
