/*
 * Drives the boss rush manager through its public fields and calls, using configuration text that
 * the tests write themselves, except for the first, which checks the shipped files. A typical test
 * writes a file, has the manager read it again, sets the inputs of a calculation as plain fields,
 * runs it and reads the result fields. Fights come from the boss index and the highest level,
 * prizes from the luck rows, and the daily count from the server time and a stored record. The
 * manager is shared and keeps its state between calls, so the order of writing, loading and
 * calculating matters throughout.
 */
#include "features/boss_rush/BossActivityManager.h"

#include "data/CommonData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "level/LevelFile.h"

#include "tests/support/Activities.h"
#include "tests/support/BossRush.h"
#include "tests/support/GameTest.h"

#include <set>

using namespace engine;
using testing::ElementsAre;

namespace {

class BossActivityManagerTest : public GameTest {
protected:
    // A bare call of this in a test is there for its side effect: the first use builds the
    // manager, which loads its files and the day record.
    static BossActivityManager* rush() { return BossActivityManager::getInstance(); }

    /// Every boss with these bands; the manager reads the files as it is built.
    void configure(const std::vector<std::string>& bands, const std::vector<bossrush::LuckRow>& luck = {}) const {
        writeResource(BossActivityManager::kConfigFile, bossrush::config({4, 5, 3, 6, 8}, bands));
        writeResource(BossActivityManager::kLuckConfigFile, bossrush::luck(luck));
        // An already built manager sees the new files only through these two calls. They replace
        // what was loaded before, which lets a test call configure repeatedly.
        rush()->initBossActivityCfg();
        rush()->initLuckRewardCfg();
    }

