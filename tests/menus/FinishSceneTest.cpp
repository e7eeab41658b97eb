// The results screen: the wallet at every moment and on every way out, first-pass keys, failure counters by mode,
// where it leads, its timings, the newest level, and a screen without its layout.

#include "menus/results/FinishScene.h"
#include "data/CommonData.h"
#include "data/PlainStore.h"
#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"
#include "engine/core/Resident.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Label.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widgets.h"
#include "features/PlayMode.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/LayerManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/offers/FailHintUnlockSkillView.h"
#include "menus/welcome/WelcomeViewLayer.h"
#include "tests/level/GameSceneFixture.h"

#include <functional>

using namespace engine;

namespace {

/// What the level paid into the wallet before the results: the wallet holds it, stored.
struct Winnings {
    int keys = 0;
    int diamonds = 0;
    int yellow = 0;
    int blue = 0;
};

// A test fills the wallet with payIn, describes the level's outcome with resultOf and brings up
// the screen with showResults. Tests that run several rows end each one with backToMap, so that
// the next starts without a results screen.
class FinishSceneTest : public GameSceneFixture {
protected:
    static constexpr int kLevel = 12;

    // data() comes first, so the player's data exists before its globals are set. Globals such as
    // GRD_MAXLEVEL_ID keep numbers in a held form: they go in through toHeld and are read through
    // toReal.
    FinishSceneTest() {
        data();
        GD_CURRENTLEVEL_ID = kLevel;
        GRD_MAXLEVEL_ID = toHeld(20);
        // The results come over a built map: the display's buttons wait for it.
        data()->map.m_mapReady = true;
    }

    // The modes are flags on singletons, which outlive the fixture, so a test that ends inside a
    // dungeon would pass its mode on to the next.
    void TearDown() override {
        DungeonsManager::getInstance()->m_inSpringDungeon = false;
        DungeonsManager::getInstance()->m_inLanternDungeon = false;
        BossActivityManager::getInstance()->m_inBossRush = false;
        GameSceneFixture::TearDown();
    }

    /// A wallet of 100 yellow, 50 blue, 40 diamonds and `keys` keys, to which the level has added `won`.
    static void payIn(const Winnings& won, int keys = 0) {
        // Adds the difference to what is held now, so the amounts come out the same whatever went
        // before: with 70 yellow held and 20 won it adds 50, and with 150 held it takes 30 away.
        data()->addCoinYellow(100 + won.yellow - toReal(GRD_YELLOW_MONEY));
        data()->addCoinBlue(50 + won.blue - toReal(GRD_BLUE_MONEY));
        data()->addDiamond(40 + won.diamonds - toReal(GRD_DIAMOND));
        data()->addKeyNumber(keys + won.keys - toReal(GRD_KEY));
    }

    // Without a count of moves this is a level out of moves, and when it is lost that is the one
    // kind that counts as a failure. Tests that don't want the count pass -1.
    static FinishData resultOf(bool won, const Winnings& winnings, int movesLeft = 0) {
        FinishData result{};
        result[FinishData::kWon] = won ? 1 : 0;
        result[FinishData::kKeys] = winnings.keys;
        result[FinishData::kDiamonds] = winnings.diamonds;
        result[FinishData::kYellowCoins] = winnings.yellow;
        result[FinishData::kBlueCoins] = winnings.blue;
        result[FinishData::kMovesLeft] = movesLeft;
        return result;
    }

    /// The results of a level, as the screen switcher makes them.
    static FinishScene* showResults(const FinishData& result) {
        scene();
        LayerManager::getInstance()->AddFinishScene(result);
        stepFrames(2);
        // Null when no results screen stayed up, so callers check before using it.
        return results();
    }

    [[nodiscard]] static FinishScene* results() {
        return dynamic_cast<FinishScene*>(scene()->getChildByTag(FinishScene::kTag));
    }

    /// Yellow, blue, diamonds and keys as stored, in real amounts.
    [[nodiscard]] static std::array<int, 4> storedWallet() {
        // Reads the stored values and not the globals in memory, so it tells what a relaunch at
        // this moment would find.
        return {toReal(GlobalData::getSafeIntForKey("GRD_YELLOW_MONEY")),
                toReal(GlobalData::getSafeIntForKey("GRD_BLUE_MONEY")),
                toReal(GlobalData::getSafeIntForKey("GRD_DIAMOND")), toReal(GlobalData::getSafeIntForKey("GRD_KEY"))};
    }

