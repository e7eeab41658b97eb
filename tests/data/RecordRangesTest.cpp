/*
 * Damages stored entries, launches, and checks that they load within range, that the repaired
 * values are written back and that later play keeps them there. The main test goes through a first
 * run and the damage, a relaunch with a comparison, then some play and another relaunch that must
 * find nothing to repair. Its table pairs the text put into the store with the value expected from
 * it. The second test asks findStoredRange() directly for the bounds of single keys.
 */
#include "data/RecordRanges.h"
#include "data/AchievementManager.h"
#include "data/Base64.h"
#include "tests/support/GameTest.h"

namespace {

using RecordRangesTest = GameTest;

TEST_F(RecordRangesTest, ADamagedStoreLoadsPlaysAndSavesWithinRange) {
    // Safe values are written as decoded text, in the form the store holds: held counters are real minus 500.
    const struct {
        const char* key;
        bool safe;
        const char* stored;
        // The value in the form that is stored: energy -200 is a real 300, is cut to 99 and is
        // held as -401. A maximum energy of -600, a real -100, becomes 20 and not 0.
        int loaded;
        const int* global;
    } cases[] = {
        {"GRD_MAXLEVEL_ID", true, "0", toHeld(MAX_LEVEL_NUM), &GRD_MAXLEVEL_ID},
        {"GRD_ENERGY", true, "-200", toHeld(99), &GRD_ENERGY},
        {"GRD_ENERGY_MAX", true, "-600", toHeld(20), &GRD_ENERGY_MAX},
        {"GRD_YELLOW_MONEY", true, "-501", toHeld(0), &GRD_YELLOW_MONEY},
        {"GRD_BLUE_MONEY", true, "-2147483648", toHeld(0), &GRD_BLUE_MONEY},
        {"GRD_DIAMOND", true, "99999999999", toHeld(kMaxBalance), &GRD_DIAMOND},
        {"GRD_KEY", true, "-250", toHeld(99), &GRD_KEY},
        {"GRD_LEVEL_SKILL7", true, "-479", toHeld(20), &GRD_LEVEL_SKILL7},
        {"GRD_LEVEL_SKILL2", true, "-501", toHeld(0), &GRD_LEVEL_SKILL2},
        {"GRD_LEVEL_SKILL3", true, "-490", toHeld(10), &GRD_LEVEL_SKILL3},
        {"PROP_1_NUM", true, "-300", toHeld(99), nullptr},
        {"PROP_0_NUM", true, "-450", toHeld(50), nullptr},
        {"GRD_DIFFICULTY_FAIL_NUM", false, "2000000000", 1000, &GRD_DIFFICULTY_FAIL_NUM},
        {"GRD_DIFFICULTY_POINT", false, "-5000", -1000, &GRD_DIFFICULTY_POINT},
        {"GD_BUY_LIMIT_POWER_TIMES", false, "7", MAX_BUY_LIMIT_POWER_TIMES, &GD_BUY_LIMIT_POWER_TIMES},
        {"GRD_CURRENT_RED", false, "7", 0, &GRD_CURRENT_RED}, // hero 2 is locked
        {"GRD_CURRENT_GREEN", false, "5", 3, &GRD_CURRENT_GREEN},
        {"GRD_HERO1_CURRENT_SKILL", false, "0", 1, &GRD_HERO1_CURRENT_SKILL},
        {"GRD_HERO2_CURRENT_SKILL", false, "abc", 2, &GRD_HERO2_CURRENT_SKILL},
        {"GRD_HERO3_CURRENT_SKILL", false, "13", 13, &GRD_HERO3_CURRENT_SKILL},
        {"ACHIEVE_NUM_111_3", true, "-5", 0, nullptr},
        {"REWARD_LEVEL_111_2", true, "-1", 0, nullptr},
        {"SHARE_TIMES_MAP", true, "9", kMapSharesPerDay, nullptr},
        {"SHARE_TIMES_WIN", true, "-10", 0, nullptr},
        {"Owned_RandomID_4", false, "-3", 0, nullptr},
    };
    // The first run writes a valid record, which the loop then damages entry by entry.
    data();
    for (const auto& c : cases) {
        if (c.safe)
            data()->setSafeStringForKey(c.key, c.stored);
        else
            store()->setStringForKey(c.key, c.stored);
    }
    // Shares of today, so that the counts are not started afresh.
    for (const auto& [key, value] : {std::pair{"SHARE_YEAR", 2024}, {"SHARE_MONTH", 3}, {"SHARE_DAY", 15}})
        data()->setSafeIntForKey(key, value);
    ASSERT_TRUE(store()->flush());
    clearLog();

    // Touches achievements, shares and prize counts, so that their entries have been read before
    // the comparison; shares earn nothing without the server's time.
    const auto loadEverything = [] {
        AchievementManager::getInstance();
        data()->server.m_timeStamp = kStartTime;
        data()->canGetShareRewards(ShareType::Win);
        (void)data()->getRandomBoxOwnedTimes(4);
    };
    // 12345 is none of the expected values, so a missing entry fails the comparison.
    const auto storedValue = [](const auto& c) {
        return c.safe ? GlobalData::getSafeIntForKey(c.key, 12345) : store()->getIntegerForKey(c.key, 12345);
    };

    relaunch();
    loadEverything();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(storedValue(c), c.loaded);
        if (c.global) {
            EXPECT_EQ(*c.global, c.loaded);
        }
        // One warning is due where the text had to change and none where it did not, as for skill
        // 3, whose -490 is a real 10. The space after the key keeps GRD_ENERGY from counting the
        // line of GRD_ENERGY_MAX.
        EXPECT_EQ(countLogged(std::string("W/PlayerRecord: ") + c.key + " "), c.stored != std::to_string(c.loaded));
    }
    EXPECT_EQ(data()->getPropNum(PROP_BOMB), toHeld(99));

