/*
 * Tests the tree's manager without any view: configuration, opening, growth, daily count, upgrade,
 * gathering, speed-up and stored records. A typical test writes a small configuration, opens the
 * tree, overwrites m_props with the state it needs and steps the clock by advanceSecond, where
 * opening, rolls and resets happen. The manager loads its file and records when it is first asked
 * for, so they have to be written before the first call of tree(). In the loops, restartEngine
 * followed by data() gives the next case a fresh manager, while the store keeps what was written.
 */
#include "features/zorvel_tree/ZorvelTreeManager.h"

#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"

#include "tests/support/GameTest.h"

using engine::format;
using Prop = ZorvelTreeManager::TreeProp;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// One tree row of a test configuration.
struct Row {
    int level = 1;
    int propNum = 4;
    int growupSecond = 300;
    // Kind 1 at 100 percent, so a new seed is energy whatever is drawn and the tests need no fixed
    // random numbers.
    std::string yield = R"([{"prop":1,"prob":100}])";
    // Chances by the prop's current level, the first entry being for level 1.
    std::string upgrade = R"([{"prop":1,"prob":[100,100,100]}])";
    int collectNum = 3;
};

std::string rowText(const Row& row) {
    return format(R"({"level":%d,"upgradeConsume":50,"upgradeNeedLevel":20,"collectNum":%d,"propNum":%d,)"
                  R"("growupSecond":%d,"propYieldProbability":%s,"propUpgradeProbability":%s})",
                  row.level, row.collectNum, row.propNum, row.growupSecond, row.yield.c_str(), row.upgrade.c_str());
}

/// A configuration with these tree rows, energy props of levels 0 to 4 (4 the last) and a diamond and a key seed.
std::string configText(const std::vector<Row>& rows, int openLevel = 30) {
    std::string tree;
    for (const Row& row : rows)
        tree += (tree.empty() ? "" : ",") + rowText(row);
    std::string props;
    // Energy rows have the same index and level and give twice the level, so level 4 grants 8 and
    // is the one marked as last.
    for (int level = 0; level <= 4; ++level)
        props += format(R"(%s{"index":%d,"type":1,"level":%d,"rewardNum":%d,"picPath":"e%d.png","picScale":1,)"
                        R"("maxLevel":%s})",
                        props.empty() ? "" : ",", level, level, level * 2, level, level == 4 ? "true" : "false");
    // These two rows begin with a comma because the loop has already written some. Both kinds end
    // at level 2, giving 4 diamonds and 2 keys.
    props += R"(,{"index":9,"type":2,"level":2,"rewardNum":4,"picPath":"d.png","picScale":1,"maxLevel":true})";
    props += R"(,{"index":10,"type":3,"level":2,"rewardNum":2,"picPath":"k.png","picScale":1,"maxLevel":true})";
    return format(R"({"strLevel":"L","strNoInternet":"N","strTreeMaxLevel":"T","strMaxCollectNum":"C",)"
                  R"("strMaxPower":"P","strMaxKey":"K","TreeOpenLevel":%d,"ZorvelTree":[%s],"TreeProp":[%s]})",
                  openLevel, tree.c_str(), props.c_str());
}

class ZorvelTreeManagerTest : public GameTest {
protected:
    ZorvelTreeManagerTest() { data(); }

    static ZorvelTreeManager* tree() { return ZorvelTreeManager::getInstance(); }

    /// A tree built from that configuration, open at level 1 with the clock at `kStartTime`.
    void openTree(const std::vector<Row>& rows) {
        writeResource(ZorvelTreeManager::kConfigFile, configText(rows));
        // peek does not make the manager. If one exists, it has to read the new file again;
        // otherwise the first call of tree() below reads it.
        if (engine::Singleton<ZorvelTreeManager>::peek())
            tree()->initZorvelTreeCfg();
        // What an earlier case stored is left behind: the tree opens anew.
        tree()->m_hasOpen = false;
        tree()->m_level = 0;
        tree()->m_collectNum = 0;
        tree()->m_lastCollectDayTime = 0;
        GRD_MAXLEVEL_ID = toHeld(30);
        tree()->setServerTime(kStartTime);
        // The tick moves the clock on before it looks at it, so the tree opens at kStartTime + 1.
        // New seeds in the tests below carry that begin time.
        tree()->advanceSecond();
        ASSERT_TRUE(tree()->m_hasOpen);
    }

