/*
 * Checks the popup of a dungeon level: what it shows, how it starts its level and how it closes.
 * Each test writes a spring level 1 file, sets the spring flag, opens the dungeon map and has the
 * map build the popup, which hangs on the map as its child. A start loads in the background and
 * then puts the game scene in the map's place, taking the popup with it. Observers on the scene
 * count the notices of views shown and closed along the way.
 */
#include "features/dungeons/DungeonLevelView.h"

#include "data/CommonData.h"
#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/dungeons/DungeonsManager.h"
#include "features/dungeons/DungeonsMapView.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/GameScene.h"
#include "level/LevelFile.h"
#include "level/heroes/Hero.h"
#include "menus/LayerManager.h"
#include "menus/level_info/LevelInfoViewLayer.h"
#include "menus/power/PowerViewLayer.h"

#include "tests/level/LevelFixture.h"
#include "tests/support/GameTest.h"

#include <map>

using namespace engine;

namespace {

/// Fixture 30: 20 moves, 10 purple, 3 energy.
constexpr int kFixture = 30;
// Must agree with the energy in the fixture's level text. The tests compare the popup's label with
// it and build a balance one short of it.
constexpr int kCost = 3;

class DungeonLevelViewTest : public GameTest {
protected:
    // The configs are loaded and the map screen registered before a test opens the map through the
    // LayerManager. The observers hang on the scene, so the scene must exist first. One test calls
    // this again after restarting the engine, so it has to work more than once on the same object.
    void SetUp() override {
        GameTest::SetUp();
        loadConfigFiles();
        NewPlayerGuiderManager::getInstance()->initNewPlayerGuiderCfg();
        DungeonsMapView::registerScreen();
        scene();
        data()->map.m_mapReady = true;
        for (const char* name : {kBaseViewShownNotification, kBaseViewClosedNotification}) {
            NotificationCenter::getInstance()->addObserver(
                scene(), [this, name](Ref*) { ++posted[name]; }, name);
        }
    }

    /// Spring level 1 with these targets, by name.
    void writeSpringLevel(const std::map<std::string, int>& targets) const {
        // All nine kinds are written, those not asked for with 0, so the fixture's own purple
        // target never slips in. {"purple", 10} gives "enemy":0,"purple":10,"red":0 and so on; an
        // empty map gives a level without goals.
        std::string text;
        for (const char* kind : {"enemy", "purple", "red", "green", "blue", "yellow", "diamond", "box", "bomb"}) {
            const auto count = targets.find(kind);
            text += format("%s\"%s\":%d", text.empty() ? "" : ",", kind, count == targets.end() ? 0 : count->second);
        }
        writeResource("levels_spring_festival/level001.json",
                      fixture::levelText(kFixture, {{"target", '{' + text + '}'}}));
    }

    /// The spring panel of the dungeon map, and the popup of its level 1 pressed on it.
    static DungeonLevelView* openPopup(float wait = 0.6f) {
        // The flag is set before the map opens, because the map goes straight to the level panel
        // of a flagged dungeon and shows its picker otherwise.
        DungeonsManager::getInstance()->m_inSpringDungeon = true;
        LayerManager::getInstance()->AddSpringFestivalMapView();
        auto* map = dynamic_cast<DungeonsMapView*>(scene()->getChildByTag(LayerManager::kDungeonsMapTag));
        if (!map)
            return nullptr;
        // The level's button is handed to the map directly instead of being tapped, so nothing
        // here depends on touch positions or on the map's own pop-in.
        map->showLevelInfo(map->getLevelPanel()->findDescendantByName("Button_level_1"));
        stepSeconds(wait);
        // The popup is a child of the map, not of the scene. Null means that the map built none,
        // which the callers check before going on.
        for (const auto& child : map->getChildren()) {
            if (auto* popup = dynamic_cast<DungeonLevelView*>(child.get()))
                return popup;
        }
        return nullptr;
    }

    // A missing widget, or one that is no text, reads "(none)", so the comparison fails with a
    // readable value instead of a crash.
    static std::string text(const Node* popup, const std::string& name) {
        const auto* label = dynamic_cast<const ui::TextWidget*>(popup->findDescendantByName(name));
        return label ? label->getString() : "(none)";
    }
    static Node* map() { return scene()->getChildByTag(LayerManager::kDungeonsMapTag); }
    static bool levelIsUp() { return scene()->getChildByTag(GameScene::kTag) != nullptr; }

    // Running totals by notice name; a name never posted reads as 0. They are not reset by SetUp,
    // so a test that calls it again cannot expect them to start from zero.
    std::map<std::string, int> posted;
};

} // namespace

