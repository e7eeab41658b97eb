/*
 * Builds world maps frame by frame and checks what they do on entry and once they stand. Most
 * tests go through buildMap, which sets the shared building and ready flags, adds a map to the
 * scene and steps frames until it is ready; others create the map themselves to watch the frames
 * in between. Chunk notifications are counted in m_chunkPosts, and other effects are read from the
 * log, the host calls and the map itself. Area, highest level and guide state live outside the
 * map, so they are set before it is created.
 */
#include "data/Notifications.h"
#include "engine/base/Clock.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/welcome/WelcomeViewLayer.h"

#include "tests/menus/map/WorldMapTest.h"

using namespace engine;

class WorldMapBuildTest : public WorldMapTest {};

// For n maps the build takes n + 2 frames. Area 1 has six: frames 1 to 6 add a chunk and a
// notification each, frame 7 clears m_mapBuilding while m_mapReady is still false, and frame 8
// raises m_mapReady. By then a seventh notification has gone out, and five more frames add none.
TEST_F(WorldMapBuildTest, BuildsAChunkAFrameAndIsReadyOnTheFrameAfterTheLast) {
    struct Case {
        int area, maps;
    };
    for (const Case c : {Case{1, 6}, Case{2, 4}, Case{3, 4}}) {
        scene()->removeAllChildren();
        m_chunkPosts = 0;
        MenuSceneManager::getInstance()->m_currentGroupIndex = c.area;
        data()->map.m_mapBuilding = true;
        data()->map.m_mapReady = false;
        MenuScene* map = addToScene(MenuScene::create());
        for (int frame = 1; frame <= c.maps; ++frame) {
            stepFrames();
            EXPECT_EQ(static_cast<int>(map->getBuiltMaps().size()), frame) << c.area;
            EXPECT_EQ(m_chunkPosts, frame);
        }
        stepFrames();
        EXPECT_FALSE(data()->map.m_mapBuilding);
        EXPECT_FALSE(data()->map.m_mapReady);
        stepFrames();
        EXPECT_TRUE(data()->map.m_mapReady) << "ready on frame n + 2";
        EXPECT_EQ(m_chunkPosts, c.maps + 1);
        stepFrames(5);
        EXPECT_EQ(m_chunkPosts, c.maps + 1);
        std::vector<int> ids;
        MenuSceneManager::getInstance()->getAllMapIDByGroupIndex(ids, c.area);
        for (int index = 0; index < c.maps; ++index)
            EXPECT_NE(map->getChunk(index), nullptr) << "map " << ids[static_cast<size_t>(index)];
    }
}

TEST_F(WorldMapBuildTest, EverySecondMapIsMirroredAndTheWaterIsClipped) {
    MenuScene* map = buildMap(3);
    // Mirrored about its left edge, a container would cover -720 to 0, so the second one is moved
    // to x 720 and lies over 0 to 720 like the first.
    EXPECT_EQ(map->getContainer(0)->getScaleX(), 1);
    EXPECT_EQ(map->getContainer(1)->getScaleX(), -1);
    EXPECT_EQ(map->getContainer(1)->getPositionX(), 720);
    EXPECT_EQ(map->getContainer(1)->getTag(), 101);
    // Maps 11 to 14 all carry water, the second and fourth of them flipped.
    for (int index = 0; index < 4; ++index) {
        int clips = 0;
        for (Node* child : map->getChunk(index)->getChildren())
            clips += dynamic_cast<ClippingNode*>(child) && child->getLocalZOrder() == -1;
        EXPECT_EQ(clips, 1) << index;
    }
}

TEST_F(WorldMapBuildTest, ABareChunkStillBuildsAndItsNodesStillWork) {
    // No mask, one node without its number and padlock, nothing else.
    writeResource("MapUI/levelChoose1.csb", R"({"size": [960, 1280], "children": [
        {"type": "Button", "name": "map_level_1", "size": [84, 84], "position": [480, 300]}]})");
    // Text that is no layout leaves the second map without a chunk. The build goes on past it: the
    // failure is logged once, and the notifications still come to 7, as many as six good chunks
    // give.
    writeResource("MapUI/levelChoose2.csb", "not a layout");
    setHighest(1);
    MenuScene* map = buildMap(1);
    EXPECT_TRUE(data()->map.m_mapReady);
    EXPECT_EQ(m_chunkPosts, 7);
    EXPECT_EQ(countLogged("map 2 has no chunk"), 1);
    ui::Button* node = map->getLevelNode(1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(textureOf(node), "MapResource/point_1_lv.png");
    clearLog();
    tap(node->convertToWorldSpace(node->getContentSize().center()));
    // Without a guide file every feature is open, the pre-level popup too.
    EXPECT_EQ(countLogged("level 1: pre-level popup requested"), 1);
}

