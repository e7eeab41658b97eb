/*
 * Counts the posts a MenuScene sends while it builds its map chunk by chunk, and checks which
 * sheet pages an area needs. Building is driven by two flags in the player's data: m_mapBuilding
 * asks for it, and m_mapReady turns true only with the last post.
 */
#include "menus/map/MenuScene.h"
#include "data/Notifications.h"
#include "engine/core/NotificationCenter.h"
#include "features/map/MenuSceneManager.h"

#include "tests/support/GameTest.h"

using namespace engine;

class MenuSceneTest : public GameTest {
protected:
    int m_posts = 0;
    // Held by the test itself, so clearing the scene between areas does not take the observer's
    // target away.
    RefPtr<Node> m_listener = makeRef<Node>();

    void SetUp() override {
        NotificationCenter::getInstance()->addObserver(
            m_listener.get(), [this](Ref*) { ++m_posts; }, kCreateMenuSceneMapNotification);
    }
};

TEST_F(MenuSceneTest, AnnouncesOneChunkAFrameThenTheFinishedMap) {
    // Pairs of an area and its number of chunks.
    for (const auto& [area, maps] : {std::pair{1, 6}, {2, 4}, {3, 4}}) {
        m_posts = 0;
        scene()->removeAllChildren();
        MenuSceneManager::getInstance()->m_currentGroupIndex = area;
        data()->map.m_mapBuilding = true;
        data()->map.m_mapReady = false;
        addToScene(MenuScene::create());
        for (int frame = 1; frame <= maps; ++frame) {
            stepFrames();
            // Exactly one post after each frame: two chunks in one frame or a skipped frame would
            // both fail here.
            EXPECT_EQ(m_posts, frame) << area;
            EXPECT_FALSE(data()->map.m_mapReady) << area;
        }
        stepFrames(10);
        // The extra post announces the finished map, so area 1 ends at 6 + 1 = 7.
        EXPECT_EQ(m_posts, maps + 1) << area;
        EXPECT_TRUE(data()->map.m_mapReady);
        EXPECT_FALSE(data()->map.m_mapBuilding);
    }
}

TEST_F(MenuSceneTest, StaysQuietUntilAskedToBuild) {
    // The flag has not been set yet, so the scene may run frames without building.
    addToScene(MenuScene::create());
    stepFrames(10);
    EXPECT_EQ(m_posts, 0);
    data()->map.m_mapBuilding = true;
    stepFrames(10);
    // Six chunks and the finished map, as for area 1.
    EXPECT_EQ(m_posts, 7);
}

// The start-up bar reads ahead the pages of the map's sheet that the area it opens on shows: never another area's
// water.
TEST_F(MenuSceneTest, TheSheetPagesOfAnAreaLeaveOutTheOtherAreasWater) {
    // Writes one frame entry of the plist. The page number counts from 0, so page 0 means
    // Plist-1.png and page 2 means Plist-3.png.
    const auto frame = [](const std::string& name, int page) {
        return "<key>" + name + "</key><dict><key>frame</key><string>{{2,2},{4,4}}</string><key>page</key><integer>" +
               std::to_string(page) + "</integer></dict>";
    };
    std::string pages;
    for (int page = 1; page <= 3; ++page) {
        pages += "<dict><key>textureFileName</key><string>Plist-" + std::to_string(page) +
                 ".png</string><key>size</key><string>{8,8}</string></dict>";
    }
    writeResource("MapResource/Plist.plist",
                  "<?xml version=\"1.0\"?><plist><dict><key>frames</key><dict>" + frame("MapResource/point_1.png", 0) +
                      frame("MapResource/land_04.png", 1) + frame("MapResource/land_06.png", 1) +
                      frame("MapResource/land_08.png", 2) + "</dict><key>metadata</key><dict><key>pages</key><array>" +
                      pages + "</array></dict></dict></plist>");
    // Plist-1 is in all three results because it holds the point picture, which belongs to no
    // single map. Lands 4 and 6 share a page that is listed once, land 8 adds Plist-3, and maps 11
    // and 12 have no land picture here, so only the shared page is left.
    const std::pair<std::vector<int>, std::vector<std::string>> cases[] = {
        {{1, 2, 3, 4, 5, 6}, {"MapResource/Plist-1.png", "MapResource/Plist-2.png"}},
        {{7, 8}, {"MapResource/Plist-1.png", "MapResource/Plist-3.png"}},
        {{11, 12}, {"MapResource/Plist-1.png"}}};
    for (const auto& [maps, expected] : cases)
        EXPECT_EQ(MenuScene::sheetPages(maps), expected) << maps.front();
}