    static std::string storedTree() { return GlobalData::getSafeStringForKey(ZorvelTreeManager::kTreeRecord); }
    static std::string storedProps() { return GlobalData::getSafeStringForKey(ZorvelTreeManager::kPropRecord); }
};

} // namespace

// The shipped file holds every member the tree needs.
TEST_F(ZorvelTreeManagerTest, TheShippedConfigurationLoadsWhole) {
    EXPECT_EQ(tree()->m_treeOpenLevel, 30);
    EXPECT_EQ(tree()->getTreeLevelCount(), 5);
    EXPECT_EQ(tree()->getTreePropCfg(ZorvelTreeManager::kEnergyProp, 3).rewardNum, 5);
    EXPECT_TRUE(tree()->getTreePropCfg(ZorvelTreeManager::kKeyProp, 3).maxLevel);
    EXPECT_FALSE(tree()->strMaxPower.empty());
    EXPECT_EQ(countLogged(ZorvelTreeManager::kConfigError), 0);
}

// A file that breaks any rule is refused whole: the tree keeps opening level 100, no rows and the English texts.
TEST_F(ZorvelTreeManagerTest, ABadConfigurationIsLoggedAndKeepsTheDefaults) {
    // All cases but the first change one place in this good text. The count given to replace must
    // equal the length of the text sought, 16 for the strMaxKey member, and a text that is no
    // longer found makes replace throw.
    const std::string good = configText({Row{}});
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"not JSON", "{"},
        {"a text missing", std::string(good).replace(good.find(R"("strMaxKey":"K",)"), 16, "")},
        {"a level as text", std::string(good).replace(good.find(R"("level":1,)"), 10, R"("level":"1",)")},
        {"a chance over 100", std::string(good).replace(good.find(R"("prob":100})"), 11, R"("prob":140})")},
        {"no prop rows", std::string(good).replace(good.find(R"("TreeProp":)"), 11, R"("Props":)")},
    };
    for (const Case& c : cases) {
        writeResource(ZorvelTreeManager::kConfigFile, c.file);
        clearLog();
        // The call alone loads the file and so causes the log line counted next.
        tree();
        EXPECT_EQ(countLogged(ZorvelTreeManager::kConfigError), 1) << c.name;
        EXPECT_EQ(tree()->getTreeLevelCount(), 0) << c.name;
        EXPECT_FALSE(tree()->hasTreePropCfg(1, 1)) << c.name;
        EXPECT_EQ(ZorvelTreeManager::getConfigString("strMaxKey"), "You hold too many keys to take these") << c.name;
        restartEngine();
        data();
    }
}

TEST_F(ZorvelTreeManagerTest, TheTreeOpensOnlyWithTheClockAndTheLevelWithItsFirstFourProps) {
    writeResource(ZorvelTreeManager::kConfigFile, configText({Row{}}));
    GRD_MAXLEVEL_ID = toHeld(29);
    // This tick runs at level 29 before the server's time is set; the next one has the time but
    // still lacks the level.
    tree()->advanceSecond();
    tree()->setServerTime(kStartTime);
    tree()->advanceSecond();
    EXPECT_FALSE(tree()->m_hasOpen) << "one level short";
    GRD_MAXLEVEL_ID = toHeld(30);
    EXPECT_FALSE(tree()->m_hasOpen) << "opens on a tick, not before";
    tree()->advanceSecond();
    ASSERT_TRUE(tree()->m_hasOpen);
    EXPECT_EQ(tree()->m_level, 1);
    // The opening props are energy of levels 2 and 3, diamonds and a key, all frozen, with begin
    // time 0 because they do not grow.
    EXPECT_THAT(tree()->m_props,
                ElementsAre(Prop{1, 2, 0, false}, Prop{1, 3, 0, false}, Prop{2, 2, 0, false}, Prop{3, 2, 0, false}));
    // 2024-03-15 00:00 UTC: the first reset stores today's midnight.
    EXPECT_EQ(storedTree(),
              R"({"TreeInfo":{"level":1,"collectNum":0,"lastCollectDayTime":1710460800,"hasOpen":true}})");
    EXPECT_EQ(storedProps(), R"({"VecTreePropInfo":[{"type":1,"level":2,"beginTime":0,"canUpgrade":false},)"
                             R"({"type":1,"level":3,"beginTime":0,"canUpgrade":false},)"
                             R"({"type":2,"level":2,"beginTime":0,"canUpgrade":false},)"
                             R"({"type":3,"level":2,"beginTime":0,"canUpgrade":false}]})");
}