// The dungeon's hero is shown with the skill the level lends him: a skill not owned reads level 1 and its attack.
TEST_F(DungeonLevelViewTest, ShowsTheLevelWithTheDungeonsHeroAndItsSkill) {
    writeSpringLevel({{"purple", 10}});
    // A wait of 0.1 s stops short of the hero's delay of 0.15 s, so he must exist but be hidden;
    // the 0.06 s stepped later brings the total to 0.16 s and he must show.
    DungeonLevelView* popup = openPopup(0.1f);
    ASSERT_NE(popup, nullptr);
    const Hero* hero = nullptr;
    // Keeps the first Hero among the popup's children and passes over the rest.
    for (const auto& child : popup->getChildren())
        hero = hero ? hero : dynamic_cast<const Hero*>(child.get());
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->isVisible());
    stepSeconds(0.06f);
    EXPECT_TRUE(hero->isVisible()) << "shown 0.15 s after the popup";
    EXPECT_EQ(text(popup, "BitmapFontLabel_level"), "1");
    EXPECT_EQ(text(popup, "BitmapFontLabel_skill_level"), "1");
    // The expected attack comes from the loaded skill table, skill 8 at level 1, so a change of
    // balance in the table does not break the test.
    EXPECT_EQ(text(popup, "BitmapFontLabel_attack"), std::to_string(data()->getConfigSkillData(8, 1).Attack));
    EXPECT_EQ(text(popup, "BitmapFontLabel_moves"), "20");
    EXPECT_EQ(text(popup, "BitmapFontLabel_cost_power"), std::to_string(kCost));
    // Opening the popup also sets the global cost of the current level, not just the label.
    EXPECT_EQ(GD_CURRENTLEVEL_ENERGY, kCost);
    auto* panel = dynamic_cast<ui::ImageView*>(popup->findDescendantByName("Image_bg"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTextureName(), "grow/bg_xj.png");
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(popup->findDescendantByName("Image_color"))->getTextureName(),
              "ui_common/ui_element_3.png");
    // Only the popup adds to this count. The map is a screen and leaves it alone, although both
    // post the shown notice.
    EXPECT_EQ(data()->map.m_openPopupCount, 1);
    EXPECT_EQ(posted[kBaseViewShownNotification], 2) << "the map's and the popup's";
}

