/*
 * Runs the welcome screen from its checks through loading to the start button, with a host and a
 * loopback server attached where a test needs them. start() puts the screen into the scene,
 * runToReady() steps frames until it is ready, and the checks then look at the bar, the map
 * beneath, the log, the store and the calls made to the host. The screen passes from kChecking to
 * kLoading to kReady, and an open update prompt holds it in the first state. Flags, levels and
 * server answers are set before start(), because the screen acts on them from then on.
 */
#include "menus/welcome/WelcomeViewLayer.h"
#include "data/Tunables.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/media/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widgets.h"
#include "features/map/MenuSceneManager.h"
#include "menus/announce/AnnounceLayer.h"
#include "menus/map/MenuScene.h"
#include "menus/welcome/NewVersionUpdateView.h"
#include "services/widgets/TouchEventLayer.h"

#include "tests/support/HostedGameTest.h"
#include "tests/support/ZipMaker.h"

#include <mutex>

using namespace engine;

namespace {

// Holds the texts that the server's handler returns. A mutex guards them, since the handler reads
// them while the test may be replacing them.
class WelcomeViewLayerTest : public HostedGameTest {
protected:
    WelcomeViewLayer* start() {
        WelcomeViewLayer* layer = WelcomeViewLayer::create();
        scene()->addChild(layer, WelcomeViewLayer::kZOrder, WelcomeViewLayer::kTag);
        // Held weakly: the screen removes itself when the player starts, and welcome() then gives
        // null instead of a dangling pointer.
        m_welcome = layer;
        return layer;
    }
    [[nodiscard]] WelcomeViewLayer* welcome() const { return m_welcome.get(); }
    /// Until the start button shows, or the screen is gone.
    void runToReady() {
        // The null test comes first because the screen may vanish while frames are stepped. A
        // failed ASSERT returns only from this helper, so a caller that depends on the state has
        // to check it again.
        ASSERT_TRUE(stepUntil([this] { return !welcome() || welcome()->getState() == WelcomeViewLayer::kReady; }));
        // The map that entered beneath holds every input for half a second.
        stepSeconds(0.5f);
    }
    static Node* map() { return scene()->getChildByTag(WelcomeViewLayer::kMapTag); }
    // Half the size in the node's own space is its middle whatever its anchor point is, which
    // getPosition() would not guarantee.
    static Vec2 centreOf(const Node* node) {
        return node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
    }
    [[nodiscard]] ui::Button* button(const char* name) const { return ui::findUnder<ui::Button>(welcome(), name); }

    /// A game server that answers the version check and the resource update by module, and serves one package.
    void serve(LoopbackServer& server) {
        connectTo(server);
        // The handler captures the fixture. Servers are declared inside the test bodies, so they
        // are destroyed before the fixture they refer to.
        server.setHandler([this](const LoopbackServer::Request& request) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (request.path == "/package.zip")
                return LoopbackServer::Answer(m_package);
            // The ct field names the module. A module other than these two gets an empty body.
            const std::string module = request.field("ct");
            return LoopbackServer::Answer(module == "version_update" ? m_versionAnswer
                                          : module == "heat_update"  ? m_updateAnswer
                                                                     : std::string());
        });
    }
    void answerVersion(const std::string& text) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_versionAnswer = text;
    }
    // Replaces the package together with the answer under one lock, so a request cannot see a new
    // answer with an old package. Left out, the package becomes empty.
    void answerUpdate(const std::string& text, std::string package = {}) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_updateAnswer = text;
        m_package = std::move(package);
    }

private:
    WeakPtr<WelcomeViewLayer> m_welcome;
    std::mutex m_mutex;
    // By default both answers decline, so a test that only calls serve() gets neither a prompt nor
    // a package.
    std::string m_versionAnswer = R"({"state": false})";
    std::string m_updateAnswer = R"({"state": false})";
    std::string m_package;
};