TEST_F(WorldMapBuildTest, AnEarlyDragShowsLoadingUntilTheMapIsReady) {
    MenuSceneManager::getInstance()->m_currentGroupIndex = 1;
    data()->map.m_mapBuilding = true;
    MenuScene* map = addToScene(MenuScene::create());
    // Two frames build two of the six chunks. Lowering the flag then halts the build, so the map
    // is still not ready when the drag comes after the half second in which touches are held.
    stepFrames(2);
    // Half built: the drag only leaves its note.
    data()->map.m_mapBuilding = false;
    stepSeconds(0.6f);
    drag({360, 700}, {360, 500}, 3);
    EXPECT_NE(map->getChildByTag(MenuScene::kLoadingLabelTag), nullptr);
    data()->map.m_mapBuilding = true;
    // Four chunks and the two closing frames are left, so ten frames are enough. The loading label
    // has to go without another touch.
    stepFrames(10);
    ASSERT_TRUE(data()->map.m_mapReady);
    EXPECT_EQ(map->getChildByTag(MenuScene::kLoadingLabelTag), nullptr);
}

TEST_F(WorldMapBuildTest, TheIdlePointFiresOncePerRunEvenAfterARebuild) {
    writeResource(NewPlayerGuiderManager::kConfigFile, R"({"level_1": [
        {"id": 0, "type": 1, "openPoint": 13, "mustNext": -1, "heroPicID": 2, "res": "null"}]})");
    NewPlayerGuiderManager::getInstance()->initNewPlayerGuiderCfg();
    setHighest(1);
    buildMap(1);
    EXPECT_EQ(countLogged("dialog step 0 of level 1"), 1);
    scene()->removeAllChildren();
    // Clearing the step's own mark leaves the once-per-run rule as the thing that holds the dialog
    // back. With the mark still set, an unchanged count would not prove that rule.
    NewPlayerGuiderManager::getInstance()->setGuidStepTrigger(1, 0, false);
    buildMap(1);
    EXPECT_EQ(countLogged("dialog step 0 of level 1"), 1);
}

TEST_F(WorldMapBuildTest, EntryFiresTheMapPointUnlessTheGrownGuideIsDone) {
    writeResource(NewPlayerGuiderManager::kConfigFile, R"({"level_1": [
        {"id": 0, "type": 1, "openPoint": 4, "mustNext": -1, "heroPicID": 2, "res": "null"}]})");
    for (const bool grownDone : {false, true}) {
        scene()->removeAllChildren();
        NewPlayerGuiderManager::getInstance()->initNewPlayerGuiderCfg();
        clearLog();
        // The flag has to be set before buildMap, because it decides on entry whether the dialog
        // comes. The scene and the display are expected to be the same in both rounds.
        GRD_IS_GROWN_GUID1_FINISH = grownDone;
        setHighest(1);
        buildMap(1);
        EXPECT_EQ(countLogged("dialog step 0 of level 1"), grownDone ? 0 : 1);
        EXPECT_EQ(data()->getCurrentScene(), GlobalData::SCENE_MAP);
        EXPECT_EQ(MainViewLayer::getInstance()->getViewType(), MainViewLayer::kMapView);
        EXPECT_EQ(MainViewLayer::getInstance()->getParent(), scene());
    }
    // This global outlives the map, so it is put back for whatever runs next.
    GRD_IS_GROWN_GUID1_FINISH = false;
}

TEST_F(WorldMapBuildTest, EntryHoldsEveryTouchForHalfASecond) {
    // The RefPtr keeps the map alive while it has no parent. buildMap has already waited out the
    // first hold, so the map is taken off and added again to start a fresh one.
    RefPtr<MenuScene> map(buildMap(1));
    map->removeFromParent(false);
    scene()->addChild(map.get(), {}, MenuScene::kTag);
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    EXPECT_FALSE(dispatcher->isEnabled());
    // The two waits add up to 0.55 seconds, so the checks stand on both sides of the half second.
    stepSeconds(0.45f);
    EXPECT_FALSE(dispatcher->isEnabled());
    stepSeconds(0.1f);
    EXPECT_TRUE(dispatcher->isEnabled());
    // A map that goes within its pause gives the touches back.
    map->removeFromParent(false);
    scene()->addChild(map.get(), {}, MenuScene::kTag);
    map->removeFromParent();
    EXPECT_TRUE(dispatcher->isEnabled());
}

