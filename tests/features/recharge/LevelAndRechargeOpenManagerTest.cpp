/*
 * Covers the booking of purchases and the claiming of milestone rewards. A reported product adds
 * its price to a stored total and, depending on the open activities, to the rebate counter and the
 * first-recharge mark. Milestone rows come from a configuration text, and provideReward grants a
 * row once and records it. The records are kept as JSON text and read when the manager starts, so
 * tests prepare the store before that moment and use relaunch to read it back.
 */
#include "features/recharge/LevelAndRechargeOpenManager.h"

#include "data/CommonData.h"
#include "data/PlayerRecord.h"

#include "tests/support/Activities.h"
#include "tests/support/HostedGameTest.h"

namespace {

using Manager = LevelAndRechargeOpenManager;

class LevelAndRechargeOpenManagerTest : public HostedGameTest {
protected:
    static Manager* recharge() { return Manager::getInstance(); }
    static std::string productOf(const char* item) { return data()->getLocalString(item, 0); }
    // The counter belongs to the activity manager, which holds it as the first of the activity's
    // condition values.
    static int rebateCounter() {
        return CommonActivityManager::getInstance()->getActivityConditionInfo(Manager::kRebateActivity).front();
    }
    // The fallback text tells a record that was never written from one that was written empty.
    static std::string stored(const char* key) { return GlobalData::getSafeStringForKey(key, "(none)"); }
    /// The shipped level milestones are at levels 10, 20, 30, 40, 60, 80, 100, 120 and 140.
    static constexpr int kShippedLevelRows = 9;
};

} // namespace

