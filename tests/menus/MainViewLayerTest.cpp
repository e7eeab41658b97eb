/*
 * Drives the map display and the popups opened from it, with touches or direct calls to its button
 * handlers. Many tests set stored values, show the display in one mode and let a frame pass,
 * because counters, bars and button visibility are brought up to date by frames. Results are read
 * from widgets looked up by name, from log lines and from the scene's children. A replaced layout,
 * picture or configuration has to be written before the display or popup that reads it is made.
 */
#include "menus/hud/MainViewLayer.h"
#include "data/CommonData.h"
#include "data/Notifications.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Resident.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widgets.h"
#include "features/activities/CommonActivityManager.h"
#include "features/boss_rush/BossActivityManager.h"
#include "level/GameScene.h"
#include "menus/LayerManager.h"
#include "menus/announce/AnnounceLayer.h"
#include "menus/offers/BigGiftViewLayer.h"
#include "menus/power/PowerViewLayer.h"
#include "menus/shop/ShopViewLayer.h"
#include "services/analytics/AnalyseManager.h"

#include "tests/support/Activities.h"
#include "tests/support/GameTest.h"

#include <functional>

using namespace engine;

namespace {

class MainViewLayerTest : public GameTest {
protected:
    // Resident hands back the same display on later calls, so a pointer from an earlier call stays
    // usable, as the red envelope test does after leaving the map. The frame lets the display
    // refresh before anything is read.
    MainViewLayer* showHud(int mode) {
        MainViewLayer* hud = Resident<MainViewLayer>::showIn(scene(), MainViewLayer::kZOrder);
        hud->showIn(mode);
        stepFrames(1);
        return hud;
    }
    // A widget the layout lacks counts as not shown, so a false answer does not tell a hidden
    // widget from a missing one.
    static bool shown(const MainViewLayer* hud, const char* name) {
        const ui::Widget* widget = hud->widget(name);
        return widget && widget->isVisible();
    }
};

TEST_F(MainViewLayerTest, TheEnergyReadsTwoDigitsAndItsBarTakesTheColourOfItsShare) {
    struct Case {
        int energy;
        int maximum;
        const char* text;
        const char* picture;
        float percent;
    };
    // The share picks the colour: 5 of 20 is 25 percent and yellow, 4 of 20 is 20 percent and
    // already red. 30 of 20 would be 150 percent, and the bar stops at 100 while the text keeps
    // the 30.
    const Case cases[] = {{10, 20, "10/20", "MainUIView/green.png", 50},
                          {5, 20, "05/20", "MainUIView/yellow.png", 25},
                          {4, 20, "04/20", "MainUIView/red.png", 20},
                          {30, 20, "30/20", "MainUIView/green.png", 100},
                          // An empty maximum must not divide by zero: an empty red bar.
                          {0, 0, "00/00", "MainUIView/red.png", 0}};
    for (const char* frame : {"MainUIView/green.png", "MainUIView/yellow.png", "MainUIView/red.png"})
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(Texture2D::create(Image(4, 4))), frame);
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    auto* text = dynamic_cast<ui::TextWidget*>(hud->widget("AtlasLabel_power_number"));
    auto* bar = dynamic_cast<ui::LoadingBar*>(hud->widget("LoadingBar_1"));
    ASSERT_TRUE(text && bar);
    for (const Case& c : cases) {
        GRD_ENERGY_MAX = toHeld(c.maximum);
        GRD_ENERGY = toHeld(c.energy);
        stepFrames(1);
        EXPECT_EQ(text->getString(), c.text) << c.energy << " of " << c.maximum;
        EXPECT_EQ(bar->getTextureName(), c.picture) << c.energy << " of " << c.maximum;
        EXPECT_FLOAT_EQ(bar->getPercent(), c.percent) << c.energy << " of " << c.maximum;
        // The countdown shows only below the maximum: at 4 of 20 it is there, at 30 of 20 and at 0
        // of 0 it is not.
        EXPECT_EQ(shown(hud, "AtlasLabel_power_remainTime"), c.energy < c.maximum);
    }
}

