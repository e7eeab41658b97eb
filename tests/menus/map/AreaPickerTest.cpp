/*
 * Runs the area picker on top of a built world map: which areas answer a tap, how the progress
 * counts while one map gives way to another, and how the guide moves on to a newly reached area.
 * The first tests open the picker themselves, and the last lets LayerManager::ShowMenuScene decide
 * whether to open it. A switch removes the old map and builds a new one over several frames, so
 * map and picker are looked up by tag after time has been stepped.
 */
#include "engine/scene/Armature.h"
#include "engine/ui/Widgets.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/LayerManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/map/MenuSceneTurnView.h"

#include "tests/menus/map/WorldMapTest.h"

using namespace engine;

class AreaPickerTest : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        // The text is the toast for a closed area, and the row for level 75 is what logs "dialog
        // step 0 of level 75". The file must be written before initNewPlayerGuiderCfg reads it.
        writeResource(NewPlayerGuiderManager::kConfigFile,
                      R"({"menuSceneOpenLevelShort": "Finish this land first",
                          "level_75": [{"id": 0, "type": 1, "openPoint": 13, "mustNext": -1, "heroPicID": 2,
                                        "res": "null"}]})");
        NewPlayerGuiderManager::getInstance()->initNewPlayerGuiderCfg();
        // The map's own once-per-run idle point is spent, so only the picker fires it here.
        MenuScene::s_idlePointFired = true;
    }

    MenuSceneTurnView* openPicker() {
        MenuSceneTurnView* picker = MenuSceneTurnView::create();
        scene()->addChild(picker, MenuSceneTurnView::kZOrder, MenuSceneTurnView::kTag);
        picker->startTurn();
        // Gives the turn time to finish before a test taps an area.
        stepSeconds(2);
        return picker;
    }
    static void tapArea(MenuSceneTurnView* picker, int area) {
        ui::Button* button = picker->getAreaButton(area);
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_NE(button, nullptr);
        // The tap lands on the button's centre in world coordinates, so it takes the way of a real
        // touch and is not a direct call of the callback.
        tap(button->convertToWorldSpace(button->getContentSize().center()));
    }
    static MenuScene* worldMap() { return dynamic_cast<MenuScene*>(scene()->getChildByTag(MenuScene::kTag)); }
    static bool pickerOpen() { return scene()->getChildByTag(MenuSceneTurnView::kTag) != nullptr; }
};

TEST_F(AreaPickerTest, ClosedAreasToastAndTheCurrentOneCloses) {
    struct Case {
        int highest, area;
        bool toast, closes;
    };
    // Level 55 lies in area 1, so tapping area 1 just closes the picker while 2 and 3 are still
    // locked. Level 75 lies in area 2, which leaves 3 locked. At 141 a tap on area 3 neither
    // toasts nor closes at once, because a switch begins.
    const Case cases[] = {
        {55, 2, true, false}, {55, 3, true, false},   {55, 1, false, true},
        {75, 3, true, false}, {141, 3, false, false}, // beyond the last level every area is open
    };
    for (const Case& c : cases) {
        scene()->removeAllChildren();
        setHighest(c.highest);
        buildMap(1);
        MenuSceneTurnView* picker = openPicker();
        tapArea(picker, c.area);
        const auto shown = toasts();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "Finish this land first"), c.toast ? 1 : 0)
            << c.highest << " area " << c.area;
        EXPECT_EQ(pickerOpen(), !c.closes) << c.highest << " area " << c.area;
        // Lets a toast or a switch under way run on before the next case clears the scene.
        stepSeconds(3);
    }
}

