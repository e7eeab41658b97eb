/*
 * Fires the points at which the tutorial may step in and reads from the log which step started, if
 * any. The tests write a small config, load it, and set the player's highest level and the game's
 * present state, meaning the area shown, the level played and any special mode. The same config
 * also decides from which level features open and supplies hint texts and single values. The modes
 * live in singletons shared with the rest of the game, so a test that switches one on switches it
 * off again. After a relaunch the config and the levels have to be set up anew.
 */
#include "features/guide/NewPlayerGuiderManager.h"

#include "data/CommonData.h"
#include "data/PlayerRecord.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/dungeons/DungeonsManager.h"
#include "features/map/MenuSceneManager.h"

#include "tests/support/GameTest.h"

namespace {

// Level 0 holds the repeating step 1 and the one-time step 2; level 5 a step at a level-0 point, which only a
// `mustNext` could reach; level 7 the grown guide; level 12 a step bound to its own level; level 75 an idle step.
constexpr const char* kFixture = R"({
  "openLevelCfg": [{"type": 3, "level": 4}, {"type": 5, "level": 8}, {"type": 3, "level": 30}],
  "level_0": [
    {"id": 1, "type": 1, "openPoint": 9, "mustNext": -1, "heroPicID": 2, "res": "null"},
    {"id": 2, "type": 2, "openPoint": 18, "mustNext": -1, "heroPicID": 2, "res": "null", "rect": [1, 2, 3, 4]}
  ],
  "level_5": [{"id": 0, "type": 1, "openPoint": 9, "mustNext": -1, "heroPicID": 2, "res": "null"}],
  "level_7": [
    {"id": 0, "type": 1, "openPoint": 2, "mustNext": 1, "heroPicID": 2, "res": "null"},
    {"id": 1, "type": 3, "openPoint": 3, "mustNext": -1, "heroPicID": 2, "res": "null", "rect": [0, 0, 10, 10]}
  ],
  "level_12": [{"id": 0, "type": 1, "openPoint": 1, "mustNext": -1, "heroPicID": 2, "res": "null",
                "currentLevel": 12}],
  "level_75": [{"id": 4, "type": 1, "openPoint": 13, "mustNext": -1, "heroPicID": 3, "res": "null"},
               {"id": 5, "type": 2, "openPoint": 2, "mustNext": -1, "heroPicID": 3, "res": "null",
                "rect": [0, 0, 1, 1]}],
  "openSpringLevel": 15,
  "openLanterLevel": 25,
  "menuSceneOpenLevelShort": "Not yet",
  "hintTextCfg": [{"id": "ID_HINT_003", "text": "plain"}, {"id": "ID_HINT2_003", "text": "spring"},
                  {"id": "ID_HINT3_003", "text": "lantern"}]
})";

// Starting a step logs a line with one of these two beginnings: type 1 steps are dialogs, types 2
// and 3 are forced.
constexpr const char* kDialogLine = "guide: dialog step";
constexpr const char* kForcedLine = "guide: forced step";

} // namespace

class NewPlayerGuiderManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The config must be written after the base set-up and before load, which reads it.
        writeResource(NewPlayerGuiderManager::kConfigFile, kFixture);
        load();
    }
    void load() {
        data();
        guide()->initNewPlayerGuiderCfg();
    }
    static NewPlayerGuiderManager* guide() { return NewPlayerGuiderManager::getInstance(); }
    // The highest level is stored in held form, so a plain number has to be converted first.
    static void setHighest(int level) { GRD_MAXLEVEL_ID = toHeld(level); }
    // Counts the steps of both kinds since the log was last cleared.
    [[nodiscard]] int started() const { return countLogged(kDialogLine) + countLogged(kForcedLine); }
};

TEST_F(NewPlayerGuiderManagerTest, FeaturesOpenAtTheirFirstConfiguredLevel) {
    struct Case {
        int type, level;
        bool open;
    };
    const Case cases[] = {
        {3, 3, false}, {3, 4, true},                             // the later entry for type 3 is ignored
        {5, 7, false}, {5, 8, true}, {2, 1, true}, {9, 1, true}, // types absent from the file are open
    };
    for (const Case& c : cases)
        EXPECT_EQ(guide()->isSystemLevelEnough(c.type, c.level), c.open) << c.type << " at " << c.level;
}