    // Play on: every table the counters index must hold them.
    loadConfigFiles();
    ASSERT_TRUE(data()->loadBoxData());
    EXPECT_EQ(data()->getRewardData(toReal(GRD_MAXLEVEL_ID)).boxes.size(), 9u);
    for (HeroID hero = 1; hero <= kHeroCount; ++hero)
        EXPECT_FALSE(data()->getPlayerData(hero).cardPicture.empty());
    EXPECT_EQ(powerLimitRaiseCost(GD_BUY_LIMIT_POWER_TIMES), 0);
    data()->addPower(5, true);
    // 99 keys cannot pay for 100, so the call refuses. Adding one more to 99 is accepted, and the
    // range check after the next relaunch makes sure that the count has not passed 99.
    EXPECT_FALSE(data()->addKeyNumber(-100));
    EXPECT_TRUE(data()->addKeyNumber(1));
    EXPECT_TRUE(data()->addPropNum(PROP_BOMB, 1));
    data()->updatePropNum();
    AchievementManager::getInstance()->UpdateAchieveCountToDisk();

    clearLog();
    relaunch();
    loadEverything();
    for (const auto& c : cases) {
        const StoredRange* range = findStoredRange(c.key);
        if (range) {
            // The bounds are real numbers, so a held counter is converted before the comparison.
            const int real = range->held ? toReal(storedValue(c)) : storedValue(c);
            EXPECT_GE(real, range->low) << c.key;
            EXPECT_LE(real, range->high) << c.key;
        }
    }
    EXPECT_EQ(countLogged("W/PlayerRecord"), 0);
}

TEST_F(RecordRangesTest, EveryNumberedEntryHasTheRangeOfItsKind) {
    const struct {
        const char* key;
        int low, high;
    } cases[] = {
        {"GRD_LEVEL_SKILL1", 0, 20}, {"GRD_LEVEL_SKILL15", 0, 20},          {"PROP_2_NUM", 0, 99},
        {"GRD_KEY", 0, 99},          {"Owned_RandomID_67", 0, kMaxBalance},
    };
    for (const auto& c : cases) {
        const StoredRange* range = findStoredRange(c.key);
        ASSERT_NE(range, nullptr) << c.key;
        EXPECT_EQ(range->low, c.low) << c.key;
        EXPECT_EQ(range->high, c.high) << c.key;
    }
    // A numbered kind needs digits in the place of its number, and the whole key has to match:
    // GRD_KEYS is not GRD_KEY.
    for (const char* other : {"GRD_LEVEL_SKILL", "GRD_LEVEL_SKILLx", "PROP__NUM", "GRD_KEYS", "LAST_TIME_STAMP"})
        EXPECT_EQ(findStoredRange(other), nullptr) << other;
}

} // namespace