TEST_F(WelcomeViewLayerTest, TheBarCountsPicturesThenChunksAndReachesTheEndOnlyWithTheLastChunk) {
    // Area 1 without a download: 10 pictures and 6 chunks share the bar.
    for (int loaded = 1; loaded <= 10; ++loaded)
        EXPECT_EQ(WelcomeViewLayer::texturePercent(loaded, 10, 6, 0), loaded * 100 / 16) << loaded;
    // Integer division drops the fraction: 10 * 100 / 16 is 62.5 and shows as 62, which leaves the
    // rest of the bar to the chunks.
    EXPECT_EQ(WelcomeViewLayer::texturePercent(10, 10, 6, 0), 62);
    // 16 of 16 would give 100, but the picture phase is capped at 99.
    EXPECT_EQ(WelcomeViewLayer::texturePercent(16, 10, 6, 0), 99) << "pictures alone never fill it";
    // A download has already used the first 10 percent, so 90 are left to share: 5 * 90 / 12 gives
    // 37, and the bar stands at 47.
    EXPECT_EQ(WelcomeViewLayer::texturePercent(5, 8, 4, 10), 10 + 5 * 90 / 12);
    // Chunks count on from the ten pictures: the first gives 11 * 100 / 16 = 68, the fifth 15 *
    // 100 / 16 = 93. A seventh chunk, one too many, stays at 100.
    const std::pair<int, float> chunks[] = {{1, 68}, {5, 93}, {6, 100}, {7, 100}};
    for (const auto& [chunk, percent] : chunks)
        EXPECT_EQ(WelcomeViewLayer::chunkPercent(chunk, 10, 10, 6, 0), percent) << chunk;

    // The same on screen, frame by frame.
    start();
    std::vector<float> seen;
    ASSERT_TRUE(stepUntil([&] {
        // Only changes are noted, so the list does not depend on how many frames each value lasts.
        if (seen.empty() || seen.back() != welcome()->getProgressPercent())
            seen.push_back(welcome()->getProgressPercent());
        return welcome()->getState() == WelcomeViewLayer::kReady;
    }));
    // The jump from 0 to 62 means that no frame shows a part of the ten pictures. After that each
    // step is one chunk: 12 * 100 / 16 = 75, 13 give 81, 14 give 87.
    EXPECT_THAT(seen, testing::ElementsAre(0, 62, 68, 75, 81, 87, 93, 100));
}

TEST_F(WelcomeViewLayerTest, OfflineItLoadsTheAreaOfTheHighestLevelUnderTheBarThenOffersTheStart) {
    // Highest level and the number of map pieces its area has. One level is taken from each of the
    // three areas.
    const std::pair<int, int> cases[] = {{1, 6}, {75, 4}, {145, 4}};
    for (int group = 1; group <= 3; ++group)
        writeResource(MenuScene::skyPicture(group), Image(4, 4, colors::Blue));
    for (const auto& [highest, maps] : cases) {
        relaunch();
        // The log counts below are exact, so lines from the round before have to go.
        clearLog();
        // Set before start(), because the area to load follows from this level.
        GRD_MAXLEVEL_ID = toHeld(highest);
        start();
        EXPECT_EQ(welcome()->getState(), WelcomeViewLayer::kChecking);
        stepFrames();
        // The button exists from the first frames but stays hidden, so it cannot be pressed while
        // the bar runs.
        EXPECT_TRUE(button("Button_start") && !button("Button_start")->isVisible());
        runToReady();
        // Four pictures come on top of the map pieces: level 1 gives 4 + 6 = 10, levels 75 and 145
        // give 4 + 4 = 8.
        EXPECT_EQ(countLogged(format("_numberOfLoadedSprites %d, %d", 4 + maps, 4 + maps)), 1) << highest;
        stepFrames(3);
        EXPECT_EQ(countLogged("createMenuSceneMapNotification"), maps + 1) << highest;
        ASSERT_NE(dynamic_cast<MenuScene*>(map()), nullptr);
        EXPECT_TRUE(data()->map.m_mapReady && data()->map.m_firstMapShow);
        // The areas end at levels 60 and 100, so 1, 75 and 145 fall into areas 1, 2 and 3.
        const int area = highest <= 60 ? 1 : highest <= 100 ? 2 : 3;
        EXPECT_EQ(MenuSceneManager::getInstance()->m_currentGroupIndex, area);
        // The bar loaded every sky, but only the one this area shows keeps its pixels.
        for (int group = 1; group <= 3; ++group) {
            const Texture2D* sky = TextureCache::getInstance()->getTextureForKey(MenuScene::skyPicture(group));
            ASSERT_NE(sky, nullptr) << group;
            EXPECT_EQ(sky->holdsPixels(), group == area) << highest << ", sky of area " << group;
        }
        EXPECT_TRUE(button("Button_start")->isVisible());
        EXPECT_FALSE(ui::findUnder<ui::LoadingBar>(welcome(), "LoadingBar_landing7")->isVisible());
        EXPECT_GT(data()->getPlayerData(3).attack, 0) << "the configuration was read";
        stepSeconds(1);
        int watchers = 0;
        // Counts by type, not by tag, so that a second watcher would be noticed.
        for (const auto& child : scene()->getChildren())
            watchers += dynamic_cast<touchEventLayer*>(child.get()) != nullptr;
        EXPECT_EQ(watchers, 1);
    }
}