TEST_F(DungeonLevelViewTest, UpToThreeGoalsStandOnTheirRow) {
    const struct {
        const char* name;
        std::map<std::string, int> targets;
        // The expected x positions are centred on 300: one goal stands on it, two stand 60 to
        // either side, three stand 108 apart. Five kinds in the file still give three goals.
        std::vector<float> places;
    } cases[] = {
        {"none", {}, {}},
        {"one", {{"red", 4}}, {300}},
        {"two", {{"red", 4}, {"blue", 6}}, {240, 360}},
        {"five", {{"enemy", 1}, {"red", 4}, {"blue", 6}, {"box", 2}, {"bomb", 3}}, {192, 300, 408}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts from a fresh engine, so neither the level file read before nor the
        // open map reaches the next case. SetUp has to follow, since the restart takes the scene
        // and its observers with it.
        restartEngine();
        SetUp();
        writeSpringLevel(c.targets);
        DungeonLevelView* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        Node* panel = popup->findDescendantByName("Image_bg");
        std::vector<float> places;
        for (const auto& child : panel->getChildren()) {
            // A match at position 0 means that the name begins with the prefix, which picks out
            // the goals among the panel's other children.
            if (child->getName().rfind("Sprite_goal_", 0) == 0) {
                EXPECT_FLOAT_EQ(child->getPositionY(), DungeonLevelView::kGoalHeight);
                places.push_back(child->getPositionX());
            }
        }
        // The vectors are compared in order, so the goals must also be added from left to right.
        EXPECT_EQ(places, c.places);
    }
}

TEST_F(DungeonLevelViewTest, APlayerShortOfEnergyGetsTheEnergyShopAndNothingLoads) {
    writeSpringLevel({{"purple", 10}});
    // One less than the cost is the largest balance that must still be refused.
    GRD_ENERGY = toHeld(kCost - 1);
    DungeonLevelView* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    popup->startLevel();
    ASSERT_NE(PowerViewLayer::getInstance(), nullptr);
    EXPECT_NE(PowerViewLayer::getInstance()->getParent(), nullptr);
    EXPECT_FALSE(popup->isStarting());
    EXPECT_NE(popup->getParent(), nullptr) << "the popup stays";
    // No cover means that the refusal came before any loading began.
    EXPECT_EQ(scene()->getChildByTag(LevelInfoViewLayer::kCoverTag), nullptr);
    EXPECT_EQ(GRD_ENERGY, toHeld(kCost - 1)) << "nothing is charged here";
}

// The start takes the road of every level start: the cover, the two sheets in the background, one switch. While
// it loads, neither the popup nor the map beneath may close, which would leave the level without its dungeon.
TEST_F(DungeonLevelViewTest, TheStartLoadsTheDungeonsLevelAndNothingClosesMeanwhile) {
    writeSpringLevel({{"purple", 10}});
    DungeonLevelView* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    // The level switch destroys the popup, so the raw pointer must not be used after it. The weak
    // one can still be asked whether the popup is gone.
    const WeakPtr<DungeonLevelView> watched(popup);
    popup->startLevel();
    ASSERT_TRUE(popup->isStarting());
    ASSERT_NE(scene()->getChildByTag(LevelInfoViewLayer::kCoverTag), nullptr);
    ASSERT_NE(scene()->getChildByTag(LevelInfoViewLayer::kLoadingTag), nullptr);
    // Still 0, because the sheets load in the background and no frame has passed since the start.
    EXPECT_EQ(popup->getLoadedTextureCount(), 0);

    // Four attempts to disturb the loading: the back key, the popup's own close, a second start
    // and the map's close button. The popup must still hang on the map, the flag must be set and
    // no closed notice may be posted.
    pressBack();
    popup->closeCallback();
    popup->startLevel();
    dynamic_cast<DungeonsMapView*>(map())->clickCloseBtnCallback(nullptr);
    EXPECT_EQ(popup->getParent(), map());
    EXPECT_NE(map(), nullptr);
    EXPECT_TRUE(DungeonsManager::getInstance()->m_inSpringDungeon);
    EXPECT_EQ(posted[kBaseViewClosedNotification], 0);

    int frames = 0;
    // The limit of 30 frames lets a start that never finishes fail at the assertion below instead
    // of hanging the test.
    while (!levelIsUp() && frames < 30) {
        stepFrames();
        ++frames;
    }
    ASSERT_TRUE(levelIsUp());
    EXPECT_LE(frames, 4) << "the sheets come on the next frame, the switch 0.01 s after the last";
    EXPECT_TRUE(watched.isDestroyed());
    EXPECT_EQ(map(), nullptr) << "the level takes the map's place";
    EXPECT_EQ(scene()->getChildByTag(LevelInfoViewLayer::kCoverTag), nullptr);
    EXPECT_EQ(scene()->getChildByTag(LevelInfoViewLayer::kLoadingTag), nullptr);
    EXPECT_TRUE(DungeonsManager::getInstance()->m_inSpringDungeon) << "the results bring the player back";
    EXPECT_EQ(data()->map.m_openPopupCount, 0);
    EXPECT_EQ(posted[kBaseViewClosedNotification], 2) << "the popup's, and the map's as it went";
    // Logged once, so the second startLevel call above did not bring up a second game.
    EXPECT_EQ(countLogged("Gstate = NULL , GEvent = EVENT_INIT"), 1);
    // The path depends on the play mode, and that on the dungeon flag. Had the flag been cleared
    // with the map, level 1 would no longer lead to the spring file.
    EXPECT_EQ(LevelFile::pathFor(currentPlayMode(), GD_CURRENTLEVEL_ID), "levels_spring_festival/level001.json");
}

// Without its file the level would clear the map and find nothing: the start is refused and the map stays.
TEST_F(DungeonLevelViewTest, ALevelThatCannotBeReadIsNotStarted) {
    // A lone brace is no complete JSON, so the file exists but cannot be parsed. The popup opens
    // all the same and logs the failure once; the start then refuses with a message of its own.
    writeResource("levels_spring_festival/level001.json", "{");
    DungeonLevelView* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(countLogged("get level json data err!"), 1);
    popup->startLevel();
    EXPECT_EQ(countLogged("W/Dungeons: dungeon level 1 cannot be read; it does not start"), 1);
    EXPECT_FALSE(popup->isStarting());
    // A few frames, so that a load wrongly begun would have time to show itself before the checks.
    stepFrames(3);
    EXPECT_EQ(scene()->getChildByTag(LevelInfoViewLayer::kCoverTag), nullptr);
    EXPECT_NE(map(), nullptr);
    EXPECT_FALSE(levelIsUp());
}

// Closing the popup leaves the map and the dungeon as they were.
TEST_F(DungeonLevelViewTest, ClosingThePopupKeepsTheMapAndItsDungeon) {
    writeSpringLevel({{"purple", 10}});
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        DungeonLevelView* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        if (byKey)
            pressBack();
        else
            popup->closeCallback();
        EXPECT_NE(map(), nullptr);
        EXPECT_TRUE(DungeonsManager::getInstance()->m_inSpringDungeon);
        EXPECT_EQ(data()->map.m_openPopupCount, 0);
        // Closes the map as well, which clears the flag, so the second round opens a new map
        // rather than finding the old one; openPopup sets the flag again.
        dynamic_cast<DungeonsMapView*>(map())->clickCloseBtnCallback(nullptr);
    }
}
