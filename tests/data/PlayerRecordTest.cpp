/*
 * Follows the player record from the first run through later launches: which entries are written,
 * what is loaded back, and how damaged entries are brought into range. Counters such as coins and
 * levels sit in the store under encoded keys, as the encoded real number minus 500; locks and
 * selections are plain text. The tests write entries into the store or through data(), then
 * relaunch() or restartEngine() and compare. GCD_USER_NAME is copied first, since a restart puts
 * the globals back.
 */
#include "data/Base64.h"
#include "engine/base/Strings.h"
#include "tests/support/GameTest.h"

#include <filesystem>
#include <regex>
#include <set>

using engine::format;

class PlayerRecordTest : public GameTest {
protected:
    static std::string safeEntry(const std::string& key) { return store()->getStringForKey(SaveData(key), "absent"); }
};

TEST_F(PlayerRecordTest, FirstRunStoresTheStartingRecord) {
    data();
    const std::string playerId = GCD_USER_NAME;
    restartEngine();

    // Spelled out, because a comparison with SaveData() alone would not notice a change of the
    // encoding, which existing stores depend on.
    EXPECT_EQ(store()->getStringForKey("R1JEX0tFWQ__"), "LTUwMA__"); // GRD_KEY, -500
    // -499 is a real 1, -480 is 20 and -470 is 30; skill 3 is the one skill that starts at level
    // 1.
    std::map<std::string, int> counters{{"GRD_MAXLEVEL_ID", -499},  {"GRD_ENERGY", -480},  {"GRD_ENERGY_MAX", -480},
                                        {"GRD_YELLOW_MONEY", -470}, {"GRD_DIAMOND", -470}, {"GRD_BLUE_MONEY", -500}};
    for (int skill = 1; skill <= 15; ++skill)
        counters[format("GRD_LEVEL_SKILL%d", skill)] = skill == 3 ? -499 : -500;
    for (const auto& [key, held] : counters)
        EXPECT_EQ(safeEntry(key), SaveData(std::to_string(held))) << key;
    EXPECT_EQ(safeEntry("FinishedLevel"), "absent");
    EXPECT_EQ(safeEntry("BOUGHT_BIG_GIFT"), "absent");

    std::map<std::string, std::string> plain{
        {"_IS_EXISTED", "true"},
        {"GCD_USER_NAME", playerId},
        {"GRD_IS_SOUNDON", "true"},
        {"GRD_IS_MUSICON", "true"},
        {"GRD_DIFFICULTY_POINT", "0"},
        {"GRD_DIFFICULTY_FAIL_NUM", "0"},
        {"GRD_IS_GROWN_GUID1_FINISH", "false"},
        {"GRD_IS_GROWN_GUID2_START", "false"},
        {"GRD_CURRENT_PURPLE", "0"},
        {"GRD_CURRENT_RED", "0"},
        {"GRD_CURRENT_GREEN", "3"},
        {"GRD_CURRENT_BLUE", "0"},
        {"GRD_CURRENT_YELLOW", "0"},
        {"GD_BUY_LIMIT_POWER_TIMES", "0"},
    };
    for (int hero = 1; hero <= 5; ++hero) {
        plain[format("GRD_LOCK_HERO%d", hero)] = hero == 3 ? "false" : "true";
        plain[format("GRD_HERO%d_CURRENT_SKILL", hero)] = std::to_string(hero);
    }
    for (const auto& [key, value] : plain)
        EXPECT_EQ(store()->getStringForKey(key), value) << key;
    EXPECT_THAT(playerId, testing::MatchesRegex("[0-9a-f]{32}"));
}

TEST_F(PlayerRecordTest, InstallsStartedInOneSecondGetTheirOwnIdsWhichNoLogLineHolds) {
    constexpr int installs = 3;
    std::set<std::string> ids;
    for (int install = 0; install < installs; ++install) {
        restartEngine(); // the clock stays where it was, and the seeds are fixed again
        std::filesystem::remove_all(tempPath("data"));
        data();
        ids.insert(GCD_USER_NAME);
    }
    EXPECT_EQ(ids.size(), installs);

    // Wider than the hexadecimal digits of an id, and searched for anywhere in a line. The masked
    // form, 28 asterisks and 4 characters, cannot match.
    const std::regex wholeId("[0-9a-z]{32}");
    for (const std::string& line : logLines()) {
        EXPECT_FALSE(std::regex_search(line, wholeId)) << line;
        if (line.find("macAddress = ") != std::string::npos) {
            EXPECT_THAT(line, testing::MatchesRegex(R"(macAddress = \*{28}[0-9a-z]{4})"));
        }
    }
    // Without this count the check of the masked line in the loop could pass by finding no such
    // line.
    EXPECT_EQ(countLogged("macAddress = "), installs);
}

