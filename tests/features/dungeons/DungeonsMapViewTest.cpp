/*
 * Checks the dungeon map: its picker of two dungeons, the level panel with its marker and chests,
 * and the way in and out of the dungeon mode. The tests store a progress or a highest level, open
 * the map through the LayerManager or the display, and read the widgets it built. The manager's
 * two flags tie the steps together: picking a dungeon sets one, a flag makes the map open on the
 * panel, and closing the map clears both. The last test covers the limits of the stored progress
 * itself.
 */
#include "features/dungeons/DungeonsMapView.h"

#include "data/CommonData.h"
#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Resident.h"
#include "engine/ui/Widgets.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/dungeons/DungeonLevelView.h"
#include "features/dungeons/DungeonsManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/LayerManager.h"
#include "menus/hud/MainViewLayer.h"

#include "tests/support/HostedGameTest.h"

#include <map>

using namespace engine;

namespace {

class DungeonsMapViewTest : public HostedGameTest {
protected:
    // The screen is registered before anything opens it, and the update gift is marked as given
    // before the display is shown, or it would lie over the map. The observers need the scene, so
    // they come last.
    void SetUp() override {
        HostedGameTest::SetUp();
        loadConfigFiles();
        NewPlayerGuiderManager::getInstance()->initNewPlayerGuiderCfg();
        DungeonsMapView::registerScreen();
        // The display in map mode offers the update gift once per version, over everything.
        GlobalData::setSafeBoolForKey("Updated_" + data()->host.m_version, true);
        scene();
        for (const char* name : {kBaseViewShownNotification, kBaseViewClosedNotification}) {
            NotificationCenter::getInstance()->addObserver(
                scene(), [this, name](Ref*) { ++posted[name]; }, name);
        }
    }

    static DungeonsManager* dungeons() { return DungeonsManager::getInstance(); }

    /// The dungeon map as the display opens it, popped in.
    static DungeonsMapView* openMap() {
        // Goes through the LayerManager, so that the map gets its usual tag; the tests find it
        // again by that tag. The result is null if no map came up.
        LayerManager::getInstance()->AddSpringFestivalMapView();
        stepSeconds(0.6f);
        return dynamic_cast<DungeonsMapView*>(scene()->getChildByTag(LayerManager::kDungeonsMapTag));
    }

    // Searches below the node it is given and returns null if the name is missing or the widget is
    // of another type. Names such as "Image_lock" repeat from button to button, so pass the button
    // itself and not the whole view.
    template <class T = ui::Widget>
    static T* part(const Node* view, const std::string& name) {
        return dynamic_cast<T*>(view->findDescendantByName(name));
    }
    template <class T = ui::Button>
    static T* level(const DungeonsMapView* view, int number) {
        return dynamic_cast<T*>(view->getLevelPanel()->findDescendantByName(format("Button_level_%d", number)));
    }
    static ui::Button* chest(const DungeonsMapView* view, int number) {
        return dynamic_cast<ui::Button*>(
            view->getLevelPanel()->findDescendantByName(format("Button_baoxiang%d", number)));
    }
    // Taps the middle of the node in world coordinates. The assertion leaves only this helper, so
    // after a null node the calling test goes on with its next check.
    static void tapWidget(const Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }

    std::map<std::string, int> posted;
};

} // namespace

