/*
 * Drives LevelInfoViewLayer::starGame on a popup that hangs hidden in the scene, then steps frames
 * until the level's node turns up. The fixture writes level 30 and makes it current, so a test can
 * start at once unless it changes the level or the engine. Cover, loading layer and level are
 * looked up by tag in the scene, because the popup that made the start is destroyed at the switch.
 * The refusals are told apart by log lines, by the popup's starting state and by whether the
 * energy shop has a parent.
 */
#include "data/PlayerRecord.h"
#include "data/tables/LevelTables.h"
#include "engine/base/WeakPtr.h"
#include "engine/media/TextureCache.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/GameScene.h"
#include "menus/power/PowerViewLayer.h"
#include "services/widgets/LoadingLayer.h"
#include "tests/menus/level_info/LevelInfoViewFixture.h"

using namespace engine;

namespace {

constexpr int kLevel = 30;
/// Fixture 30's cost.
constexpr int kCost = 3;

} // namespace

class LevelStartTest : public LevelInfoViewFixture {
protected:
    void SetUp() override {
        LevelInfoViewFixture::SetUp();
        writeLevel(kLevel, {{"purple", 10}});
        // The start reads this global, and the expected log lines "GD_CURRENTLEVEL_ID=30" and
        // "start level-30" depend on it.
        GD_CURRENTLEVEL_ID = kLevel;
    }

    /// The popup as the map's level node holds it: in the scene, hidden.
    static LevelInfoViewLayer* hiddenPopup() {
        LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
        // A popup that already has a parent keeps its place and visibility, so repeated calls
        // change nothing. After a switch the instance is a new one without a parent, and it is
        // added and hidden again.
        if (popup && !popup->getParent()) {
            scene()->addChild(popup, LevelInfoViewLayer::kZOrder);
            popup->setVisible(false);
        }
        return popup;
    }

    static Node* sceneChild(int tag) { return scene()->getChildByTag(tag); }
    static bool levelIsUp() { return sceneChild(GameScene::kTag) != nullptr; }
};

TEST_F(LevelStartTest, PicturesNothingShowsAnyMoreGoBeforeTheLevelsArtComes) {
    // A backdrop of the level before, whose nodes are gone, and a picture on the screen the level starts from.
    const Image pixels(4, 4, {10, 20, 30, 255});
    TextureCache* textures = TextureCache::getInstance();
    writeResource("old_backdrop.png", pixels);
    writeResource("shown.png", pixels);
    // The returned texture is given to no node, so nothing on the screen uses it when the level
    // starts.
    ASSERT_NE(textures->addImage("old_backdrop.png"), nullptr);
    Sprite* shown = Sprite::create("shown.png");
    scene()->addChild(shown);
    stepFrames();
    hiddenPopup()->starGame();
    // Both files still exist, so this lookup has to report the cache alone: one that loaded from
    // the file would not give null.
    EXPECT_EQ(textures->getTextureForKey("old_backdrop.png"), nullptr);
    EXPECT_NE(textures->getTextureForKey("shown.png"), nullptr) << "what the screen shows stays";
}