TEST_F(NewPlayerGuiderManagerTest, TriggerPointsStartTheHighestLevelsStepsUnderTheirRules) {
    // One firing and the state around it. `playing` is the current level, and a null `line` means
    // that no step may start.
    struct Case {
        const char* name;
        int highest, point, playing;
        bool areaShown, rush, spring, lantern;
        const char* line;
    };
    // Level 74 has no steps in the fixture, so a matching area does not help it. Point 9 occurs at
    // level 5 and at level 0, and the level-0 step is the one to start. The three modes repeat the
    // first case, which does start a step, with one flag added.
    const Case cases[] = {
        {"idle step on the shown area", 75, 13, 0, true, false, false, false, "step 4 of level 75"},
        {"idle step on another area", 75, 13, 0, false, false, false, false, nullptr},
        {"back to a map of another area", 75, 2, 0, false, false, false, false, nullptr},
        {"back to the area of the highest level", 75, 2, 0, true, false, false, false, "step 5 of level 75"},
        {"a step of another level", 74, 13, 0, true, false, false, false, nullptr},
        {"bound to level 12 while 12 is played", 12, 1, 12, true, false, false, false, "step 0 of level 12"},
        {"bound to level 12 while 11 is played", 12, 1, 11, true, false, false, false, nullptr},
        {"a level-0 point never starts a step of level 5", 5, 9, 5, true, false, false, false, "step 1 of level 0"},
        {"boss rush", 75, 13, 0, true, true, false, false, nullptr},
        {"spring dungeon", 75, 13, 0, true, false, true, false, nullptr},
        {"lantern dungeon", 75, 13, 0, true, false, false, true, nullptr},
    };
    for (const Case& c : cases) {
        load();
        // Without this the lines of earlier cases would be counted again.
        clearLog();
        setHighest(c.highest);
        GD_CURRENTLEVEL_ID = c.playing;
        // Level 75 lies in area 2, the others in area 1.
        const int areaOfHighest = c.highest > 60 ? 2 : 1;
        // No level used here lies in area 3, so it stands for any other area on screen.
        MenuSceneManager::getInstance()->m_currentGroupIndex = c.areaShown ? areaOfHighest : 3;
        BossActivityManager::getInstance()->m_inBossRush = c.rush;
        DungeonsManager::getInstance()->m_inSpringDungeon = c.spring;
        DungeonsManager::getInstance()->m_inLanternDungeon = c.lantern;
        guide()->startGuidByTimePoint(c.point);
        // The total shows that nothing else started alongside; the line below then shows that it
        // was the right step.
        EXPECT_EQ(started(), c.line ? 1 : 0) << c.name;
        if (c.line) {
            EXPECT_EQ(countLogged(c.line), 1) << c.name;
        }
    }
    BossActivityManager::getInstance()->m_inBossRush = false;
    DungeonsManager::getInstance()->m_inSpringDungeon = false;
    DungeonsManager::getInstance()->m_inLanternDungeon = false;
}

// While the boss rush has no schedule the map fires its point on every frame: an hour of it is a count, not a record.
TEST_F(NewPlayerGuiderManagerTest, EachPointFiredIsCountedAlsoWhenNoStepCanStart) {
    // 60 frames a second for 60 minutes of 60 seconds, which makes 216,000 firings.
    constexpr int kFramesInAnHour = 60 * 60 * 60;
    for (int frame = 0; frame < kFramesInAnHour; ++frame)
        guide()->startGuidByTimePoint(NewPlayerGuiderManager::TIME_POINT_HUD_BOSS);
    // The boss rush keeps steps from starting, but the firing must still be counted.
    BossActivityManager::getInstance()->m_inBossRush = true;
    guide()->startGuidByTimePoint(NewPlayerGuiderManager::TIME_POINT_BACK_TO_MAP);
    BossActivityManager::getInstance()->m_inBossRush = false;
    EXPECT_EQ(guide()->timesFired(NewPlayerGuiderManager::TIME_POINT_HUD_BOSS), kFramesInAnHour);
    EXPECT_EQ(guide()->timesFired(NewPlayerGuiderManager::TIME_POINT_BACK_TO_MAP), 1);
    EXPECT_EQ(guide()->timesFired(NewPlayerGuiderManager::TIME_POINT_LEVEL_INFO), 0);
    // The total takes in both points: 216,000 and the single one.
    EXPECT_EQ(guide()->timesFiredInAll(), kFramesInAnHour + 1);
}