// The bar and the label count the won levels; the chest of 4 × j opens once that level is won; the marker stands on
// the level to win, and all 20 won leaves it on the last.
TEST_F(DungeonsMapViewTest, ThePanelShowsHowFarTheDungeonHasCome) {
    // The progress is the next level to win, so the won levels are one fewer. Progress 8 means 7
    // won: 7/20 is 35 percent, the marker is on 8, and 7 / 4 opens one chest. Progress 9 means 8
    // won and opens the second. Progress 21 means all 20 won, and the marker stays on 20.
    const struct {
        int progress;
        float percent;
        const char* label;
        int marked;
        int chestsOpen;
    } cases[] = {{1, 0, "0/20", 1, 0}, {8, 35, "7/20", 8, 1}, {9, 40, "8/20", 9, 2}, {21, 100, "20/20", 20, 5}};
    // With 16 the spring dungeon is open to the player; 15 is still too low, as the test of the
    // display shows.
    GRD_MAXLEVEL_ID = toHeld(16);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        GlobalData::setSafeIntForKey(SPRING_CURRENT_LEVEL, c.progress);
        DungeonsMapView* view = openMap();
        ASSERT_NE(view, nullptr);
        Node* spring = part<Node>(view, "Button_sewer");
        EXPECT_FLOAT_EQ(part<ui::LoadingBar>(spring, "LoadingBar_level")->getPercent(), c.percent);
        EXPECT_EQ(part<ui::TextWidget>(spring, "BitmapFontLabel_level")->getString(), c.label);
        // The heights are noted before the panel is filled, because showing the dungeon raises the
        // opened chests. Read afterwards, they would already hold the shift.
        std::map<int, float> chestHeights;
        for (int j = 1; j <= DungeonsMapView::kChestCount; ++j)
            chestHeights[j] = chest(view, j)->getPositionY();

        view->showDungeonInfo(spring);
        EXPECT_TRUE(dungeons()->m_inSpringDungeon);
        EXPECT_FALSE(view->getPicker()->isVisible());
        EXPECT_TRUE(view->getLevelPanel()->isVisible());
        EXPECT_THAT(view->getMarker()->getPosition(), IsNear(level(view, c.marked)->getPosition() + Vec2(0, 80)));
        for (int number = 1; number <= 20; ++number) {
            SCOPED_TRACE(number);
            ui::Button* button = level(view, number);
            // Levels past the marked one are locked. With progress 21 the mark is 20, so none is
            // locked, and level 20 keeps the marked picture though it is won.
            const bool locked = number > c.marked;
            EXPECT_EQ(button->getNormalTextureName(), locked               ? "Fireflies/point_1_hui.png"
                                                      : number == c.marked ? "Fireflies/point_1_lv.png"
                                                                           : "Fireflies/point_1_huang.png");
            EXPECT_EQ(part(button, "Image_lock")->isVisible(), locked);
            EXPECT_EQ(button->getChildByName("BitmapFontLabel_level")->isVisible(), !locked);
            EXPECT_EQ(button->isTouchEnabled(), !locked);
            EXPECT_EQ(button->getTag(), number);
        }
        // An open chest has another picture and stands 13 higher. At progress 8 only chest 1
        // moves; the other four stay at their noted heights.
        for (int j = 1; j <= DungeonsMapView::kChestCount; ++j) {
            SCOPED_TRACE(j);
            const bool open = j <= c.chestsOpen;
            EXPECT_EQ(chest(view, j)->getNormalTextureName(),
                      format(open ? "win/shenglibaoxiang%dkai.png" : "win/shenglibaoxiang%d.png", j));
            EXPECT_FLOAT_EQ(chest(view, j)->getPositionY(), chestHeights[j] + (open ? 13 : 0));
            EXPECT_FALSE(chest(view, j)->isTouchEnabled());
        }
        // Closing clears the spring flag, so the next round's map opens on the picker again and is
        // built from the new progress.
        view->clickCloseBtnCallback(nullptr);
    }
}

TEST_F(DungeonsMapViewTest, TheMarkerBobsOverItsLevel) {
    GlobalData::setSafeIntForKey(LANTERN_CURRENT_LEVEL, 5);
    // The flag is set by hand, as it would be after a return from a level, so no button of the
    // picker is pressed here.
    dungeons()->m_inLanternDungeon = true;
    DungeonsMapView* view = openMap();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->getLevelPanel()->isVisible()) << "a flag skips the picker";
    EXPECT_EQ(view->getLevelPanel()->findDescendantByName("Image_top_bg")->getName(), "Image_top_bg");
    const Vec2 rest = level(view, 5)->getPosition() + Vec2(0, 80);
    // The view was built 0.6 s ago: up, then back down in as long.
    EXPECT_THAT(view->getMarker()->getPosition(), IsNear(rest + Vec2(0, 20), 0.5f));
    // A full bob takes 1.2 s: 20 up in the first 0.6 s and back in the second. The tolerance of
    // 0.5 allows for the frame steps not ending exactly on the turn.
    stepSeconds(0.6f);
    EXPECT_THAT(view->getMarker()->getPosition(), IsNear(rest, 0.5f));
}

TEST_F(DungeonsMapViewTest, TheNightDungeonWaitsForItsOpeningLevel) {
    // Opened once the highest level minus one reaches the guide's "openLanterLevel", 25.
    for (const auto& [highest, open] : {std::pair{25, false}, std::pair{26, true}}) {
        SCOPED_TRACE(highest);
        // Highest 25 gives 25 - 1 = 24, one short of 25, so the dungeon stays shut; 26 gives
        // exactly 25 and opens it.
        GRD_MAXLEVEL_ID = toHeld(highest);
        DungeonsMapView* view = openMap();
        ASSERT_NE(view, nullptr);
        auto* night = part<ui::Button>(view, "Button_night");
        EXPECT_EQ(night->isTouchEnabled(), open);
        EXPECT_EQ(part(night, "Image_open_info")->isVisible(), !open);
        EXPECT_EQ(part(night, "Image_play")->isVisible(), open);
        // The tap is made in both rounds. On the shut button it must set no flag and leave the
        // panel hidden.
        tapWidget(night);
        EXPECT_EQ(dungeons()->m_inLanternDungeon, open);
        EXPECT_EQ(view->getLevelPanel()->isVisible(), open);
        // Closing also drops the lantern flag; left set, it would make a later map skip the
        // picker.
        view->clickCloseBtnCallback(nullptr);
    }
}

