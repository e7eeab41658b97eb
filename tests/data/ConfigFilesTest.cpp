/*
 * Loads the game's configuration files, first as shipped and then damaged, and checks what ends up
 * in the global tables and in the log. WelcomeViewLayer::loadConfig reads the game config, the
 * tunables and the skill table in that order, and a file that cannot be read stops the ones after
 * it. Damage inside a readable file is handled differently: the game config and the tunables drop
 * only the bad members, while the skill table is refused whole. The tables and the log outlive a
 * single load, so a test that tries several damages calls undoEdits before each one.
 */
#include "data/ConfigFile.h"
#include "menus/welcome/WelcomeViewLayer.h"
#include "services/DifficultyAdjustManager.h"
#include "tests/support/GameTest.h"

#include <set>

using testing::ElementsAre;
using testing::Field;

class ConfigFilesTest : public GameTest {
protected:
    // The three probes read one value from each file's data that stays empty or zero until that
    // file has loaded, which shows how far a load got.
    static bool hasGameConfig() { return !GCD_UNLOCK_DATA.empty(); }
    static bool hasTunables() { return STAGE_ENEMY_ORIGIN_Y != 0; }
    static bool hasSkillTable() { return data()->getSkillType(1) != 0; }

    /// Well-formed JSON a little over the size a configuration file may have, with `members` first.
    static std::string oversized(const std::string& members) {
        // The members must be empty or end with a comma, because PAD follows them directly. The
        // filler grows 16 bytes at a time and the closing 0 takes up its last comma, so the text
        // stays valid JSON and only its size can be the reason to refuse it.
        std::string text = "{" + members + R"("PAD": [)";
        while (text.size() <= ConfigFile::kMaxBytes)
            text += "0,0,0,0,0,0,0,0,";
        return text + "0]}";
    }

    /// A new launch that finds the shipped files again.
    void undoEdits() {
        // The edited copies go first, so that the restarted engine cannot find them; clearing the
        // log lets each case count its messages from zero.
        engine::FileUtils::getInstance()->removeDirectory(tempPath("resources"));
        restartEngine();
        clearLog();
    }
};

TEST_F(ConfigFilesTest, ShippedFilesLoadWithoutErrorAndOnlyOnce) {
    WelcomeViewLayer::loadConfig();
    DifficultyAdjustManager::getInstance();
    EXPECT_EQ(countLogged("err!") + countLogged("Error"), 0);
    EXPECT_TRUE(hasGameConfig() && hasTunables() && hasSkillTable());

    // A second load must not append to the tables: the gates keep their number and skill 3 still
    // has a single entry.
    const auto gates = GCD_UNLOCK_DATA.size();
    WelcomeViewLayer::loadConfig();
    EXPECT_EQ(GCD_UNLOCK_DATA.size(), gates);
    EXPECT_EQ(data()->getPlayerSkillData(3).size(), 1u);
}