    /// The map, and off with the start-up screen that stands in for it, as its start button would.
    static void backToMap() {
        // The flow can end on the start-up screen, which would then cover the results of the next
        // row.
        LayerManager::getInstance()->ShowMenuScene();
        stepFrames(1);
        scene()->removeChildByTag(WelcomeViewLayer::kTag);
    }

    /// The way back ended on the world map, or on the start-up screen that builds it when there is none yet.
    [[nodiscard]] static bool mapOrStartUpShown() {
        // Removing by tag and looking up by tag both allow for a node that isn't there, so either
        // screen alone is enough.
        const Node* map = scene()->getChildByTag(LayerManager::kMapTag);
        return scene()->getChildByTag(WelcomeViewLayer::kTag) != nullptr || (map && map->isVisible());
    }

    static void tapNode(const Node* node) {
        ASSERT_NE(node, nullptr);
        // A node's position counts in its parent's space, so it is the parent that converts it to
        // the world.
        tap(node->getParent()->convertToWorldSpace(node->getPosition()));
    }
};

// Every frame from the results' start until the player leaves, the stored wallet holds every unit, also when someone
// else stores it meanwhile; after the way out, the wallet in memory does too.
TEST_F(FinishSceneTest, EveryUnitWonStaysInTheWalletWhenThePlayerLeavesAtAnyMoment) {
    const Winnings won{0, 5, 20, 3};
    const struct {
        const char* name;
        std::function<void(FinishScene*)> leave;
    } exits[] = {
        {"the done button", [](FinishScene* finish) { tapNode(finish->mDoneButton); }},
        {"the back key", [](FinishScene*) { pressBack(); }},
        {"a restart", [](FinishScene* finish) { finish->restarGame(); }},
    };
    // A restart opens the level again, so its file has to exist.
    writeLevel(kLevel);
    for (const auto& exit : exits) {
        // The moments fall before anything has moved, just after the buttons appear, as the
        // diamonds land, while the yellow coins count up, and after everything has landed. With
        // three ways out that makes 15 runs.
        for (const float seconds : {0.0f, 1.6f, 3.0f, 3.5f, 6.0f}) {
            SCOPED_TRACE(testing::Message() << exit.name << " after " << seconds << " s");
            // Sets the wallet back to 120, 53 and 45, so neither an earlier run nor its shared
            // diamonds are carried over.
            payIn(won);
            bool shared = false;
            FinishScene* finish = showResults(resultOf(true, won));
            ASSERT_NE(finish, nullptr);
            // At 60 frames a second, 3 s are 180 frames. The reward at frame 170 therefore comes
            // in the runs of 3.0, 3.5 and 6.0 s, while the run of 1.6 s ends after 96 frames and
            // that of 0 s checks no frame at all.
            for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
                if (!shared && frame == 170) {
                    // A win share's reward while the coins count up.
                    data()->addDiamond(5);
                    shared = true;
                }
                stepFrames(1);
                // The keys are compared with the wallet in memory, because a first win can grant
                // some and their number is not the point here.
                const std::array<int, 4> whole{100 + won.yellow, 50 + won.blue, 40 + won.diamonds + (shared ? 5 : 0),
                                               toReal(GRD_KEY)};
                ASSERT_EQ(storedWallet(), whole) << "frame " << frame;
            }
            // Leaving by the button needs it on screen.
            if (std::string(exit.name) == "the done button" && !finish->mDoneButton->isVisible())
                stepFrames(120);
            exit.leave(finish);
            stepFrames(2);
            EXPECT_EQ(results(), nullptr);
            const int diamonds = 40 + won.diamonds + (shared ? 5 : 0);
            EXPECT_EQ(toReal(GRD_YELLOW_MONEY), 100 + won.yellow);
            EXPECT_EQ(toReal(GRD_BLUE_MONEY), 50 + won.blue);
            EXPECT_EQ(toReal(GRD_DIAMOND), diamonds);
            EXPECT_EQ(storedWallet()[2], diamonds);
            backToMap();
        }
    }
    // The diamonds are left out: they differ by 5 depending on whether the last run had the shared
    // reward.
    relaunch();
    EXPECT_EQ(toReal(GRD_YELLOW_MONEY), 120);
    EXPECT_EQ(toReal(GRD_BLUE_MONEY), 53);
}

