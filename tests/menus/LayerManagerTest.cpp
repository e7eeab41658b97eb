/*
 * Checks how the screen manager swaps the screens of one scene, which it tells apart by their
 * tags. A plain node plays the map, and makers registered per tag or per name supply what is
 * opened, so they have to be set before the opening they serve. Small logging screens write their
 * building and their end into the fixture's event list, which shows the order of a switch. The
 * later tests cover the return to the map and the end of an attempt, whose result replaces the
 * level a few frames afterwards.
 */
#include "menus/LayerManager.h"
#include "data/CommonData.h"
#include "engine/core/Resident.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/results/FinishScene.h"
#include "menus/welcome/WelcomeViewLayer.h"

#include "tests/support/HostedGameTest.h"

#include <functional>

using namespace engine;

namespace {

/// A screen that writes down when it is made and when it dies, and may switch screens from its own touch handler.
class Screen : public Layer {
public:
    using Layer::init;
    // The list stays owned by the caller and must outlive the screen, whose destructor still
    // writes to it.
    static Screen* create(std::vector<std::string>* events, std::string name) {
        return createObject<Screen>(events, std::move(name));
    }
    bool init(std::vector<std::string>* events, std::string name) {
        m_events = events;
        m_name = std::move(name);
        m_events->push_back(m_name + " built");
        listenToTouches(true);
        return true;
    }
    ~Screen() override { m_events->push_back(m_name + " gone"); }

    // The call may take this very screen out of the scene, and the line after it still uses
    // members, so whoever dispatches the touch has to keep the screen alive until this returns.
    bool onTouchBegan(Touch*) override {
        if (onTouch)
            onTouch();
        // Still here after the switch: the handler's screen lives until it returns.
        m_events->push_back(m_name + " handler done");
        return true;
    }
    std::function<void()> onTouch;

private:
    std::vector<std::string>* m_events = nullptr;
    std::string m_name;
};

} // namespace

class LayerManagerTest : public HostedGameTest {
protected:
    void SetUp() override {
        HostedGameTest::SetUp();
        scene();
        m_map = addToScene(Node::create());
        m_map->setTag(LayerManager::kMapTag);
    }

    static LayerManager* screens() { return LayerManager::getInstance(); }
    void registerScreen(int tag, const std::string& name) {
        // The name is copied into the maker, which may run long after this returns; the event list
        // is reached through the fixture.
        screens()->setScreenMaker(tag, [this, name] { return Screen::create(&m_events, name); });
    }
    // Empties the list while returning it, so the next check sees only what happened since.
    std::vector<std::string> takeEvents() { return std::exchange(m_events, {}); }

    Node* m_map = nullptr;
    std::vector<std::string> m_events;
};

TEST_F(LayerManagerTest, EachSideScreenClearsTheLevelRoadAndTakesItsTagAndPlace) {
    struct Case {
        const char* name;
        std::function<void()> open;
        int tag;
        int zOrder;
        bool mapVisible;
    };
    // Growth alone hides the map; the lottery leaves it showing, and so does the dungeon map,
    // which sits at z-order 901 instead of 0.
    const Case cases[] = {
        {"growth", [] { screens()->AddGrowScene(); }, LayerManager::kGrowTag, 0, false},
        {"lottery", [] { EXPECT_TRUE(screens()->AddLotteryScene()); }, LayerManager::kLotteryTag, 0, true},
        {"dungeon map", [] { screens()->AddSpringFestivalMapView(); }, LayerManager::kDungeonsMapTag, 901, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The growth case leaves the map hidden, which would otherwise spoil the cases after it.
        m_map->setVisible(true);
        registerScreen(c.tag, c.name);
        // The results and the road's last tag go; what lies beyond the road stays.
        for (const int tag : {11004, LayerManager::kLastRoadTag, LayerManager::kLastRoadTag + 1})
            addToScene(Node::create())->setTag(tag);

        c.open();
        Node* screen = scene()->getChildByTag(c.tag);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getLocalZOrder(), c.zOrder);
        EXPECT_EQ(scene()->getChildByTag(11004), nullptr);
        EXPECT_EQ(scene()->getChildByTag(LayerManager::kLastRoadTag), nullptr);
        EXPECT_NE(scene()->getChildByTag(LayerManager::kLastRoadTag + 1), nullptr);
        EXPECT_EQ(m_map->isVisible(), c.mapVisible);
        // This node survives the clearing, so it is removed by hand; the next round would
        // otherwise find it and pass even if its own had been cleared.
        scene()->removeChildByTag(LayerManager::kLastRoadTag + 1);
    }
}