TEST_F(ConfigFilesTest, ShippedTunablesAreExactlyThoseOfTheGame) {
    const ConfigFile file("debugrariable.json");
    std::map<std::string, int> countByType;
// Expands once for each entry of TUNABLES: require notes a problem when the member is absent or
// has another type, and the tally counts entries by their declared type.
#define CHECK_TUNABLE(type, name, builtIn)                                                                             \
    file[#name].require<type>();                                                                                       \
    ++countByType[#type];
    TUNABLES(CHECK_TUNABLE)
    EXPECT_THAT(file.problems(), testing::IsEmpty());
    // Every listed tunable was found above, so an equal count means the file has no member the
    // game does not know: 63 + 99 + 6 = 168.
    EXPECT_EQ(file.root().members().size(), 168u);
    EXPECT_EQ(countByType, (std::map<std::string, int>{{"int", 63}, {"float", 99}, {"std::string", 6}}));
}

TEST_F(ConfigFilesTest, ShippedSkillTableLetsEverySkillGrowToTwenty) {
    loadConfigFiles();
    for (int skill = 1; skill <= kSkillCount; ++skill) {
        EXPECT_EQ(data()->getConfigSkillData(skill, 0).ID, 0) << "a level-0 row lets the player pick an unowned skill";
        for (int level = 1; level <= kMaxSkillLevel; ++level) {
            SCOPED_TRACE(testing::Message() << "skill " << skill << " level " << level);
            const Skill_Data row = data()->getConfigSkillData(skill, level);
            EXPECT_EQ(row.Color, data()->getHeroIDBySkillID(skill));
            EXPECT_EQ(row.Skill, data()->getSkillType(skill));
            // Attack must rise strictly with each level; level 1 is compared with what the lookup
            // gives for the absent level 0.
            EXPECT_GT(row.Attack, data()->getConfigSkillData(skill, level - 1).Attack);
            // The coin top-up divides by these prices.
            EXPECT_EQ(row.Yellow > 0, row.Yellow_Var > 0);
            EXPECT_EQ(row.Blue > 0, row.Blue_Var > 0);
        }
    }
    short affordable[kHeroCount];
    data()->getHeroCanUpSkillNum(affordable, kHeroCount);
    EXPECT_EQ(affordable[2], 1) << "the first-run coins must pay for the first upgrade";
}

TEST_F(ConfigFilesTest, ShippedItemsAndEventsEachHaveTheirOwnId) {
    const ConfigFile file("LocalPackConfig");
    std::set<std::string> ids;
    for (const auto& [key, row] : file.root().members()) {
        // The version entry is not an item row, so its first value is no id.
        if (key != "GAME_VERSION") {
            EXPECT_TRUE(ids.insert(row[0].require<std::string>()).second) << key;
        }
    }
    EXPECT_THAT(file.problems(), testing::IsEmpty());
}

TEST_F(ConfigFilesTest, UnreadableFileKeepsBuiltInValuesAndEndsTheLoading) {
    // The flags follow the loading order: a bad first file leaves nothing loaded, a bad second one
    // leaves only the game config, and a bad third one leaves both earlier files in place.
    const struct {
        const char* file;
        const char* line;
        bool gameConfig, tunables;
    } cases[] = {
        {"gameconfig.json", "get json data err!", false, false},
        {"debugrariable.json", "get json data err!", true, false},
        {"skill_data.json", "get skill_data.json data err!", true, true},
    };
    for (const auto& c : cases) {
        // The shipped file with more members, but too large.
        const std::string shipped = engine::FileUtils::getInstance()->getStringFromFile(c.file);
        // Takes what stands between the outer braces, so that the huge file begins with all the
        // shipped members and would load if its size were not checked.
        const size_t open = shipped.find('{');
        const std::string huge = oversized(shipped.substr(open + 1, shipped.rfind('}') - open - 1) + ",");
        // In turn an empty file, JSON cut short, a root that is not an object, and the oversized
        // file; only the last may log the size message.
        for (const std::string& content : {std::string(), std::string("{\"cut"), std::string("[1]"), huge}) {
            SCOPED_TRACE(testing::Message() << c.file << ": " << content.substr(0, 10));
            undoEdits();
            writeResource(c.file, content);
            WelcomeViewLayer::loadConfig();
            EXPECT_EQ(countLogged(c.line), 1);
            EXPECT_EQ(countLogged(std::string(c.file) + ": the file is larger than 4 MB"), content == huge ? 1 : 0);
            EXPECT_EQ(hasGameConfig(), c.gameConfig);
            EXPECT_EQ(hasTunables(), c.tunables);
            EXPECT_FALSE(hasSkillTable());
            // Holds in every case because 6 is both the built-in value and the one in the shipped
            // tunables, which do load in the last case.
            EXPECT_EQ(COMBO_ADDCOUNT1, 6);
        }
    }
}

TEST_F(ConfigFilesTest, GameConfigFillsItsTablesAndSkipsOnlyBadMembers) {
    // Good and bad members are mixed, so that each bad one shows it does not spoil its neighbours.
    // A list fails as a whole when it is too short or holds a wrong type or a value out of range,
    // while a longer one is cut to the length needed.
    writeResource("gameconfig.json", R"({
        "heroScale2": [1, 2, 3, 4, 5], "heroScale4": [1, 2, 3, 4],
        "skill3energy": [5, 6, 7, 8, 9, 10], "skill1energy": [5, 6, "7", 8, 9],
        "hero2Position": [0, 0, 1, 4, -5.5, 0.75, 0, 0, 1, 0, 0, 1, 0, 0, 1], "hero1Position": 3,
        "GrowSceneHeroPos": {"heroPicPos": [[1, 2], [3, 4], [5, 6], [7, 8], [9]],
                             "heroArmaturePos5": [[1, 2], [3, 4], [5, 6], [7, 8], [9, 10]]},
        "skill2energy": [5, 0, 7, 8, 9], "heroScale1": [1, 2, -3, 4, 5],
        "lockLevelCount": 6, "lockLevelData1": [10, 2, 3, 50], "lockLevelData2": [20, 2],
        "lockLevelData3": [30, 4, 5, 60], "lockLevelData4": [0, 1, 1, 1], "lockLevelData5": [50, 16, 1, 1],
        "lockLevelData6": [60, 1, 21, 1], "lockLevelData7": [70, 1, 1, 1],
        "ShopBuyPropNum": [null, [1, 200, 20, 25], [141, 1, 1, 1], [2, -1, 0, 0], [3, 0, 0, -5]]})");
    WelcomeViewLayer::loadConfig();

    // All the bad members together give one line in the log, and the later files still load.
    EXPECT_EQ(countLogged("get json data err!"), 1);
    EXPECT_THAT(GCD_HERO_BATTREADY_SCALE[1], ElementsAre(1, 2, 3, 4, 5));
    // Four numbers where five are needed: the built-in scales stay, and none of the four is
    // copied.
    EXPECT_THAT(GCD_HERO_BATTREADY_SCALE[3], ElementsAre(55, 60, 75, 70, 76));
    EXPECT_THAT(GCD_SKILL_ENERGY3, ElementsAre(5, 6, 7, 8, 9));
    EXPECT_THAT(GCD_SKILL_ENERGY1, ElementsAre(12, 14, 18, 22, 28));
    EXPECT_THAT(GCD_SKILL_ENERGY2, ElementsAre(16, 17, 18, 19, 20));
    EXPECT_THAT(GCD_HERO_BATTREADY_SCALE[0], ElementsAre(70, 70, 70, 70, 70));
    // Positions are stored flat, three numbers to an entry, so entry 1 is the second triple: 4,
    // -5.5, 0.75.
    EXPECT_THAT(GRD_HERO2_POSITION[1], testing::FieldsAre(4, -5.5f, 0.75f));
    EXPECT_EQ(GRD_HERO1_POSITION[0].scale, 0.6f);
    EXPECT_EQ(GCD_GROWSCENE_PIC_POS[0], engine::Vec2());
    EXPECT_EQ(GCD_GROWSCENE_ARMATURE_POS[4][1], engine::Vec2(3, 4));
    // Of the six rows counted, row 2 is short, row 4 has level 0, and rows 5 and 6 hold 16 and 21,
    // which are out of range. Row 7 is well formed but lies beyond lockLevelCount.
    EXPECT_THAT(GCD_UNLOCK_DATA, ElementsAre(testing::FieldsAre(10, 2, 3, 50), Field(&UnlockLevelData::level, 30)));
    EXPECT_THAT(GCD_SHOP_BUY_PROP_NUM, ElementsAre(testing::FieldsAre(1, 200, 20, 25)));
    EXPECT_TRUE(hasTunables() && hasSkillTable());
}

TEST_F(ConfigFilesTest, AbsentTunableReadsZeroAndAMistypedOneKeepsItsValue) {
    writeResource("debugrariable.json", R"({"COMBO_ADDVALUE3": 3, "COMBO_ADDCOUNT1": "7", "COMBO_ADDCOUNT2": 1.5,
                                            "CHINESE_TEXT_COMBO": "Go", "CHINESE_TEXT_STEPS": 4})");
    EXPECT_TRUE(loadTunables());
    EXPECT_EQ(countLogged("get json data err!"), 1);
    // A whole number is accepted for a float, but neither the text "7" nor 1.5 is accepted for an
    // int.
    EXPECT_EQ(COMBO_ADDVALUE3, 3.0f);
    EXPECT_EQ(COMBO_ADDCOUNT1, 6);
    EXPECT_EQ(COMBO_ADDCOUNT2, 10);
    EXPECT_EQ(COMBO_ADDCOUNT3, 0);
    EXPECT_EQ(FIGHT_INTERVAL, 0);
    EXPECT_EQ(CHINESE_TEXT_COMBO, "Go");
    EXPECT_EQ(CHINESE_TEXT_STEPS, "");
}

