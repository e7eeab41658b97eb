/*
 * Changes the player's balances, energy, props and level flags through GlobalData and checks what
 * is left of them. Most tests call relaunch() between the change and the second look, so a value
 * that was never stored shows up as a mismatch. Amounts passed to the add methods are real
 * numbers, while balances are kept in a held form: toHeld() goes before a direct write and
 * toReal() around a read.
 */
#include "data/AchievementManager.h"
#include "engine/base/Clock.h"
#include "engine/core/NotificationCenter.h"
#include "tests/support/GameTest.h"

#include <climits>

using WalletTest = GameTest;

TEST_F(WalletTest, BalancesRefuseOverspendingStopAtTheirLimitAndAreStoredAtOnce) {
    // Pointers to members let one loop drive all four balances. They differ only in key and limit:
    // keys stop at 99, the others at INT_MAX.
    const struct {
        const char* key;
        bool (GlobalData::*add)(int);
        int (GlobalData::*get)() const;
        int limit;
    } balances[] = {
        {"GRD_DIAMOND", &GlobalData::addDiamond, &GlobalData::getDiamond, INT_MAX},
        {"GRD_YELLOW_MONEY", &GlobalData::addCoinYellow, &GlobalData::getCoinYellow, INT_MAX},
        {"GRD_BLUE_MONEY", &GlobalData::addCoinBlue, &GlobalData::getCoinBlue, INT_MAX},
        {"GRD_KEY", &GlobalData::addKeyNumber, &GlobalData::getKeyNumber, 99},
    };
    for (const auto& balance : balances) {
        data()->setSafeIntForKey(balance.key, toHeld(10));
        relaunch();
        // The steps build on each other from 10: -11 and INT_MIN are refused and leave 10, -10
        // empties the balance, 98 fills it to 98. Adding INT_MAX to 98 would overflow an int, yet
        // it must be accepted and end at the limit.
        const struct {
            int amount;
            bool accepted;
            int result;
        } steps[] = {
            {-11, false, 10}, {INT_MIN, false, 10}, {-10, true, 0}, {98, true, 98}, {INT_MAX, true, balance.limit}};
        for (const auto& step : steps) {
            SCOPED_TRACE(testing::Message() << balance.key << ' ' << step.amount);
            EXPECT_EQ((data()->*balance.add)(step.amount), step.accepted);
            EXPECT_EQ(toReal((data()->*balance.get)()), step.result);
            // Relaunching after each step, refused ones included, shows that the balance needs no
            // separate save.
            relaunch();
            EXPECT_EQ(toReal((data()->*balance.get)()), step.result);
        }
    }
}

TEST_F(WalletTest, OnlyAcceptedChangesAreAnnouncedAndCounted) {
    std::vector<int> announced;
    // The sum of both coins is noted at each announcement, so the list shows how many came and in
    // what order.
    const auto record = [&](engine::Ref*) { announced.push_back(toReal(GRD_YELLOW_MONEY) + toReal(GRD_BLUE_MONEY)); };
    engine::NotificationCenter::getInstance()->addObserver(scene(), record, "BLUE_YELLOW_MONEY_CHANGE_NOTIFICATION");
    for (const int amount : {-100, 5, -3}) {
        data()->addCoinYellow(amount);
        data()->addCoinBlue(amount);
        data()->addDiamond(amount);
    }
    // Both coins together start at 30. The refused -100 announces nothing, 5 gives 35 and 40, and
    // -3 gives 37 and 34.
    EXPECT_THAT(announced, testing::ElementsAre(35, 40, 37, 34));
    // Only the accepted -3 counts as spent; the refused 100 and the 5 gained do not.
    EXPECT_EQ(AchievementManager::getInstance()->getAchieveCount(ACHI_DIAMONDS_SPENT), 3);
}

TEST_F(WalletTest, EnergyStopsAtZeroTheMaximumAnd99) {
    // Without allowOverMax the maximum caps the result, even for energy already above it: 30 plus
    // 1 becomes 20. With it, 18 plus 5 passes 20 and gives 23. The limit of 99 holds in both
    // modes, also under a maximum of 120.
    const struct {
        int energy, maximum, amount;
        bool allowOverMax;
        int result;
    } cases[] = {{18, 20, 5, false, 20}, {18, 20, 5, true, 23}, {98, 20, 5, true, 99},
                 {30, 20, 1, false, 20}, {3, 20, -5, false, 0}, {98, 120, 5, false, 99}};
    for (const auto& c : cases) {
        data()->setMaxPower(toHeld(c.maximum));
        EXPECT_EQ(AchievementManager::getInstance()->getAchieveCount(ACHI_MAX_ENERGY), c.maximum);
        GRD_ENERGY = toHeld(c.energy);
        data()->addPower(c.amount, c.allowOverMax);
        relaunch();
        EXPECT_EQ(toReal(data()->getPower()), c.result) << c.energy;
        EXPECT_EQ(toReal(data()->getMaxPower()), c.maximum);
    }
}