TEST_F(LevelStartTest, CoversTheScreenLoadsTheSheetsInTheBackgroundAndSwitchesOnce) {
    const int energy = data()->getPower();
    LevelInfoViewLayer* popup = hiddenPopup();
    // The switch destroys the popup, so after that the raw pointer may no longer be used. The weak
    // pointer tells whether it is still there.
    const WeakPtr<LevelInfoViewLayer> watched(popup);
    popup->starGame();
    EXPECT_EQ(countLogged("GD_CURRENTLEVEL_ID=30"), 1);
    EXPECT_EQ(countLogged("D/analytics: start level-30"), 1);
    ASSERT_TRUE(popup->isStarting());
    auto* loading = dynamic_cast<LoadingLayer*>(sceneChild(LevelInfoViewLayer::kLoadingTag));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLocalZOrder(), LevelInfoViewLayer::kLoadingZOrder);
    ASSERT_NE(sceneChild(LevelInfoViewLayer::kCoverTag), nullptr);
    EXPECT_EQ(sceneChild(LevelInfoViewLayer::kCoverTag)->getLocalZOrder(), LevelInfoViewLayer::kCoverZOrder);
    EXPECT_EQ(store()->getIntegerForKey("GRD_HERO1_CURRENT_SKILL"), GRD_HERO1_CURRENT_SKILL);
    // No frame has run since starGame, so no sheet can have been counted yet.
    EXPECT_EQ(popup->getLoadedTextureCount(), 0);

    // Nothing may start, close or hide the popup while the sheets load: the level is on its way.
    popup->starGame();
    // hiddenPopup left it hidden. Shown here, it gives the close call and the back key something
    // to hide, and the visibility check below proves that neither did.
    popup->setVisible(true);
    popup->closeCallback();
    pressBack();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(countLogged("GD_CURRENTLEVEL_ID=30"), 1);
    EXPECT_EQ(posted[kBaseViewClosedNotification], 0);

    int frames = 0;
    // The limit of 30 frames ends the loop if the level never comes, and the assertion after it
    // then reports that.
    while (!levelIsUp() && frames < 30) {
        stepFrames();
        ++frames;
        // The popup may go in the very frame that brings the level, so it is asked for anew on
        // each pass instead of through popup.
        if (const LevelInfoViewLayer* stillThere = watched.get()) {
            EXPECT_LE(stillThere->getLoadedTextureCount(), 2);
        }
    }
    ASSERT_TRUE(levelIsUp());
    // The sheets come on a later frame than the start, the switch by a delayed call 0.01 s after the last.
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 4);
    EXPECT_TRUE(watched.isDestroyed());
    EXPECT_EQ(sceneChild(LevelInfoViewLayer::kLoadingTag), nullptr);
    EXPECT_EQ(sceneChild(LevelInfoViewLayer::kCoverTag), nullptr);
    EXPECT_EQ(posted[kBaseViewClosedNotification], 1);
    EXPECT_EQ(countLogged("Gstate = NULL , GEvent = EVENT_INIT"), 1);
    const std::vector<std::string> lines = logLines();
    // Finds the first line that begins with the text. Iterators into one vector compare by
    // position, so "less than" means logged earlier. A text that is missing gives lines.end(),
    // which lies behind any line found.
    const auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) == 0; });
    };
    EXPECT_LT(at("GD_CURRENTLEVEL_ID=30"), at("Gstate = NULL , GEvent = EVENT_INIT"));
    EXPECT_EQ(data()->getPower(), energy) << "the level charges at its first fight";

    // The next start has a popup of its own, counting from nothing.
    EXPECT_NE(LevelInfoViewLayer::getInstance(), nullptr);
    EXPECT_EQ(LevelInfoViewLayer::getInstance()->getLoadedTextureCount(), 0);
}

// The sheets come one at a time, each copied for the renderer and rid of its pixels before the next is decoded, and
// both before the level builds and decodes its stage: no sheet is ever held twice while another's pixels are held.
TEST_F(LevelStartTest, TheSheetsAreCopiedOneAtATimeBeforeTheLevelBuilds) {
    writeResource("game_ui.png", Image(64, 32, {200, 10, 10, 255}));
    writeResource("Plist1.png", Image(32, 64, {10, 200, 10, 255}));
    // The sheets are copied for a renderer, so there must be one before the start. It is taken
    // away again at the end of the test.
    director()->setRenderer(SdlRenderer::createOffscreen(director()->getVisibleSize()));
    TextureCache* textures = TextureCache::getInstance();
    const auto sheets = [textures] {
        std::vector<Texture2D*> loaded;
        // Looks the names up without loading them, so the list grows from empty to the size of
        // Game_Plist_Name as the sheets arrive.
        for (const char* name : Game_Plist_Name) {
            if (Texture2D* sheet = textures->getTextureForKey(name))
                loaded.push_back(sheet);
        }
        return loaded;
    };
    hiddenPopup()->starGame();
    bool copiedBeforeTheLevel = false;
    for (int frames = 0; !levelIsUp() && frames < 30; ++frames) {
        // Worked out afresh before each step, so the value left when the loop ends describes the
        // last frame before the level was up. Being complete in some earlier frame would not be
        // enough.
        copiedBeforeTheLevel = sheets().size() == Game_Plist_Name.size();
        for (const Texture2D* sheet : sheets()) {
            EXPECT_FALSE(sheet->holdsPixels()) << "at the end of frame " << frames;
            copiedBeforeTheLevel = copiedBeforeTheLevel && sheet->isCopied();
        }
        stepFrames();
    }
    ASSERT_TRUE(levelIsUp());
    EXPECT_TRUE(copiedBeforeTheLevel);
    director()->setRenderer(nullptr);
}