TEST_F(AreaPickerTest, SwitchingAreasCountsPicturesChunksAndTheFinishedMap) {
    setHighest(75);
    MenuScene* oldMap = buildMap(1);
    const WeakPtr<MenuScene> old(oldMap);
    MenuSceneTurnView* picker = openPicker();
    clearLog();
    tapArea(picker, 2);
    // The order matters: oldMap is followed only when the weak pointer says that the node still
    // exists.
    EXPECT_TRUE(old.isDestroyed() || !oldMap->getParent());
    EXPECT_EQ(MenuSceneManager::getInstance()->m_currentGroupIndex, 2);
    // 4 pictures, 4 map chunks and 1 post for the finished map.
    EXPECT_EQ(picker->getProgressTotal(), 9);
    EXPECT_FALSE(picker->getBackButton()->isVisible());
    EXPECT_TRUE(picker->getLoadingBar()->isVisible());

    // The four pictures arrive, missing or not, on the next frame.
    stepFrames();
    EXPECT_EQ(countLogged("_numberOfLoadedSprites"), 4);
    EXPECT_EQ(countLogged("_numberOfLoadedSprites 4, 4"), 1);
    EXPECT_EQ(picker->getLoadedCount(), 4);
    // 4 of 9 is 44.4 percent, cut to 44.
    EXPECT_EQ(picker->getLoadingBar()->getPercent(), 44);
    EXPECT_EQ(countLogged("dialog step 0 of level 75"), 0);

    // The map comes 0.01 s later and builds its first chunk: the cloud takes over and the idle point fires.
    for (int frame = 0; frame < 5 && picker->getLoadedCount() < 5; ++frame)
        stepFrames();
    EXPECT_EQ(picker->getLoadedCount(), 5);
    EXPECT_EQ(countLogged("createMenuSceneMapNotification 5, 4"), 1);
    EXPECT_FALSE(picker->getRoot()->isVisible());
    EXPECT_EQ(countLogged("dialog step 0 of level 75"), 1);
    int clouds = 0;
    // The cloud is recognised as an armature at z-order 3000 among the picker's own children,
    // which is why it can show while the picker's root is hidden.
    for (Node* child : picker->getChildren())
        clouds += dynamic_cast<Armature*>(child) && child->getLocalZOrder() == 3000;
    EXPECT_EQ(clouds, 1);

    stepSeconds(1.9f);
    EXPECT_FALSE(pickerOpen());
    ASSERT_NE(worldMap(), nullptr);
    EXPECT_EQ(worldMap()->getMapCount(), 4);
    EXPECT_TRUE(data()->map.m_mapReady);
    // The index counts from 0 within the area. Area 1 has six maps, so area 2 begins at map 7 and
    // map 8 has index 1.
    EXPECT_EQ(worldMap()->getCurrentMapIndex(), 1) << "map 8 holds level 75";
}

TEST_F(AreaPickerTest, TheBackButtonCloses) {
    setHighest(75);
    buildMap(1);
    MenuSceneTurnView* picker = openPicker();
    ui::Button* back = picker->getBackButton();
    tap(back->convertToWorldSpace(back->getContentSize().center()));
    EXPECT_FALSE(pickerOpen());
}

TEST_F(AreaPickerTest, ANewAreaIsCelebratedOnceAndTheGuideSwitchesToIt) {
    struct Case {
        int highest;
        float wait;
        int area, maps;
        bool runner;
    };
    // Levels 61 and 101 are the first of areas 2 and 3. The guide switches after about 17 seconds
    // in the first case, which has the runner, and after about 4 in the second.
    for (const Case c : {Case{61, 17, 2, 4, true}, Case{101, 4, 3, 4, false}}) {
        scene()->removeAllChildren();
        setHighest(c.highest);
        // The map starts in the area before the new one, so the index can be seen to change.
        buildMap(c.area - 1);
        LayerManager::getInstance()->ShowMenuScene();
        auto* picker = dynamic_cast<MenuSceneTurnView*>(scene()->getChildByTag(MenuSceneTurnView::kTag));
        ASSERT_NE(picker, nullptr) << c.highest;
        EXPECT_TRUE(picker->isGuideMode());
        // The flag is kept for each highest level, which is how the celebration is held to one
        // time.
        EXPECT_TRUE(store()->getBoolForKey("MenuTurnGuid_" + std::to_string(c.highest)));
        EXPECT_FALSE(MainViewLayer::getInstance()->isVisible());
        // The choice is the guide's: taps on the areas do nothing.
        picker->clickMapIconBtnCallback(picker->getAreaButton(1));
        EXPECT_TRUE(pickerOpen());

        stepSeconds(7.1f);
        int runners = 0;
        if (MenuScene* map = worldMap()) {
            for (Node* child : map->getChildren())
                runners += child->getLocalZOrder() == 210'000'000;
        }
        EXPECT_EQ(runners, c.runner ? 1 : 0) << c.highest;
        // At 7.1 seconds the runner's case is still in area 1 (2 - 1), while the other, with its
        // wait of 4 seconds, is already in area 3.
        EXPECT_EQ(MenuSceneManager::getInstance()->m_currentGroupIndex, c.area - (c.highest == 61 ? 1 : 0))
            << "not yet switched at 7 s";

        // Brings both cases to 4 seconds past their wait: 13.9 more for the first, 0.9 for the
        // second.
        stepSeconds(c.wait - 7.1f + 4);
        EXPECT_EQ(MenuSceneManager::getInstance()->m_currentGroupIndex, c.area) << c.highest;
        ASSERT_NE(worldMap(), nullptr);
        EXPECT_EQ(worldMap()->getMapCount(), c.maps);
        EXPECT_FALSE(pickerOpen());

        // The next return to the map celebrates nothing.
        LayerManager::getInstance()->ShowMenuScene();
        EXPECT_FALSE(pickerOpen()) << c.highest;
    }
}
