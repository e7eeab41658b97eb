/*
 * Checks the manager that joins three sources: the reward rows from the configuration file, the
 * player's progress stored under one key for each activity, and the opening times and clock in the
 * server info. The manager reads the file and the records when it is first asked for, so a test
 * prepares the store or the resources before that call and uses relaunch to have them read again.
 * Progress is written back as it changes, and the log shows which inputs were refused.
 */
#include "features/activities/CommonActivityManager.h"

#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"

#include "tests/support/Activities.h"
#include "tests/support/GameTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class CommonActivityManagerTest : public GameTest {
protected:
    static CommonActivityManager* activities() { return CommonActivityManager::getInstance(); }
    // Reads the store directly, so a test sees what was saved and not what the manager holds in
    // memory.
    static std::string storedRecord(int type) {
        return GlobalData::getSafeStringForKey("GRD_COMMON_ACTIVITY_" + std::to_string(type));
    }
    // Replaces the rows of one activity in memory only. The type must be a valid index, as at()
    // throws for any other, including a negative one after the cast.
    static void setRows(int type, std::vector<CommonActivityManager::Condition> rows) {
        activities()->m_activityRewardCfgs.at(static_cast<std::size_t>(type)).conditions = std::move(rows);
    }
};

} // namespace

// The record the server-timed views keep their progress in, as the store holds it on a first run.
TEST_F(CommonActivityManagerTest, AFirstRunCreatesAndStoresEveryRecordInItsCompactForm) {
    data();
    activities();
    // One line for each of the 13 activities, whose records do not exist yet.
    EXPECT_EQ(countLogged("KeyValueStore GRD_COMMON_ACTIVITY_"), 13);
    // Activity 2 counts progress, so its new record starts with a 0, while activity 5 has no
    // counter and starts with an empty list.
    EXPECT_EQ(storedRecord(2), R"({"localActivityInfo":{"activityType":2,"startTime":0,"vecCondition":[0],)"
                               R"("vecGetRewardInfo":[]}})");
    EXPECT_EQ(storedRecord(5), R"({"localActivityInfo":{"activityType":5,"startTime":0,"vecCondition":[],)"
                               R"("vecGetRewardInfo":[]}})");
    EXPECT_FALSE(activities()->isServerActivityInfoReady());
    for (int type = 0; type < CommonActivityManager::kActivityCount; ++type)
        EXPECT_FALSE(activities()->isActivityOpen(type)) << type;

    // Both setters save at once; the store is read right after them without any further call.
    activities()->setGetRewardInfo(2, 10, true);
    activities()->setActivityConditionInfo(2, {12});
    EXPECT_EQ(storedRecord(2), R"({"localActivityInfo":{"activityType":2,"startTime":0,"vecCondition":[12],)"
                               R"("vecGetRewardInfo":[{"condition":10,"hasGet":true}]}})");
    relaunch();
    // Drops the lines of the first run, so that the count of 0 below speaks only for reading the
    // saved records.
    clearLog();
    EXPECT_THAT(activities()->getActivityConditionInfo(2), ElementsAre(12));
    EXPECT_TRUE(activities()->getGetRewardInfo(2, 10));
    EXPECT_EQ(countLogged("GRD_COMMON_ACTIVITY"), 0);
}

TEST_F(CommonActivityManagerTest, ADamagedRecordIsReplacedByANewOne) {
    // In order: no JSON at all, the type of another activity, a missing counter, a start time that
    // is text, and a reward entry with no condition and a number for its flag.
    const char* damaged[] = {
        "not json",
        R"({"localActivityInfo":{"activityType":3,"startTime":0,"vecCondition":[0],"vecGetRewardInfo":[]}})",
        R"({"localActivityInfo":{"activityType":2,"startTime":0,"vecCondition":[],"vecGetRewardInfo":[]}})",
        R"({"localActivityInfo":{"activityType":2,"startTime":"x","vecCondition":[1],"vecGetRewardInfo":[]}})",
        R"({"localActivityInfo":{"activityType":2,"startTime":5,"vecCondition":[1],"vecGetRewardInfo":[{"hasGet":1}]}})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Must be stored before the relaunch, since the records are read when the new manager is
        // created by the call below.
        GlobalData::setSafeStringForKey("GRD_COMMON_ACTIVITY_2", text);
        relaunch();
        clearLog();
        activities();
        EXPECT_EQ(countLogged("KeyValueStore GRD_COMMON_ACTIVITY_2 has Error!!"), 1);
        const auto record = activities()->getLocalActivityInfo(2);
        EXPECT_EQ(record.activityType, 2);
        // Nothing is kept from a damaged record: the last text has start time 5 and counter 1, and
        // both come back as 0.
        EXPECT_EQ(record.startTime, 0);
        EXPECT_THAT(record.vecCondition, ElementsAre(0));
        EXPECT_THAT(record.vecGetRewardInfo, IsEmpty());
        // The new record also replaces the damaged one in the store, not only in memory.
        EXPECT_EQ(storedRecord(2).find("\"vecCondition\":[0]") != std::string::npos, true);
    }
}