// g = 300 and a prop 1000 s into its period: three periods have passed, so up to three rolls in one tick.
TEST_F(ZorvelTreeManagerTest, APropRollsOncePerPassedPeriodAndAFailedRollFreezesIt) {
    struct Case {
        const char* name;
        std::string chances;
        int startLevel;
        Prop after;
    };
    // openTree leaves the clock at kStartTime + 1 and the tick below adds one, so 1001 s have
    // passed: three whole periods of 300 s and 101 s left over.
    const std::int64_t begun = kStartTime + 1 - 1000;
    // A success moves the begin time on by 300 and a freeze leaves it alone. With every chance at
    // 100, level 1 becomes 4 after 900 s and is not frozen yet, as the fourth period is not over.
    // With [100,0,100] the first roll gives level 2 and the second fails, so the begin time stays
    // at + 300. From level 3 the first roll gives 4, and the second finds the last level and
    // freezes the prop.
    const Case cases[] = {
        {"every roll succeeds", "[100,100,100]", 1, {1, 4, begun + 900, true}},
        {"the second fails", "[100,0,100]", 1, {1, 2, begun + 300, false}},
        {"the last level stops it", "[100,100,100]", 3, {1, 4, begun + 300, false}},
        {"no chance for that level", "[100]", 1, {1, 2, begun + 300, false}},
    };
    for (const Case& c : cases) {
        openTree({Row{1, 4, 300, R"([{"prop":1,"prob":100}])", R"([{"prop":1,"prob":)" + c.chances + "}]"}});
        tree()->m_props = {{1, c.startLevel, begun, true}};
        tree()->advanceSecond();
        EXPECT_THAT(tree()->m_props, ElementsAre(c.after)) << c.name;
        EXPECT_NE(storedProps().find(R"("canUpgrade":)" + std::string(c.after.canUpgrade ? "true" : "false")),
                  std::string::npos)
            << c.name;
        restartEngine();
        data();
    }
}

// A row without a growth period used to divide by zero; its props now wait, and the file says why once.
TEST_F(ZorvelTreeManagerTest, ARowWithoutAGrowthPeriodGrowsNothing) {
    openTree({Row{1, 4, 0}});
    EXPECT_EQ(countLogged("tree level 1 grows every 0 s, so its props do not grow"), 1);
    // The prop began 5000 s ago, which is over sixteen periods of 300 s, so the missing period is
    // what holds it back.
    tree()->m_props = {{1, 0, kStartTime - 5000, true}};
    tree()->advanceSecond();
    EXPECT_THAT(tree()->m_props, ElementsAre(Prop{1, 0, kStartTime - 5000, true}));
    EXPECT_EQ(tree()->secondsToNextRoll(tree()->m_props.front()), 0) << "the countdown stops at 0";
}

