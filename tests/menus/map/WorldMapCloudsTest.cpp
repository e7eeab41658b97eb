/*
 * Checks the birds and clouds that a map gets from its configuration file. The fixture writes a
 * small file with good, broken and absent entries before the map is built, since the build reads
 * it. The front map alone carries a decoration node, which moves on with each scroll step, and
 * createMapCloud puts one on a chosen map directly. Tests find that node through decoration(),
 * which also fails if more than one exists.
 */
#include "engine/scene/Armature.h"
#include "engine/scene/Sprite.h"
#include "menus/map/MapNames.h"

#include "tests/menus/map/WorldMapTest.h"

#include <cmath>
#include <sstream>

using namespace engine;

namespace {

// Makes one member of the JSON object: id 4 with its members in the text gives "map4": {...},
// without a comma, which the caller adds.
std::string map(int id, const std::string& members) {
    return "\"map" + std::to_string(id) + "\": {" + members + "}";
}

/// Maps 1 to 6 of area 1: map 1 two birds and no cloud, map 2 one flipped cloud, map 3 a broken cloud beside a good
/// one, map 4 nothing, map 5 missing altogether, map 6 a slow cloud across the sky.
std::string fixture() {
    std::ostringstream text;
    text << "{" << map(1, R"("num": 0, "birdNum": 2,
        "bird1": {"picIndex": 1, "flipX": 0, "start": [0, 800], "end": [960, 900], "time": 10, "scale": 0.5},
        "bird2": {"picIndex": 2, "flipX": 1, "start": [960, 700], "end": [0, 700], "time": 12, "scale": 0.6})")
         << "," << map(2, R"("num": 1, "birdNum": 0,
        "cloud1": {"picIndex": 2, "flipX": 1, "start": [100, 1000], "end": [900, 1000], "time": 30, "scale": 0.8})")
         << "," << map(3, R"("num": 2, "birdNum": 0,
        "cloud1": {"picIndex": 1, "flipX": 0, "start": [100], "end": [900, 1000], "time": 30, "scale": 1},
        "cloud2": {"picIndex": 3, "flipX": 0, "start": [100, 900], "end": [900, 900], "time": 30, "scale": 1})")
         << "," << map(4, R"("num": 0, "birdNum": 0)") << "," << map(6, R"("num": 1, "birdNum": 0,
        "cloud1": {"picIndex": 4, "flipX": 0, "start": [0, 900], "end": [960, 900], "time": 40, "scale": 1})")
         << "}";
    return text.str();
}

} // namespace

class WorldMapCloudsTest : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        // Written after the base SetUp and before any buildMap; a test that wants another file
        // overwrites this one first.
        writeResource(map_names::kCloudConfig, fixture());
        setHighest(1);
    }
    /// The only decoration node on the map, or null.
    static Node* decoration(MenuScene* map) {
        Node* found = nullptr;
        int count = 0;
        // The slots are all searched, not just up to the first hit, so that a decoration left
        // behind on another map is noticed.
        for (int slot = 0; slot < MenuScene::kCloudSlots; ++slot) {
            if (Node* node = map->getCloudNode(slot)) {
                found = node;
                ++count;
            }
        }
        EXPECT_LE(count, 1);
        return found;
    }
};