TEST_F(MainViewLayerTest, EachModeShowsItsOwnButtonsAndABossRushHidesTheWayOn) {
    GRD_MAXLEVEL_ID = toHeld(10);
    struct Case {
        int mode;
        bool rush;
        bool coins;
        bool setting;
        bool growth;
        bool lottery;
        bool back;
        bool timeGift;
    };
    // A lost level offers growth, lottery, the way back and the time gift, and a boss rush takes
    // all four away while the coins stay. The rush case follows the plain one on the same display,
    // so it also proves that a gift already hung up is removed.
    const Case cases[] = {
        {MainViewLayer::kMapView, false, false, true, true, true, false, false},
        {MainViewLayer::kLotteryView, false, true, false, false, false, true, false},
        {MainViewLayer::kGrowView, false, true, false, false, false, true, false},
        {MainViewLayer::kLoseView, false, true, false, true, true, true, true},
        {MainViewLayer::kLoseView, true, true, false, false, false, false, false},
        {MainViewLayer::kWinView, false, true, false, false, false, false, false},
        {MainViewLayer::kTreeView, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The flag has to be set before the mode is shown, because showing the mode decides which
        // buttons appear.
        BossActivityManager::getInstance()->m_inBossRush = c.rush;
        MainViewLayer* hud = showHud(c.mode);
        const std::string what = "mode " + std::to_string(c.mode) + (c.rush ? " in a rush" : "");
        EXPECT_EQ(shown(hud, "Image_sprite_yellow"), c.coins) << what;
        EXPECT_EQ(shown(hud, "Button_setting"), c.setting) << what;
        EXPECT_EQ(shown(hud, "Button_show_fiends"), c.growth) << what;
        EXPECT_EQ(shown(hud, "Button_open_box"), c.lottery) << what;
        EXPECT_EQ(shown(hud, "Button_backTo_map"), c.back) << what;
        EXPECT_EQ(hud->Button_open_box->getParent()->getChildByTag(MainViewLayer::kTimeGiftTag) != nullptr, c.timeGift)
            << what;
        EXPECT_EQ(MainViewLayer::isInMapMode(), c.mode == MainViewLayer::kMapView) << what;
    }
    MainViewLayer* hud = showHud(MainViewLayer::kLevelView);
    EXPECT_FALSE(hud->isVisible());
}

TEST_F(MainViewLayerTest, ShowingTheLostModeTwiceLeavesOneTimeGift) {
    GRD_MAXLEVEL_ID = toHeld(10);
    MainViewLayer* hud = showHud(MainViewLayer::kLoseView);
    hud->showIn(MainViewLayer::kLoseView);
    int gifts = 0;
    for (const Node* child : hud->Button_open_box->getParent()->getChildren())
        gifts += child->getTag() == MainViewLayer::kTimeGiftTag;
    EXPECT_EQ(gifts, 1);
}

TEST_F(MainViewLayerTest, AFrozenCounterKeepsItsSteppedTextUntilReleased) {
    MainViewLayer* hud = showHud(MainViewLayer::kGrowView);
    auto* diamonds = dynamic_cast<ui::TextWidget*>(hud->widget("AtlasLabel_number_stone"));
    ASSERT_NE(diamonds, nullptr);
    data()->addDiamond(120 - toReal(data()->getDiamond()));
    stepFrames(1);
    // Steps the text from 120 to 150 and freezes it there; the 5 diamonds added next make the
    // stock 125 without showing.
    hud->showAddStuffNumIncrease(MainViewLayer::GAIN_DIAMOND, 30, 0);
    data()->addDiamond(5);
    stepFrames(2);
    EXPECT_EQ(diamonds->getString(), "150");
    // This call releases the counter, and the next frame writes the true stock, 120 + 5 = 125; the
    // 30 was only ever on the display.
    hud->showAddStuffNumIncrease(MainViewLayer::GAIN_DIAMOND, 0, 9);
    stepFrames(1);
    EXPECT_EQ(diamonds->getString(), "125");
    // Keys have no counter: nothing changes.
    hud->showAddStuffNumIncrease(5, 10, 0);
    EXPECT_TRUE(hud->isRefreshing(MainViewLayer::GAIN_DIAMOND));
}

TEST_F(MainViewLayerTest, AHiddenColumnButtonLetsTheLaterOnesCloseUp) {
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    ui::Widget* shop = hud->widget("Button_shop");
    ui::Widget* dungeon = hud->widget("Button_youxifuben");
    ASSERT_TRUE(shop && dungeon && shop->isVisible() && dungeon->isVisible());
    const float shopY = shop->getPositionY();
    const float dungeonY = dungeon->getPositionY();
    // The boss-rush entry between them is always hidden, so the dungeon button takes its slot.
    EXPECT_LT(dungeonY, shopY);
    // y grows upwards, so the smaller y of the dungeon button is further down. Hiding the shop
    // button frees the slot above, and the column is laid out again on the next frame, hence a
    // step before each reading.
    shop->setVisible(false);
    stepFrames(1);
    EXPECT_FLOAT_EQ(dungeon->getPositionY(), shopY);
    shop->setVisible(true);
    stepFrames(1);
    EXPECT_FLOAT_EQ(dungeon->getPositionY(), dungeonY);
}

TEST_F(MainViewLayerTest, TheShopTitleMovesWithTheDigitsOfTheDiamonds) {
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    ASSERT_NE(shop, nullptr);
    // Each digit after the first moves the title 11 to the left of 407: five digits give 407 - 44
    // = 363, six give 407 - 55 = 352. Zero is written with one digit and so stays at 407, which
    // counting digits by dividing until nothing is left would miss.
    const struct {
        int diamonds;
        float x;
    } cases[] = {{7, 407}, {12345, 363}, {123456, 352}, {0, 407}};
    for (const auto& c : cases) {
        data()->addDiamond(c.diamonds - toReal(data()->getDiamond()));
        shop->updateDiamondNum();
        EXPECT_FLOAT_EQ(shop->titleBackground()->getPositionX(), c.x) << c.diamonds;
    }
}

// Offline the packs' amounts never arrive; a pack's base must not read as a negative number of diamonds.
TEST_F(MainViewLayerTest, OfflineThePacksBaseAmountsReadNoLessThanNothing) {
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    ASSERT_NE(shop, nullptr);
    int found = 0;
    // One label for each of the five packs; found is checked at the end, since a label that is
    // missing would otherwise be skipped in silence.
    for (int label = 536; label <= 540; ++label) {
        auto* base = ui::findUnderByTag<ui::TextWidget>(shop, label);
        if (!base)
            continue;
        ++found;
        EXPECT_EQ(base->getString().find('-'), std::string::npos) << label << ": " << base->getString();
    }
    EXPECT_EQ(found, 5);
}

// A shop made before the packs' amounts are read would sell "0 diamonds" for a price: such a pack waits unseen, and
// the shop shows what each pack gives once it is opened with the amounts known.
TEST_F(MainViewLayerTest, APackShowsWhatItGivesOnceItsAmountIsKnownAndIsHiddenBefore) {
    // Cleared before the shop is first asked for, so it is built with all amounts unknown.
    diamondItem.fill(0);
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    ASSERT_NE(shop, nullptr);
    Node* list = shop->findDescendantByName("Image_diamond_bg3");
    ASSERT_NE(list, nullptr);
    // Pack numbers start at 1 and item tags at 1000, so pack 2 has tag 1001 and its amount is
    // diamondItem[1].
    for (int pack = 1; pack <= 5; ++pack)
        EXPECT_FALSE(list->getChildByTag(999 + pack)->isVisible()) << pack;
    const int bonus = data()->getLocalInt(priceKeyItem[1], 4);
    ASSERT_GT(bonus, 0) << "the second pack gives a bonus";
    // The amount holds base and bonus together and the shop splits them again: with a bonus of 80,
    // 1080 shows 1000 as the base and 80 as the present.
    diamondItem[1] = 1000 + bonus;
    // Opening the shop is what makes it look at the amounts again; until then the second pack
    // would stay hidden.
    shop->popVisibleToSceneTop();
    Node* second = list->getChildByTag(1001);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(list->getChildByTag(1000)->isVisible()) << "the first pack is still unknown";
    EXPECT_EQ(ui::findUnderByTag<ui::TextWidget>(second, 539)->getString(), "1000");
    const auto* present = dynamic_cast<ui::TextWidget*>(second->findDescendantByName("BitmapFontLabel_present"));
    ASSERT_NE(present, nullptr);
    EXPECT_EQ(present->getString(), std::to_string(bonus));
    EXPECT_TRUE(present->isVisible());
    shop->closeCallback();
}

TEST_F(MainViewLayerTest, AShopWithoutItsPropConfigurationIsNotThereAndItsOpenersDoNothing) {
    // The broken text has to be in place before anything asks for the shop, which is built from it
    // and comes back null.
    writeResource("prop_config", "{ not json");
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    EXPECT_EQ(ShopViewLayer::getInstance(), nullptr);
    EXPECT_GE(countLogged("get prop_config json data err!"), 1);
    hud->clickBtnShopCallback();
    hud->addStoneCallback();
    hud->addStoneView(false);
    EXPECT_GE(countLogged("there is no shop to open"), 3);
}

TEST_F(MainViewLayerTest, AFullPropStockIsRefusedBeforeAnyDiamondIsTaken) {
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    ASSERT_NE(shop, nullptr);
    data()->addDiamond(500);
    // Brings the stock to exactly 98 from any start, and at 98 the purchase is already refused.
    data()->addPropNum(PROP_BOMB, 98 - toReal(data()->getPropNum(PROP_BOMB)));
    const int diamonds = toReal(data()->getDiamond());
    Node* item = shop->propList()->getChildByTag(4000 + PROP_BOMB);
    ASSERT_NE(item, nullptr);
    shop->buyPropCallback(dynamic_cast<ui::Widget*>(item->findDescendantByName("Button_buy")));
    EXPECT_EQ(toReal(data()->getDiamond()), diamonds);
    EXPECT_EQ(toReal(data()->getPropNum(PROP_BOMB)), 98);
    EXPECT_EQ(ShopViewLayer::pictureRow(PROP_BOMB), 0);
    EXPECT_EQ(ShopViewLayer::pictureRow(PROP_SHIELD), 1);
    EXPECT_EQ(ShopViewLayer::pictureRow(PROP_PICK), 2);
}

TEST_F(MainViewLayerTest, TheLaunchPopupsComeOncePerLaunchAndCountTheFirstEntry) {
    // The flag stands for the first map of a launch and is spent by showing it, so the second
    // showing adds no popup line and the count stays 1.
    data()->map.m_firstMapShow = true;
    showHud(MainViewLayer::kMapView);
    EXPECT_EQ(countLogged("HUD: update gift waits for UpdateGiftViewLayer"), 1);
    EXPECT_EQ(store()->getIntegerForKey("ENTER_GAME_TIMES", 0), 1);
    EXPECT_FALSE(data()->map.m_firstMapShow);
    showHud(MainViewLayer::kMapView);
    EXPECT_EQ(countLogged("HUD: update gift waits for UpdateGiftViewLayer"), 1);

    // The next launch, with the gift taken and the big gift not bought, offers the big gift from level 6.
    relaunch();
    // The key carries the version, so a gift counts as taken for that version only.
    GlobalData::setSafeBoolForKey("Updated_" + data()->host.m_version, true);
    // Level 5 goes first: the popup opened at level 6 is not closed here and would still be found.
    for (const int level : {5, 6}) {
        GRD_MAXLEVEL_ID = toHeld(level);
        data()->map.m_firstMapShow = true;
        clearLog();
        showHud(MainViewLayer::kMapView);
        // True only for a popup that exists and is attached to a parent; Instance is tested first
        // because it may be null.
        EXPECT_EQ(BigGiftViewLayer::Instance && BigGiftViewLayer::Instance->getParent(), level >= 6) << level;
    }
}

TEST_F(MainViewLayerTest, EditionTwoSellsNothingOnTheMap) {
    game_version = 2;
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    for (const char* name : {"Button_shop", "Button_bigGift", "Button_chaozhilibao"})
        EXPECT_FALSE(shown(hud, name)) << name;
    EXPECT_FALSE(hud->getVideoButton()->isVisible());
    EXPECT_FALSE(hud->isAdsButtonShown());
    hud->clickBtnShopCallback();
    hud->addStoneCallback();
    EXPECT_EQ(Resident<ShopViewLayer>::peek() ? Resident<ShopViewLayer>::peek()->isShown() : false, false);
    // The edition is a global, so it is put back for the tests that follow.
    game_version = 0;
}

TEST_F(MainViewLayerTest, WithoutTheRemoveAdsButtonEveryUseOfItIsSafe) {
    // With both settings off before the display is built there is no remove-ads button, and the
    // calls below have to cope with its null pointer.
    store()->setBoolForKey("showAds", false);
    store()->setBoolForKey("Adisused", false);
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    EXPECT_EQ(hud->getAdsButton(), nullptr);
    EXPECT_FALSE(hud->isAdsButtonShown());
    hud->hideadsBtn();
    hud->showIn(MainViewLayer::kLoseView);
    hud->showIn(MainViewLayer::kMapView);
    EXPECT_NE(hud->getVideoButton(), nullptr);
}

TEST_F(MainViewLayerTest, ALayoutWithoutItsWidgetsLogsThemAndStillRuns) {
    // The root panel is empty, so lookups of the display's buttons find nothing. The calls after
    // it cover the refresh on each frame, a mode change, the gain effects and the panel toggle,
    // which have to run without those widgets.
    writeResource(MainViewLayer::kLayoutFile,
                  R"({"size": [720, 1280], "children": [{"type": "Panel", "name": "root", "children": []}]})");
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    ASSERT_NE(hud, nullptr);
    EXPECT_GE(countLogged("Button_show_fiends"), 1);
    stepSeconds(1);
    hud->showIn(MainViewLayer::kLoseView);
    hud->showAddStuffEffect(MainViewLayer::GAIN_DIAMOND);
    hud->showAddStuffNumIncrease(MainViewLayer::GAIN_YELLOW, 5, 0);
    hud->showButtonUI();
    stepFrames(2);
}

TEST_F(MainViewLayerTest, AShopOpenedTwiceIsAnnouncedAndCountedOnce) {
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    ASSERT_NE(shop, nullptr);
    int shown = 0;
    int closed = 0;
    Node* listener = addToScene(Node::create());
    engine::NotificationCenter::getInstance()->addObserver(
        listener, [&](Ref*) { ++shown; }, kBaseViewShownNotification);
    engine::NotificationCenter::getInstance()->addObserver(
        listener, [&](Ref*) { ++closed; }, kBaseViewClosedNotification);
    shop->popVisibleToSceneTop();
    // The second opening meets a shop that is already shown, so it neither posts again nor raises
    // the popup count. A count raised twice would still be 1 after the single close.
    shop->popVisibleToSceneTop();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(data()->map.m_openPopupCount, 1);
    shop->closeCallback();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(data()->map.m_openPopupCount, 0);
    EXPECT_FALSE(shop->isShown());
}

// The shop made ahead holds no pixels; a finger on the diamond button has them read on the worker before it lifts and
// the shop opens.
TEST_F(MainViewLayerTest, AShopMadeAheadHoldsNoPixelsUntilAFingerIsOnItsButton) {
    writeResource("ShopView/shop_panel.png", Image(8, 8, {200, 150, 100, 255}));
    ShopViewLayer::makeAhead();
    ShopViewLayer* shop = Resident<ShopViewLayer>::peek();
    const Texture2D* panel = TextureCache::getInstance()->getTextureForKey("ShopView/shop_panel.png");
    ASSERT_TRUE(shop && panel);
    EXPECT_FALSE(panel->holdsPixels());
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    const ui::Widget* button = hud->widget("Button_add_stone");
    ASSERT_TRUE(button && button->isInteractive());
    const Vec2 at = button->convertToWorldSpace(button->getContentSize().center());
    // The finger is held for two frames so that the read on the worker can finish before the
    // release; the shop opens on the release, not on the press.
    touchDown(at);
    stepFrames(2);
    EXPECT_TRUE(panel->holdsPixels()) << "read ahead while the finger is down";
    EXPECT_FALSE(shop->isShown());
    touchUp(at);
    stepFrames(1);
    EXPECT_TRUE(shop->isShown());
    shop->closeCallback();
}

TEST_F(MainViewLayerTest, GainEffectsPopTheirOwnIconAndIgnoreOtherTypes) {
    MainViewLayer* hud = showHud(MainViewLayer::kGrowView);
    // Sparkles are added beside the icon, under its parent, so the icon's siblings are counted.
    const auto particlesBeside = [](const Node* icon) {
        int count = 0;
        for (const Node* child : icon->getParent()->getChildren())
            count += dynamic_cast<const ParticleSystem*>(child) != nullptr;
        return count;
    };
    ui::Widget* stone = hud->Button_add_stone;
    ui::Widget* power = hud->Button_add_power;
    ASSERT_TRUE(stone && power);
    hud->showAddStuffEffectOnlyParticle(MainViewLayer::GAIN_ENERGY);
    EXPECT_EQ(particlesBeside(power), 0) << "energy has no sparkle";
    hud->showAddStuffEffect(MainViewLayer::GAIN_DIAMOND);
    EXPECT_EQ(particlesBeside(stone), 1);
    EXPECT_EQ(hud->stuffEffectCount(MainViewLayer::GAIN_DIAMOND), 1);
    for (const int other : {1, 5, 7})
        hud->showAddStuffEffect(other);
    EXPECT_EQ(hud->stuffEffectCount(5), 0);

    // Repeated zooms restart from the rest scale, so the icon never stays large.
    for (int k = 0; k < 3; ++k) {
        // The zooms are started four frames apart. If one took the scale it finds as its rest
        // scale, the growth would add up instead of ending at 0.76.
        hud->showAddStuffEffectOnlyZoom(MainViewLayer::GAIN_DIAMOND);
        stepFrames(4);
    }
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(stone->getScaleX(), 0.76f);
}

TEST_F(MainViewLayerTest, TheRedEnvelopeIsClaimableOnlyAfterAWholeDay) {
    CommonActivityManager* activities = CommonActivityManager::getInstance();
    const int midnight = 1'700'000'000;
    openActivities({3}, midnight + 86400);
    activities->setActivityConditionInfo(3, {midnight});
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    // The day has to be over in full: 86400 seconds after midnight the envelope is seen but not
    // claimable, one second later it is. An early press gives a float label, a later one asks for
    // the view.
    for (const int after : {86400, 86401}) {
        activities->m_serverActivityInfo.serverTime = midnight + after;
        clearLog();
        stepFrames(1);
        EXPECT_TRUE(shown(hud, "Button_red_envelopehh"));
        EXPECT_EQ(shown(hud, "hongbao"), after > 86400) << after;
        hud->clickBtnRedBagCallback();
        EXPECT_EQ(countLogged("addFloatLabel"), after > 86400 ? 0 : 1) << after;
        EXPECT_EQ(countLogged("waits for FestivalRedBagActivityView"), after > 86400 ? 1 : 0) << after;
    }
    // Once the feature has registered its view, the button opens it instead.
    int opened = 0;
    // The server time is still that of the last round, 86401 seconds on, so the press is allowed
    // and reaches the maker.
    LayerManager::getInstance()->setViewMaker("FestivalRedBagActivityView", [&opened] {
        ++opened;
        return Node::create();
    });
    clearLog();
    hud->clickBtnRedBagCallback();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(countLogged("waits for"), 0);
    // The manager outlives this test body and the maker holds a reference to the local counter, so
    // it must be taken out again.
    LayerManager::getInstance()->setViewMaker("FestivalRedBagActivityView", nullptr);
    // Off the map the activity buttons stay hidden whatever the activities say.
    showHud(MainViewLayer::kGrowView);
    EXPECT_FALSE(shown(hud, "Button_red_envelopehh"));
}

TEST_F(MainViewLayerTest, ThePanelOpensWithItsButtonsAndClosesAgain) {
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    ui::Widget* panel = hud->widget("Image_hidde");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    // The same call opens and closes the panel. The steps give each animation time to end, so the
    // checks see the final state: buttons at full scale and the picture turned 45 degrees when
    // open, 0 when closed.
    hud->showButtonUI();
    stepSeconds(0.7f);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FLOAT_EQ(hud->widget("Button_setting")->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(hud->widget("Image_show_add")->getRotation(), 45.0f);
    hud->showButtonUI();
    stepSeconds(0.5f);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(hud->widget("Image_show_add")->getRotation(), 0.0f);
}

TEST_F(MainViewLayerTest, TheDiamondsOnlyShopHidesThePropTabAndARiseInDiamondsSetsOffFireworks) {
    // With the shipped files hidden, the shop gets the two written here: a prop configuration with
    // three props and the layout copied from the project folder.
    hideShippedResources();
    writeResource("prop_config", R"({"PROP_ITEM_0": [3, 60, 1, 25], "PROP_ITEM_1": [3, 45, 1, 20],
                                     "PROP_ITEM_2": [3, 75, 1, 30]})");
    writeResource(ShopViewLayer::kLayoutFile,
                  engine::FileUtils::readFile(projectPath("resources/ShopView/ShopView.csb")));
    scene();
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    ASSERT_NE(shop, nullptr);
    shop->popVisibleToSceneTop();
    shop->setOpenShopType(ShopViewLayer::kDiamondsPage);
    EXPECT_FALSE(shop->propTab()->isVisible());
    EXPECT_TRUE(shop->diamondList()->isVisible());
    shop->setOpenShopType(ShopViewLayer::kFullShop);
    EXPECT_TRUE(shop->propTab()->isVisible());
    EXPECT_TRUE(shop->diamondList()->isVisible());
    EXPECT_FALSE(shop->propList()->isVisible());

    // Without the art a particle system ends at once, so the fireworks are counted by the file they ask for.
    const auto fireworks = [this] { return countLogged("particle_fireworks.plist"); };
    // The first refresh has no earlier count to compare with, so it must not take the balance for
    // a gain.
    stepFrames(1);
    EXPECT_EQ(fireworks(), 0) << "the first refresh only shows the count";
    data()->addDiamond(100);
    stepFrames(1);
    EXPECT_EQ(fireworks(), 1);
    data()->addDiamond(-50);
    stepFrames(1);
    EXPECT_EQ(fireworks(), 1) << "a fall sets off nothing";
}

} // namespace

