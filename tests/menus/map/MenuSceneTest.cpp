#include "menus/map/MenuScene.h"
#include "data/Notifications.h"
#include "engine/core/NotificationCenter.h"
#include "features/map/MenuSceneManager.h"

#include "tests/support/GameTest.h"

using namespace engine;

class MenuSceneTest : public GameTest {
protected:
    int m_posts = 0;
    RefPtr<Node> m_listener = makeRef<Node>();

    void SetUp() override {
        NotificationCenter::getInstance()->addObserver(
            m_listener.get(), [this](Ref*) { ++m_posts; }, kCreateMenuSceneMapNotification);
    }
};

TEST_F(MenuSceneTest, AnnouncesOneChunkAFrameThenTheFinishedMap) {
    for (const auto& [area, maps] : {std::pair{1, 6}, {2, 4}, {3, 4}}) {
        m_posts = 0;
        scene()->removeAllChildren();
        MenuSceneManager::getInstance()->m_currentGroupIndex = area;
        data()->map.m_mapBuilding = true;
        data()->map.m_mapReady = false;
        addToScene(MenuScene::create());
        for (int frame = 1; frame <= maps; ++frame) {
            stepFrames();
            EXPECT_EQ(m_posts, frame) << area;
            EXPECT_FALSE(data()->map.m_mapReady) << area;
        }
        stepFrames(10);
        EXPECT_EQ(m_posts, maps + 1) << area;
        EXPECT_TRUE(data()->map.m_mapReady);
        EXPECT_FALSE(data()->map.m_mapBuilding);
    }
}

TEST_F(MenuSceneTest, StaysQuietUntilAskedToBuild) {
    addToScene(MenuScene::create());
    stepFrames(10);
    EXPECT_EQ(m_posts, 0);
    data()->map.m_mapBuilding = true;
    stepFrames(10);
    EXPECT_EQ(m_posts, 7);
}