TEST_F(NewPlayerGuiderManagerTest, AStepShowsOncePerRunAndAgainInTheNextRun) {
    setHighest(75);
    // Step 4 needs the area of level 75 on screen, or not even the first firing would start it.
    MenuSceneManager::getInstance()->m_currentGroupIndex = 2;
    for (int time = 0; time < 3; ++time)
        guide()->startGuidByTimePoint(13);
    EXPECT_EQ(started(), 1);
    // The mark that stops the second and third firing is kept on the step itself.
    EXPECT_TRUE(guide()->getGuidStepInfo(75, 4).triggered);

    relaunch();
    // The same step starts again after the relaunch, so its mark is not carried over from the
    // earlier run.
    writeResource(NewPlayerGuiderManager::kConfigFile, kFixture);
    load();
    setHighest(75);
    MenuSceneManager::getInstance()->m_currentGroupIndex = 2;
    // Drops the line of the first run, so that the 1 below stands for a new start.
    clearLog();
    guide()->startGuidByTimePoint(13);
    EXPECT_EQ(started(), 1);
}

TEST_F(NewPlayerGuiderManagerTest, LevelZeroStepsCountTheirShowingsAcrossLaunches) {
    // The fixture has no steps for level 40, so whatever starts here comes from level 0.
    setHighest(40);
    for (int time = 0; time < 3; ++time) {
        // This call starts the step as well as answering. It says true on all three rounds, even
        // when the one-time step has already been shown and does not start again.
        EXPECT_TRUE(guide()->isInLevelZeroGuid(NewPlayerGuiderManager::TIME_POINT_POWER_VIEW));
        EXPECT_TRUE(guide()->isInLevelZeroGuid(NewPlayerGuiderManager::TIME_POINT_LEVEL_INFO));
    }
    EXPECT_EQ(countLogged("forced step 2 of level 0"), 1);
    EXPECT_EQ(countLogged("dialog step 1 of level 0"), 3);
    // The stored key ends in the level and the step id, and its value is the number of showings: 1
    // for the one-time step, 3 for the repeating one.
    EXPECT_EQ(store()->getIntegerForKey("GRD_GUID_FINISH_0_2"), 1);
    EXPECT_EQ(store()->getIntegerForKey("GRD_GUID_FINISH_0_1"), 3);
    // The point of the idle map belongs to no level-0 step, so the answer is false and nothing
    // more is shown.
    EXPECT_FALSE(guide()->isInLevelZeroGuid(NewPlayerGuiderManager::TIME_POINT_MAP_IDLE));

    relaunch();
    writeResource(NewPlayerGuiderManager::kConfigFile, kFixture);
    load();
    clearLog();
    guide()->startGuidByTimePoint(NewPlayerGuiderManager::TIME_POINT_POWER_VIEW);
    guide()->startGuidByTimePoint(NewPlayerGuiderManager::TIME_POINT_LEVEL_INFO);
    // The stored count of 1 keeps the one-time step from starting in the new run, while the
    // repeating step ignores its count of 3.
    EXPECT_EQ(countLogged("forced step 2 of level 0"), 0);
    EXPECT_EQ(countLogged("dialog step 1 of level 0"), 1);
}

