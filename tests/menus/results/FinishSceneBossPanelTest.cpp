/*
 * Plays the results screen after won fights and checks the panel on it in its two uses: the luck
 * boxes and Done button of the boss rush, and the rewards of the spring dungeon. startRush or
 * winSpring puts the current level and mode in place, and finish then shows the results; the
 * settings must come first because the panel is laid out from them. Tests call the panel's
 * callbacks directly, step frames or seconds for whatever is animated, and compare the player
 * record before and after.
 */
#include "menus/results/FinishSceneBossPanel.h"

#include "data/CommonData.h"
#include "data/EditionPrices.h"
#include "data/PlayerRecord.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/activities/CommonActivityManager.h"
#include "features/dungeons/DungeonsManager.h"
#include "level/GameScene.h"
#include "menus/offers/LotteryView.h"
#include "menus/power/PowerViewLayer.h"
#include "menus/results/FinishScene.h"
#include "menus/shop/ShopViewLayer.h"

#include "tests/level/GameSceneFixture.h"
#include "tests/support/BossRush.h"

using namespace engine;
using Row = BossActivityManager::LuckyReward;

namespace {

// Price of each luck box after the free one.
constexpr int kPrice = 20;
// Energy needed to go on to the next boss; one less opens the energy shop instead.
constexpr int kConsume = 5;

class FinishSceneBossPanelTest : public GameSceneFixture {
protected:
    // Tests that loop over cases call this again after restartEngine, so everything a case relies
    // on has to be set here and not just once per test.
    void SetUp() override {
        GameSceneFixture::SetUp();
        data();
        game_version = 1;
        InitCommonData();
        loadConfigFiles();
        ShopViewLayer::getInstance();
        scene();
    }

    static BossActivityManager& rush() { return *BossActivityManager::getInstance(); }
    static int real(int held) { return toReal(held); }

    /// A rush of the five bosses, each on fixture level 30 + its index, with these luck prizes for every boss.
    void startRush(const std::vector<Row>& prizes, int bossIndex = 0) {
        BossActivityManager& boss = rush();
        std::string bosses;
        std::vector<bossrush::LuckRow> rows;
        for (size_t index = 0; index < BossActivityManager::BossID.size(); ++index) {
            const int id = BossActivityManager::BossID[index];
            // The first boss gets BottomLink and every later one the id two further on, which is
            // OneMove. That is the level expected after Done on the first boss.
            const int map = fixture::BottomLink + static_cast<int>(index == 0 ? 0 : 2);
            // The comma goes in front of every entry but the first, when bosses is still empty.
            bosses += format(R"(%s{"bossID":%d,"levelCfg":[%s]})", bosses.empty() ? "" : ",", id,
                             bossrush::band(1, 1, MAX_LEVEL_NUM, kConsume, {bossrush::map(map, kPrice)}).c_str());
            // The boss id and the third value are filled in here; the second and third members of
            // a test's row are ignored. In those rows the fifth number is the picture, the seventh
            // the type, the eighth the value and the ninth the rate.
            for (const Row& row : prizes)
                rows.push_back({row.ID, id, 1, row.LIMIT, row.PNG, row.JP, row.TYPE, row.VAL, row.RATE});
        }
        writeResource(BossActivityManager::kConfigFile,
                      R"({"maxDayNum":3,"allBossLevelOneNeedLvl":1,"noInternetHint":"-","bossActivityCfg":[)" + bosses +
                          "]}");
        writeResource(BossActivityManager::kLuckConfigFile, bossrush::luck(rows));
        // Both init calls read the files written above, and the calc calls further down need the
        // loaded config and the chosen index. m_curMapID is only right after them, so the current
        // level is set last.
        boss.initBossActivityCfg();
        boss.initLuckRewardCfg();
        writeLevel(fixture::BottomLink);
        writeLevel(fixture::OneMove);
        boss.m_inBossRush = true;
        boss.m_bossIndex = bossIndex;
        boss.calcCurrentBossInfo();
        boss.calcCurrentLuckReward();
        GD_CURRENTLEVEL_ID = boss.m_curMapID;
    }