TEST_F(ZorvelTreeManagerTest, TheDailyCountResetsAtTheNextLocalMidnight) {
    engine::Clock::getInstance()->setTimeZone("Asia/Shanghai");
    openTree({Row{}});
    // 2024-03-15 12:00 UTC is 20:00 in Shanghai, whose midnight was 16:00 UTC the day before.
    const std::int64_t midnight = kStartTime - 20 * 3600;
    EXPECT_EQ(tree()->m_lastCollectDayTime, midnight);
    tree()->m_collectNum = 2;
    // One tick takes the clock to midnight + 86399, the last second of the day, and the next to
    // midnight + 86400, where the count resets.
    tree()->setServerTime(midnight + 86399 - 1);
    tree()->advanceSecond();
    EXPECT_EQ(tree()->m_collectNum, 2) << "still the same day";
    tree()->advanceSecond();
    EXPECT_EQ(tree()->m_collectNum, 0);
    EXPECT_EQ(tree()->m_lastCollectDayTime, midnight + 86400);
    EXPECT_NE(storedTree().find(R"("collectNum":0,"lastCollectDayTime":)" + std::to_string(midnight + 86400)),
              std::string::npos);
}

TEST_F(ZorvelTreeManagerTest, AnUpgradeAddsTheSeedsItsRowAsksForUpToSix) {
    struct Case {
        int held;
        int nextProps;
        std::size_t after;
    };
    // 4 held with 5 asked for adds one and 2 with 5 adds three; 6 with 7 stays at the cap of six,
    // and 4 with 4 adds none.
    for (const Case& c : {Case{4, 5, 5}, Case{6, 7, 6}, Case{4, 4, 4}, Case{2, 5, 5}}) {
        openTree({Row{1, 4}, Row{2, c.nextProps}});
        tree()->m_props.resize(static_cast<std::size_t>(c.held), Prop{1, 1, 0, false});
        tree()->onTreeUpgradeLevel();
        EXPECT_EQ(tree()->m_level, 2);
        ASSERT_EQ(tree()->m_props.size(), c.after) << c.held << " held, " << c.nextProps;
        if (c.after > static_cast<std::size_t>(c.held)) {
            // The extra parentheses keep the commas inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ(tree()->m_props.back(), (Prop{1, 0, kStartTime + 1, true}));
        }
        tree()->onTreeUpgradeLevel();
        EXPECT_EQ(tree()->m_level, 2) << "no row above the highest";
        restartEngine();
        data();
    }
}

// Energy is granted over the maximum but never past 99; every gather is counted and leaves a new seed.
TEST_F(ZorvelTreeManagerTest, AGatherGrantsItsKindCountsAndReplantsTheSlot) {
    openTree({Row{}});
    // The level 4 energy prop gives 8, and 97 + 8 would be 105, so the grant stops at 99.
    GRD_ENERGY = toHeld(97);
    const int diamonds = toReal(data()->getDiamond());
    const int keys = toReal(data()->getKeyNumber());
    tree()->m_props = {{1, 4, 0, false}, {2, 2, 0, false}, {3, 2, 0, false}};
    // Slots count from 1, and three are filled, so the fourth call points past the end: it grants
    // nothing and is not counted.
    tree()->onTreePropGather(1);
    tree()->onTreePropGather(2);
    tree()->onTreePropGather(3);
    tree()->onTreePropGather(4);
    EXPECT_EQ(toReal(GRD_ENERGY), 99);
    EXPECT_EQ(toReal(data()->getDiamond()), diamonds + 4);
    EXPECT_EQ(toReal(data()->getKeyNumber()), keys + 2);
    EXPECT_EQ(tree()->m_collectNum, 3) << "slot 4 is empty";
    // The diamond and key slots turn into energy seeds too, since this row's yield table draws
    // nothing else.
    for (const Prop& prop : tree()->m_props)
        EXPECT_EQ(prop, (Prop{1, 0, kStartTime + 1, true}));
    relaunch();
    EXPECT_EQ(tree()->m_collectNum, 3) << "stored";
    EXPECT_EQ(tree()->m_props.size(), 3u);
}