TEST_F(ConfigFilesTest, SkillTableWithOneBadRowIsRefusedWhole) {
    // Each pair turns one piece of valid text into a single fault, such as an id out of sequence,
    // a misspelt key, a level outside 1 to 20 or a negative price.
    const std::pair<std::string, std::string> damages[] = {{R"("ID": 15)", R"("ID": 16)"},
                                                           {R"("Skill": 4)", R"("Skill": 5)"},
                                                           {R"("Attack")", R"("attack")"},
                                                           {R"("Level": 1,)", R"("Level": 0,)"},
                                                           {R"("Level": 20)", R"("Level": 21)"},
                                                           {R"("Color": 1)", R"("Color": 2)"},
                                                           {R"("Series": 1)", R"("Series": 4)"},
                                                           {R"("Attack": 60)", R"("Attack": -60)"},
                                                           {R"("Yellow": 30)", R"("Yellow": -30)"},
                                                           {R"("Blue": 0)", R"("Blue": -1)"},
                                                           {R"("Additional": 0)", R"("Additional": -1)"},
                                                           {R"("Yellow_Var": 18)", R"("Yellow_Var": -18)"},
                                                           {R"("Blue_Var": 0)", R"("Blue_Var": -1)"}};
    for (const auto& [from, to] : damages) {
        undoEdits();
        editResource("skill_data.json", from, to);
        EXPECT_FALSE(data()->loadSkillData()) << to;
        EXPECT_EQ(countLogged("get skill_data.json data err!"), 1);
        // No row may remain from a refused table, not even those read before the bad one.
        EXPECT_FALSE(hasSkillTable());
    }
}