TEST_F(NewPlayerGuiderManagerTest, TheGrownGuideEndsItsOwnPointsAtLevelSeven) {
    setHighest(7);
    // Fires the point of the second step directly; the first step need not have been shown.
    guide()->startGuidByTimePoint(NewPlayerGuiderManager::TIME_POINT_GROW_ENTER);
    EXPECT_EQ(countLogged("forced step 1 of level 7"), 1);
    // Starting this step is enough to finish the first grown guide and mark the second as begun.
    // The finish is checked in memory and in the store, as only the store outlasts the relaunch.
    EXPECT_TRUE(GRD_IS_GROWN_GUID1_FINISH);
    EXPECT_TRUE(store()->getBoolForKey("GRD_IS_GROWN_GUID1_FINISH"));
    EXPECT_TRUE(store()->getBoolForKey("GRD_IS_GROWN_GUID2_START"));

    relaunch();
    writeResource(NewPlayerGuiderManager::kConfigFile, kFixture);
    load();
    setHighest(7);
    clearLog();
    guide()->startGuidByTimePoint(NewPlayerGuiderManager::TIME_POINT_BACK_TO_MAP);
    // This point started a step before the relaunch. Now the stored finish mark stops it.
    guide()->startGuidByTimePoint(NewPlayerGuiderManager::TIME_POINT_GROW_ENTER);
    EXPECT_EQ(started(), 0);
}

TEST_F(NewPlayerGuiderManagerTest, AMalformedStepIsSkippedAndTheRestKept) {
    // Only the id changes, from the number 4 to a text; the rest of the file stays valid.
    editResource(NewPlayerGuiderManager::kConfigFile, R"({"id": 4, "type": 1, "openPoint": 13,)",
                 R"({"id": "four", "type": 1, "openPoint": 13,)");
    load();
    // The number in brackets is the place in the array, counted from 0, not the id of the step.
    EXPECT_EQ(countLogged("skipped the malformed guide step level_75[0]"), 1);
    // An id of -1 is the answer for a step that is not there.
    EXPECT_EQ(guide()->getGuidStepInfo(75, 4).id, -1);
    EXPECT_EQ(guide()->getGuidStepInfo(75, 5).id, 5);
    // The four numbers of a rect keep the order they have in the file.
    EXPECT_EQ(guide()->getGuidStepInfo(0, 2).rect, engine::Rect(1, 2, 3, 4));
}

TEST_F(NewPlayerGuiderManagerTest, WithoutAUsableFileEverythingIsOpenAndNothingRuns) {
    // An empty file, one that is cut off, and valid JSON with an array as its root.
    for (const char* text : {"", "{\"openLevelCfg\": [", "[1, 2]"}) {
        writeResource(NewPlayerGuiderManager::kConfigFile, text);
        // The good fixture was loaded during set-up, so the blanks and zeros below also show that
        // a failed load leaves nothing of it behind.
        clearLog();
        load();
        EXPECT_EQ(countLogged("newPlayerGuiderCfg.json has Error!!"), 1) << text;
        // Has to be checked before the values are read below, because asking for a missing key
        // logs a line of its own.
        EXPECT_EQ(logLines().size(), 1u) << text;
        // Under the fixture type 3 opens at level 4, so being open at level 1 comes from having no
        // entries.
        EXPECT_TRUE(guide()->isSystemLevelEnough(3, 1));
        setHighest(75);
        guide()->startGuidByTimePoint(13);
        guide()->startGuidByTimePoint(18);
        EXPECT_EQ(started(), 0);
        EXPECT_EQ(guide()->getConfigString("menuSceneOpenLevelShort"), "");
        EXPECT_EQ(guide()->getConfigInt("openLanterLevel"), 0);
        EXPECT_EQ(guide()->openSpringLevel, 0);
    }
}

TEST_F(NewPlayerGuiderManagerTest, AMissingConfigKeyReadsEmptyWithALine) {
    // Keys that exist come first: they must add no warning to the two counted at the end.
    EXPECT_EQ(guide()->getConfigInt("openLanterLevel"), 25);
    EXPECT_EQ(guide()->getConfigString("menuSceneOpenLevelShort"), "Not yet");
    EXPECT_EQ(guide()->getConfigString("NoTargetShort"), "");
    EXPECT_EQ(guide()->getConfigInt("openDragonLevel"), 0);
    // Texts and numbers have separate warnings, each naming the key that was asked for.
    EXPECT_EQ(countLogged("W/Guide: newPlayerGuiderCfg.json has no text \"NoTargetShort\""), 1);
    EXPECT_EQ(countLogged("W/Guide: newPlayerGuiderCfg.json has no number \"openDragonLevel\""), 1);
}