namespace {

/// The display's energy button and the level's way to the energy shop open the one shop over every screen, once.
TEST_F(MainViewLayerTest, TheEnergyButtonsOpenTheEnergyShopOnceAndMarkAPurchaseAtSixEnergy) {
    // zdPushAfter is the mark expected after the presses: at 5 energy it stays as it was set, at 6
    // it becomes kOpenedByPlayer, whichever way the shop was opened.
    const struct {
        const char* name;
        int energy;
        int zdPushAfter;
        std::function<void(MainViewLayer*)> press;
    } cases[] = {
        {"the display's button at 5", 5, AnalyseManager::kOpenedByGame,
         [](MainViewLayer* hud) { hud->addPowerCallback(); }},
        {"the display's button at 6", 6, AnalyseManager::kOpenedByPlayer,
         [](MainViewLayer* hud) { hud->addPowerCallback(); }},
        {"the level's way at 6", 6, AnalyseManager::kOpenedByPlayer,
         [](MainViewLayer*) { LayerManager::getInstance()->openEnergyShop(); }},
    };
    loadConfigFiles();
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GRD_ENERGY_MAX = toHeld(20);
        GRD_ENERGY = toHeld(c.energy);
        // Reset for each case, since the ones at 6 energy leave the other mark behind.
        AnalyseManager::getInstance()->m_zdPush = AnalyseManager::kOpenedByGame;
        c.press(hud);
        c.press(hud);
        stepFrames(1);
        EXPECT_EQ(AnalyseManager::getInstance()->m_zdPush, c.zdPushAfter);
        std::vector<PowerViewLayer*> shops;
        for (Node* child : scene()->getChildren()) {
            if (auto* shop = dynamic_cast<PowerViewLayer*>(child))
                shops.push_back(shop);
        }
        ASSERT_EQ(shops.size(), 1u) << "a second press opens no second shop";
        EXPECT_EQ(shops[0]->getLocalZOrder(), PowerViewLayer::kZOrder) << "above the level";
        EXPECT_GT(PowerViewLayer::kZOrder, GameScene::kZOrder);
        EXPECT_EQ(data()->map.m_openPopupCount, 1);
        // Closed and given a frame, so that the next case starts without a shop and with a popup
        // count of 0.
        shops[0]->closeCallback();
        stepFrames(1);
        EXPECT_EQ(data()->map.m_openPopupCount, 0);
    }
    EXPECT_EQ(countLogged("waits for PowerViewLayer"), 0);
}

