#include "tests/menus/map/WorldMapTest.h"

using namespace engine;

class WorldMapScrollTest : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        setHighest(1);
        m_map = buildMap(1);
    }
    /// The automatic move runs 80 a frame; a whole step needs at most a dozen frames.
    static void settle() { stepFrames(15); }

    MenuScene* m_map = nullptr;
};

TEST_F(WorldMapScrollTest, ReleasesBelowEightySpringBackAndFromEightyOnComplete) {
    struct Case {
        float drag;
        int index;
    };
    // Drags from map 0: down leads on, up is refused at the first map.
    const Case cases[] = {{-79, 0}, {-80, 1}, {-2000, 2}, {79, 2}, {80, 1}, {300, 0}, {300, 0}};
    for (const Case& c : cases) {
        dragBy(c.drag);
        settle();
        EXPECT_EQ(m_map->getCurrentMapIndex(), c.index) << c.drag;
        EXPECT_TRUE(m_map->isTouchEnabled());
    }
}

TEST_F(WorldMapScrollTest, TheRestLayoutPlacesTheStackAndItsMasks) {
    const auto& layers = m_map->getLayers();
    EXPECT_EQ(layers[0]->getPositionY(), -100);
    EXPECT_EQ(layers[0]->getScaleX(), 1);
    EXPECT_EQ(layers[1]->getPositionY(), 280);
    EXPECT_EQ(layers[1]->getScaleX(), 0.75f);
    EXPECT_EQ(layers[4]->getScaleX(), 0.3f);
    EXPECT_FALSE(layers[5]->isVisible());
    EXPECT_EQ(m_map->getContainer(0)->getLocalZOrder(), 100);

    dragBy(-300);
    settle();
    ASSERT_EQ(m_map->getCurrentMapIndex(), 1);
    const int masks[] = {0, 0, 178, 255};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(maskOf(m_map, index), masks[index]) << index;
    EXPECT_EQ(layers[0]->getPositionY(), -1000);
    EXPECT_EQ(layers[1]->getPositionY(), -100);
    EXPECT_EQ(m_map->getContainer(1)->getLocalZOrder(), 100);
    EXPECT_EQ(m_map->getContainer(0)->getLocalZOrder(), 7);
}

TEST_F(WorldMapScrollTest, ADragIsClampedAndInterpolatesTheStack) {
    const auto& layers = m_map->getLayers();
    struct Case {
        float distance;
        float frontY, frontScale, secondY, secondScale;
        int nextMask;
    };
    const Case cases[] = {
        // Half way: the front map follows the finger and grows, the one behind comes half way forward.
        {-444, -100 - 450 - 444, 1.444f, 280 - 190, 0.875f, 89},
        // Beyond the maximum the stack stops where the next map has taken the front place.
        {-888, -100 - 900 - 888, 1 + 0.888f, -100, 1, 0},
        {-2000, -100 - 900 - 888, 1 + 0.888f, -100, 1, 0},
    };
    for (const Case& c : cases) {
        m_map->updatePosition(m_map->getMaxDistance(c.distance));
        EXPECT_NEAR(layers[0]->getPositionY(), c.frontY, 0.5f) << c.distance;
        EXPECT_NEAR(layers[0]->getScaleX(), c.frontScale, 0.01f) << c.distance;
        EXPECT_NEAR(layers[1]->getPositionY(), c.secondY, 0.5f) << c.distance;
        EXPECT_NEAR(layers[1]->getScaleX(), c.secondScale, 0.01f) << c.distance;
        EXPECT_EQ(maskOf(m_map, 1), c.nextMask) << c.distance;
        m_map->resetInitPos();
    }
}

TEST_F(WorldMapScrollTest, ATouchDuringTheAutomaticMoveIsRefused) {
    drag({360, 700}, {360, 500}, 3);
    EXPECT_FALSE(m_map->isTouchEnabled());
    // Another drag while the stack still moves changes nothing; the first step ends on map 1.
    drag({360, 700}, {360, 400}, 2);
    settle();
    EXPECT_EQ(m_map->getCurrentMapIndex(), 1);
    EXPECT_TRUE(m_map->isTouchEnabled());
}

TEST_F(WorldMapScrollTest, TheLastMapRefusesAFurtherDownwardDrag) {
    for (int step = 0; step < 7; ++step) {
        dragBy(-300);
        settle();
    }
    EXPECT_EQ(m_map->getCurrentMapIndex(), 5);
    EXPECT_FALSE(m_map->checkDistanceCanMove(-10));
    EXPECT_TRUE(m_map->checkDistanceCanMove(10));
}