TEST_F(WorldMapBuildTest, PopupsMoveTheMapsListenerBehindTheirOwn) {
    MenuScene* map = buildMap(1);
    NotificationCenter* notifications = NotificationCenter::getInstance();
    struct Step {
        const char* notification;
        int pauses, priority;
    };
    // A shown popup counts up and a closed one counts down. The priority is 100 while the count is
    // above zero and returns to -1 with the last close. One close too many leaves the count at 0;
    // a count of -1 would let the next popup open without pausing the map.
    const Step steps[] = {
        {kBaseViewShownNotification, 1, 100},  {kBaseViewShownNotification, 2, 100},
        {kBaseViewClosedNotification, 1, 100}, {kBaseViewClosedNotification, 0, -1},
        {kBaseViewClosedNotification, 0, -1},
    };
    for (const Step& step : steps) {
        notifications->postNotification(step.notification);
        EXPECT_EQ(map->getPauseCount(), step.pauses);
        EXPECT_EQ(map->getTouchListener()->getPriority(), step.priority);
    }
    notifications->postNotification(kBaseViewShownNotification);
    map->resueAllTouch();
    EXPECT_EQ(map->getPauseCount(), 0);
    EXPECT_EQ(map->getTouchListener()->getPriority(), -1);
}

TEST_F(WorldMapBuildTest, TheBackKeyWaitsASecondAfterAPopupClosed) {
    // The pinned clock stands far beyond 2^31 milliseconds, where a 32-bit resume time would wrap.
    buildMap(1);
    takeHostCalls();
    struct Case {
        float secondsAfterClose;
        bool exitPrompt;
    };
    // Every round opens and closes a popup, which starts the second anew: 0.5 and 0.95 fall within
    // it, 1.5 beyond.
    for (const Case c : {Case{0.5f, false}, Case{0.95f, false}, Case{1.5f, true}}) {
        NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
        NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
        stepSeconds(c.secondsAfterClose);
        pressBack();
        const auto calls = takeHostCalls();
        const bool asked = std::any_of(calls.begin(), calls.end(),
                                       [](const std::string& call) { return call.find("ShowExit") != call.npos; });
        EXPECT_EQ(asked, c.exitPrompt) << c.secondsAfterClose;
    }
}

TEST_F(WorldMapBuildTest, TouchesWaitWhileTheStartUpScreenCoversTheMap) {
    setHighest(1);
    MenuScene* map = buildMap(1);
    scene()->addChild(Node::create(), {}, WelcomeViewLayer::kTag);
    // A drag of 200 is well past the 80 that completes a step, so an index still at 0 means the
    // touch was refused. The same drag leads to map 1 once the covering node is gone.
    dragBy(-200);
    stepFrames(20);
    EXPECT_EQ(map->getCurrentMapIndex(), 0);
    scene()->removeChildByTag(WelcomeViewLayer::kTag);
    dragBy(-200);
    stepFrames(20);
    EXPECT_EQ(map->getCurrentMapIndex(), 1);
}

// The maps a drag can reach hold their pictures, the rest of the stack lets them go, none hold them under a level, and
// the results read them again.
TEST_F(WorldMapBuildTest, OnlyTheMapsADragCanReachHoldTheirPictures) {
    for (int id = 1; id <= 6; ++id)
        writeResource(format("MapResource/map%d.png", id), Image(4, 4, colors::Green));
    setHighest(1);
    MenuScene* map = buildMap(1);
    const auto holding = [map] {
        std::vector<int> held;
        for (const int index : map->getBuiltMaps()) {
            const Texture2D* picture =
                TextureCache::getInstance()->getTextureForKey(format("MapResource/map%d.png", index + 1));
            // A texture can be in the cache without its picture, so finding the entry is not
            // enough: it counts as held when it has its pixels or has been copied.
            if (picture && (picture->holdsPixels() || picture->isCopied()))
                held.push_back(index);
        }
        return held;
    };
    ASSERT_EQ(map->getBuiltMaps().size(), 6u);
    // The map rests on index 0, so that one and the two behind it hold their pictures, while 3 to
    // 5 have let go.
    EXPECT_EQ(holding(), (std::vector<int>{0, 1, 2}));
    map->letGoOfMapPictures();
    EXPECT_EQ(holding(), std::vector<int>{});
    map->readAheadMapPictures();
    stepFrames();
    EXPECT_EQ(holding(), (std::vector<int>{0, 1, 2}));
}