TEST_F(MainViewLayerTest, TheAnnouncementButtonShowsTheAnnouncementOnceAtItsOwnPlace) {
    writeResource(AnnounceLayer::kContentPicture, Image(500, 300, {255, 255, 255, 255}));
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    hud->showAnnounceView();
    hud->showAnnounceView();
    stepFrames(1);
    AnnounceLayer* popup = AnnounceLayer::Instance;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene());
    EXPECT_EQ(popup->getLocalZOrder(), AnnounceLayer::kZOrder);
    int shown = 0;
    for (const Node* child : scene()->getChildren())
        shown += dynamic_cast<const AnnounceLayer*>(child) != nullptr;
    EXPECT_EQ(shown, 1);
    popup->closeCallback();
    stepFrames(1);
    EXPECT_EQ(AnnounceLayer::Instance, nullptr) << "forgotten once closed, so the next press builds a fresh one";
}

TEST_F(MainViewLayerTest, TheDungeonAndLotteryButtonsWaitForTheirScreensAndChangeNothing) {
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    // A layer of the level road, which opening a screen would clear.
    scene()->addChild(Node::create(), 0, LayerManager::kFirstRoadTag);
    // A copy of the child pointers; comparing it later shows that nothing was added, removed or
    // reordered.
    const std::vector<Node*> before(scene()->getChildren().begin(), scene()->getChildren().end());
    const struct {
        std::function<void()> press;
        const char* line;
    } cases[] = {
        {[hud] { hud->showSpringMap(); }, "HUD: spring dungeon waits for DungeonsMapView"},
        {[hud] { hud->openBoxCallback(); }, "HUD: lottery waits for LotteryView"},
    };
    for (const auto& c : cases) {
        clearLog();
        c.press();
        stepFrames(2);
        EXPECT_EQ(countLogged(c.line), 1) << c.line;
        EXPECT_EQ(countLogged("could not be made"), 0) << c.line;
        EXPECT_EQ(std::vector<Node*>(scene()->getChildren().begin(), scene()->getChildren().end()), before) << c.line;
    }
}

} // namespace