// Each purchase the host reports is booked by its price, into the rebate while that activity is open, and marks the
// first recharge while that one is.
TEST_F(LevelAndRechargeOpenManagerTest, APurchaseIsBookedByItsPriceWhereTheScheduleAllows) {
    // `total` and `rebate` are the amounts added by the purchase, not the balances. While
    // scheduleKnown is false, the types in `open` are not opened.
    struct Case {
        const char* name;
        int edition;
        std::string product;
        bool scheduleKnown;
        std::vector<int> open;
        int total;
        int rebate;
        bool firstRecharge;
    };
    launchEdition(1);
    const int pack3 = diamondItem[2];
    // With a pack of 0 the diamond edition case would pass without any booking.
    ASSERT_GT(pack3, 0);
    // Pack 3 is booked as 120 in edition 0 and as its number of diamonds in edition 1. A product
    // without a known price adds 0 but still marks the first recharge. Before the schedule is
    // known, the total grows while rebate and mark stay as they were.
    const Case cases[] = {
        {"a pack before the schedule", 0, productOf("SDK_ID_DIAMOND_ITEM_3"), false, {0, 1}, 120, 0, false},
        {"a pack with the rebate open", 0, productOf("SDK_ID_DIAMOND_ITEM_3"), true, {0}, 120, 120, false},
        {"the luxury gift with the first recharge open", 0, productOf("SDK_ID_GIFT_29"), true, {1}, 290, 0, true},
        {"an unknown product with both open", 0, "no_such_product", true, {0, 1}, 0, 0, true},
        {"a pack in a diamond edition", 1, productOf("SDK_ID_DIAMOND_ITEM_3"), true, {0}, pack3, pack3, false},
        {"the pack of props in a diamond edition", 1, productOf("SDK_ID_GIFT"), true, {0, 1}, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relaunch();
        launchEdition(c.edition);
        for (const int type : c.open) {
            if (c.scheduleKnown)
                openActivities({type});
        }
        // The total is stored and so carries over from earlier cases, which is why the checks
        // compare differences.
        const int totalBefore = recharge()->getRechargeNum();
        const int rebateBefore = rebateCounter();
        recharge()->onRechargeSuccess(c.product);
        EXPECT_EQ(recharge()->getRechargeNum() - totalBefore, c.total);
        // The total has to be in the store right after the purchase, without a separate save.
        EXPECT_EQ(GlobalData::getSafeIntForKey(Manager::kRechargeNumKey), recharge()->getRechargeNum());
        EXPECT_EQ(rebateCounter() - rebateBefore, c.rebate);
        EXPECT_EQ(recharge()->getFirstRechargeGetDiamond().hasFirstRecharge, c.firstRecharge);
        // The mark never goes back.
        recharge()->setFirstRechargeGetDiamond({});
    }
}

// Items paid for in diamonds are no recharge: they never reach the booking.
TEST_F(LevelAndRechargeOpenManagerTest, AnItemPaidInDiamondsBooksNothing) {
    launchEdition(1);
    openActivities({0, 1});
    data()->addDiamond(5000);
    data()->SDKBuy("SDK_ID_GIFT", 0);
    // Proves that the purchase went through; without it, the zeros below would also hold for one
    // that failed.
    ASSERT_TRUE(data()->purchases.m_giftDone);
    EXPECT_EQ(recharge()->getRechargeNum(), 0);
    EXPECT_FALSE(recharge()->getFirstRechargeGetDiamond().hasFirstRecharge);
}

TEST_F(LevelAndRechargeOpenManagerTest, TheFirstPackBoughtWhileTheServerAllowsItCountsTwiceOnce) {
    launchEdition(0);
    // Returns how many diamonds a reported purchase added, so a doubled pack shows as twice its
    // size and an item that is no pack as 0.
    const auto buy = [](const char* item) {
        const int before = diamonds();
        data()->SDKBuyCallBack(productOf(item), "0");
        return diamonds() - before;
    };
    // A pack bought while the switch is off counts once and does not use up the doubling, which
    // the later purchase of pack 2 still gets.
    EXPECT_EQ(buy("SDK_ID_DIAMOND_ITEM_1"), diamondItem[0]) << "the switch is off";
    EXPECT_FALSE(recharge()->isFirstRechargeDiamondDoubled());

    data()->server.m_firstRechargeDoubleOn = true;
    EXPECT_EQ(buy("SDK_ID_ADD_POWER"), 0) << "an item that is no pack leaves the doubling for a pack";
    EXPECT_FALSE(recharge()->isFirstRechargeDiamondDoubled());
    EXPECT_EQ(buy("SDK_ID_DIAMOND_ITEM_2"), 2 * diamondItem[1]);
    EXPECT_TRUE(recharge()->isFirstRechargeDiamondDoubled());
    EXPECT_EQ(buy("SDK_ID_DIAMOND_ITEM_2"), diamondItem[1]);

    relaunch();
    launchEdition(0);
    // Switched on again after the relaunch, so the single amount below is due to the stored mark
    // and not to the switch being off.
    data()->server.m_firstRechargeDoubleOn = true;
    EXPECT_TRUE(GlobalData::getSafeBoolForKey(Manager::kDiamondDoubleKey));
    EXPECT_EQ(buy("SDK_ID_DIAMOND_ITEM_1"), diamondItem[0]);
}

TEST_F(LevelAndRechargeOpenManagerTest, TheClaimableMilestonesAreThoseReachedAndNotTakenWhileTheServerShowsThem) {
    data();
    recharge()->parseOpenCfg(Manager::kLevelKind, R"([{"condition":10,"reward":[]},{"condition":20,"reward":[]},
        {"condition":30,"reward":[]},{"condition":40,"reward":[]}])");
    // Level 30 reaches three of the four rows, and the claim of row 0 leaves two.
    GRD_MAXLEVEL_ID = toHeld(30);
    recharge()->provideReward(Manager::kLevelKind, 0);
    // The switch hides the count but did not stop the claim above, which shows once it is turned
    // on.
    EXPECT_EQ(recharge()->getCanLevelOpenConditionNum(), 0) << "the switch is off";
    data()->server.m_levelMilestonesOn = true;
    EXPECT_EQ(recharge()->getCanLevelOpenConditionNum(), 2);
}

