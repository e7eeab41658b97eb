#include "app/HostCallbacks.h"
#include "app/StartUp.h"
#include "data/AchievementManager.h"
#include "data/Notifications.h"
#include "engine/core/Application.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/AudioEngine.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/shop/ShopViewLayer.h"
#include "menus/welcome/WelcomeViewLayer.h"
#include "services/GameSound.h"
#include "services/analytics/AnalyseManager.h"
#include "services/purchases/PaymentJournal.h"
#include "tests/support/HostedGameTest.h"

#include <thread>

using namespace engine;
using testing::ElementsAre;

class AppDelegateTest : public HostedGameTest {
protected:
    static Application* launch() {
        startNativeApp(nullptr);
        EXPECT_TRUE(Application::getInstance()->applicationDidFinishLaunching());
        return Application::getInstance();
    }

    static bool isMusicPlaying() { return GameSound::getInstance()->isBackgroundMusicPlaying(); }

    /// A new process that launches and plays a few frames.
    void relaunchAndPlay() {
        relaunch();
        launch();
        stepFrames(3);
    }

    static std::string journalPath() { return FileUtils::getInstance()->getWritablePath() + "payments.json"; }
    /// Both kinds of payment report, from the store's thread: pack 1, and pack 2 by its product code.
    static void reportTwoPayments() {
        std::thread([] {
            HostCallbacks::buyDiamondCallBack(1, 1);
            HostCallbacks::BuyResultCallback("22", "0");
        }).join();
    }
};

TEST_F(AppDelegateTest, LaunchCreatesTheViewAndStartsTheConfiguredGame) {
    Singleton<Director>::destroy(); // the fixture's director already has a view
    editResource("LocalPackConfig", R"("GAME_VERSION": [1])", R"("GAME_VERSION": [3])");
    launch();
    stepFrames();

    EXPECT_EQ(director()->getView()->frameSize, Size(360, 640));
    EXPECT_EQ(director()->getVisibleSize(), Size(720, 1280));
    const auto& paths = FileUtils::getInstance()->getSearchPaths();
    EXPECT_THAT(std::vector(paths.end() - 2, paths.end()),
                ElementsAre(testing::StartsWith("particle"), testing::StartsWith("sea")));
    EXPECT_EQ(game_version, 3);
    EXPECT_NE(scene()->getChildByTag(WelcomeViewLayer::kTag), nullptr);
    // The configuration is read once the version check and the resource update are over.
    stepSeconds(2);
    EXPECT_GT(data()->getPlayerData(3).attack, 0);
    EXPECT_EQ(countLogged("D/main"), 1);
}

// The title comes first: the heads-up display and the shop are made when first wanted, and a call for the shop's
// diamonds page before then still opens it, once.
TEST_F(AppDelegateTest, TheDisplayAndTheShopWaitUntilWantedAndTheDiamondsPageOpensTheShop) {
    launch();
    stepFrames();
    EXPECT_EQ(Resident<MainViewLayer>::peek(), nullptr);
    EXPECT_EQ(Resident<ShopViewLayer>::peek(), nullptr);
    NotificationCenter::getInstance()->postNotification(kOpenDiamondsPageMsg);
    const ShopViewLayer* shop = Resident<ShopViewLayer>::peek();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isShown());
    EXPECT_EQ(shop->getOpenShopType(), ShopViewLayer::kDiamondsPage);
    EXPECT_EQ(data()->map.m_openPopupCount, 1);
    NotificationCenter::getInstance()->postNotification(kOpenDiamondsPageMsg);
    EXPECT_EQ(data()->map.m_openPopupCount, 1) << "the shop made hears it itself, once";
}

// The shop is kept for the run: made before the screen, it would stand off it without a backdrop.
TEST_F(AppDelegateTest, TheShopCoversTheScreenWithItsPanelInTheMiddle) {
    Singleton<Director>::destroy();
    launch();
    stepFrames();
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getContentSize(), Size(720, 1280)) << "the backdrop";
    const Node* panel = shop->findDescendantByName("Image_bomb_box");
    ASSERT_NE(panel, nullptr);
    const Vec2 centre = panel->getParent()->convertToWorldSpace(panel->getPosition());
    EXPECT_FLOAT_EQ(centre.x, 360);
    EXPECT_FLOAT_EQ(centre.y, 640);
}

TEST_F(AppDelegateTest, LaunchKeepsTheViewOfTheDeviceAndSurvivesMissingResources) {
    hideShippedResources();
    director()->createView("phone", {1080, 2400});
    launch();
    stepFrames();

    EXPECT_EQ(director()->getView()->frameSize, Size(1080, 2400));
    EXPECT_EQ(director()->getVisibleSize(), Size(720, 1280));
    EXPECT_EQ(game_version, 0);
}

TEST_F(AppDelegateTest, BackgroundSavesWhatLivedOnlyInMemory) {
    Application* app = launch();
    data()->addPropNum(PROP_BOMB, 2);
    data()->addDiamond(-10);
    int notifications = 0;
    NotificationCenter::getInstance()->addObserver(
        scene(), [&](Ref*) { ++notifications; }, EnterBackgroundNotification);

    app->applicationDidEnterBackground();
    EXPECT_EQ(notifications, 1);

    relaunch();
    EXPECT_EQ(toReal(data()->getPropNum(PROP_BOMB)), 2);
    EXPECT_EQ(AchievementManager::getInstance()->getAchieveCount(ACHI_DIAMONDS_SPENT), 10);
}