TEST_F(PlayerRecordTest, SecondLaunchLoadsTheRecordWithoutAnotherBonus) {
    data()->addCoinBlue(7);
    data()->setSafeBoolForKey("BOUGHT_BIG_GIFT", true);
    store()->setStringForKey("Full_Name", "Ada");
    store()->setStringForKey("PhoneNO", "555");
    store()->flush();
    const std::string playerId = GCD_USER_NAME;
    clearLog();

    relaunch();
    EXPECT_EQ(GCD_USER_NAME, playerId);
    EXPECT_EQ(toReal(data()->getDiamond()), 30);
    EXPECT_EQ(toReal(data()->getCoinYellow()), 30);
    EXPECT_EQ(toReal(data()->getCoinBlue()), 7);
    EXPECT_EQ(GlobalData::getInstance()->recoveryMinutes, 8);
    EXPECT_EQ(GlobalData::getInstance()->server.realName, "Ada");
    EXPECT_EQ(GlobalData::getInstance()->server.phoneNO, "555");
    EXPECT_THAT(logLines(), testing::IsEmpty());
}

TEST_F(PlayerRecordTest, RestartedEngineHasTheBuiltInGlobalsAgain) {
    loadConfigFiles();
    GD_CURRENTLEVEL_ID = 9;
    GlobalData::getInstance()->host.m_carrier = 1;

    restartEngine();
    // Read before GlobalData is asked for again: a real 0, not the 30 of a starting record.
    EXPECT_EQ(GRD_DIAMOND, toHeld(0));
    EXPECT_EQ(GD_CURRENTLEVEL_ID, 1);
    EXPECT_EQ(GlobalData::getInstance()->host.m_carrier, 4);
    EXPECT_EQ(STAGE_ENEMY_ORIGIN_Y, 0);
    EXPECT_TRUE(GCD_UNLOCK_DATA.empty());
}

TEST_F(PlayerRecordTest, FinishedLevelBecomesTheHighestLevelOnceThatLevelExists) {
    // Levels 1 to 140 are taken over and the entry is set to 0; 141 and -3 stay where they are.
    // The value replaces the highest level without a comparison: after 140, a stored 1 leads back
    // to 1.
    const struct {
        int stored, highest, left;
    } cases[] = {{0, 1, 0}, {141, 1, 141}, {-3, 1, -3}, {140, 140, 0}, {1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        data()->setSafeIntForKey("FinishedLevel", c.stored);
        relaunch();
        EXPECT_EQ(toReal(GRD_MAXLEVEL_ID), c.highest);
        EXPECT_EQ(data()->getSafeIntForKey("GRD_MAXLEVEL_ID"), toHeld(c.highest));
        EXPECT_EQ(data()->getSafeIntForKey("FinishedLevel", 99), c.left);
    }
}

TEST_F(PlayerRecordTest, DamagedEntriesLoadWithinTheirRanges) {
    // Text without digits reads as 0, which stands for a real 500 and is cut to level 20, hence
    // grade 5 below.
    data()->setSafeStringForKey("GRD_LEVEL_SKILL3", "junk");
    data()->setSafeStringForKey("GRD_DIAMOND", "99999999999999999999999");
    data()->setSafeIntForKey("GRD_KEY", -9000);
    // 18 fits hero 3 by the formula (18 - 1) % 5 + 1 but is beyond the fifteen skills; 8 exists
    // but is hero 3's, not hero 4's. Both heroes fall back to their first skill.
    store()->setIntegerForKey("GRD_HERO3_CURRENT_SKILL", 18);
    store()->setIntegerForKey("GRD_HERO4_CURRENT_SKILL", 8);
    store()->flush();

    relaunch();
    EXPECT_EQ(data()->getPlayerData(3).grade, 5);
    EXPECT_EQ(toReal(GRD_DIAMOND), kMaxBalance);
    EXPECT_EQ(toReal(GRD_KEY), 0);
    EXPECT_EQ(GRD_HERO3_CURRENT_SKILL, 3);
    EXPECT_EQ(GRD_HERO4_CURRENT_SKILL, 4);
}

TEST_F(PlayerRecordTest, SafeEntriesAreReadAsNumberFlagAndText) {
    const struct {
        // Reading a number stops at the first character that is not a digit, so 12x gives 12. Text
        // ends at an embedded zero byte, which needs the explicit length 5 to get into the string.
        std::string stored;
        int number;
        bool flag;
        std::string text;
    } cases[] = {
        {SaveData("-495"), -495, true, "-495"}, {SaveData("0"), 0, false, "0"},
        {SaveData("false"), 0, false, "false"}, {"", 0, false, ""},
        {"MTIz!NDU2", 123, true, "123"},        {SaveData({"12x\0y", 5}), 12, true, "12x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store()->setStringForKey(SaveData("entry"), c.stored);
        EXPECT_EQ(GlobalData::getSafeIntForKey("entry", 7), c.number);
        // With the opposite flag as default, the test fails if the stored one is not read.
        EXPECT_EQ(GlobalData::getSafeBoolForKey("entry", !c.flag), c.flag);
        EXPECT_EQ(GlobalData::getSafeStringForKey("entry", "none"), c.text);
    }
    EXPECT_EQ(GlobalData::getSafeIntForKey("absent", -500), -500);
    EXPECT_TRUE(GlobalData::getSafeBoolForKey("absent", true));
    EXPECT_EQ(GlobalData::getSafeStringForKey("absent", "none"), "none");
}