TEST_F(ZorvelTreeManagerTest, ASpeedUpPaysTenDiamondsAndTheNextTickRolls) {
    openTree({Row{}});
    tree()->m_props = {{1, 1, kStartTime + 1, true}};
    // Sets the live value and the stored one in one statement, at nine diamonds, one short of the
    // price.
    GlobalData::setSafeIntForKey("GRD_DIAMOND", GRD_DIAMOND = toHeld(9));
    tree()->onTreePropSpeedup(1);
    EXPECT_EQ(toReal(data()->getDiamond()), 9);
    EXPECT_EQ(tree()->m_props.front().beginTime, kStartTime + 1) << "refused";
    data()->addDiamond(1);
    tree()->onTreePropSpeedup(1);
    EXPECT_EQ(toReal(data()->getDiamond()), 0);
    relaunch();
    // A speed-up moves the begin time back by one whole period of 300 s; the growth itself waits
    // for the next tick.
    EXPECT_EQ(tree()->m_props.front().beginTime, kStartTime + 1 - 300) << "stored with the price";
    tree()->setServerTime(kStartTime + 1);
    // The tick falls at kStartTime + 2, 301 s after the moved begin time, so one roll is due.
    tree()->advanceSecond();
    EXPECT_EQ(tree()->m_props.front().level, 2);
}

// A yield table that sums below 100 can draw kind 0, which has no rows: such a seed never grows.
TEST_F(ZorvelTreeManagerTest, AKindWithoutRowsFreezesAsASeedAndMayBeReborn) {
    openTree({Row{1, 4, 300, R"([{"prop":1,"prob":0}])"}});
    tree()->onTreePropReBirth(1);
    EXPECT_EQ(tree()->m_props.front(), (Prop{0, 0, kStartTime + 1, true}));
    // The tick falls at kStartTime + 401, 400 s after the begin, so one roll is due. Kind 0 has no
    // row to grow into, so the seed freezes with its begin time unchanged.
    tree()->setServerTime(kStartTime + 400);
    tree()->advanceSecond();
    EXPECT_EQ(tree()->m_props.front(), (Prop{0, 0, kStartTime + 1, false}));
}

TEST_F(ZorvelTreeManagerTest, DamagedRecordsKeepTheDefaultsAndAnOpenTreeGetsItsSeedsBack) {
    struct Case {
        const char* tree;
        const char* props;
        const char* log;
        bool open;
        std::size_t props_after_tick;
    };
    // In this order, as nothing is ever taken out of the store.
    const char* open = R"({"TreeInfo":{"level":1,"collectNum":1,"lastCollectDayTime":1710460800,"hasOpen":true}})";
    const Case cases[] = {
        {nullptr, nullptr, "GRD_TREE not exist !!", false, 0},
        {open, nullptr, "GRD_TREE_PROP not exist !!", true, 4},
        {open, "[1,2]", "GRD_TREE_PROP has Error!!", true, 4},
        {R"({"TreeInfo":{"level":2}})", "not json", "GRD_TREE has Error!!", false, 0},
    };
    for (const Case& c : cases) {
        // The tree asks for level 100 here, so the tick below does not open a closed one; seeds
        // appear only where the stored record says it is open.
        writeResource(ZorvelTreeManager::kConfigFile, configText({Row{}}, 100));
        if (c.tree)
            GlobalData::setSafeStringForKey(ZorvelTreeManager::kTreeRecord, c.tree);
        if (c.props)
            GlobalData::setSafeStringForKey(ZorvelTreeManager::kPropRecord, c.props);
        clearLog();
        // This is the first call since the records were written, so they are read here. The four
        // missing seeds come with the tick and not with the load.
        EXPECT_EQ(tree()->m_hasOpen, c.open) << c.log;
        EXPECT_THAT(tree()->m_props, IsEmpty()) << c.log;
        EXPECT_EQ(countLogged(c.log), 1) << c.log;
        tree()->setServerTime(kStartTime);
        tree()->advanceSecond();
        EXPECT_EQ(tree()->m_props.size(), c.props_after_tick) << c.log;
        restartEngine();
        data();
    }
}