TEST_F(NewPlayerGuiderManagerTest, HintTextsComeFromTheRunningDungeonsSet) {
    struct Case {
        bool spring, lantern;
        const char* text;
    };
    // The number 3 becomes "003" behind a beginning chosen by the dungeon: ID_HINT_ outside both,
    // ID_HINT2_ in the spring one, ID_HINT3_ in the lantern one.
    const Case cases[] = {{false, false, "plain"}, {true, false, "spring"}, {false, true, "lantern"}};
    for (const Case& c : cases) {
        DungeonsManager::getInstance()->m_inSpringDungeon = c.spring;
        DungeonsManager::getInstance()->m_inLanternDungeon = c.lantern;
        std::string text = "untouched";
        EXPECT_TRUE(guide()->getHintTextByID(3, text));
        EXPECT_EQ(text, c.text);
        // Reset, so that an unknown id can be seen to leave the caller's text as it was.
        text = "untouched";
        EXPECT_FALSE(guide()->getHintTextByID(4, text));
        EXPECT_EQ(text, "untouched");
    }
    DungeonsManager::getInstance()->m_inSpringDungeon = false;
    DungeonsManager::getInstance()->m_inLanternDungeon = false;
}

TEST_F(NewPlayerGuiderManagerTest, TheShippedFileOpensOurFeaturesAndHasEveryHint) {
    // Set-up has already loaded the fixture, and the log must cover the loading of the shipped
    // file alone.
    clearLog();
    // The shipped file again, not the fixture.
    writeResource(NewPlayerGuiderManager::kConfigFile,
                  engine::FileUtils::readFile(projectPath("resources/newPlayerGuiderCfg.json")));
    load();
    EXPECT_EQ(logLines().size(), 0u);
    // A type without an entry is open at any level, so being closed at level 0 proves that the
    // file has an entry with a level above 0.
    for (const int type : {2, 3, 4, 5, 6, 7, 9})
        EXPECT_FALSE(guide()->isSystemLevelEnough(type, 0)) << type;
    EXPECT_GT(guide()->openSpringLevel, 0);
    EXPECT_GT(guide()->getConfigInt("openLanterLevel"), 0);
    for (const char* key : {"NoTargetShort", "SetNickNameFirst"})
        EXPECT_NE(guide()->getConfigString(key), "") << key;
    for (const std::string* text : {&guide()->menuSceneOpenLevelShort, &guide()->levelShortForCheck,
                                    &guide()->levelShortForSpring, &guide()->lotteryLevelShort})
        EXPECT_NE(*text, "");
    // Every id the loading screens can ask for: the level below the start level, the range from it on.
    const auto [first, last] = guide()->FailRandomHintTextIDRange;
    // The two sources of ids may overlap, so the larger end is taken. With a range ending at 20
    // and a start level of 31, for example, ids up to 30 would be checked.
    const int highestId = std::max(last, guide()->FailRandomHintTextStartLevel - 1);
    // The loop below begins at 1, so a range starting lower would leave ids unchecked.
    ASSERT_GE(first, 1);
    // Outside the dungeons, in the spring one and in the lantern one: each has its own set of
    // texts, and a gap in one would not show in the others.
    for (const auto& [spring, lantern] : {std::pair{false, false}, {true, false}, {false, true}}) {
        DungeonsManager::getInstance()->m_inSpringDungeon = spring;
        DungeonsManager::getInstance()->m_inLanternDungeon = lantern;
        for (int id = 1; id <= highestId; ++id) {
            std::string text;
            // The flags are printed after the id, so that a failure tells which set lacks the
            // text.
            EXPECT_TRUE(guide()->getHintTextByID(id, text) && !text.empty()) << id << spring << lantern;
        }
    }
    DungeonsManager::getInstance()->m_inSpringDungeon = false;
    DungeonsManager::getInstance()->m_inLanternDungeon = false;
}
