// The screens of the dungeons and the boss rush, each built from a small fixture and drawn with the built art: none
// may show a missing picture. The pictures are kept beside the build for a look.

#include "data/CommonData.h"
#include "data/PlayerRecord.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "features/boss_rush/BossActivityHelpView.h"
#include "features/dungeons/DungeonLevelView.h"
#include "features/dungeons/DungeonsManager.h"
#include "features/dungeons/DungeonsMapView.h"
#include "features/dungeons/SpringHelpLayer.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/LayerManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/RenderTest.h"

#include <filesystem>
#include <functional>

using namespace engine;

namespace {

// Unlike the other dungeon tests, which write their own level files, these run on the built
// resources, since only the real art can show whether a picture is missing.
class DungeonScreensTest : public GameTest {
protected:
    // The resource root is changed before the configs load, so that they too come from the built
    // resources. The root has to be set again after each restart, which is why the test calls
    // SetUp in every round.
    void SetUp() override {
        GameTest::SetUp();
        FileUtils::getInstance()->setResourceRoot(ART_BUILT_RESOURCES);
        loadConfigFiles();
        NewPlayerGuiderManager::getInstance()->initNewPlayerGuiderCfg();
        scene();
    }

    /// Draws the running scene once whatever opened has popped in, and keeps the picture as `name`.png.
    static void keep(const std::string& name) {
        // The popups are given 0.7 s to finish popping in; an earlier picture would catch them
        // half grown.
        stepSeconds(0.7f);
        const Screenshot shot;
        const std::string folder = std::string(REVIEW_FOLDER) + "/screens";
        // Does nothing when the folder is already there, so a repeated run simply goes on to save
        // its pictures.
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(shot.image().savePng(folder + "/" + name + ".png"));
    }
};

TEST_F(DungeonScreensTest, EveryScreenIsBuiltWithAllItsPictures) {
    const struct {
        const char* name;
        int highest;
        int spring;
        int lantern;
        // Builds the screen and returns its node, or null on failure. It runs after SetUp, because
        // it needs the scene.
        std::function<Node*()> open;
    } cases[] = {
        {"dungeon-picker", 16, 9, 1,
         [] {
             // No dungeon flag is set in this case, so the map opens on its picker.
             DungeonsMapView::registerScreen();
             LayerManager::getInstance()->AddSpringFestivalMapView();
             return scene()->getChildByTag(LayerManager::kDungeonsMapTag);
         }},
        {"dungeon-spring-9", 30, 9, 21,
         [] {
             // The flag decides which dungeon's panel the map builds, so it is set before
             // create().
             DungeonsManager::getInstance()->m_inSpringDungeon = true;
             return addToScene(DungeonsMapView::create(), LayerManager::kDungeonsMapZOrder);
         }},
        {"dungeon-lantern-21", 30, 1, 21,
         [] {
             DungeonsManager::getInstance()->m_inLanternDungeon = true;
             return addToScene(DungeonsMapView::create(), LayerManager::kDungeonsMapZOrder);
         }},
        {"dungeon-level-popup", 16, 1, 1,
         [] {
             DungeonsManager::getInstance()->m_inSpringDungeon = true;
             DungeonsMapView* map = addToScene(DungeonsMapView::create(), LayerManager::kDungeonsMapZOrder);
             // The popup shows the current level, so the number must be set before the popup is
             // created.
             GD_CURRENTLEVEL_ID = 1;
             DungeonLevelView* popup = DungeonLevelView::create();
             map->addChild(popup);
             return static_cast<Node*>(popup);
         }},
        {"dungeon-lantern-popup", 30, 1, 7,
         [] {
             DungeonsManager::getInstance()->m_inLanternDungeon = true;
             DungeonsMapView* map = addToScene(DungeonsMapView::create(), LayerManager::kDungeonsMapZOrder);
             GD_CURRENTLEVEL_ID = 7;
             DungeonLevelView* popup = DungeonLevelView::create();
             map->addChild(popup);
             return static_cast<Node*>(popup);
         }},
        {"dungeon-spring-help", 16, 1, 1,
         [] {
             SpringHelpLayer* help = SpringHelpLayer::getInstance();
             help->show();
             return static_cast<Node*>(help);
         }},
        {"boss-rush-help", 16, 1, 1, [] { return addToScene(BossActivityHelpView::create(), 100000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The restart comes first, so that a dungeon flag set by one case does not linger: the
        // lantern cases set only their own. The progress is stored next, before SetUp and the
        // screen can read it.
        restartEngine();
        GRD_MAXLEVEL_ID = toHeld(c.highest);
        GlobalData::setSafeIntForKey(SPRING_CURRENT_LEVEL, c.spring);
        GlobalData::setSafeIntForKey(LANTERN_CURRENT_LEVEL, c.lantern);
        SetUp();
        // Cleared after SetUp, so that only messages from building and drawing this screen are
        // counted.
        clearLog();
        ASSERT_NE(c.open(), nullptr);
        keep(c.name);
        // Counted after the drawing, so a picture first asked for while drawing is caught as well.
        EXPECT_EQ(countLogged("missing"), 0);
    }
}

} // namespace