TEST_F(LayerManagerTest, AScreenThatCannotBeMadeLeavesItsTagFreeAndTheMapShowing) {
    // Two ways to fail: no maker is registered here for growth, while the lottery has one that
    // returns null. Either way the map must not be left hidden with nothing in its place.
    screens()->AddGrowScene();
    screens()->setScreenMaker(LayerManager::kLotteryTag, [] { return nullptr; });
    EXPECT_FALSE(screens()->AddLotteryScene());
    EXPECT_EQ(scene()->getChildByTag(LayerManager::kGrowTag), nullptr);
    EXPECT_EQ(scene()->getChildByTag(LayerManager::kLotteryTag), nullptr);
    EXPECT_TRUE(m_map->isVisible());
    EXPECT_EQ(countLogged("W/Screens: the screen of tag 11006 could not be made"), 1);
}

// The popups of the side features are opened by name, through the maker each feature registers.
TEST_F(LayerManagerTest, AViewOpensThroughTheMakerOfItsNameOnly) {
    EXPECT_EQ(screens()->openView("KillBossActivityView"), nullptr);
    EXPECT_EQ(countLogged("W/Screens: there is no KillBossActivityView to open"), 1);

    int made = 0;
    // This maker adds its node to the scene itself and counts its runs, which shows that
    // hasViewMaker and a later failed opening do not call it.
    screens()->setViewMaker("KillBossActivityView", [&made] {
        ++made;
        return addToScene(Node::create(), 7);
    });
    screens()->setViewMaker("SevenDayRewardLayer", [] { return nullptr; });
    EXPECT_TRUE(screens()->hasViewMaker("KillBossActivityView"));
    Node* view = screens()->openView("KillBossActivityView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), scene());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(screens()->openView("SevenDayRewardLayer"), nullptr);
    EXPECT_EQ(countLogged("W/Screens: SevenDayRewardLayer could not be made"), 1);

    // Registering null takes the name out again, after which opening it fails as it did before a
    // maker was set.
    screens()->setViewMaker("KillBossActivityView", nullptr);
    EXPECT_FALSE(screens()->hasViewMaker("KillBossActivityView"));
    EXPECT_EQ(screens()->openView("KillBossActivityView"), nullptr);
    EXPECT_EQ(made, 1);
}

TEST_F(LayerManagerTest, AScreenReplacedFromItsOwnHandlerDiesAfterTheNextIsBuilt) {
    registerScreen(LayerManager::kGrowTag, "growth");
    registerScreen(LayerManager::kLotteryTag, "lottery");
    screens()->AddGrowScene();
    auto* growth = dynamic_cast<Screen*>(scene()->getChildByTag(LayerManager::kGrowTag));
    ASSERT_NE(growth, nullptr);
    growth->onTouch = [] { LayerManager::getInstance()->AddLotteryScene(); };
    // Drops the entry of growth being built, so that the list below starts at the tap.
    takeEvents();

    tap({360, 640});
    // The order is the point: the lottery is made inside growth's handler, the handler then
    // finishes on a living screen, and only afterwards is growth destroyed.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"lottery built", "growth handler done", "growth gone"}));
    EXPECT_NE(scene()->getChildByTag(LayerManager::kLotteryTag), nullptr);
    EXPECT_EQ(scene()->getChildByTag(LayerManager::kGrowTag), nullptr);
}

TEST_F(LayerManagerTest, TheReturnToTheMapClearsTheRoadAndShowsTheMapWithItsDisplayAndMusic) {
    registerScreen(LayerManager::kLotteryTag, "lottery");
    screens()->AddLotteryScene();
    // Hiding first gives the visibility check below a meaning, since the lottery does not hide the
    // map itself.
    screens()->HideMenuScene();
    ASSERT_FALSE(m_map->isVisible());

    screens()->ShowMenuScene();
    EXPECT_EQ(scene()->getChildByTag(LayerManager::kLotteryTag), nullptr);
    EXPECT_TRUE(m_map->isVisible());
    EXPECT_TRUE(data()->map.m_mapReady);
    EXPECT_TRUE(Resident<MainViewLayer>::isShown());
    EXPECT_EQ(scene()->getChildByTag(WelcomeViewLayer::kTag), nullptr);
    const auto& music = AudioEngine::getInstance()->getNullBackend().getMusic();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().name, "sound/ogg/music_worldmap.ogg");
}