// The milestone rows carry the activities' reward types, of which these tables grant the first six.
TEST_F(LevelAndRechargeOpenManagerTest, AClaimGrantsTheRowsRewardsOnceAndKeepsEnergyWithinTheRecord) {
    data();
    // The first row holds eight rewards. Types 1 to 6 are granted; 7 and 9 are passed over, so the
    // energy maximum and the shields stay unchanged.
    recharge()->parseOpenCfg(Manager::kLevelKind, R"([{"condition":1,"reward":[{"type":1,"num":7},
        {"type":2,"num":100},{"type":3,"num":5},{"type":4,"num":9},{"type":5,"num":2},{"type":6,"num":30},
        {"type":7,"num":5},{"type":9,"num":1}]},{"condition":"x","reward":[]},{"condition":2,"reward":[{"type":6,
        "num":90}]}])");
    // The row whose condition is "x" is dropped and the rows behind it move up, so the third one
    // written is claimed as row 1 below.
    ASSERT_EQ(recharge()->getLevelConditions().size(), 2u) << "the broken row is left out";
    const int yellow = toReal(data()->getCoinYellow()), blue = toReal(data()->getCoinBlue());
    const int keys = toReal(data()->getKeyNumber()), gems = diamonds();
    const int maximum = toReal(data()->getMaxPower());
    recharge()->provideReward(Manager::kLevelKind, 0);
    // The repeated claim is logged and grants nothing, so the amounts below are those of a single
    // claim.
    recharge()->provideReward(Manager::kLevelKind, 0);
    EXPECT_EQ(toReal(data()->getSkillLevel(7)), 1);
    EXPECT_FALSE(data()->getFiendLock(2));
    EXPECT_EQ(toReal(data()->getCoinYellow()), yellow + 100);
    EXPECT_EQ(toReal(data()->getCoinBlue()), blue + 5);
    EXPECT_EQ(diamonds(), gems + 9);
    EXPECT_EQ(toReal(data()->getKeyNumber()), keys + 2);
    EXPECT_EQ(toReal(data()->getPower()), 20 + 30) << "above the maximum of 20";
    EXPECT_EQ(toReal(data()->getMaxPower()), maximum) << "the energy maximum is not these tables' to give";
    EXPECT_EQ(toReal(data()->getPropNum(PROP_SHIELD)), 0);
    recharge()->provideReward(Manager::kLevelKind, 1);
    // Energy was 50 after the first row; 50 + 90 would be 140 and is cut to 99.
    EXPECT_EQ(toReal(data()->getPower()), 99);
    // Two rows were kept, with indexes 0 and 1, so index 2 has nothing to grant and is logged.
    recharge()->provideReward(Manager::kLevelKind, 2);
    recharge()->provideReward(3, 0);
    EXPECT_EQ(countLogged("W/Recharge: milestone row 0 of kind 1 was taken before"), 1);
    EXPECT_EQ(countLogged("W/Recharge: no milestone row 2 of kind 1 to grant"), 1);
}

TEST_F(LevelAndRechargeOpenManagerTest, TheRecordsAreStoredWholeInTheirCompactFormOnlyOnceTheyChange) {
    data();
    // The first access creates the manager, which looks for its records and logs each one it does
    // not find.
    recharge();
    EXPECT_EQ(countLogged("KeyValueStore GRD_LEVEL_GET_REWARD not exist !!"), 1);
    EXPECT_EQ(countLogged("KeyValueStore GRD_RECHARGE_GET_REWARD not exist !!"), 1);
    EXPECT_EQ(countLogged("KeyValueStore GRD_FIRST_RECHARGE_GET_DIAMOND not exist !!"), 1);
    // Looking for a record does not write it. The list in memory nevertheless has an entry for
    // each of the nine rows.
    EXPECT_EQ(stored(Manager::kLevelRewardKey), "(none)");
    ASSERT_EQ(recharge()->getLevelGetRewardInfo().size(), std::size_t{kShippedLevelRows});

    // Claiming one row writes the entire list, with the rows not taken included, as text without
    // spaces.
    recharge()->provideReward(Manager::kLevelKind, 1);
    recharge()->setFirstRechargeGetDiamond({true, false});
    EXPECT_EQ(stored(Manager::kLevelRewardKey),
              R"({"VecLevelGetRewardInfo":[{"condition":10,"hasGet":false},{"condition":20,"hasGet":true},)"
              R"({"condition":30,"hasGet":false},{"condition":40,"hasGet":false},{"condition":60,"hasGet":false},)"
              R"({"condition":80,"hasGet":false},{"condition":100,"hasGet":false},)"
              R"({"condition":120,"hasGet":false},{"condition":140,"hasGet":false}]})");
    EXPECT_EQ(stored(Manager::kFirstRechargeKey),
              R"({"FirstRechargeGetDiamond":{"hasFirstRecharge":true,"hasGetFirstDiamond":false}})");
    // This record did not change, so it is still not written although the two others were.
    EXPECT_EQ(stored(Manager::kRechargeRewardKey), "(none)");

    relaunch();
    // Removes the messages of the first start, so the zero counts below show that this start found
    // both records.
    clearLog();
    EXPECT_TRUE(recharge()->isTaken(Manager::kLevelKind, 1));
    EXPECT_FALSE(recharge()->isTaken(Manager::kLevelKind, 0));
    EXPECT_TRUE(recharge()->getFirstRechargeGetDiamond().hasFirstRecharge);
    EXPECT_EQ(countLogged("GRD_LEVEL_GET_REWARD"), 0);
    EXPECT_EQ(countLogged("GRD_FIRST_RECHARGE_GET_DIAMOND"), 0);
}