// While the coins count up, a store of the wallet by someone else writes it whole at once, and so does a player sync:
// neither an end of the process before the next frame (in the background none runs) nor the server loses a unit.
TEST_F(FinishSceneTest, AStoreOrASyncDuringTheCountUpHoldsEveryUnitWithoutAnotherFrame) {
    const Winnings won{0, 5, 20, 3};
    payIn(won);
    FinishScene* finish = showResults(resultOf(true, won));
    ASSERT_NE(finish, nullptr);
    // Lands in the middle of the count. The two asserts below hold this in place: if the timings
    // change, they fail before the wallet checks can pass for the wrong reason.
    stepSeconds(3.6f);
    ASSERT_GT(finish->mYellowShown, 0);
    ASSERT_LT(finish->mYellowShown, won.yellow) << "the yellow coins are counting up";

    // In memory the yellow coins are still short of the ones in flight, yet the store must read
    // 100 + 20 + 7 = 127. No frame is stepped before the check, so the call itself has to write
    // the whole amount.
    data()->addCoinYellow(7);
    EXPECT_EQ(storedWallet(), (std::array<int, 4>{127, 53, 45, toReal(GRD_KEY)}));
    // The sync is held to the same rule: the player's record for the server carries the units
    // still counting up.
    data()->updateUserData(UpdateType::Start);
    const User_Data& sent = data()->server.user_data;
    EXPECT_EQ(sent.yellowCoins, 127);
    EXPECT_EQ(sent.blueCoins, 53);
    EXPECT_EQ(sent.diamonds, 45);

    // Ends the process with the results still open, so nothing but the store above can have kept
    // the units.
    relaunch();
    EXPECT_EQ(toReal(GRD_YELLOW_MONEY), 127);
    EXPECT_EQ(toReal(GRD_BLUE_MONEY), 53);
    EXPECT_EQ(toReal(GRD_DIAMOND), 45);
}

TEST_F(FinishSceneTest, TheWinningsCountBackIntoTheWalletOneFlightAfterAnother) {
    const Winnings won{0, 5, 20, 3};
    payIn(won);
    scene();
    LayerManager::getInstance()->AddFinishScene(resultOf(true, won));
    int frames = 0;
    // Steps one frame at a time and not through showResults, whose two frames would blur the start
    // of the clock. Ten frames at most, so a screen that never comes fails at the assert.
    while (!results() && frames < 10) {
        stepFrames(1);
        ++frames;
    }
    FinishScene* finish = results();
    ASSERT_NE(finish, nullptr);
    // The wallet held 45 before the screen came. The 5 won are taken out in memory and return as
    // they land.
    EXPECT_EQ(toReal(GRD_DIAMOND), 40) << "taken out, to be counted back";
    EXPECT_EQ(toReal(GRD_YELLOW_MONEY), 100);
    // Seconds since the screen came.
    int elapsed = 0;
    // Moments are counted from the start: 0.45 s is frame 27 and 0.55 s is frame 33, so the second
    // call steps 6. Taking the difference of whole targets keeps rounding from adding up over the
    // rows.
    const auto stepTo = [&elapsed](float seconds) {
        const int target = static_cast<int>(seconds * 60 + 0.5f);
        stepFrames(target - elapsed);
        elapsed = target;
    };
    // The titles are the armatures placed directly on the background, so counting those tells how
    // many have come.
    const auto titles = [&] {
        int count = 0;
        for (Node* child : finish->mBackground->getChildren())
            count += dynamic_cast<Armature*>(child) ? 1 : 0;
        return count;
    };
    // Most rows stand just before or just after a change. The diamonds land at 1.0 + 1.9 = 2.9 s
    // and are counted by 3.0 s. The yellow coins follow at 3.4 s: by 3.52 s six are in, and all 20
    // by about 3.8 s. The blue ones start at 3.9 s, so 3.88 s still shows none and 4.0 s shows all
    // 3.
    const struct {
        float seconds;
        int titles;
        bool buttons;
        int diamonds, yellow, blue;
    } moments[] = {
        {0.45f, 0, false, 0, 0, 0},
        {0.55f, 1, false, 0, 0, 0},
        {1.05f, 2, false, 0, 0, 0},
        {1.45f, 2, false, 0, 0, 0},
        {1.55f, 2, true, 0, 0, 0},
        {2.88f, 2, true, 0, 0, 0},
        // Diamonds land first, 1.9 s after they flew at 1.0 s, a unit every 0.02 s; yellow and blue 0.5 s apart.
        {3.02f, 2, true, 5, 0, 0},
        {3.38f, 2, true, 5, 0, 0},
        {3.52f, 2, true, 5, 6, 0},
        {3.88f, 2, true, 5, 20, 0},
        {4.0f, 2, true, 5, 20, 3},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(testing::Message() << m.seconds << " s");
        stepTo(m.seconds);
        EXPECT_EQ(titles(), m.titles);
        EXPECT_EQ(finish->mDoneButton->isVisible(), m.buttons);
        EXPECT_EQ(finish->mDiamondShown, m.diamonds);
        EXPECT_EQ(finish->mYellowShown, m.yellow);
        EXPECT_EQ(finish->mBlueShown, m.blue);
        // The wallet in memory has to move in step with the number shown, with no unit counted
        // ahead or behind.
        EXPECT_EQ(toReal(GRD_DIAMOND), 40 + m.diamonds);
        EXPECT_EQ(toReal(GRD_YELLOW_MONEY), 100 + m.yellow);
    }
    // One effect for the whole flight, not one for each of the 5 units.
    EXPECT_EQ(MainViewLayer::getInstance()->stuffEffectCount(FinishScene::kFlyDiamond), 1) << "the diamonds' gain";
}