TEST_F(WalletTest, EnergyClockCreditsWholePeriodsAndRestartsAfterTheClockWentBack) {
    // Periods are in minutes, ages in seconds. With period 12 and age 1810, two periods of 720
    // leave 370; 350 seconds remain, and the countdown shows one less, 5:49. An age of -3 days
    // means a stamp in the future: no points, a full countdown and a new stamp.
    const struct {
        int period, age, points, minutes, seconds;
        bool renewed;
    } cases[] = {
        {12, 1, 0, 11, 58, false},          {12, 11 * 60 + 59, 0, 0, 0, false}, {12, 12 * 60, 1, 11, 59, true},
        {12, 30 * 60 + 10, 2, 5, 49, true}, {8, 30 * 60 + 10, 3, 1, 49, true},  {12, -3 * 86400, 0, 11, 59, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        const int stamp = static_cast<int>(kStartTime) - c.age;
        store()->setIntegerForKey("LAST_TIME_STAMP", stamp);
        data()->recoveryMinutes = c.period;
        int minutes = -1, seconds = -1;
        EXPECT_EQ(data()->getPowerTimeNumber(minutes, seconds), c.points);
        EXPECT_EQ(minutes, c.minutes);
        EXPECT_EQ(seconds, c.seconds);
        // The stamp must stay untouched while the first period is still running, or frequent calls
        // would keep pushing the next point away.
        EXPECT_EQ(store()->getIntegerForKey("LAST_TIME_STAMP"), c.renewed ? kStartTime : stamp);
    }
}

TEST_F(WalletTest, EnergyClockStartsOnFirstUseAndRunsWhileTheGameIsClosed) {
    // A time beyond INT_MAX checks that the stored stamp is not cut to 32 bits.
    engine::Clock::getInstance()->pin(std::int64_t{INT_MAX} + 1000);
    int minutes = -1, seconds = -1;
    EXPECT_EQ(data()->getPowerTimeNumber(minutes, seconds), 0);
    // The first call only starts the clock and leaves both outputs as the caller set them.
    EXPECT_EQ(minutes, -1);

    engine::Clock::getInstance()->advance(3600);
    relaunch();
    EXPECT_EQ(data()->getPowerTimeNumber(minutes, seconds), 5);
    // The first call after the relaunch has renewed the stamp, so the same hour is not credited
    // twice.
    EXPECT_EQ(data()->getPowerTimeNumber(minutes, seconds), 0);
}

TEST_F(WalletTest, PropsStayInRangeAndAreStoredOnlyOnRequest) {
    EXPECT_FALSE(data()->addPropNum(PROP_SHIELD, -1));
    EXPECT_FALSE(data()->addPropNum(static_cast<Enum_Prop>(3), 1));
    EXPECT_TRUE(data()->addPropNum(PROP_PICK, 150));
    // This stores the count already capped from 150 to 99. The -99 after it is not stored, so the
    // relaunch brings back 99.
    data()->updatePropNum();
    EXPECT_TRUE(data()->addPropNum(PROP_PICK, -99));

    relaunch();
    EXPECT_EQ(toReal(data()->getPropNum(PROP_SHIELD)), 0);
    EXPECT_EQ(toReal(data()->getPropNum(PROP_PICK)), 99);
    // The store keeps the held form, in which 99 is -401.
    EXPECT_EQ(data()->getSafeIntForKey("PROP_2_NUM"), -401);
}

TEST_F(WalletTest, LevelFlagsSurviveWithoutAnyLaterWrite) {
    data()->setPassedLevel(7);
    relaunch();
    EXPECT_TRUE(store()->getBoolForKey("passed_level_7"));
    EXPECT_TRUE(data()->isPassedLevel(7));
    EXPECT_FALSE(data()->isPassedLevel(8));

    data()->setLevelUnlocked(21);
    relaunch();
    // Level 21 has an entry here but was unlocked above, 22 has no entry, and 41 has one and was
    // never unlocked, so only 41 is locked.
    GCD_UNLOCK_DATA = {{21, 2, 3, 200}, {41, 3, 5, 400}};
    EXPECT_TRUE(store()->getBoolForKey("UnlockedLevel_21"));
    EXPECT_FALSE(data()->isLockLevel(21));
    EXPECT_FALSE(data()->isLockLevel(22));
    EXPECT_TRUE(data()->isLockLevel(41));
}