// The map is the way into and out of the dungeon mode: its buttons set a flag, closing clears both, and the display
// brings the player back to the panel while a flag is set.
TEST_F(DungeonsMapViewTest, TheDisplayOpensTheMapAndOnlyClosingItLeavesTheDungeon) {
    MainViewLayer* hud = Resident<MainViewLayer>::showIn(scene(), MainViewLayer::kZOrder);
    // The highest value that is still refused: the press gives one toast and no map.
    GRD_MAXLEVEL_ID = toHeld(15);
    hud->showSpringMap();
    EXPECT_EQ(scene()->getChildByTag(LayerManager::kDungeonsMapTag), nullptr);
    EXPECT_EQ(toasts().size(), 1U) << "the spring dungeon opens after level 15";

    GRD_MAXLEVEL_ID = toHeld(16);
    // Set by hand to prove that opening the dungeons ends the boss rush mode, so the two modes are
    // never on together.
    BossActivityManager::getInstance()->m_inBossRush = true;
    hud->showSpringMap();
    stepSeconds(0.6f);
    auto* view = dynamic_cast<DungeonsMapView*>(scene()->getChildByTag(LayerManager::kDungeonsMapTag));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getLocalZOrder(), LayerManager::kDungeonsMapZOrder);
    EXPECT_FALSE(BossActivityManager::getInstance()->m_inBossRush) << "the dungeons are no part of a rush";
    EXPECT_TRUE(view->getPicker()->isVisible());
    EXPECT_EQ(posted[kBaseViewShownNotification], 1);
    EXPECT_EQ(data()->map.m_openPopupCount, 0) << "a screen, not a popup";
    tapWidget(part(view, "Button_sewer"));
    EXPECT_TRUE(dungeons()->m_inSpringDungeon);

    // A level took the map's place; back from it, the display in map mode opens the panel of the dungeon.
    scene()->removeChildByTag(LayerManager::kDungeonsMapTag);
    // The map was removed without its close button, so the spring flag is still set. Showing the
    // display in map mode must see it and bring the map back on its level panel.
    hud->showIn(MainViewLayer::kMapView);
    stepSeconds(0.6f);
    view = dynamic_cast<DungeonsMapView*>(scene()->getChildByTag(LayerManager::kDungeonsMapTag));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->getLevelPanel()->isVisible());
    EXPECT_FALSE(view->getPicker()->isVisible());

    pressBack();
    EXPECT_EQ(scene()->getChildByTag(LayerManager::kDungeonsMapTag), nullptr);
    EXPECT_FALSE(dungeons()->m_inSpringDungeon);
    EXPECT_FALSE(dungeons()->m_inLanternDungeon);
    // Two closings are counted: the removal that stood for the level's switch, and the back key.
    // The notice therefore comes whenever the map goes, but only the close by the player clears
    // the flags.
    EXPECT_EQ(posted[kBaseViewClosedNotification], 2);
    EXPECT_EQ(dungeons()->getSpringLevel(), 1) << "the progress stays as it was";

    hud->showSpringMap();
    stepSeconds(0.6f);
    view = dynamic_cast<DungeonsMapView*>(scene()->getChildByTag(LayerManager::kDungeonsMapTag));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->getPicker()->isVisible()) << "closed, it opens on the picker again";
    // The close button of the picker, tapped for real this time, must take the map away just as
    // the back key did.
    tapWidget(part(view, "Button_close"));
    EXPECT_EQ(scene()->getChildByTag(LayerManager::kDungeonsMapTag), nullptr);
}

// The stored progress is the next level to win, 1 to 21; an edited store cannot hand the map a level past the last.
TEST_F(DungeonsMapViewTest, TheProgressLoadsWithinItsLevels) {
    EXPECT_EQ(dungeons()->getSpringLevel(), 1);
    // The fallback of -7 could not be a stored progress, so getting it back proves that asking for
    // the level wrote nothing; the 1 above is only a default.
    EXPECT_EQ(GlobalData::getSafeIntForKey(SPRING_CURRENT_LEVEL, -7), -7) << "nothing is stored before the first win";
    // 40 is past the top value of 21, which stands for all 20 levels won. It loads as 21 and
    // leaves one warning in the log.
    GlobalData::setSafeIntForKey(LANTERN_CURRENT_LEVEL, 40);
    EXPECT_EQ(dungeons()->getLanternLevel(), 21);
    EXPECT_EQ(countLogged("W/PlayerRecord: LANTERN_CURRENT_LEVEL 40 is out of range; it loads as 21"), 1);
    GlobalData::setSafeIntForKey(SPRING_CURRENT_LEVEL, 20);
    // The manager has already answered 1 for this dungeon, so 20 + 1 = 21 also shows that it works
    // from the stored value and not from its earlier answer. 21 is the top of the range and is
    // reached without being cut.
    dungeons()->addSpringLevel(1);
    EXPECT_EQ(dungeons()->getSpringLevel(), 21);
}