// From level 6 on, a first win fills up a small stock: 3 held get 3 more, 5 held get 1, 7 held get
// none, and a replay gets none either. Level 5 is special: the 3 keys held are set aside for the
// lottery and 1 is granted, so the wallet shows 1. Level 4 grants nothing.
TEST_F(FinishSceneTest, AFirstWinGrantsKeysByTheLevelAndTheKeysHeld) {
    const struct {
        const char* name;
        int level;
        int held;
        bool passedBefore;
        int keys;
        int shown;
        int keptForTheLottery;
    } cases[] = {
        {"level 4", 4, 2, false, 2, 0, 0}, {"level 5", 5, 3, false, 1, 1, 3}, {"fewer than 4", 6, 3, false, 6, 3, 0},
        {"5 keys", 7, 5, false, 6, 1, 0},  {"7 keys", 8, 7, false, 7, 0, 0},  {"a replay", 9, 3, true, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GD_CURRENTLEVEL_ID = c.level;
        // The count set aside lasts beyond a row, so it is cleared before each one.
        FinishScene::setKeyNumInLevel5(0);
        if (c.passedBefore)
            data()->setPassedLevel(c.level);
        payIn({}, c.held);
        FinishScene* finish = showResults(resultOf(true, {}));
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(toReal(GRD_KEY), c.keys);
        EXPECT_EQ(finish->mKeyNum, c.shown);
        EXPECT_EQ(finish->mKeysGranted, c.shown > 0);
        // A pass is recorded from level 5 on; the win at level 4 leaves no record.
        EXPECT_EQ(data()->isPassedLevel(c.level), c.level >= 5);
        EXPECT_EQ(storedWallet()[3], c.keys);
        EXPECT_EQ(FinishScene::getKeyNumInLevel5(), c.keptForTheLottery);
        backToMap();
    }
    // A second win at level 5, now with 4 keys held, must not set any aside, since the first row
    // has recorded the pass.
    GD_CURRENTLEVEL_ID = 5;
    data()->addKeyNumber(-toReal(GRD_KEY) + 4);
    ASSERT_NE(showResults(resultOf(true, {})), nullptr);
    ASSERT_EQ(FinishScene::getKeyNumInLevel5(), 0) << "level 5 was passed above";
    relaunch();
    EXPECT_TRUE(data()->isPassedLevel(5));
}

// The 4 keys held are set aside and 1 is granted. Both numbers have to come back from the store:
// losing the first would cost the player the keys.
TEST_F(FinishSceneTest, TheKeysHeldBackAtLevelFiveSurviveARelaunch) {
    GD_CURRENTLEVEL_ID = 5;
    payIn({}, 4);
    ASSERT_NE(showResults(resultOf(true, {})), nullptr);
    relaunch();
    EXPECT_EQ(FinishScene::getKeyNumInLevel5(), 4);
    EXPECT_EQ(toReal(GRD_KEY), 1);
}

// Only 0 moves left counts. Giving up is told by -1 and a dead board by the moves still there, and
// neither may touch the counter.
TEST_F(FinishSceneTest, OnlyALossOutOfMovesCountsAFailureInTheCounterOfItsMode) {
    const struct {
        const char* name;
        PlayMode mode;
        int movesLeft;
        const char* key;
        int added;
    } cases[] = {
        {"out of moves", PlayMode::Normal, 0, "Fail_Times_Level_12", 1},
        {"given up", PlayMode::Normal, -1, "Fail_Times_Level_12", 0},
        {"a dead board", PlayMode::Normal, 4, "Fail_Times_Level_12", 0},
        {"spring dungeon", PlayMode::SpringDungeon, 0, "Fail_Spring_Times_Level_12", 1},
        {"lantern dungeon", PlayMode::LanternDungeon, 0, "Fail_Lantern_Times_Level_12", 1},
        {"boss rush", PlayMode::BossRush, 0, "Fail_Boss_Times_Level_12", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three flags are set in every row, so the mode of the row before is switched off as
        // well.
        DungeonsManager::getInstance()->m_inSpringDungeon = c.mode == PlayMode::SpringDungeon;
        DungeonsManager::getInstance()->m_inLanternDungeon = c.mode == PlayMode::LanternDungeon;
        BossActivityManager::getInstance()->m_inBossRush = c.mode == PlayMode::BossRush;
        // Starts from 2 and not from 0, so that a counter reset by mistake differs from one left
        // alone.
        storeInt(c.key, 2);
        ASSERT_NE(showResults(resultOf(false, {}, c.movesLeft)), nullptr);
        EXPECT_EQ(store()->getIntegerForKey(c.key), 2 + c.added);
        backToMap();
    }
    relaunch();
    EXPECT_EQ(store()->getIntegerForKey("Fail_Boss_Times_Level_12"), 3);
}

TEST_F(FinishSceneTest, DoneOpensTheLotteryOnlyWithKeysOutsideTheDungeonsFromLevelSix) {
    const struct {
        const char* name;
        int keys;
        bool dungeon;
        int highest;
        bool lottery;
    } cases[] = {
        {"keys at level 6", 2, false, 6, true},
        {"no keys", 0, false, 30, false},
        {"in a dungeon", 2, true, 30, false},
        {"level 5", 2, false, 5, false},
    };
    int lotteries = 0;
    // Stands in for the real lottery screen and counts how often it is asked for. It holds a
    // reference to the local counter, so it has to be taken out again before the test ends, as
    // happens below.
    LayerManager::getInstance()->setScreenMaker(LayerManager::kLotteryTag, [&lotteries] {
        ++lotteries;
        return Layer::create();
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lotteries = 0;
        // Each refusal has one cause of its own: no keys, a dungeon, or a highest level of 5.
        // Level 6 is the first that opens the box.
        GRD_MAXLEVEL_ID = toHeld(c.highest);
        DungeonsManager::getInstance()->m_inSpringDungeon = c.dungeon;
        payIn({}, c.keys);
        FinishScene* finish = showResults(resultOf(false, {}, -1));
        ASSERT_NE(finish, nullptr);
        finish->done();
        stepFrames(1);
        EXPECT_EQ(lotteries, c.lottery ? 1 : 0);
        EXPECT_EQ(results(), nullptr) << "the results are gone either way";
        if (!c.lottery) {
            EXPECT_TRUE(mapOrStartUpShown());
        }
        backToMap();
    }
    // Without a lottery screen, the box leads back to the map.
    LayerManager::getInstance()->setScreenMaker(LayerManager::kLotteryTag, nullptr);
    // Every condition for the lottery holds here, so the missing screen is the only reason to end
    // on the map.
    DungeonsManager::getInstance()->m_inSpringDungeon = false;
    GRD_MAXLEVEL_ID = toHeld(30);
    payIn({}, 2);
    ASSERT_NE(showResults(resultOf(false, {}, -1)), nullptr);
    results()->done();
    stepFrames(1);
    EXPECT_TRUE(mapOrStartUpShown());
}

// In a dungeon every second failure of a level offers help: the unlock of its skill while the player lacks it.
TEST_F(FinishSceneTest, EverySecondDungeonFailureOffersToUnlockTheDungeonsSkillWhileItIsLacking) {
    // The count before is raised by this very loss, so 1 becomes 2 and brings the offer, while 2
    // becomes 3 and does not. In the same way 3 leads to an offer and 0 does not. Spring offers
    // skill 8, lantern skill 2.
    const struct {
        const char* name;
        PlayMode mode;
        const char* key;
        int failuresBefore;
        int skill;
        bool offered;
    } cases[] = {
        {"spring, second failure", PlayMode::SpringDungeon, "Fail_Spring_Times_Level_12", 1, 8, true},
        {"spring, third failure", PlayMode::SpringDungeon, "Fail_Spring_Times_Level_12", 2, 8, false},
        {"lantern, fourth failure", PlayMode::LanternDungeon, "Fail_Lantern_Times_Level_12", 3, 2, true},
        {"lantern, first failure", PlayMode::LanternDungeon, "Fail_Lantern_Times_Level_12", 0, 2, false},
    };
    // The offer is made only for a skill the player lacks, so both have to be at level 0 or the
    // table proves nothing.
    ASSERT_EQ(toReal(data()->getSkillLevel(8)), 0);
    ASSERT_EQ(toReal(data()->getSkillLevel(2)), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DungeonsManager::getInstance()->m_inSpringDungeon = c.mode == PlayMode::SpringDungeon;
        DungeonsManager::getInstance()->m_inLanternDungeon = c.mode == PlayMode::LanternDungeon;
        storeInt(c.key, c.failuresBefore);
        ASSERT_NE(showResults(resultOf(false, {}, 0)), nullptr);
        stepSeconds(0.2f);
        // Collects every offer in the scene, so that two at once would be noticed.
        std::vector<FailHintUnlockSkillView*> offers;
        for (Node* child : scene()->getChildren()) {
            if (auto* offer = dynamic_cast<FailHintUnlockSkillView*>(child))
                offers.push_back(offer);
        }
        ASSERT_EQ(offers.size(), c.offered ? 1u : 0u);
        if (c.offered) {
            EXPECT_EQ(offers[0]->getSkill(), c.skill);
            EXPECT_EQ(offers[0]->getLocalZOrder(), FailHintUnlockSkillManager::kUnlockZOrder);
            // Taken away by hand, as it hangs on the scene and not on the results, and would be
            // counted in the next row.
            offers[0]->removeFromParent();
        }
        backToMap();
    }
}

// A dungeon level whose reward waits shows the reward's own way on, never the usual done and share buttons.
TEST_F(FinishSceneTest, AWaitingDungeonRewardIsKnownBeforeTheButtonsArePlanned) {
    const struct {
        const char* name;
        int level;
        bool taken;
        bool waits;
    } cases[] = {
        {"level 8, not yet taken", 8, false, true},
        {"level 8, taken before", 8, true, false},
        {"level 9", 9, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DungeonsManager::getInstance()->m_inSpringDungeon = true;
        GD_CURRENTLEVEL_ID = c.level;
        // Written in both directions, so that level 8 is checked once with its reward open and
        // once with it taken.
        GlobalData::setSafeBoolForKey(format("Reward_Spring_Level_%d", c.level), c.taken);
        FinishScene* finish = showResults(resultOf(true, {}));
        ASSERT_NE(finish, nullptr);
        // Read before the wait below, as the flag has to be settled when the screen is built and
        // the buttons' timing is laid out.
        EXPECT_EQ(finish->mHasDungeonReward, c.waits);
        auto* done = dynamic_cast<ui::Widget*>(finish->findDescendantByName("Button_done"));
        ASSERT_NE(done, nullptr);
        // The buttons come about 1.5 s after the screen, so by now a planned one would be visible.
        stepSeconds(2.5f);
        EXPECT_EQ(done->isVisible(), !c.waits);
        EXPECT_EQ(done->getNumberOfRunningActions() > 0, !c.waits) << "no pulse on a button never shown";
        backToMap();
    }
}

TEST_F(FinishSceneTest, AFailureHintOfAnyLengthStaysOnTheScreen) {
    const std::string longText = "Link three or more critters of one colour to send them to their hero, who then "
                                 "attacks the enemy standing above the board";
    for (const std::string& text : {std::string("Try a bomb"), longText}) {
        SCOPED_TRACE(text);
        // Lost levels show the hint written here. The short text checks the plain case, the long
        // one whether the label is made to fit.
        writeResource(NewPlayerGuiderManager::kConfigFile,
                      R"({"hintTextCfg": [{"id": "ID_HINT_012", "text": ")" + text + R"("}]})");
        // The hints are read again after the file is written, or the second text would never reach
        // the screen.
        NewPlayerGuiderManager::getInstance()->initNewPlayerGuiderCfg();
        FinishScene* finish = showResults(resultOf(false, {}, -1));
        ASSERT_NE(finish, nullptr);
        const Label* hint = nullptr;
        for (const Node* child : finish->mBackground->getChildren()) {
            if (const auto* label = dynamic_cast<const Label*>(child); label && label->getString() == text)
                hint = label;
        }
        ASSERT_NE(hint, nullptr);
        // Both ends are converted to the world, so a label that was scaled down to fit is measured
        // as it appears.
        const Vec2 left = hint->convertToWorldSpace({0, 0});
        const Vec2 right = hint->convertToWorldSpace({hint->getContentSize().width, 0});
        const float width = director()->getVisibleSize().width;
        EXPECT_GE(left.x, 0);
        EXPECT_LE(right.x, width);
        EXPECT_NEAR((left.x + right.x) / 2, width / 2, 1) << "centred";
        backToMap();
    }
}

// "Newest" is the level's own word at its win: a replay of the level below the highest is none.
TEST_F(FinishSceneTest, OnlyAFirstPassOfTheNewestLevelIsRecordedAsAPass) {
    const std::string passes = FileUtils::getInstance()->getWritablePath() + "passLevelData.json";
    const struct {
        const char* name;
        int highest;
        bool recorded;
    } cases[] = {
        {"the newest level", fixture::NoTargets, true},
        {"a replay of the level below the highest", fixture::NoTargets + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file from the first row would otherwise make the second look recorded.
        FileUtils::getInstance()->removeFile(passes);
        GRD_MAXLEVEL_ID = toHeld(c.highest);
        GameScene* game = openToFirstTurn(fixture::NoTargets, {{"moves", "2"}});
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(stateOf(game), STATE_WIN);
        // Long enough for the level to finish its win and hand over to the results.
        stepSeconds(7);
        ASSERT_NE(results(), nullptr);
        EXPECT_EQ(FileUtils::getInstance()->isFileExist(passes), c.recorded);
        backToMap();
    }
}

TEST_F(FinishSceneTest, WithoutItsLayoutTheWinningsAreSavedAndTheMapShows) {
    // An empty object takes the place of the layout, so the screen has nothing to build from and
    // must not stay up.
    writeResource(FinishScene::kWinLayout, "{}");
    GD_CURRENTLEVEL_ID = 8;
    const Winnings won{1, 5, 20, 3};
    payIn(won, 2);
    showResults(resultOf(true, won));
    EXPECT_EQ(results(), nullptr);
    EXPECT_TRUE(mapOrStartUpShown());
    EXPECT_EQ(countLogged("no results screen"), 1);
    // The keys start at 2 held and 1 won, which makes 3. Level 8 is a first pass with fewer than 4
    // held, so 3 more come, even though no screen shows them.
    EXPECT_EQ(storedWallet(), (std::array<int, 4>{120, 53, 45, 6}));
    relaunch();
    EXPECT_EQ(toReal(GRD_YELLOW_MONEY), 120);
    EXPECT_EQ(toReal(GRD_DIAMOND), 45);
    EXPECT_EQ(toReal(GRD_KEY), 6) << "3 held and the first pass's 3";
}

// A result may claim more than the wallet holds, or less than nothing: it counts what is there, and says so.
TEST_F(FinishSceneTest, AResultClaimingWhatTheWalletLacksIsCutToIt) {
    // Leaves 110 yellow and 40 diamonds. The claim of 500 yellow is cut to 110 and that of -3
    // diamonds raised to 0, with one warning for each.
    payIn({0, 0, 10, 0});
    FinishData result = resultOf(true, {0, -3, 500, 0});
    FinishScene* finish = showResults(result);
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->mYellowNum, 110) << "all the wallet holds";
    EXPECT_EQ(finish->mDiamondNum, 0);
    EXPECT_EQ(countLogged("W/Results:"), 2);
    EXPECT_EQ(storedWallet()[0], 110);
    EXPECT_EQ(storedWallet()[2], 40);
    // An unknown type of flight is reported and otherwise ignored.
    finish->showFlyEffect(9, 0);
    EXPECT_EQ(countLogged("no reward flight of type 9"), 1);
    // Leaving early, with the 110 yellow still to be counted back, must return exactly what was
    // there.
    backToMap();
    EXPECT_EQ(toReal(GRD_YELLOW_MONEY), 110);
    EXPECT_EQ(toReal(GRD_DIAMOND), 40);
}

} // namespace