TEST_F(LevelStartTest, IsRefusedBeforeTheMapIsReadyAndSendsAShortPlayerToTheEnergyShop) {
    struct Case {
        const char* name;
        bool mapReady;
        int energy;
        bool starts;
        bool energyShop;
    };
    // With a cost of 3, an energy of 20 leaves the map as the only ground for refusal in the first
    // case. 2 and 0 fall short and lead to the shop, and 3 is just enough to start.
    for (const Case& c :
         {Case{"map not ready", false, 20, false, false}, Case{"one short", true, kCost - 1, false, true},
          Case{"exactly enough", true, kCost, true, false}, Case{"none", true, 0, false, true}}) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case keeps a start or an open shop from reaching the next one.
        // The level file and the current id from SetUp have to be set up again after it.
        restartEngine();
        clearLog();
        loadConfigFiles();
        scene();
        writeLevel(kLevel, {{"purple", 10}});
        GD_CURRENTLEVEL_ID = kLevel;
        data()->map.m_mapReady = c.mapReady;
        GRD_ENERGY = toHeld(c.energy);
        LevelInfoViewLayer* popup = hiddenPopup();
        popup->starGame();
        // Logged for refused starts too, so this line alone does not show that a level began.
        EXPECT_EQ(countLogged("D/analytics: start level-30"), 1);
        EXPECT_EQ(countLogged("xxxxx LevelInfoViewLayer::starGame return"), c.mapReady ? 0 : 1);
        EXPECT_EQ(popup->isStarting(), c.starts);
        EXPECT_EQ(sceneChild(LevelInfoViewLayer::kCoverTag) != nullptr, c.starts);
        const PowerViewLayer* shop = PowerViewLayer::getInstance();
        // Having the instance proves nothing, since getInstance is what returned it. Only its
        // place in the scene shows that the shop was opened.
        EXPECT_EQ(shop->getParent() == scene(), c.energyShop);
        EXPECT_EQ(data()->getPower(), toHeld(c.energy));
    }
}

TEST_F(LevelStartTest, ALevelFileThatCannotBeReadEndsAtTheSwitchWithNothingCharged) {
    // The array is never closed, so parsing fails. This replaces the good file that SetUp wrote
    // under the same name.
    writeResource(format("levels/level%03d.json", kLevel), "[1, 2");
    // Differs from the fixture's cost of 3, so finding 2 after the start shows that the failed
    // read left it alone.
    GD_CURRENTLEVEL_ENERGY = 2;
    const int energy = data()->getPower();
    LevelInfoViewLayer* popup = hiddenPopup();
    popup->starGame();
    EXPECT_EQ(countLogged("get levels/level030.json data err!"), 1);
    EXPECT_EQ(GD_CURRENTLEVEL_ENERGY, 2);
    // Enough for the switch, which the test of a good start expects within 4 frames. The cover and
    // the loading layer must go even though no level follows.
    stepFrames(5);
    EXPECT_FALSE(levelIsUp());
    EXPECT_EQ(sceneChild(LevelInfoViewLayer::kCoverTag), nullptr);
    EXPECT_EQ(sceneChild(LevelInfoViewLayer::kLoadingTag), nullptr);
    EXPECT_EQ(data()->getPower(), energy);
}

TEST_F(LevelStartTest, TheLoadingHintIsTheLevelsOwnUntilTheRandomHintsBegin) {
    NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    // Level 30 lies just below the limit and uses hint 30. Level 31 is the first to draw from the
    // range 5 to 9, both ends included.
    guide->FailRandomHintTextStartLevel = 31;
    guide->FailRandomHintTextIDRange = {5, 9};
    guide->m_hintTexts = {{"ID_HINT_030", "Thirty"}};
    hiddenPopup()->starGame();
    auto* loading = dynamic_cast<LoadingLayer*>(sceneChild(LevelInfoViewLayer::kLoadingTag));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->hintTextId(), 30);
    ASSERT_NE(loading->hintLabel(), nullptr);
    // The label exists from the start but shows only once a frame has run.
    EXPECT_FALSE(loading->hintLabel()->isVisible());
    stepFrames();
    EXPECT_TRUE(loading->hintLabel()->isVisible());
    stepFrames(5);

    // The hint is drawn at random, so several starts are made and only the range is checked.
    for (int start = 0; start < 8; ++start) {
        writeLevel(31, {{"purple", 10}});
        GD_CURRENTLEVEL_ID = 31;
        hiddenPopup()->starGame();
        auto* random = dynamic_cast<LoadingLayer*>(sceneChild(LevelInfoViewLayer::kLoadingTag));
        ASSERT_NE(random, nullptr);
        EXPECT_GE(random->hintTextId(), 5);
        EXPECT_LE(random->hintTextId(), 9);
        // Lets this start finish. Otherwise the lookup by tag on the next pass could find the old
        // loading layer.
        stepFrames(5);
    }
}

TEST_F(LevelStartTest, AStartInTheBossRushWithoutAFightIsRefusedSilently) {
    BossActivityManager::getInstance()->m_inBossRush = true;
    LevelInfoViewLayer* popup = hiddenPopup();
    popup->starGame();
    EXPECT_FALSE(popup->isStarting());
    // Unlike a lack of energy, this refusal opens no shop.
    EXPECT_EQ(PowerViewLayer::getInstance()->getParent(), nullptr);
    EXPECT_EQ(GD_CURRENTLEVEL_ID, kLevel);
}