TEST_F(WelcomeViewLayerTest, TheStartButtonUncoversTheMapUnlessTheAnnouncementStandsAbove) {
    // Switched on before start(); the announcement then appears once the screen is ready and
    // counts as an open popup.
    data()->server.m_announcementOn = true;
    start();
    runToReady();
    stepFrames();
    Node* announcement = welcome()->getChildByTag(WelcomeViewLayer::kAnnounceTag);
    ASSERT_NE(dynamic_cast<AnnounceLayer*>(announcement), nullptr);
    EXPECT_EQ(data()->map.m_openPopupCount, 1);

    // Calls the callback directly, because a tap would have to pass the announcement on top. The
    // press must have no effect while that is open.
    welcome()->clickBtnStartCallback();
    pressBack();
    EXPECT_NE(scene()->getChildByTag(WelcomeViewLayer::kTag), nullptr) << "ignored under the announcement";
    EXPECT_EQ(welcome()->getChildByTag(WelcomeViewLayer::kAnnounceTag), nullptr) << "the back key closed it";
    EXPECT_EQ(data()->map.m_openPopupCount, 0);

    // The closed announcement gets two more frames in which it could wrongly come back.
    stepFrames(2);
    EXPECT_EQ(welcome()->getChildByTag(WelcomeViewLayer::kAnnounceTag), nullptr) << "once per run";
    tap(centreOf(button("Button_start")));
    EXPECT_EQ(scene()->getChildByTag(WelcomeViewLayer::kTag), nullptr);
    EXPECT_NE(map(), nullptr);
    EXPECT_EQ(data()->map.m_openPopupCount, 0);
}

TEST_F(WelcomeViewLayerTest, TheBackKeyAsksToLeaveOnlyWhenReady) {
    start();
    // Taking the calls also drops those made during start-up, so the next check sees only what the
    // back key caused.
    takeHostCalls();
    pressBack();
    stepFrames();
    EXPECT_THAT(takeHostCalls(), testing::Not(testing::Contains("ShowExit()")));
    runToReady();
    takeHostCalls();
    // With one power missing, leaving also schedules the notification for full power, and that
    // call has to come before the exit.
    data()->addPower(-1, false);
    pressBack();
    EXPECT_THAT(takeHostCalls(), testing::ElementsAre(testing::StartsWith("AddPowerFullNotification("), "ShowExit()"));
}