TEST_F(LevelAndRechargeOpenManagerTest, ADamagedRecordIsLoggedAndReadsAsNothingTakenOrBought) {
    // Text that is no JSON, a number in place of the list, a missing list, and a condition that is
    // a word. The same texts go under the first-recharge key, where none of them holds the
    // expected object.
    const char* damaged[] = {"not json", R"({"VecLevelGetRewardInfo":5})", R"({"other":[]})",
                             R"({"VecLevelGetRewardInfo":[{"condition":"ten","hasGet":true}]})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        GlobalData::setSafeStringForKey(Manager::kLevelRewardKey, text);
        GlobalData::setSafeStringForKey(Manager::kFirstRechargeKey, text);
        // The manager reads its records when it starts, so the damaged text has to be stored
        // before this.
        relaunch();
        clearLog();
        recharge();
        data()->server.m_levelMilestonesOn = true;
        GRD_MAXLEVEL_ID = toHeld(20);
        EXPECT_EQ(countLogged("KeyValueStore GRD_LEVEL_GET_REWARD has Error!!"), 1);
        EXPECT_EQ(countLogged("KeyValueStore GRD_FIRST_RECHARGE_GET_DIAMOND has Error!!"), 1);
        EXPECT_TRUE(recharge()->getLevelGetRewardInfo().empty());
        // Level 20 reaches the rows at 10 and 20. The list is empty, so neither counts as taken.
        EXPECT_EQ(recharge()->getCanLevelOpenConditionNum(), 2);
        EXPECT_FALSE(recharge()->getFirstRechargeGetDiamond().hasFirstRecharge);
        EXPECT_FALSE(recharge()->getFirstRechargeGetDiamond().hasGetFirstDiamond);
    }
}

// A list stored before the configuration gained rows is read as it is: the rows it does not reach are not taken, and
// a claim of one fills the list up to the rows before it is stored.
TEST_F(LevelAndRechargeOpenManagerTest, AStoredListShorterThanTheRowsIsFilledUpByAClaim) {
    // Stored before the manager is first used, so that it starts with this list of one entry.
    GlobalData::setSafeStringForKey(Manager::kLevelRewardKey,
                                    R"({"VecLevelGetRewardInfo":[{"condition":10,"hasGet":true}]})");
    data()->server.m_levelMilestonesOn = true;
    GRD_MAXLEVEL_ID = toHeld(140);
    ASSERT_EQ(recharge()->getLevelGetRewardInfo().size(), 1u);
    EXPECT_TRUE(recharge()->isTaken(Manager::kLevelKind, 0));
    // Row 5 lies beyond the single stored entry and must read as not taken instead of reaching
    // past the list's end.
    EXPECT_FALSE(recharge()->isTaken(Manager::kLevelKind, 5));
    // Level 140 reaches all nine rows; the stored entry takes one away and leaves 8, and the claim
    // below brings it to 7.
    EXPECT_EQ(recharge()->getCanLevelOpenConditionNum(), kShippedLevelRows - 1);
    // Recording row 5 needs an entry at index 5, so the list grows from one entry to nine before
    // it is saved.
    recharge()->provideReward(Manager::kLevelKind, 5);
    EXPECT_EQ(recharge()->getCanLevelOpenConditionNum(), kShippedLevelRows - 2);
    relaunch();
    const auto& list = recharge()->getLevelGetRewardInfo();
    ASSERT_EQ(list.size(), std::size_t{kShippedLevelRows});
    EXPECT_TRUE(list[0].hasGet);
    EXPECT_EQ(list[5].condition, 80);
    EXPECT_TRUE(list[5].hasGet);
    // Rows 0 and 5 are the two taken. The entries added while filling up must not be marked.
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const Manager::GetRewardInfo& e) { return e.hasGet; }), 2);
}