TEST_F(CommonActivityManagerTest, TheShippedConfigurationHasEveryActivityAndItsTexts) {
    ASSERT_EQ(activities()->m_activityRewardCfgs.size(), 13u);
    EXPECT_EQ(countLogged("commonActivityCfg.json"), 0);
    for (int type = 0; type < CommonActivityManager::kActivityCount; ++type)
        EXPECT_FALSE(activities()->getActivityRewardCfg(type).conditions.empty()) << type;
    EXPECT_FALSE(activities()->m_noInternet.empty());
    EXPECT_FALSE(activities()->m_todayHasGetReward.empty());
    // The hint is a format string whose number is filled in later, so the shipped text has to
    // contain the placeholder.
    EXPECT_NE(activities()->m_killBossHint.find("%d"), std::string::npos);
    EXPECT_EQ(activities()->getRewardConditionCfg(9, -1).rewards.at(0).type, CommonActivityManager::REWARD_NOTHING);
}

TEST_F(CommonActivityManagerTest, AMissingConfigurationLeavesNoRowsAndOneLine) {
    // Comes before the first use of the manager, which reads the file only then.
    hideShippedResources();
    activities();
    EXPECT_THAT(logLines(), testing::Contains("commonActivityCfg.json has Error!!"));
    EXPECT_EQ(countLogged("commonActivityCfg.json"), 1);
    // Lookups still answer with empty results, so callers need no special case for a missing file.
    EXPECT_THAT(activities()->getActivityRewardCfg(2).conditions, IsEmpty());
    EXPECT_THAT(activities()->getRewardConditionCfg(3, -1).rewards, IsEmpty());
    EXPECT_EQ(activities()->m_noInternet, "");
}

// A row that would grant something else than it says is left out, logged; the rest of the file still counts.
TEST_F(CommonActivityManagerTest, ABadRowIsLeftOutAndTheOthersKept) {
    // Rows 20, 30, 40 and 50 are refused for type 12, for number 16 with type 1, for a negative
    // number and for a condition given as text. Row 60 shows that 15 with type 1 and type 11 are
    // still accepted.
    writeResource(CommonActivityManager::kConfigFile, R"({
        "todayHasGetReward": "t", "killBossHint": "Beat %s", "noInternet": "n",
        "newyear_jsls": [
            {"condition": 10, "reward": [{"type": 2, "num": 100}]},
            {"condition": 20, "reward": [{"type": 12, "num": 1}]},
            {"condition": 30, "reward": [{"type": 1, "num": 16}]},
            {"condition": 40, "reward": [{"type": 4, "num": -5}]},
            {"condition": "50", "reward": []},
            {"condition": 60, "reward": [{"type": 1, "num": 15}, {"type": 11, "num": 2}]}
        ],
        "newyear_lhb": 7
    })");
    activities();
    const auto rows = activities()->getActivityRewardCfg(2).conditions;
    // Stops the test here if the count is wrong, as the lines below index into the list.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].condition, 10);
    EXPECT_EQ(rows[1].condition, 60);
    EXPECT_EQ(rows[1].rewards.size(), 2u);
    EXPECT_EQ(countLogged("W/Activities: commonActivityCfg.json: a row is left out"), 4);
    EXPECT_EQ(countLogged("commonActivityCfg.json has Error!!"), 1);
    // Its value in the file is a number and not a list, which leaves the activity without rows but
    // does not harm the others.
    EXPECT_THAT(activities()->getActivityRewardCfg(3).conditions, IsEmpty());
    EXPECT_EQ(activities()->m_killBossHint, "Beat %s") << "the list shows it as written";
    EXPECT_EQ(activities()->m_noInternet, "n");
}

TEST_F(CommonActivityManagerTest, AnActivityIsOpenFromItsStartToItsEndBothIncluded) {
    openActivities({});
    // Only activity 2 is listed, with its start at 1000 and its end at 2000, so activity 3 stays
    // closed at every time tried.
    activities()->m_serverActivityInfo.vecActivityInfo = {{2, 1, 1000, 2000}};
    for (const auto& [now, open] :
         std::vector<std::pair<int, bool>>{{999, false}, {1000, true}, {2000, true}, {2001, false}}) {
        activities()->m_serverActivityInfo.serverTime = now;
        EXPECT_EQ(activities()->isActivityOpen(2), open) << now;
        EXPECT_FALSE(activities()->isActivityOpen(3)) << now;
    }
}