TEST_F(AppDelegateTest, APaymentReportedWhileNoFrameRunsOutlivesTheProcessAndPaysOnce) {
    launch();
    stepFrames();
    const int before = diamonds();
    const int paid = diamondItem[0] + diamondItem[1];
    // As under the store's dialog: the process ends before another frame.
    reportTwoPayments();

    relaunchAndPlay();
    EXPECT_EQ(diamonds(), before + paid);
    relaunchAndPlay();
    EXPECT_EQ(diamonds(), before + paid);
}

TEST_F(AppDelegateTest, AReportFoundAgainAfterItsCreditWasSavedPaysNothing) {
    launch();
    stepFrames();
    const int before = diamonds();
    const int paid = diamondItem[0] + diamondItem[1];
    // Reported before the launch has run a frame, so both the report's own hand-over and the launch credit it.
    relaunch();
    PaymentJournal::open();
    reportTwoPayments();
    const std::string journal = FileUtils::readFile(journalPath());
    launch();
    stepFrames(3);
    EXPECT_EQ(diamonds(), before + paid);

    // A crash after the credit was saved and before the journal let it go.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(journal, journalPath()));
    relaunchAndPlay();
    EXPECT_EQ(diamonds(), before + paid);
    EXPECT_EQ(FileUtils::readFile(journalPath()), R"({"payments":[]})");
}

TEST_F(AppDelegateTest, ADamagedJournalKeepsWhatItStillNames) {
    launch();
    stepFrames();
    const int before = diamonds();
    const std::pair<std::string, int> cases[] = {
        {"not json", 0},
        {R"({"payments":[{"id":"a","pack":3},{"pack":1},{"id":"b"},{"id":"c","pack":1,"product":"21"}]})",
         diamondItem[2]},
    };
    for (const auto& [text, credited] : cases) {
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(text, journalPath()));
        const int held = diamonds();
        relaunchAndPlay();
        EXPECT_EQ(diamonds(), held + credited) << text;
        EXPECT_EQ(countLogged("W/Purchases: " + journalPath() + " is damaged"), 1) << text;
        clearLog();
    }
    EXPECT_EQ(diamonds(), before + diamondItem[2]);
}

TEST_F(AppDelegateTest, TheLaunchSaysOnceHowTheServerIsReached) {
    const struct {
        const char* url;
        const char* line;
        const char* keptUrl;
    } cases[] = {
        {"", "Playing offline: no server is set", ""},
        {"http://me:pw@127.0.0.1:1/", "W/Server: the server URL is not https", "http://me:pw@127.0.0.1:1/"},
        {"HTTPS://127.0.0.1:1/", nullptr, "HTTPS://127.0.0.1:1/"},
        {"gopher://me:pw@127.0.0.1:1/", "W/Server: the server URL does not begin with https:// or http://", ""},
        {"127.0.0.1:1", "W/Server: the server URL does not begin with https:// or http://", ""},
    };
    for (const auto& c : cases) {
        relaunch();
        clearLog();
        Settings::getInstance()->serverUrl = c.url;
        launch();
        stepFrames(3);
        EXPECT_EQ(Settings::getInstance()->serverUrl, c.keptUrl);
        EXPECT_EQ(countLogged("Playing offline") + countLogged("W/Server"), c.line ? 1 : 0) << c.url;
        if (c.line) {
            EXPECT_EQ(countLogged(c.line), 1) << c.url;
        }
        EXPECT_EQ(countLogged("pw@"), 0) << c.url;
    }
}

TEST_F(AppDelegateTest, ForegroundRestartsTheFramesAndOnlyMusicThatIsSwitchedOn) {
    Application* app = launch();
    for (const bool musicOn : {true, false}) {
        ASSERT_TRUE(isMusicPlaying());
        app->applicationDidEnterBackground();
        EXPECT_FALSE(director()->isAnimating());
        EXPECT_FALSE(isMusicPlaying());

        GameSound::getInstance()->setMusicEnable(musicOn);
        app->applicationWillEnterForeground();
        EXPECT_TRUE(director()->isAnimating());
        EXPECT_EQ(isMusicPlaying(), musicOn);
    }
}

TEST_F(AppDelegateTest, EnergyReminderCountsTheRunningPeriodAndTheWholeOnes) {
    GD_RECOVERY_MINUTE = 5;
    EXPECT_EQ(WelcomeViewLayer::GetRecoveryFullPowerMinutes(), 0);
    data()->addPower(-3, false);
    EXPECT_EQ(WelcomeViewLayer::GetRecoveryFullPowerMinutes(), 30);
    data()->addPower(10, true);
    EXPECT_EQ(WelcomeViewLayer::GetRecoveryFullPowerMinutes(), 0);
}

TEST_F(AppDelegateTest, TheLifecycleKeepsTheServerAndTheHostInformed) {
    data();
    AnalyseManager::getInstance()->analyseFailLevel(8, 1);
    LoopbackServer server;
    connectTo(server);
    Application* app = launch();
    // The resource update of a first start asks after a second, and the configuration is read after it.
    stepSeconds(1.5f);
    awaitAnswers();
    // The last answer may come in the final frame of the wait; the configuration is read on the next one.
    stepFrames(2);
    EXPECT_GT(diamondItem[0], 0);
    EXPECT_EQ(data()->getRewardData(8).boxes.size(), 9u);

    takeHostCalls();
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    data()->addPower(-2, false);
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_THAT(takeHostCalls(), ElementsAre("AddPowerFullNotification(13)"));

    awaitAnswers();
    std::vector<std::string> modules;
    for (const auto& request : server.requests())
        modules.push_back(request.field("ct"));
    // The user requests: the start's sync, the two syncs of going to the background, the server time the display
    // asks for as it enters over the map built beneath the start-up screen, and the zorvel tree's own clock.
    EXPECT_THAT(modules, testing::UnorderedElementsAre("version_update", "heat_update", "fails_level", "user", "user",
                                                       "user", "user", "user"));
}
