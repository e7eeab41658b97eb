/*
 * Checks the level nodes: how they look for a given highest level, when a newly reached one pops,
 * where a tap leads, and whether they keep clear of each other and of the display's buttons. The
 * highest level is set before the map is built, because it decides both the look of the nodes and
 * the map that comes to rest in front. showCurrentLevel refreshes a map that already stands, and
 * the store remembers under LastShowLevel which level popped last.
 */
#include "data/CommonData.h"
#include "data/GameConfig.h"
#include "engine/scene/Armature.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/level_info/LevelInfoViewLayer.h"
#include "menus/map/MapNames.h"

#include "tests/menus/map/WorldMapTest.h"

#include <algorithm>
#include <vector>

using namespace engine;

class WorldMapLevelsTest : public WorldMapTest {
protected:
    void TearDown() override {
        // The gate table is a global that tests fill, so it is emptied here or its gates would
        // reach the next test.
        GCD_UNLOCK_DATA.clear();
        WorldMapTest::TearDown();
    }
    static int pops() { return static_cast<int>(store()->getIntegerForKey("LastShowLevel")); }
    void tapNode(MenuScene* map, int level) {
        ui::Button* node = map->getLevelNode(level);
        // A failed ASSERT returns from this helper only; the calling test goes on after it.
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace(node->getContentSize().center()));
    }
};

TEST_F(WorldMapLevelsTest, NodesLookPassedCurrentOrLockedFromTheHighestLevel) {
    setHighest(23);
    MenuScene* map = buildMap(1);
    // Ten levels go to a map, so level 23 lies on index (23 - 1) / 10 = 2.
    EXPECT_EQ(map->getCurrentMapIndex(), 2);
    struct Case {
        int level;
        const char* texture;
        bool number, padlock, highlight;
    };
    // The generated chunks make every third node narrow and every tenth a boss.
    const Case cases[] = {
        {1, "MapResource/point_1_huang.png", true, false, false},
        {3, "MapResource/point_2_huang.png", true, false, false},
        {20, "MapResource/boss_checkpoint_gray.png", false, false, false},
        {22, "MapResource/point_1_huang.png", true, false, false},
        {23, "MapResource/point_1_lv.png", true, false, true},
        {24, "MapResource/point_2.png", false, true, false},
        {25, "MapResource/point_1.png", false, true, false},
        {30, "MapResource/boss_checkpoint_lock.png", false, true, false},
    };
    for (const Case& c : cases) {
        ui::Button* node = map->getLevelNode(c.level);
        ASSERT_NE(node, nullptr) << c.level;
        EXPECT_EQ(textureOf(node), c.texture) << c.level;
        EXPECT_EQ(shows(node, "BitmapFontLabel_level"), c.number) << c.level;
        EXPECT_EQ(shows(node, "Image_lock"), c.padlock) << c.level;
        EXPECT_EQ(node->getChildByTag(MenuScene::kHighlightTag) != nullptr, c.highlight) << c.level;
    }
    // The line is shown for the highest level, 23, and hidden for 24, while a dot on the way to 24
    // is visible already.
    Node* chunk = map->getChunk(2);
    EXPECT_TRUE(chunk->getChildByName(map_names::pathLine(23))->isVisible());
    EXPECT_FALSE(chunk->getChildByName(map_names::pathLine(24))->isVisible());
    EXPECT_TRUE(chunk->getChildByName(map_names::pathDot(24, 9))->isVisible());
}

TEST_F(WorldMapLevelsTest, TheLastBossStaysGrayOnceEveryLevelIsWon) {
    setHighest(MAX_LEVEL_NUM);
    // Setting the highest level only makes the last one reached. It has to be marked as passed as
    // well, since there is no later level whose being reached would show the win.
    data()->setPassedLevel(MAX_LEVEL_NUM);
    MenuScene* map = buildMap(3);
    EXPECT_EQ(textureOf(map->getLevelNode(MAX_LEVEL_NUM)), "MapResource/boss_checkpoint_gray.png");
    EXPECT_NE(map->getLevelNode(MAX_LEVEL_NUM)->getChildByTag(MenuScene::kHighlightTag), nullptr);
}