// The settings popup cannot be built without its layout: its two openers say so in a line each and open nothing,
// and the screens beneath, which paused when it began, hear it go.
TEST_F(MainViewLayerTest, WithoutTheSettingsLayoutItsOpenersLogALineAndOpenNothing) {
    writeResource("set_up_box_1/SettingView.csb", "");
    MainViewLayer* hud = showHud(MainViewLayer::kMapView);
    // The count by name starts at 0 on first use, so the equality below also holds if neither
    // notice was sent.
    std::map<std::string, int> posted;
    for (const char* name : {kBaseViewShownNotification, kBaseViewClosedNotification}) {
        NotificationCenter::getInstance()->addObserver(
            scene(), [&posted, name](Ref*) { ++posted[name]; }, name);
    }
    BossActivityManager::getInstance()->m_scheduleReady = true;
    const std::function<void()> openers[] = {[hud] { hud->setttingCallback(); }, [hud] { hud->clickBtnxiaohuoban(); }};
    for (const auto& open : openers) {
        clearLog();
        open();
        stepFrames(1);
        EXPECT_EQ(countLogged("there is no settings popup to open"), 1);
    }
    EXPECT_EQ(posted[kBaseViewShownNotification], posted[kBaseViewClosedNotification]);
    EXPECT_EQ(data()->map.m_openPopupCount, 0);
    // The observers write to the local map through a reference, so they are taken off before it
    // goes out of scope.
    NotificationCenter::getInstance()->removeAllObservers(scene());
}