TEST_F(WelcomeViewLayerTest, TheSmallButtonsShareTheRowThatTheSwitchesLeave) {
    struct Case {
        bool more, about;
        // Expected x positions; -1 marks a button that is switched off and whose position is not
        // checked.
        float help, moreX, aboutX;
    };
    // 360 is the middle; the buttons of the layout are 150 wide.
    const Case cases[] = {{true, true, 360, 570, 150},
                          {true, false, 210, 510, -1},
                          {false, false, 360, -1, -1},
                          {false, true, 210, -1, 510}};
    for (const Case& c : cases) {
        relaunch();
        attachHost();
        // The switches must be set before start(), since the row is already laid out when it
        // returns.
        data()->host.moreBtnShow = c.more;
        data()->host.aboutBtnShow = c.about;
        start();
        EXPECT_FLOAT_EQ(button("buttonHelp")->getPositionX(), c.help) << c.more << c.about;
        if (c.moreX >= 0) {
            EXPECT_FLOAT_EQ(button("buttonMoreGame")->getPositionX(), c.moreX);
        }
        if (c.aboutX >= 0) {
            EXPECT_FLOAT_EQ(button("buttonAbout")->getPositionX(), c.aboutX);
        }
        runToReady();
        // Repeats the check made in runToReady(), whose failure would not end this test.
        ASSERT_EQ(welcome()->getState(), WelcomeViewLayer::kReady);
        stepFrames();
        EXPECT_TRUE(button("buttonHelp")->isVisible());
        EXPECT_EQ(button("buttonMoreGame")->isVisible(), c.more);
        EXPECT_EQ(button("buttonAbout")->isVisible(), c.about);
        takeHostCalls();
        tap(centreOf(button("buttonHelp")));
        EXPECT_THAT(takeHostCalls(), testing::ElementsAre("ShowHelpGame()"));
    }
}

TEST_F(WelcomeViewLayerTest, WithoutItsLayoutTheScreenStillReachesTheMapAndATapStarts) {
    // A lone brace is not valid JSON, so the layout file exists but no widgets can be built from
    // it.
    writeResource(WelcomeViewLayer::kLayoutFile, "{");
    start();
    runToReady();
    EXPECT_EQ(countLogged("is missing: a tap starts"), 1);
    // Without a layout there is no bar, and -1 says so.
    EXPECT_EQ(welcome()->getProgressPercent(), -1);
    tap({360, 640});
    EXPECT_EQ(scene()->getChildByTag(WelcomeViewLayer::kTag), nullptr);
    EXPECT_NE(map(), nullptr);
}

TEST_F(WelcomeViewLayerTest, AnUnknownDownloadSizeLeavesTheBarButStillTakesItsTenth) {
    start();
    stepFrames();
    // The total comes first, then the bytes received. A total of 0 gives no ratio, so the bar
    // stays at 0, yet the download's tenth is reserved for the loading that follows.
    welcome()->OnUpdateAssetsProgress(0, 500);
    EXPECT_EQ(welcome()->getProgressBase(), 10);
    EXPECT_EQ(welcome()->getProgressPercent(), 0);
    // With a known size the download fills only its tenth: 150 * 10 / 200 is 7.5 and shows as 7.
    welcome()->OnUpdateAssetsProgress(200, 150);
    EXPECT_EQ(welcome()->getProgressPercent(), 7);
}