    // The "-" default tells a record that was never stored from one stored as an empty string.
    static std::string record() { return GlobalData::getSafeStringForKey(BossActivityManager::kRecordKey, "-"); }
};

// The shipped rush: the five bosses each have a band for every highest level from the rush's opening level on, and
// every map is a level that opens in the rush.
TEST_F(BossActivityManagerTest, TheShippedConfigurationGivesEveryBossAFightAtEveryLevel) {
    rush();
    ASSERT_EQ(countLogged("json has Error!!"), 0);
    ASSERT_EQ(countLogged("W/BossRush"), 0);
    // This has to stop the test on failure, because the loop indexes the list by position and
    // would read past its end if a boss were missing.
    ASSERT_EQ(rush()->m_bossLevelCfgs.size(), 5U);
    EXPECT_GT(rush()->m_maxDayNum, 0);
    EXPECT_FALSE(rush()->m_noInternetHint.empty());
    std::set<int> maps;
    for (int boss = 0; boss < static_cast<int>(BossActivityManager::BossID.size()); ++boss) {
        EXPECT_EQ(rush()->m_bossLevelCfgs[static_cast<size_t>(boss)].bossID,
                  BossActivityManager::BossID[static_cast<size_t>(boss)]);
        for (int highest = rush()->m_allBossLevelOneNeedLvl; highest <= MAX_LEVEL_NUM; ++highest) {
            SCOPED_TRACE(testing::Message() << "boss " << boss << ", level " << highest);
            // The highest level and the boss index are the inputs of calcCurrentBossInfo, so both
            // must be set before it. It leaves its answer in m_curBossID, m_curLevel and
            // m_curMapID, which the lookups below take as their key.
            GRD_MAXLEVEL_ID = toHeld(highest);
            rush()->m_bossIndex = boss;
            rush()->calcCurrentBossInfo();
            ASSERT_TRUE(rush()->isCurrentBossInfoValid());
            const auto map = rush()->getMapCfg(rush()->m_curBossID, rush()->m_curLevel, rush()->m_curMapID);
            EXPECT_EQ(map.bossCfg.type, rush()->m_curBossID);
            EXPECT_GT(rush()->getLevelCfg(rush()->m_curBossID, rush()->m_curLevel).consume, 0);
            rush()->calcCurrentLuckReward();
            EXPECT_EQ(rush()->m_curLuckRewards.size(), 3U);
            maps.insert(rush()->m_curMapID);
        }
    }
    for (const int map : maps)
        EXPECT_TRUE(LevelFile::load(PlayMode::BossRush, map).has_value()) << map;
}

TEST_F(BossActivityManagerTest, AFileThatCannotBeUsedLeavesNoFightAndSaysSo) {
    std::string unknownBoss = bossrush::map(31, 9);
    // Both texts are 8 characters long, so only the digit changes. Were the searched text absent,
    // find would return npos and replace would throw, so the case cannot run on an unchanged map.
    unknownBoss.replace(unknownBoss.find("\"type\":4"), 8, "\"type\":9");
    // Builds the manager from the shipped files before any case writes its own. Built inside the
    // loop, it would read the first broken file twice, once in construction and once in the init
    // call, and log the error line twice instead of once.
    rush();
    const struct {
        const char* name;
        std::string text;
        const char* line;
        size_t maps;
    } cases[] = {
        {"not JSON", "{", "bossActivityCfg.json has Error!!", 0},
        {"odds of seven",
         bossrush::config({4}, {bossrush::band(1, 1, 140, 5, {bossrush::map(30, 9, {}, 40, "[1,1,1,1,1,0,0]")})}),
         "W/BossRush: a boss map is left out: bossActivityCfg[0].levelCfg[0].mapCfg[0].probability must hold 8 numbers",
         0},
        {"a boss of no type",
         bossrush::config({4}, {bossrush::band(1, 1, 140, 5, {bossrush::map(30, 9), unknownBoss})}),
         "W/BossRush: a boss map is left out: bossActivityCfg[0].levelCfg[0].mapCfg[1].bossCfg.type", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        writeResource(BossActivityManager::kConfigFile, c.text);
        rush()->initBossActivityCfg();
        if (*c.line) {
            EXPECT_EQ(countLogged(c.line), 1);
            // The general error line is expected even when a single map is dropped and the rest
            // stays in use, as in the last case, where one of two maps survives and still gives a
            // valid fight.
            EXPECT_EQ(countLogged("bossActivityCfg.json has Error!!"), 1);
        }
        size_t maps = 0;
        for (const auto& boss : rush()->m_bossLevelCfgs)
            for (const auto& band : boss.levelCfgs)
                maps += band.mapCfgs.size();
        EXPECT_EQ(maps, c.maps);
        rush()->calcCurrentBossInfo();
        EXPECT_EQ(rush()->isCurrentBossInfoValid(), c.maps > 0);
    }
}

TEST_F(BossActivityManagerTest, TheLastBandThatFitsTheHighestLevelWins) {
    const struct {
        const char* name;
        std::vector<std::string> bands;
        int level;
        int map;
    } cases[] = {
        {"one fits",
         {bossrush::band(1, 1, 20, 5, {bossrush::map(10, 9)}), bossrush::band(2, 21, 40, 5, {bossrush::map(30, 9)}),
          bossrush::band(3, 30, 50, 5, {bossrush::map(45, 9)})},
         2,
         30},
        {"two fit",
         {bossrush::band(1, 1, 40, 5, {bossrush::map(10, 9)}), bossrush::band(2, 20, 60, 5, {bossrush::map(50, 9)})},
         2,
         50},
        {"none fits", {bossrush::band(1, 30, 50, 5, {bossrush::map(10, 9)})}, 0, 0},
        // The fitting band has no fight, whatever an earlier one drew.
        {"no maps", {bossrush::band(1, 1, 40, 5, {bossrush::map(10, 9)}), bossrush::band(2, 20, 60, 5, {})}, 2, 0},
    };
    GRD_MAXLEVEL_ID = toHeld(25);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        configure(c.bands);
        // configure lists the bosses as 4, 5, 3, 6, 8, so index 3 is boss 6. The boss is set even
        // when no band fits.
        rush()->m_bossIndex = 3;
        rush()->calcCurrentBossInfo();
        EXPECT_EQ(rush()->m_curBossID, 6);
        EXPECT_EQ(rush()->m_curLevel, c.level);
        EXPECT_EQ(rush()->m_curMapID, c.map);
        // Validity follows the map, not the level: "no maps" ends with level 2 but map 0, and is
        // no fight.
        EXPECT_EQ(rush()->isCurrentBossInfoValid(), c.map > 0);
    }
}

TEST_F(BossActivityManagerTest, LuckPrizesAreDrawnByWeightFromTheRowsOfTheFight) {
    // In a luck row the first number is the ID, the second the boss, the third the level and the
    // last the weight. Row 3 belongs to boss 5, so its weight of 99 must not bring it into a draw
    // for boss 4.
    configure({bossrush::band(1, 1, 140, 5, {bossrush::map(30, 9)})},
              {{1, 4, 1, 0, 4, 0, 4, 5, 10}, {2, 4, 1, 0, 7, 0, 2, 100, 70}, {3, 5, 1, 0, 7, 0, 2, 100, 99}});
    const auto ids = [](const std::vector<BossActivityManager::LuckyReward>& rows) {
        std::vector<int> list;
        for (const auto& row : rows)
            list.push_back(row.ID);
        return list;
    };
    // A bonus of at most 50 never lifts 10 over 70.
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_THAT(ids(rush()->calcReleaseReward(4, 1, 3)), ElementsAre(2, 1));
    EXPECT_TRUE(rush()->calcReleaseReward(4, 2, 3).empty());

    configure({bossrush::band(1, 1, 140, 5, {bossrush::map(30, 9)})},
              {{1, 4, 1, 0, 4, 0, 4, 5, 10}, {2, 4, 1, 0, 7, 0, 2, 100, 40}});
    // Whole orders are collected, and two rows allow just two: 2, 1 and 1, 2. Row 1 comes first
    // only when its bonus beats the other's by more than 30, hence the many draws.
    std::set<std::vector<int>> orders;
    for (int draw = 0; draw < 60; ++draw)
        orders.insert(ids(rush()->calcReleaseReward(4, 1, 3)));
    EXPECT_EQ(orders.size(), 2U) << "10 and 40 swap now and then";
    // The last argument caps the number of prizes; two rows match here, but one is returned.
    EXPECT_THAT(ids(rush()->calcReleaseReward(4, 1, 1)), testing::SizeIs(1));
}

TEST_F(BossActivityManagerTest, TheDayLimitIsTheActivitysWhileItIsOpen) {
    writeResource("commonActivityCfg.json", R"({"todayHasGetReward":"t","killBossHint":"%d","noInternet":"n",)"
                                            R"("lsdzhd":[{"condition":-1,"reward":[{"type":8,"num":1}]}]})");
    CommonActivityManager::getInstance()->initCommonActivityCfg();
    configure({bossrush::band(1, 1, 140, 5, {bossrush::map(30, 9)})});
    EXPECT_EQ(rush()->getMaxDayNum(), 3);
    openActivities({BossActivityManager::kDayLimitActivity});
    EXPECT_EQ(rush()->getMaxDayNum(), 1) << "even below the configuration's";

    // A row without rewards names no number.
    writeResource("commonActivityCfg.json", R"({"todayHasGetReward":"t","killBossHint":"%d","noInternet":"n",)"
                                            R"("lsdzhd":[{"condition":-1,"reward":[]}]})");
    CommonActivityManager::getInstance()->initCommonActivityCfg();
    // The activity is still open here, so the 3 comes from falling back to the rush's own
    // configuration, not from a closed activity.
    EXPECT_EQ(rush()->getMaxDayNum(), 3);
}

TEST_F(BossActivityManagerTest, TheDaysCountStartsAgainAtTheServersLocalMidnight) {
    Clock::getInstance()->setTimeZone("Asia/Shanghai");
    // 2024-03-15 23:59:00 in Shanghai, and the midnight that began that day.
    constexpr std::int64_t kLate = 1'710'518'340;
    // In UTC this moment is 16:00 of the day before, so a day counted in UTC would begin 28,800
    // seconds later and fail the check below.
    constexpr std::int64_t kMidnight = 1'710'432'000;
    rush()->m_serverTime = kLate;
    rush()->updateBossDayInfo();
    EXPECT_EQ(rush()->m_lastChallengeDayTime, kMidnight);
    // A count other than zero makes the reset visible, and saving it puts a 2 in the record that
    // the rollover has to overwrite.
    rush()->m_challengeNum = 2;
    rush()->saveDayBossInfo();

    rush()->m_serverTime = kMidnight + 86'399;
    rush()->updateBossDayInfo();
    EXPECT_EQ(rush()->m_challengeNum, 2) << "the last second of the day";
    rush()->m_serverTime = kMidnight + 86'400;
    rush()->updateBossDayInfo();
    EXPECT_EQ(rush()->m_challengeNum, 0);
    EXPECT_EQ(rush()->m_lastChallengeDayTime, kMidnight + 86'400);
    // The test makes no save call after the rollover, so updateBossDayInfo must itself have stored
    // the new midnight and the zero.
    EXPECT_EQ(record(), R"({"BossDayInfo":{"lastChallengeDayTime":1710518400,"challengeNum":0}})");
}

// A record counts only if both numbers are present and the count is not negative. The whole one
// keeps its 2 despite its ancient day, since loading does not compare days; that is left to
// updateBossDayInfo.
TEST_F(BossActivityManagerTest, ADamagedDayRecordCountsFromNothing) {
    const struct {
        const char* name;
        const char* text;
        const char* line;
        int count;
    } cases[] = {
        {"absent", nullptr, "GRD_BOSS_ACTIVITY not exist !!", 0},
        {"not JSON", "{\"BossDayInfo\":", "GRD_BOSS_ACTIVITY has Error !!", 0},
        {"half", R"({"BossDayInfo":{"lastChallengeDayTime":5}})", "GRD_BOSS_ACTIVITY has Error !!", 0},
        {"negative", R"({"BossDayInfo":{"lastChallengeDayTime":5,"challengeNum":-4}})",
         "GRD_BOSS_ACTIVITY has Error !!", 0},
        {"whole", R"({"BossDayInfo":{"lastChallengeDayTime":5,"challengeNum":2}})", nullptr, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing removes the key between cases, so the absent one must stay first.
        if (c.text)
            GlobalData::setSafeStringForKey(BossActivityManager::kRecordKey, c.text);
        // The record is read while the manager is built, so it must be stored before the relaunch,
        // and the log cleared before rush() builds the manager anew.
        relaunch();
        clearLog();
        rush();
        EXPECT_EQ(rush()->m_challengeNum, c.count);
        if (c.line) {
            EXPECT_EQ(countLogged(c.line), 1);
        }
    }
}

} // namespace