TEST_F(ConfigFilesTest, LocalLookupsGiveEmptyValuesForWhatIsNotThere) {
    writeResource("LocalPackConfig", R"({"ROW": ["id", 7, 1.5, true], "FLAT": 3})");
    EXPECT_EQ(data()->getLocalString("ROW", 0), "id");
    EXPECT_EQ(data()->getLocalInt("ROW", 1), 7);
    EXPECT_EQ(data()->getLocalFloat("ROW", 2), 1.5f);
    EXPECT_TRUE(data()->getLocalBool("ROW", 3));
    // The number 7 is not taken as true. Likewise a column past the end gives an empty string, and
    // a row that is no array gives 0.
    EXPECT_FALSE(data()->getLocalBool("ROW", 1));
    EXPECT_EQ(data()->getLocalString("ROW", 4), "");
    EXPECT_EQ(data()->getLocalInt("FLAT", 0), 0);
    EXPECT_EQ(countLogged("get json data err!"), 1);

    writeResource("LocalPackConfig", R"({"ROW": ["id")");
    EXPECT_FALSE(data()->loadLocalString());
    // The rows of the earlier good file must not survive a failed reload. The log is not cleared
    // in this test, so its error count runs 1, 2, 3.
    EXPECT_EQ(data()->getLocalString("ROW", 0), "");
    EXPECT_EQ(countLogged("get json data err!"), 2);

    // A hot update may bring a file of any size: one too large is not read, and every lookup gives its empty value.
    writeResource("LocalPackConfig", oversized(R"("ROW": ["id", 7], "GAME_VERSION": [2],)"));
    EXPECT_FALSE(data()->loadLocalString());
    EXPECT_EQ(data()->getLocalString("ROW", 0), "");
    EXPECT_EQ(data()->getLocalInt("GAME_VERSION", 0), 0);
    EXPECT_EQ(countLogged("get json data err!"), 3);
    EXPECT_EQ(countLogged("LocalPackConfig: the file is larger than 4 MB"), 1);
}