TEST_F(CommonActivityManagerTest, RewardsGrantByTypeAndEnergyStaysWithinWhatTheRecordHolds) {
    struct Case {
        const char* name;
        int energy;
        int maximum;
        CommonActivityManager::RewardProp reward;
        int energyAfter;
        int maximumAfter;
    };
    // Energy stops at 99, so 95 + 10 gives 99, but it is not held to the maximum, which is only 20
    // here. Reward type 7 raises both values: 10/20 becomes 15/25, and 98/20 becomes 99/25.
    const Case cases[] = {
        {"energy 95 + 10", 95, 20, {6, 10}, 99, 20},
        {"energy 98 + 1", 98, 20, {6, 1}, 99, 20},
        {"maximum and energy + 5 at 98/20", 98, 20, {7, 5}, 99, 25},
        {"maximum and energy + 5 at 10/20", 10, 20, {7, 5}, 15, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // addPower takes a difference, so the present energy is subtracted to arrive at the wanted
        // one.
        data()->addPower(c.energy - toReal(data()->getPower()), true);
        data()->setMaxPower(toHeld(c.maximum));
        setRows(2, {{10, {c.reward}}});
        activities()->provideReward(2, 10);
        EXPECT_EQ(toReal(data()->getPower()), c.energyAfter);
        EXPECT_EQ(toReal(data()->getMaxPower()), c.maximumAfter);
        // The store keeps the held form of the number, hence the conversion before comparing.
        EXPECT_EQ(GlobalData::getSafeIntForKey("GRD_ENERGY"), toHeld(c.energyAfter));
        // From the second case on the row is already marked as taken, and provideReward grants it
        // all the same. It sets the mark but does not consult it, so whoever calls it has to check
        // first.
        EXPECT_TRUE(activities()->getGetRewardInfo(2, 10));
    }

    // Taken before the grant, so that the checks do not depend on what a new player starts with.
    const int diamonds = toReal(data()->getDiamond());
    const int keys = toReal(data()->getKeyNumber());
    // One row may hold several rewards, and all are granted in one call. Type 1 names a skill by
    // its number: skill 3 is owned already and stays at level 1, while skill 5 is new and goes to
    // level 1.
    setRows(5, {{-1, {{4, 20}, {5, 3}, {9, 2}, {8, 50}, {1, 3}, {1, 5}}}});
    activities()->provideReward(5, -1);
    EXPECT_EQ(toReal(data()->getDiamond()), diamonds + 20);
    EXPECT_EQ(toReal(data()->getKeyNumber()), keys + 3);
    EXPECT_EQ(toReal(data()->getPropNum(PROP_SHIELD)), 2);
    EXPECT_EQ(toReal(data()->getSkillLevel(3)), 1) << "an owned skill gives nothing";
    EXPECT_EQ(toReal(data()->getSkillLevel(5)), 1);
    EXPECT_FALSE(data()->getFiendLock(5));
    EXPECT_TRUE(activities()->getGetRewardInfo(5, -1));
}

TEST_F(CommonActivityManagerTest, ClaimableRowsAreThoseReachedAndNotTaken) {
    setRows(2, {{5, {}}, {10, {}}, {20, {}}});
    // A counter of 7 reaches the row at 5 but not those at 10 and 20, so one row can be claimed
    // until it is marked as taken.
    activities()->setActivityConditionInfo(2, {7});
    EXPECT_EQ(activities()->getCanGetKillBossActivityRewardNum(), 1);
    activities()->setGetRewardInfo(2, 5, true);
    EXPECT_EQ(activities()->getCanGetKillBossActivityRewardNum(), 0);
    activities()->setActivityConditionInfo(2, {20});
    // Reaching a condition exactly is enough: at 20 the rows 10 and 20 count, while row 5 is
    // taken.
    EXPECT_EQ(activities()->getCanGetRewardNum(2), 2);
    EXPECT_EQ(activities()->getCanGetRewardNum(4), 0) << "no counter";
    // Types run from 0 to 12, so 13 is just past the end; it gives 0 here and a record of type -1
    // below.
    EXPECT_EQ(activities()->getCanGetRewardNum(13), 0);
    EXPECT_EQ(activities()->getLocalActivityInfo(13).activityType, -1);
}

TEST_F(CommonActivityManagerTest, TheRedEnvelopeStoresTheMidnightThatBeganTheServerDay) {
    // Set before the claim, because the start of the day is worked out in this zone.
    engine::Clock::getInstance()->setTimeZone("Asia/Shanghai");
    // 2024-03-15 23:59:30 in Shanghai.
    const std::int64_t lateEvening = 1'710'518'370;
    openActivities({3}, lateEvening);
    activities()->provideReward(3, -1);
    // Shanghai is 8 hours ahead of UTC, so its day began at 1710432000, which is 86370 s before
    // the claim. The UTC day began at 1710460800, so a midnight taken in the wrong zone would
    // show.
    const std::int64_t midnight = 1'710'432'000;
    EXPECT_THAT(activities()->getActivityConditionInfo(3), ElementsAre(midnight));
    EXPECT_FALSE(activities()->isRedBagClaimable());
    // Exactly 86400 s after the stored midnight is still too early; the envelope opens again one
    // second later.
    activities()->m_serverActivityInfo.serverTime = midnight + 86400;
    EXPECT_FALSE(activities()->isRedBagClaimable());
    activities()->m_serverActivityInfo.serverTime = midnight + 86401;
    EXPECT_TRUE(activities()->isRedBagClaimable());
}