TEST_F(WorldMapCloudsTest, EachMapGetsItsOwnBirdsAndCloudsAndBrokenOnesAreSkipped) {
    MenuScene* map = buildMap(1);
    EXPECT_EQ(countLogged("skipped the malformed map3.cloud1"), 1);
    EXPECT_EQ(countLogged("has no map5"), 1);
    struct Case {
        int index, birds, clouds;
        float firstScaleX;
    };
    // Index 1 is map 2, whose cloud has scale 0.8 and flipX 1, hence -0.8 across and 0.8 upwards.
    // Index 2 keeps one cloud of two because the start of its cloud1 has a single number.
    const Case cases[] = {{0, 2, 0, 0.5f}, {1, 0, 1, -0.8f}, {2, 0, 1, 1}, {3, 0, 0, 0}, {4, 0, 0, 0}};
    for (const Case& c : cases) {
        // The call replaces the decoration of the round before, and for a map without birds or
        // clouds it leaves none at all.
        map->createMapCloud(c.index);
        Node* sky = decoration(map);
        if (c.birds + c.clouds == 0) {
            EXPECT_EQ(sky, nullptr) << c.index;
            continue;
        }
        ASSERT_NE(sky, nullptr) << c.index;
        EXPECT_EQ(sky->getParent(), map->getContainer(c.index));
        int birds = 0, clouds = 0;
        for (Node* child : sky->getChildren()) {
            birds += dynamic_cast<Armature*>(child) != nullptr;
            clouds += dynamic_cast<Sprite*>(child) != nullptr;
        }
        EXPECT_EQ(birds, c.birds) << c.index;
        EXPECT_EQ(clouds, c.clouds) << c.index;
        EXPECT_FLOAT_EQ(sky->getChildren().front()->getScaleX(), c.firstScaleX) << c.index;
        EXPECT_FLOAT_EQ(sky->getChildren().front()->getScaleY(), std::fabs(c.firstScaleX)) << c.index;
        // Odd maps are mirrored, and so is their sky, back the right way round.
        EXPECT_EQ(sky->getScaleX(), c.index % 2 == 1 ? -1 : 1);
    }
}

TEST_F(WorldMapCloudsTest, AScrollStepLeavesOnlyTheNewFrontMapsSky) {
    MenuScene* map = buildMap(1);
    ASSERT_NE(decoration(map), nullptr);
    EXPECT_EQ(decoration(map)->getParent(), map->getContainer(0));
    dragBy(-300);
    stepFrames(15);
    ASSERT_EQ(map->getCurrentMapIndex(), 1);
    Node* sky = decoration(map);
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->getParent(), map->getContainer(1));
    // The old front map must lose its decoration, not just hide it, or nodes would pile up while
    // scrolling.
    EXPECT_EQ(map->getContainer(0)->getChildrenCount(), 1) << "only the map itself";
}

TEST_F(WorldMapCloudsTest, ACloudCrossesInItsTimeAndStartsAgain) {
    MenuScene* map = buildMap(1);
    for (int step = 0; step < 5; ++step) {
        dragBy(-300);
        stepFrames(15);
    }
    ASSERT_EQ(map->getCurrentMapIndex(), 5);
    Node* cloud = decoration(map)->getChildren().front();
    EXPECT_THAT(cloud->getPosition(), IsNear({0, 900}, 10));
    // The path of 960 in 40 seconds makes 24 a second, so 20 seconds lead to 480. Another 20.1
    // pass the end and begin the next crossing; the tolerance of 30 there stands for 1.25 seconds
    // of travel, which covers the time already spent settling.
    stepSeconds(20);
    EXPECT_NEAR(cloud->getPositionX(), 480, 10);
    stepSeconds(20.1f);
    EXPECT_NEAR(cloud->getPositionX(), 0, 30) << "back at the start";
}

TEST_F(WorldMapCloudsTest, AnUnreadableFileLeavesTheSkyEmpty) {
    writeResource(map_names::kCloudConfig, "{ not json");
    MenuScene* map = buildMap(1);
    EXPECT_EQ(countLogged("mapCloudConfig.json cannot be read"), 1);
    EXPECT_EQ(decoration(map), nullptr);
    EXPECT_TRUE(data()->map.m_mapReady);
}

TEST_F(WorldMapCloudsTest, TheShippedFileDecoratesEveryMap) {
    // The file is taken from the project's resources in place of the fixture, so a bad entry in it
    // shows up here as a logged warning or as a map without clouds.
    writeResource(map_names::kCloudConfig, FileUtils::readFile(projectPath("resources/mapCloudConfig.json")));
    MenuScene* map = buildMap(1);
    EXPECT_EQ(countLogged("W/MapClouds"), 0);
    for (const auto& info : map->getCloudInfo())
        EXPECT_FALSE(info.clouds.empty()) << "map " << info.mapPos + 1;
}
