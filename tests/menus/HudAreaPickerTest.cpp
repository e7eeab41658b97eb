// The display's area button opens the area picker over the world map, and the picker it opens switches areas.

#include "engine/core/Resident.h"
#include "engine/ui/Widgets.h"
#include "features/map/MenuSceneManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/map/MenuSceneTurnView.h"

#include "tests/menus/map/WorldMapTest.h"

using namespace engine;

namespace {

class HudAreaPickerTest : public WorldMapTest {
protected:
    // Counts by type among the scene's direct children instead of by tag, because a lookup by tag
    // returns one node and would hide a duplicate.
    static int pickersOpen() {
        int open = 0;
        for (const Node* child : scene()->getChildren())
            open += dynamic_cast<const MenuSceneTurnView*>(child) != nullptr;
        return open;
    }
};

TEST_F(HudAreaPickerTest, TheAreaButtonOpensOnePickerThatSwitchesToAnOpenArea) {
    setHighest(75);
    buildMap(1);
    MainViewLayer* hud = Resident<MainViewLayer>::showIn(scene(), MainViewLayer::kZOrder);
    hud->showIn(MainViewLayer::kMapView);
    stepFrames(1);
    // Both presses land before a frame has run, so the first picker must already be findable when
    // the second press comes.
    hud->clickBtnMenuTurnCallback();
    hud->clickBtnMenuTurnCallback();
    stepSeconds(2);
    EXPECT_EQ(pickersOpen(), 1) << "a second press stacks no second picker";
    auto* picker = dynamic_cast<MenuSceneTurnView*>(scene()->getChildByTag(MenuSceneTurnView::kTag));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getLocalZOrder(), MenuSceneTurnView::kZOrder);
    EXPECT_FALSE(picker->isGuideMode());
    EXPECT_EQ(countLogged("waits for MenuSceneTurnView"), 0);

    ui::Button* area = picker->getAreaButton(2);
    ASSERT_NE(area, nullptr);
    // The tap takes world coordinates, so the centre of the button's own box is converted first.
    tap(area->convertToWorldSpace(area->getContentSize().center()));
    // The group index changes with the tap itself; the picker's removal and the map being ready
    // are checked three seconds later.
    EXPECT_EQ(MenuSceneManager::getInstance()->m_currentGroupIndex, 2);
    stepSeconds(3);
    EXPECT_EQ(pickersOpen(), 0);
    EXPECT_TRUE(data()->map.m_mapReady);
}

} // namespace