TEST_F(WorldMapLevelsTest, ANewlyReachedLevelPopsOnceAcrossLaunches) {
    setHighest(23);
    // Passing false skips the 0.6 second wait in buildMap, so the pop is still running when it is
    // looked for. The second stepped below then lets it end before a repeat is tried.
    MenuScene* map = buildMap(1, false);
    EXPECT_EQ(pops(), 23);
    EXPECT_GT(map->getLevelNode(23)->getNumberOfRunningActions(), 0);
    stepSeconds(1);
    map->showCurrentLevel();
    EXPECT_EQ(map->getLevelNode(23)->getNumberOfRunningActions(), 0);

    // LastShowLevel survives the relaunch, so 23 counts as shown already and the new map starts no
    // action on its node.
    relaunch();
    setHighest(23);
    map = buildMap(1, false);
    EXPECT_EQ(map->getLevelNode(23)->getNumberOfRunningActions(), 0);
    // A win raises the highest level: the next node pops when the map is shown again.
    setHighest(24);
    map->showCurrentLevel();
    EXPECT_GT(map->getLevelNode(24)->getNumberOfRunningActions(), 0);
    EXPECT_EQ(pops(), 24);
}

TEST_F(WorldMapLevelsTest, AGatedLevelCarriesOneMarkUntilItIsUnlocked) {
    GCD_UNLOCK_DATA = {{22, 1, 1, 10}};
    setHighest(23);
    MenuScene* map = buildMap(1);
    for (int refresh = 0; refresh < 3; ++refresh)
        map->showCurrentLevel();
    ui::Button* node = map->getLevelNode(22);
    // The marks are counted one by one because getChildByTag would return a single child even if
    // every refresh had added another.
    int marks = 0;
    for (Node* child : node->getChildren())
        marks += child->getTag() == MenuScene::kLockMarkTag;
    EXPECT_EQ(marks, 1);
    // The notification is posted without a level, so the current level and its unlocked state are
    // set before it goes out.
    GD_CURRENTLEVEL_ID = 22;
    data()->setLevelUnlocked(22);
    NotificationCenter::getInstance()->postNotification(kLevelUnlockedNotification);
    EXPECT_EQ(node->getChildByTag(MenuScene::kLockMarkTag), nullptr);
}

TEST_F(WorldMapLevelsTest, ATapOnAReachedNodeAsksForItsWayIn) {
    writeResource(NewPlayerGuiderManager::kConfigFile, R"({"openLevelCfg": [{"type": 3, "level": 4}]})");
    NewPlayerGuiderManager::getInstance()->initNewPlayerGuiderCfg();
    GCD_UNLOCK_DATA = {{6, 1, 1, 10}};
    setHighest(8);
    MenuScene* map = buildMap(1);
    struct Case {
        int level;
        const char* line;
    };
    // The guide opens the popup from level 4 on, so level 3 starts at once. Level 6 is gated and
    // asks for its unlock first, and level 9 lies beyond the highest level, 8.
    const Case cases[] = {
        {3, "level 3: start requested"},
        {4, "level 4: pre-level popup requested"},
        {6, "level 6: unlock popup requested"},
        {8, "level 8: pre-level popup requested"},
        {9, nullptr}, // locked nodes never respond
    };
    for (const Case& c : cases) {
        // Both values start out different from what a tap must leave behind, so a tap that changes
        // nothing cannot pass.
        BossActivityManager::getInstance()->m_inBossRush = true;
        GD_CURRENTLEVEL_ID = 0;
        clearLog();
        tapNode(map, c.level);
        if (c.line) {
            EXPECT_EQ(countLogged(c.line), 1) << c.level;
            EXPECT_EQ(GD_CURRENTLEVEL_ID, c.level);
            EXPECT_FALSE(BossActivityManager::getInstance()->m_inBossRush);
            if (std::string(c.line).find("pre-level popup") != std::string::npos) {
                LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
                ASSERT_NE(popup, nullptr);
                EXPECT_EQ(popup->getParent(), scene());
                EXPECT_TRUE(popup->isVisible()) << c.level;
            }
        } else {
            EXPECT_EQ(countLogged("requested"), 0) << c.level;
        }
        // Whatever the tap opened goes, and the map is back for the next one.
        stepSeconds(2);
        // The nodes are gathered first and removed afterwards, because removing them inside the
        // loop would change the list being walked.
        std::vector<Node*> opened;
        for (Node* child : scene()->getChildren()) {
            if (child != map && child != MainViewLayer::getInstance())
                opened.push_back(child);
        }
        for (Node* child : opened)
            child->removeFromParent();
        map->setVisible(true);
        stepSeconds(0.6f);
    }
    BossActivityManager::getInstance()->m_inBossRush = false;
    // A press released away from the node is no tap.
    clearLog();
    ui::Button* node = map->getLevelNode(4);
    const Vec2 centre = node->convertToWorldSpace(node->getContentSize().center());
    // The press starts on a reached node that would respond to a tap, so the silence comes from
    // the release 200 to the right of it.
    drag(centre, centre + Vec2(200, 0), 3);
    EXPECT_EQ(countLogged("requested"), 0);
}