    /// The results of a finished attempt, as the screen switcher shows them.
    FinishScene* finish(bool won) {
        FinishScene* results = FinishScene::create();
        // The tag is how tests later find out whether the results are still in the scene.
        results->setTag(FinishScene::kTag);
        addToScene(results);
        FinishData outcome{};
        outcome[FinishData::kWon] = won ? 1 : 0;
        outcome[FinishData::kMovesLeft] = won ? 3 : 0;
        results->showFinish(outcome);
        // Animations on the panel have already run for these two frames when a test gets the
        // results.
        stepFrames(2);
        return results;
    }

    // Adds the difference to what is held, so the amount is exact whatever earlier prizes or
    // purchases left.
    static void setDiamonds(int diamonds) { data()->addDiamond(diamonds - real(data()->getDiamond())); }

    // Goes past the button's enabled state, so a test can also press a box that should refuse.
    static void open(FinishSceneBossPanel* panel, int box) { panel->clickBtnLuckRewardCallback(panel->luckBox(box)); }

    static LotteryView* card() { return dynamic_cast<LotteryView*>(scene()->getChildByTag(LotteryView::kTag)); }

    // Node names count from 1 while boxes count from 0: box 0 has "Image_greendigjkd1". The mark
    // is looked up from the box's parent, not below the box itself.
    static bool markShown(FinishSceneBossPanel* panel, int box) {
        return panel->luckBox(box)
            ->getParent()
            ->findDescendantByName(format("Image_greendigjkd%d", box + 1))
            ->isVisible();
    }
};

TEST_F(FinishSceneBossPanelTest, TheFirstLuckBoxIsFreeAndFurtherOnesCostTheMapsPrice) {
    // Three prizes for three boxes, so each box can open whatever order the prizes were dealt in.
    startRush({{1, 0, 0, 0, 4, 0, 2, 100, 10}, {2, 0, 0, 0, 5, 0, 3, 7, 10}, {3, 0, 0, 0, 6, 0, 4, 9, 10}});
    FinishSceneBossPanel* panel = FinishSceneBossPanel::of(finish(true));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getBossDoneButton(), nullptr);
    EXPECT_FALSE(panel->getBossDoneButton()->isVisible());
    for (int box = 0; box < 3; ++box)
        EXPECT_FALSE(markShown(panel, box));

    // An empty wallet shows that the first box costs nothing.
    setDiamonds(0);
    open(panel, 1);
    EXPECT_TRUE(panel->getLuckBoxOpened()[1]);
    EXPECT_TRUE(panel->getBossDoneButton()->isVisible());
    EXPECT_FALSE(panel->luckBox(1)->isEnabled());
    EXPECT_EQ(real(data()->getDiamond()), 0);
    // Once one box is open, the boxes still shut carry the mark and the opened one does not.
    EXPECT_TRUE(markShown(panel, 0));
    EXPECT_FALSE(markShown(panel, 1));
    EXPECT_TRUE(markShown(panel, 2));
    ASSERT_NE(card(), nullptr);
    // The card has to be gone before the next press, or the check for no card below would find
    // this one.
    card()->close();
    stepFrames(1);

    // Too few diamonds: the shop opens and the box stays shut.
    open(panel, 2);
    EXPECT_FALSE(panel->getLuckBoxOpened()[2]);
    EXPECT_TRUE(ShopViewLayer::getInstance()->isVisible());
    EXPECT_EQ(ShopViewLayer::getInstance()->getOpenShopType(), ShopViewLayer::kDiamondsPage);
    EXPECT_EQ(card(), nullptr);

    // 23 diamonds less the price of 20 leaves 3, which shows that the price is taken once.
    setDiamonds(kPrice + 3);
    open(panel, 2);
    EXPECT_TRUE(panel->getLuckBoxOpened()[2]);
    EXPECT_EQ(real(data()->getDiamond()), 3);
    EXPECT_FALSE(markShown(panel, 2));
    EXPECT_TRUE(markShown(panel, 0));
}