TEST_F(WelcomeViewLayerTest, TheUpdatePromptHoldsTheStartUntilEitherButtonAndOnlyTheUpdateCallsTheHost) {
    LoopbackServer server;
    serve(server);
    for (const char* pressed : {"Button_update3", "Button_2"}) {
        relaunch();
        attachHost();
        serve(server);
        // Must be in place before start(), which begins the version check.
        answerVersion(R"({"state": true, "version_url": "https://store.example/critterlink"})");
        start();
        awaitAnswers();
        // Waits for answers on both sides of this pause, so that a screen still in kChecking is
        // held by the prompt and not by a request under way.
        stepSeconds(1.5f);
        awaitAnswers();
        stepFrames(5);
        NewVersionUpdateView* prompt = nullptr;
        for (const auto& child : welcome()->getChildren()) {
            if (auto* found = dynamic_cast<NewVersionUpdateView*>(child.get()))
                prompt = found;
        }
        ASSERT_NE(prompt, nullptr) << pressed;
        EXPECT_EQ(prompt->getLocalZOrder(), WelcomeViewLayer::kUpdatePromptZOrder);
        EXPECT_EQ(welcome()->getState(), WelcomeViewLayer::kChecking) << "waits for the prompt";
        takeHostCalls();
        tap(centreOf(ui::findUnder<ui::Button>(prompt, pressed)));
        // Kept in a variable because taking the calls empties the record.
        const std::vector<std::string> calls = takeHostCalls();
        if (std::string(pressed) == "Button_update3") {
            EXPECT_THAT(calls, testing::Contains("downLoadNewVersion(https://store.example/critterlink)"));
        } else {
            EXPECT_THAT(calls, testing::Not(testing::Contains(testing::StartsWith("downLoadNewVersion"))));
        }
        stepFrames(2);
        // Either button ends the wait, so declining the update does not block the game.
        EXPECT_EQ(welcome()->getState(), WelcomeViewLayer::kLoading) << pressed;
    }
}

TEST_F(WelcomeViewLayerTest, AVersionAnswerWithoutAnAddressEndsTheCheckWithoutAPrompt) {
    LoopbackServer server;
    // In turn: address missing, of the wrong type, empty; state given as a string; no update; no
    // JSON at all; JSON that is not an object. None may raise the prompt.
    const char* answers[] = {R"({"state": true})",
                             R"({"state": true, "version_url": 5})",
                             R"({"state": true, "version_url": ""})",
                             R"({"state": "true", "version_url": "x"})",
                             R"({"state": false})",
                             "<html>",
                             "[]"};
    for (const char* text : answers) {
        relaunch();
        attachHost();
        serve(server);
        answerVersion(text);
        start();
        awaitAnswers();
        // Even an unusable answer has to finish the check, or the screen would wait in kChecking
        // for good.
        EXPECT_TRUE(WelcomeViewLayer::m_requestNewVersionDone) << text;
        bool prompted = false;
        for (const auto& child : welcome()->getChildren())
            prompted |= dynamic_cast<NewVersionUpdateView*>(child.get()) != nullptr;
        EXPECT_FALSE(prompted) << text;
        runToReady();
        EXPECT_THAT(takeHostCalls(), testing::Not(testing::Contains(testing::StartsWith("downLoadNewVersion"))));
    }
}

TEST_F(WelcomeViewLayerTest, APackageInstalledAtStartUpIsTheConfigurationThatRunReads) {
    LoopbackServer server;
    serve(server);
    std::string tunables = FileUtils::getInstance()->getStringFromFile("debugrariable.json");
    const std::string from = R"("COMBO_ADDCOUNT1": 6)";
    // Stops here if the shipped text has changed; replace() below would throw on a position that
    // was not found.
    ASSERT_NE(tunables.find(from), std::string::npos);
    tunables.replace(tunables.find(from), from.size(), R"("COMBO_ADDCOUNT1": 9)");
    // The package carries the same file under Resources/ with 9 in place of 6, so the value read
    // later shows which copy was used.
    answerUpdate(R"({"resource_id": 7, "head_url": ")" + server.url("/package.zip") + R"("})",
                 ZipMaker::bytes({{"Resources/", ""}, {"Resources/debugrariable.json", tunables}}, tempPath("p.zip")));
    start();
    runToReady();
    // Holds only if the package is unpacked before the configuration is read.
    EXPECT_EQ(COMBO_ADDCOUNT1, 9);
    // The stored id is the resource_id of the answer, and the archive itself is deleted after
    // installation.
    EXPECT_EQ(store()->getIntegerForKey("LAST_REMOTEASSETS_ID"), 7);
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(FileUtils::getInstance()->getWritablePath() +
                                                       "RemoteAssets/assetsPackage.zip"));

    // A screen that comes back in the same run loads at once, and keeps the one idle watcher.
    stepSeconds(1);
    welcome()->clickBtnStartCallback();
    // The start button removed only the welcome screen, so the map is taken out by hand before a
    // second screen brings its own.
    map()->removeFromParent();
    // Remembers how many requests came before the second screen, so that the count below covers
    // only later ones.
    const int asked = server.requestCount();
    start();
    stepFrames();
    // The checks are not repeated in the same run, so one step is enough to be past kChecking.
    EXPECT_EQ(welcome()->getState(), WelcomeViewLayer::kLoading);
    stepSeconds(1.5f);
    int watchers = 0;
    for (const auto& child : scene()->getChildren())
        watchers += dynamic_cast<touchEventLayer*>(child.get()) != nullptr;
    EXPECT_EQ(watchers, 1);
    awaitAnswers();
    int updates = 0;
    for (size_t i = static_cast<size_t>(asked); i < server.requests().size(); ++i)
        updates += server.requests()[i].field("ct") == "heat_update";
    EXPECT_EQ(updates, 0);
}

} // namespace