namespace {

Rect worldBox(const Node* node) {
    // The transform runs through all parents, so the box includes the map's scale, mirroring and
    // scroll position.
    return node->getNodeToWorldTransform().boundsOf({{}, node->getContentSize()});
}

bool shownOnScreen(const Node* node) {
    // A node's own flag says nothing about its parents, and one hidden parent is enough to hide
    // it.
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

/// Overlap of more than a pixel each way, so boxes that only touch do not count.
bool overlaps(const Rect& a, const Rect& b) {
    // If one box ends at x 100 and the other starts at 99, the shared width is 1 and does not
    // count; a start at 98 gives 2 and does, provided the heights overlap as well.
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > 1 &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > 1;
}

void collectButtons(Node* node, std::vector<ui::Button*>& into) {
    for (Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<ui::Button*>(child); button && shownOnScreen(button))
            into.push_back(button);
        collectButtons(child, into);
    }
}

} // namespace

TEST_F(WorldMapLevelsTest, WhereEachMapRestsNoDisplayButtonCoversItsNodesAndNoTwoNodesOverlap) {
    MainViewLayer* hud = MainViewLayer::getInstance();
    ASSERT_NE(hud, nullptr);
    for (int mapId = 1; mapId <= 14; ++mapId) {
        const int first = (mapId - 1) * 10 + 1;
        // The fifth node becomes the highest level, which brings this map to the front: map 3 has
        // levels 21 to 30 and rests with 25 as the highest.
        setHighest(first + 4);
        const int area = mapId <= 6 ? 1 : mapId <= 10 ? 2 : 3;
        if (Node* old = scene()->getChildByTag(MenuScene::kTag))
            old->removeFromParent();
        MenuScene* map = buildMap(area);
        // buildMap hides the display, and collectButtons skips whatever is hidden, so it has to be
        // shown again first.
        hud->setVisible(true);
        hud->showIn(MainViewLayer::kMapView);
        std::vector<ui::Button*> buttons;
        collectButtons(hud, buttons);
        // Without any button the overlap checks below would pass without having compared anything.
        ASSERT_FALSE(buttons.empty());
        std::vector<Rect> nodes;
        for (int level = first; level < first + 10; ++level) {
            ui::Button* node = map->getLevelNode(level);
            ASSERT_NE(node, nullptr) << level;
            const Rect box = worldBox(node);
            EXPECT_TRUE(box.getMinX() >= 0 && box.getMaxX() <= 720 && box.getMinY() >= 0 && box.getMaxY() <= 1280)
                << "level " << level << " lies off the screen";
            for (const ui::Button* button : buttons)
                EXPECT_FALSE(overlaps(box, worldBox(button))) << button->getName() << " covers level " << level;
            for (const Rect& other : nodes)
                EXPECT_FALSE(overlaps(box, other)) << "level " << level << " overlaps another node";
            // A box is added after its own comparison, so a node meets the earlier ones and never
            // itself.
            nodes.push_back(box);
        }
    }
}