TEST_F(LayerManagerTest, WithoutAMapTheStartUpScreenStandsInForIt) {
    m_map->removeFromParent();
    screens()->HideMenuScene();
    screens()->ShowMenuScene();
    screens()->ShowMenuScene();
    int welcomes = 0;
    for (const auto& child : scene()->getChildren())
        welcomes += child->getTag() == WelcomeViewLayer::kTag;
    EXPECT_EQ(welcomes, 1);
}

TEST_F(LayerManagerTest, TheResultTellsTheHostOfAWinAndTheAnalyticsOnlyWhenTheirLevelEventsAreOn) {
    struct Case {
        bool won;
        bool analytics;
        std::vector<std::string> hostCalls;
        const char* event;
        int hudForm;
    };
    const Case cases[] = {
        {true, true, {"FBLevelFinish(12)"}, "D/analytics: finish level-12", MainViewLayer::kWinView},
        {true, false, {"FBLevelFinish(12)"}, nullptr, MainViewLayer::kWinView},
        {false, true, {}, "D/analytics: fail level-12", MainViewLayer::kLoseView},
        {false, false, {}, nullptr, MainViewLayer::kLoseView},
    };
    GD_CURRENTLEVEL_ID = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "won " << c.won << ", analytics " << c.analytics);
        Node* level = addToScene(Node::create());
        level->setTag(11003);
        clearLog();
        screens()->AN_ISUSED = c.analytics;
        FinishData result{};
        result[FinishData::kWon] = c.won;
        screens()->AddFinishScene(result);
        // The host hears of the level at once; what the results report afterwards is theirs.
        std::vector<std::string> levelCalls;
        for (const std::string& call : takeHostCalls()) {
            // A match at position 0 is a prefix test, so calls that merely contain the name are
            // left out.
            if (call.rfind("FBLevelFinish", 0) == 0)
                levelCalls.push_back(call);
        }
        EXPECT_EQ(levelCalls, c.hostCalls);
        // Counting all analytics lines first rules out a finish and a fail being sent together;
        // the exact line is checked after.
        EXPECT_EQ(countLogged("analytics"), c.event ? 1 : 0);
        if (c.event) {
            EXPECT_EQ(countLogged(c.event), 1);
        }
        EXPECT_EQ(countLogged("GD_CURRENTLEVEL_ID=12"), 1);
        EXPECT_EQ(MainViewLayer::getInstance()->getViewType(), c.hudForm);
        EXPECT_EQ(scene()->getChildByTag(11003), level) << "the level stays for the frame that ended it";
        stepFrames(2);
        EXPECT_EQ(scene()->getChildByTag(11003), nullptr);
        EXPECT_NE(dynamic_cast<FinishScene*>(scene()->getChildByTag(FinishScene::kTag)), nullptr);
        scene()->removeChildByTag(FinishScene::kTag);
    }
}

TEST_F(LayerManagerTest, AnAttemptEndedTwiceBeforeItsSwitchShowsOneResult) {
    GD_CURRENTLEVEL_ID = 12;
    Node* level = addToScene(Node::create());
    level->setTag(11003);
    FinishData won{};
    won[FinishData::kWon] = 1;
    screens()->AddFinishScene(won);
    // The second ending carries no win, so which of the two was kept can be told from mIsWin.
    screens()->AddFinishScene(FinishData{});
    EXPECT_EQ(countLogged("the attempt has already ended"), 1);
    stepFrames(3);
    int results = 0;
    for (Node* child : scene()->getChildren())
        results += dynamic_cast<FinishScene*>(child) ? 1 : 0;
    EXPECT_EQ(results, 1);
    auto* finish = dynamic_cast<FinishScene*>(scene()->getChildByTag(FinishScene::kTag));
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->mIsWin, 1) << "the first result stands";
    // The next attempt ends again.
    scene()->removeChildByTag(FinishScene::kTag);
    // Once the result has left the scene an ending is accepted again, even though no level node is
    // put back.
    screens()->AddFinishScene(FinishData{});
    stepFrames(3);
    EXPECT_NE(scene()->getChildByTag(FinishScene::kTag), nullptr);
}