TEST_F(FinishSceneBossPanelTest, APrizeIsGrantedWhenItsCardCloses) {
    struct Case {
        int type;
        int value;
        int yellow, blue, diamonds, energy;
    };
    // Types 1 and 2 both pay yellow coins, 3 blue coins, 4 diamonds and 5 energy. Type 6 changes
    // none of the four amounts.
    const Case cases[] = {
        {1, 40, 40, 0, 0, 0}, {2, 40, 40, 0, 0, 0}, {3, 6, 0, 6, 0, 0},
        {4, 9, 0, 0, 9, 0},   {5, 30, 0, 0, 0, 30}, {6, 50, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A new engine and record for each case, so no box is open yet and no earlier prize is in
        // the counts.
        restartEngine();
        SetUp();
        // Energy is at or above its maximum before the prize, so the 30 of type 5 can only show in
        // full if the grant is not cut off there.
        data()->addPower(toReal(data()->getMaxPower()), false);
        startRush({{1, 0, 0, 0, 4, 0, c.type, c.value, 10}});
        FinishSceneBossPanel* panel = FinishSceneBossPanel::of(finish(true));
        ASSERT_NE(panel, nullptr);
        const int yellow = real(data()->getCoinYellow());
        const int blue = real(data()->getCoinBlue());
        const int diamonds = real(data()->getDiamond());
        const int energy = real(data()->getPower());
        // One prize: only the box that holds it can open.
        int box = 0;
        while (box < 3 && !panel->luckBox(box)->isEnabled())
            ++box;
        ASSERT_LT(box, 3);
        open(panel, box);
        ASSERT_NE(card(), nullptr);
        // The card shows the value and the picture number, 4 in each case whatever the type; the
        // picture follows the row and not the type of prize.
        EXPECT_EQ(card()->getShownData(), (std::vector<int>{c.value, 4})) << c.type;
        EXPECT_EQ(card()->getGiftPicture(), "ui_common/Card_Gem_01.png");
        EXPECT_EQ(real(data()->getCoinYellow()), yellow) << "nothing before the card closes";
        card()->close();
        // Read straight after close with no frame in between: closing the card itself grants the
        // prize.
        EXPECT_EQ(real(data()->getCoinYellow()) - yellow, c.yellow) << c.type;
        EXPECT_EQ(real(data()->getCoinBlue()) - blue, c.blue) << c.type;
        EXPECT_EQ(real(data()->getDiamond()) - diamonds, c.diamonds) << c.type;
        EXPECT_EQ(real(data()->getPower()) - energy, c.energy) << c.type << ": energy may pass its maximum";
    }
}

TEST_F(FinishSceneBossPanelTest, BoxesWithoutAPrizeStayShut) {
    for (const size_t prizes : {0u, 1u, 2u, 3u}) {
        restartEngine();
        SetUp();
        std::vector<Row> rows;
        // All rows use picture 99, which the log check at the end of the test relies on.
        for (size_t row = 0; row < prizes; ++row)
            rows.push_back({static_cast<int>(row) + 1, 0, 0, 0, 99, 0, 2, 10, 10});
        startRush(rows);
        FinishSceneBossPanel* panel = FinishSceneBossPanel::of(finish(true));
        ASSERT_NE(panel, nullptr);
        size_t enabled = 0;
        for (int box = 0; box < 3; ++box) {
            // The order gives the number of the prize behind each box. With one prize and the
            // order 2, 0, 1, only box 1 holds something, as 0 is the only number below 1.
            const bool holds = static_cast<size_t>(panel->getLuckBoxOrder()[static_cast<size_t>(box)]) < prizes;
            EXPECT_EQ(panel->luckBox(box)->isEnabled(), holds) << prizes << " " << box;
            enabled += holds ? 1 : 0;
            // Empty boxes are pressed too; the callback itself must leave them shut.
            open(panel, box);
            EXPECT_EQ(panel->getLuckBoxOpened()[static_cast<size_t>(box)], holds);
            // An empty box brings no card, so there may be nothing to close.
            if (card())
                card()->close();
            stepFrames(1);
            // Only the first opened box is free, so the wallet is filled before the next one; a
            // box that stays shut then does so for want of a prize and not of diamonds.
            setDiamonds(1000);
        }
        EXPECT_EQ(enabled, prizes);
    }
    // A prize picture beyond the table shows the placeholder.
    EXPECT_GT(countLogged("no picture gift_pic[99]"), 0);
}

TEST_F(FinishSceneBossPanelTest, TheBoxesPulseOneAfterAnother) {
    // Three prizes keep all three boxes enabled.
    startRush({{1, 0, 0, 0, 4, 0, 2, 1, 1}, {2, 0, 0, 0, 4, 0, 2, 1, 1}, {3, 0, 0, 0, 4, 0, 2, 1, 1}});
    FinishSceneBossPanel* panel = FinishSceneBossPanel::of(finish(true));
    ASSERT_NE(panel, nullptr);
    // Two frames have passed: the first box has begun, the third waits for its 0.12 s.
    stepFrames(2);
    EXPECT_GT(panel->luckBox(0)->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(panel->luckBox(2)->getScaleX(), 1.0f);
    // 0.15 s is past the third box's delay of 0.12 s, so its pulse is under way.
    stepSeconds(0.15f);
    EXPECT_GT(panel->luckBox(2)->getScaleX(), 1.0f);
    // After the first pulse each waits 2 s.
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(panel->luckBox(0)->getScaleX(), 1.0f);
    // The steps add up to 0.15 + 0.5 + 1.6 = 2.25 s and a few frames, enough for the first box to
    // finish its pulse, wait its 2 s and start again.
    stepSeconds(1.6f);
    EXPECT_GT(panel->luckBox(0)->getScaleX(), 1.0f);
}

TEST_F(FinishSceneBossPanelTest, DoneLoadsTheNextBossUnderTheLoadingCover) {
    startRush({{1, 0, 0, 0, 4, 0, 2, 1, 1}});
    // Fills the energy first; without it Done could open the energy shop and never reach the next
    // boss.
    data()->addPower(toReal(data()->getMaxPower()), false);
    FinishScene* results = finish(true);
    FinishSceneBossPanel* panel = FinishSceneBossPanel::of(results);
    ASSERT_NE(panel, nullptr);
    // Called directly, although no box has been opened and the button is still hidden.
    panel->done();
    // The next boss and its level are chosen within the call; no frame has passed yet.
    EXPECT_EQ(rush().m_bossIndex, 1);
    EXPECT_EQ(rush().m_curBossID, BossActivityManager::BossID[1]);
    EXPECT_EQ(GD_CURRENTLEVEL_ID, fixture::OneMove);
    // The loading picture and the cover are in place at once as well, before the level is built.
    ASSERT_NE(scene()->getChildByTag(FinishSceneBossPanel::kLoadingTag), nullptr);
    ASSERT_NE(scene()->getChildByTag(FinishSceneBossPanel::kCoverTag), nullptr);
    EXPECT_EQ(scene()->getChildByTag(FinishSceneBossPanel::kLoadingTag)->getLocalZOrder(),
              FinishSceneBossPanel::kLoadingZOrder);
    // The level arrives some frames later. By then the results, the loading picture and the cover
    // must all be gone.
    ASSERT_TRUE(stepUntil([] { return scene()->getChildByTag(GameScene::kTag) != nullptr; }));
    EXPECT_EQ(scene()->getChildByTag(FinishScene::kTag), nullptr);
    EXPECT_EQ(scene()->getChildByTag(FinishSceneBossPanel::kLoadingTag), nullptr);
    EXPECT_EQ(scene()->getChildByTag(FinishSceneBossPanel::kCoverTag), nullptr);
}

TEST_F(FinishSceneBossPanelTest, ANextBossWithoutTheEnergyOpensTheEnergyShopInstead) {
    startRush({{1, 0, 0, 0, 4, 0, 2, 1, 1}});
    // Brings the energy to 4, one short of the 5 needed.
    data()->addPower(kConsume - 1 - real(data()->getPower()), false);
    FinishSceneBossPanel* panel = FinishSceneBossPanel::of(finish(true));
    ASSERT_NE(panel, nullptr);
    // Kept to show that a refused Done leaves both the boss and the level as they were.
    const int map = GD_CURRENTLEVEL_ID;
    panel->done();
    EXPECT_EQ(rush().m_bossIndex, 0);
    EXPECT_EQ(GD_CURRENTLEVEL_ID, map);
    EXPECT_EQ(scene()->getChildByTag(FinishSceneBossPanel::kLoadingTag), nullptr);
    PowerViewLayer* energyShop = PowerViewLayer::getInstance();
    ASSERT_NE(energyShop, nullptr);
    EXPECT_EQ(energyShop->getParent(), scene()) << "the energy shop opens over the results";
    // Gives a delayed removal the chance to happen: the results must still be there under the
    // energy shop.
    stepFrames(2);
    EXPECT_NE(scene()->getChildByTag(FinishScene::kTag), nullptr);
}

TEST_F(FinishSceneBossPanelTest, AfterTheFifthBossDoneReturnsToTheMap) {
    // Starts at the last boss, so there is no next one to load.
    startRush({{1, 0, 0, 0, 4, 0, 2, 1, 1}}, FinishSceneBossPanel::kLastBossIndex);
    FinishSceneBossPanel* panel = FinishSceneBossPanel::of(finish(true));
    ASSERT_NE(panel, nullptr);
    panel->done();
    stepFrames(2);
    // The index stays where it is instead of running past the last boss.
    EXPECT_EQ(rush().m_bossIndex, FinishSceneBossPanel::kLastBossIndex);
    EXPECT_EQ(scene()->getChildByTag(FinishScene::kTag), nullptr);
    EXPECT_EQ(scene()->getChildByTag(FinishSceneBossPanel::kLoadingTag), nullptr);
}

// Runs the same panel for spring dungeon wins. No rush is started: the dungeon flag, the current
// level and the reward rows decide what the panel shows.
class DungeonRewardTest : public FinishSceneBossPanelTest {
protected:
    // Each test lays out the rows it needs instead of the shipped ones.
    void SetUp() override {
        // Has to come first: it loads the config, and at() below throws if the reward type is not
        // in the table.
        FinishSceneBossPanelTest::SetUp();
        CommonActivityManager::getInstance()
            ->m_activityRewardCfgs.at(FinishSceneBossPanel::kSpringRewardType)
            .conditions.clear();
    }
    void TearDown() override {
        // The flag sits in a shared manager, so it is cleared before the next test can see it.
        DungeonsManager::getInstance()->m_inSpringDungeon = false;
        FinishSceneBossPanelTest::TearDown();
    }

    // Adds a row for one level; it has to be there before winSpring shows the results for that
    // level.
    static void rewardRow(int level, std::vector<RewardProp> rewards) {
        CommonActivityManager::getInstance()
            ->m_activityRewardCfgs.at(FinishSceneBossPanel::kSpringRewardType)
            .conditions.push_back({level, std::move(rewards)});
    }

    FinishScene* winSpring(int level) {
        // Both values are set before finish, since showing the results is what grants the reward
        // and marks the level as taken.
        DungeonsManager::getInstance()->m_inSpringDungeon = true;
        GD_CURRENTLEVEL_ID = level;
        return finish(true);
    }

    // Looks only at direct children of the boss layer and keeps their order, which is how tests
    // match a frame to its reward. The pointers are good only while the results are in the scene.
    static std::vector<Node*> rewardFrames(const FinishScene* results) {
        std::vector<Node*> frames;
        for (Node* child : results->mBossLayer->getChildren()) {
            if (child->getName() == "DungeonReward")
                frames.push_back(child);
        }
        return frames;
    }
};

TEST_F(DungeonRewardTest, LevelEightGrantsItsRewardOnceOverTwoWins) {
    rewardRow(8, {{2, 100}});
    const int yellow = real(data()->getCoinYellow());
    FinishScene* first = winSpring(8);
    ASSERT_TRUE(first->mBossLayer->isVisible());
    EXPECT_TRUE(first->mHasDungeonReward);
    FinishSceneBossPanel* panel = FinishSceneBossPanel::of(first);
    // Done stays hidden until the reward has been shown; 0.3 s past the reward's own time it is
    // visible.
    EXPECT_FALSE(panel->getBossDoneButton()->isVisible());
    const std::vector<Node*> frames = rewardFrames(first);
    ASSERT_EQ(frames.size(), 1u);
    stepSeconds(FinishSceneBossPanel::kDungeonRewardSeconds + 0.3f);
    // A single reward ends up in the middle, at x = 400.
    EXPECT_THAT(frames[0]->getPosition(), IsNear({400, 380}));
    EXPECT_TRUE(panel->getBossDoneButton()->isVisible());
    // This stored mark is what keeps the second win from paying again.
    EXPECT_TRUE(GlobalData::getSafeBoolForKey("Reward_Spring_Level_8"));
    // Takes the first results out, so first and its frames must not be used from here on.
    first->removeFromParent();
    stepFrames(1);

    FinishScene* second = winSpring(8);
    stepSeconds(2);
    EXPECT_FALSE(second->mBossLayer->isVisible());
    EXPECT_FALSE(second->mHasDungeonReward);
    // Accepts a gain of 100 to 199: one grant of 100 fits with room for a few other coins, while
    // two would reach 200.
    EXPECT_GT(real(data()->getCoinYellow()) - yellow, 99);
    EXPECT_LT(real(data()->getCoinYellow()) - yellow, 200) << "granted once";
}

TEST_F(DungeonRewardTest, OnlyEveryFourthLevelHasAReward) {
    for (const int level : {1, 7, 9, 10}) {
        // Each level is given a row, so it is the level number and not a missing row that keeps
        // the layer hidden.
        rewardRow(level, {{4, 5}});
        FinishScene* results = winSpring(level);
        EXPECT_FALSE(results->mBossLayer->isVisible()) << level;
        results->removeFromParent();
        stepFrames(1);
    }
}

TEST_F(DungeonRewardTest, ARewardedLevelWithoutARowIsMarkedTakenAndLeadsOn) {
    // SetUp emptied the table and no row is added here, so level 12 is due a reward but has none
    // to show.
    FinishScene* results = winSpring(12);
    FinishSceneBossPanel* panel = FinishSceneBossPanel::of(results);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(rewardFrames(results).empty());
    EXPECT_TRUE(GlobalData::getSafeBoolForKey("Reward_Spring_Level_12"));
    // With nothing to show, Done appears after a short wait, so the player is not stuck on the
    // results.
    stepSeconds(0.3f);
    EXPECT_TRUE(panel->getBossDoneButton()->isVisible());
}

TEST_F(DungeonRewardTest, RewardsArePlacedByTheirNumber) {
    rewardRow(4, {{2, 10}, {3, 100}, {5, 2}});
    FinishScene* results = winSpring(4);
    const std::vector<Node*> frames = rewardFrames(results);
    ASSERT_EQ(frames.size(), 3u);
    // Lets the frames come to rest before their places are read.
    stepSeconds(1.5f);
    // Neighbours are 100 apart and the group is centred on 400: three rewards stand at 300, 400
    // and 500.
    const Vec2 expected[] = {{300, 380}, {400, 380}, {500, 380}};
    for (size_t index = 0; index < 3; ++index)
        EXPECT_THAT(frames[index]->getPosition(), IsNear(expected[index])) << index;
    // The key is mirrored.
    const Node* keyIcon = nullptr;
    // The key is the third reward of the row, so its picture is the sprite among the children of
    // the third frame.
    for (const Node* child : frames[2]->getChildren()) {
        if (dynamic_cast<const Sprite*>(child))
            keyIcon = child;
    }
    ASSERT_NE(keyIcon, nullptr);
    // A negative horizontal scale is what flips the picture.
    EXPECT_LT(keyIcon->getScaleX(), 0);
}

} // namespace
