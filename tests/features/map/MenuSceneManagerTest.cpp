/*
 * Checks how levels, maps and areas are converted into one another. The shared manager's current
 * area and the global highest level feed many of the answers, so table cases set both before each
 * call. Areas and map ids count from 1, map indexes from 0 within their area, and each map spans
 * ten levels.
 */
#include "features/map/MenuSceneManager.h"

#include "data/PlayerRecord.h"
#include "tests/support/GameTest.h"

#include <vector>

class MenuSceneManagerTest : public GameTest {
protected:
    void SetUp() override { data(); }
    static MenuSceneManager* areas() { return MenuSceneManager::getInstance(); }
    static void setHighest(int level) { GRD_MAXLEVEL_ID = toHeld(level); }
};

TEST_F(MenuSceneManagerTest, TheHighestLevelOpensAreasAtTheirLastLevels) {
    // Each area opens on the level after the previous one's last: 60 still gives 1 and 61 gives 2.
    // From 141 on the answer is 4, one more than the three areas that hold maps.
    const std::pair<int, int> cases[] = {{1, 1}, {60, 1}, {61, 2}, {100, 2}, {101, 3}, {140, 3}, {141, 4}, {900, 4}};
    for (const auto& [highest, open] : cases) {
        setHighest(highest);
        EXPECT_EQ(MenuSceneManager::getMaxOpenGroupIndex(), open) << highest;
    }
}

TEST_F(MenuSceneManagerTest, AreasHoldTheirMapsAndLastLevels) {
    const std::vector<int> area1{1, 2, 3, 4, 5, 6}, area2{7, 8, 9, 10}, area3{11, 12, 13, 14};
    // The leftover 99 shows that the list is replaced and not appended to.
    std::vector<int> ids{99};
    for (const auto& [group, maps, last] : {std::tuple{1, area1, 60}, {2, area2, 100}, {3, area3, 140}}) {
        areas()->getAllMapIDByGroupIndex(ids, group);
        EXPECT_EQ(ids, maps) << group;
        EXPECT_EQ(areas()->getMaxLevelByGroupIndex(group), last);
        for (int id : maps)
            EXPECT_EQ(areas()->getGroupIndexByMapID(id), group) << id;
    }
    // Numbers without an area must empty the list, not leave the old ids in it.
    for (int group : {0, 4, -1}) {
        ids = {99};
        areas()->getAllMapIDByGroupIndex(ids, group);
        EXPECT_TRUE(ids.empty()) << group;
    }
    // Map ids outside 1 to 14 land on the nearest area.
    EXPECT_EQ(areas()->getGroupIndexByMapID(0), 1);
    EXPECT_EQ(areas()->getGroupIndexByMapID(15), 3);
}

TEST_F(MenuSceneManagerTest, AreaOfALevelFollowsTheHighestAndTheCurrentArea) {
    struct Case {
        int current, highest, level;
        bool useHighest, clamp;
        int area;
    };
    // The clamp lowers the area to the current one but never raises it: level 75 lies in area 2,
    // which becomes 1 when area 1 is current and stays 2 when area 3 is. With useHighest set, the
    // level argument of 0 plays no part.
    const Case cases[] = {
        {1, 1, 75, false, false, 2},
        {1, 1, 75, false, true, 1},
        {3, 1, 75, false, true, 2},
        {1, 75, 0, true, false, 2},
        {1, 75, 0, true, true, 1},
        {1, 10, 0, true, false, 1},
        {1, 1, 140, false, false, 3},
        {1, 1, 101, false, false, 3},
        {1, 1, 100, false, false, 2},
        // A server record beyond the last level still lands on a real area.
        {1, 145, 0, true, false, 3},
        {3, 900, 0, true, true, 3},
        {1, 1, 0, false, false, 1},
    };
    for (const Case& c : cases) {
        // Both values outlive a case, so each case sets them again.
        areas()->m_currentGroupIndex = c.current;
        setHighest(c.highest);
        EXPECT_EQ(areas()->getGroupIndexByLevel(c.level, c.useHighest, c.clamp), c.area)
            << c.current << " " << c.highest << " " << c.level;
    }
}

TEST_F(MenuSceneManagerTest, MapIndexIsTheLevelsPlaceInItsOwnArea) {
    struct Case {
        int current, highest, level;
        bool useHighest;
        int index;
    };
    // Level 75 falls in map 8, the span from 71 to 80, which is index 1 of area 2. Level 500 lies
    // past the last map and gives index 3, the end of area 3.
    const Case cases[] = {
        {1, 75, 0, true, 5}, // lowered to 60: map 6
        {3, 75, 0, true, 1}, // map 8 sits second in area 2
        {2, 75, 0, true, 1},  {2, 1, 100, false, 3}, {3, 1, 131, false, 3}, {1, 1, 1, false, 0},
        {1, 1, 15, false, 1}, {3, 145, 0, true, 3},  {3, 1, 500, false, 3},
    };
    for (const Case& c : cases) {
        areas()->m_currentGroupIndex = c.current;
        setHighest(c.highest);
        EXPECT_EQ(areas()->getMapIndexByLevel(c.level, c.useHighest), c.index)
            << c.current << " " << c.highest << " " << c.level;
    }
}

// The same index means another map in each area: index 0 of area 2 is map 7, and index 2 of area 3
// is map 13.
TEST_F(MenuSceneManagerTest, MapIdsOfIndexesComeFromTheCurrentArea) {
    areas()->m_currentGroupIndex = 2;
    EXPECT_EQ(areas()->getMapIDByMapIndex(0), 7);
    EXPECT_EQ(areas()->getMapIDByMapIndex(3), 10);
    areas()->m_currentGroupIndex = 3;
    EXPECT_EQ(areas()->getMapIDByMapIndex(2), 13);
}

TEST_F(MenuSceneManagerTest, TheWindowOfMapIndexesShiftsBackAtTheAreasEnd) {
    struct Case {
        int current, highest, map;
        bool useHighest;
        int count;
        std::vector<int> window;
    };
    // The window starts at the map's own index: map 3 has index 2 and gives 2, 3, 4. Map 6 has
    // index 5, so a window of three moves back to 3, 4, 5. Map 10 lies in an area of four maps, so
    // a count of 5 yields just four indexes, although area 1 is current.
    const Case cases[] = {
        {1, 1, 3, false, 3, {2, 3, 4}},
        {1, 1, 6, false, 3, {3, 4, 5}},
        {1, 1, 10, false, 5, {0, 1, 2, 3}},
        {1, 1, 1, false, 6, {0, 1, 2, 3, 4, 5}},
        {1, 1, 1, false, 0, {}},
        {1, 75, 0, true, 3, {3, 4, 5}}, // the highest is lowered to area 1's end: map 6
        {3, 125, 0, true, 2, {2, 3}},
        {3, 700, 0, true, 3, {1, 2, 3}},
    };
    // Starts filled and is reused, so a count of 0 must clear it.
    std::vector<int> out{42};
    for (const Case& c : cases) {
        areas()->m_currentGroupIndex = c.current;
        setHighest(c.highest);
        areas()->getInVisibleRectMapIndex(out, c.map, c.useHighest, c.count);
        EXPECT_EQ(out, c.window) << c.map << " " << c.count << " " << c.highest;
    }
}
