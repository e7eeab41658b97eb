/*
 * Runs the growth screen inside a test scene and checks what the player would see against the
 * player's record. The fixture supplies coins and unlocked heroes. A test sets skill levels, opens
 * the screen, and then acts through a callback, a purchase flag, a notification or a key press.
 * Frames or seconds are stepped by hand, because page rebuilds, effects and purchase answers take
 * place as time passes. The selected skill per hero, the starting page and the open popup count
 * live outside the screen object, so they can be read after it or its cards have gone.
 */
#include "menus/grow/GrowScene.h"
#include "data/CommonData.h"
#include "data/PlayerRecord.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Resident.h"
#include "engine/ui/Widgets.h"
#include "level/heroes/Hero.h"
#include "menus/LayerManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/offers/BuyGorwCoinLayer.h"
#include "menus/offers/LotteryView.h"
#include "menus/offers/UpgradeToFullView.h"
#include "menus/shop/ShopViewLayer.h"

#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class GrowSceneTest : public GameTest {
protected:
    // The base set-up runs first. The large balances keep an upgrade from failing for lack of
    // coins, so a test about a shortage has to empty the balance itself.
    void SetUp() override {
        GameTest::SetUp();
        loadConfigFiles();
        data()->addCoinYellow(1'000'000);
        data()->addCoinBlue(1'000'000);
        for (HeroID hero = 1; hero <= 5; ++hero)
            data()->unlockFiend(hero, true);
    }

    /// Skills start at level 0 or 1; this raises one to `level`.
    static void setLevel(int skill, int level) {
        // The record takes an amount to add, not a target: going from level 1 to 4 adds 3. The
        // check guards the cast below, since a negative difference would wrap to a huge unsigned
        // number. A failed check returns from this helper only, and the calling test goes on.
        const int now = toReal(data()->getSkillLevel(skill));
        ASSERT_LE(now, level) << "skill " << skill;
        data()->addSkillLevel(skill, static_cast<unsigned>(level - now));
    }
    GrowScene* open() {
        GrowScene* screen = addToScene(GrowScene::create());
        stepFrames(2);
        return screen;
    }
    // Returns "none" when the label is missing or of another type, so a comparison fails with
    // readable text and not on a null pointer. The page itself must not be null.
    static std::string shownLevel(const Node* page) {
        const auto* label = dynamic_cast<const ui::TextWidget*>(page->findDescendantByName("AtlasLabel_skill_level"));
        return label ? label->getString() : "none";
    }
    static std::string figureOf(const Node* page) {
        const Node* leaf = page->findDescendantByName("Image_leaf_big");
        const auto* figure = leaf ? dynamic_cast<const Hero*>(leaf->getChildByTag(GrowScene::kFigureTag)) : nullptr;
        return figure ? figure->getArmatureName() : "none";
    }
    // Selections are stored from index 0 while heroes count from 1, so hero 3 uses slot 2. The
    // page is set again after the selection changes and before the upgrade is asked for, so that
    // both work on the same skill.
    static void upgrade(GrowScene* screen, int hero, int skill) {
        Node* page = screen->pageOf(hero);
        ASSERT_NE(page, nullptr);
        GrowScene::currentSelectSkill[static_cast<size_t>(hero - 1)] = skill;
        screen->setGrowPage(page, false);
        screen->upgradeCallback(page);
    }
};

TEST_F(GrowSceneTest, ASkillThatLiftsItsHerosGradeEvolvesAndThePageIsRebuiltThreeSecondsLater) {
    setLevel(3, 4);
    GrowScene* screen = open();
    Node* page = screen->pageOf(3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(figureOf(page), Hero::figureName(3, 4));
    upgrade(screen, 3, 3);
    EXPECT_EQ(toReal(data()->getSkillLevel(3)), 5);
    EXPECT_TRUE(screen->isEffectRunning());
    // The record already says 5 while the page still shows 4. Stopping at 2.9 seconds and then at
    // 3.1 brackets the rebuild at three seconds; two more seconds take the test past the end of
    // the effect.
    stepSeconds(2.9f);
    EXPECT_EQ(shownLevel(page), "4");
    stepSeconds(0.2f);
    EXPECT_EQ(shownLevel(page), "5");
    EXPECT_EQ(figureOf(page), Hero::figureName(3, 5));
    stepSeconds(2.0f);
    EXPECT_FALSE(screen->isEffectRunning());
}

// The display's energy, diamond and map buttons are off while an effect plays, and back on once the player leaves in
// the middle of one, by the back key as by any other way.
TEST_F(GrowSceneTest, LeavingDuringAnEffectGivesTheDisplayItsButtonsBack) {
    MainViewLayer* hud = Resident<MainViewLayer>::showIn(scene(), MainViewLayer::kZOrder);
    ASSERT_NE(hud, nullptr);
    setLevel(3, 4);
    GrowScene* screen = open();
    upgrade(screen, 3, 3);
    stepFrames(1);
    // Without this check and the two below it, the final expectations would also pass if the
    // buttons had never been switched off.
    ASSERT_TRUE(screen->isEffectRunning());
    for (const ui::Button* button : {hud->Button_add_power, hud->Button_add_stone})
        ASSERT_FALSE(button->isEnabled());
    screen->removeFromParent();
    stepFrames(1);
    for (const ui::Button* button : {hud->Button_add_power, hud->Button_add_stone})
        EXPECT_TRUE(button->isEnabled());
}

TEST_F(GrowSceneTest, ASkillBelowItsHerosHighestOnlyLevelsUp) {
    setLevel(3, 4);
    // Skills 3, 8 and 13 all belong to hero 3. With skill 8 at 7, raising skill 3 from 4 to 5
    // leaves the hero's highest level at 7, so the figure stays that of level 7 and the label
    // changes at once, without the three-second wait.
    setLevel(8, 7);
    GrowScene* screen = open();
    upgrade(screen, 3, 3);
    EXPECT_EQ(toReal(data()->getSkillLevel(3)), 5);
    EXPECT_EQ(shownLevel(screen->pageOf(3)), "5");
    EXPECT_EQ(figureOf(screen->pageOf(3)), Hero::figureName(3, 7));
}

TEST_F(GrowSceneTest, TooFewCoinsChangeNothingAndTheTopUpRaisesTheSkillItWasOpenedFor) {
    setLevel(2, 3);
    setLevel(4, 3);
    // Adding the negated balance brings yellow coins to exactly zero. Blue coins are left alone
    // and noted below, to show that neither the refused upgrade nor the later top-up spends them.
    data()->addCoinYellow(-toReal(data()->getCoinYellow()));
    const int blue = toReal(data()->getCoinBlue());
    GrowScene* screen = open();
    upgrade(screen, 2, 2);
    EXPECT_EQ(toReal(data()->getSkillLevel(2)), 3);
    EXPECT_EQ(toReal(data()->getCoinBlue()), blue);
    int topUps = 0;
    // The cast yields null for other kinds of child, so each comparison adds 0 or 1 and the sum is
    // the number of top-up layers.
    for (const Node* child : screen->getChildren())
        topUps += dynamic_cast<const BuyGorwCoinLayer*>(child) != nullptr;
    EXPECT_EQ(topUps, 1) << "the top-up opens on the growth screen";

    // The player turns to another hero before the top-up succeeds: the skill it paid for still rises.
    screen->pageView()->scrollToPage(3);
    stepSeconds(0.5f);
    // The level is read straight after this call with no frame between, so the raise has to happen
    // while the notice is being delivered. Skill 4 began at the same level as skill 2, which would
    // reveal a raise given to the wrong hero.
    NotificationCenter::getInstance()->postNotification(GrowScene::kTopUpDone);
    EXPECT_EQ(toReal(data()->getSkillLevel(2)), 4);
    EXPECT_EQ(toReal(data()->getSkillLevel(4)), 3);
    EXPECT_EQ(toReal(data()->getCoinBlue()), blue);
    // A second notice with nothing waiting raises nothing.
    NotificationCenter::getInstance()->postNotification(GrowScene::kTopUpDone);
    EXPECT_EQ(toReal(data()->getSkillLevel(2)), 4);
}

TEST_F(GrowSceneTest, TheFullLevelPurchaseClosesItsOfferAndAlwaysEvolvesTheRememberedPage) {
    setLevel(3, 12);
    GrowScene* screen = open();
    Node* page = screen->pageOf(3);
    GrowScene::currentSelectSkill[2] = 3;
    screen->upgradeToFullCallback(page);
    ASSERT_NE(scene()->getChildByTag(UpgradeToFullView::kTag), nullptr);
    // What the store's answer does: the skill stands at 20 and the flag is up.
    setLevel(3, 20);
    data()->purchases.m_maxLevelDone = true;
    // Nothing is called on the screen after the flag goes up: it has to notice the flag during
    // these frames, lower it, close the offer and start the effect.
    stepFrames(2);
    EXPECT_FALSE(data()->purchases.m_maxLevelDone);
    EXPECT_EQ(scene()->getChildByTag(UpgradeToFullView::kTag), nullptr);
    EXPECT_TRUE(screen->isEffectRunning());
    stepSeconds(3.1f);
    EXPECT_EQ(shownLevel(page), "20");
    EXPECT_FALSE(page->findDescendantByName("Button_upgrade")->isVisible());
}

TEST_F(GrowSceneTest, ALockedSkillOpensItsCardAndIsSelectedOnceBought) {
    ASSERT_EQ(toReal(data()->getSkillLevel(13)), 0);
    setLevel(3, 2);
    GrowScene* screen = open();
    Node* page = screen->pageOf(3);
    // This is hero 3's third skill, number 13, still at level 0. The click opens the card on the
    // scene and leaves the selection at 3.
    screen->clickSkll3Callback(page);
    ASSERT_NE(scene()->getChildByTag(LotteryView::kTag), nullptr);
    EXPECT_EQ(GrowScene::currentSelectSkill[2], 3) << "a locked skill is not selected";
    // The level is raised before the flag, so the skill is already owned when the screen reacts to
    // the purchase.
    setLevel(13, 1);
    data()->purchases.m_unlockHeroDone = true;
    stepFrames(2);
    EXPECT_EQ(scene()->getChildByTag(LotteryView::kTag), nullptr);
    EXPECT_EQ(GrowScene::currentSelectSkill[2], 13);
    EXPECT_EQ(shownLevel(page), "1");
}

TEST_F(GrowSceneTest, TheFirstPageIsTheOneAskedForAndLeavingResetsItToTheMiddle) {
    // The page has to be set before the screen is opened. Leaving overwrites it, so a later
    // opening starts from the middle unless another page is asked for.
    GD_CURRENT_FIEND_PAGE = 4;
    GrowScene* screen = open();
    EXPECT_EQ(screen->currentPage(), 4);
    for (int hero = 1; hero <= 5; ++hero)
        EXPECT_NE(screen->pageOf(hero), nullptr) << hero;
    screen->removeFromParent();
    stepFrames(1);
    EXPECT_EQ(GD_CURRENT_FIEND_PAGE, GrowScene::kMiddlePage);
}

TEST_F(GrowSceneTest, TheBackKeyClosesTheShopOverGrowthWithoutLeavingGrowth) {
    bool leftForTheMap = false;
    Node* map = addToScene(Node::create());
    // A bare node under the map's tag plays the map here, so its visibility can be read once
    // growth has closed.
    map->setTag(LayerManager::kMapTag);
    GrowScene::registerScreen();
    GlobalData::getInstance()->map.m_mapReady = true;
    LayerManager::getInstance()->AddGrowScene();
    stepFrames(2);
    ASSERT_NE(scene()->getChildByTag(LayerManager::kGrowTag), nullptr);
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    ASSERT_NE(shop, nullptr);
    shop->popVisibleToSceneTop();
    stepFrames(1);
    pressBack();
    stepFrames(1);
    // The shop is hidden, not destroyed, which is why its pointer can still be used after the back
    // key.
    EXPECT_FALSE(shop->isShown());
    leftForTheMap = scene()->getChildByTag(LayerManager::kGrowTag) == nullptr;
    EXPECT_FALSE(leftForTheMap);
    stepSeconds(0.6f);
    // With the shop already hidden, this second press reaches growth itself and brings the player
    // back to the map.
    pressBack();
    stepFrames(1);
    EXPECT_EQ(scene()->getChildByTag(LayerManager::kGrowTag), nullptr);
    EXPECT_TRUE(map->isVisible());
}

TEST_F(GrowSceneTest, TheProgressOfEachLevelComesFromItsTableAndNothingElseHasAny) {
    // The steps are uneven, so one straight formula would not do: levels 1 to 5 gain 22.5 in four
    // steps, 5 to 19 gain 56 in fourteen, and 19 to 20 gains 11 at once. Levels 0, 21 and -3 lie
    // just outside or below the table and give 0.
    const struct {
        int level;
        float percent;
    } cases[] = {{0, 0}, {1, 10.5f}, {5, 33.0f}, {19, 89.0f}, {20, 100.0f}, {21, 0}, {-3, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GrowScene::getProcessByLevel(c.level), c.percent) << c.level;
}

} // namespace

namespace {

std::string textOf(const Node* card, const char* name) {
    const auto* label = dynamic_cast<const ui::TextWidget*>(card ? card->findDescendantByName(name) : nullptr);
    return label ? label->getString() : "none";
}

// False can mean a hidden node, an absent node or no card at all. A negative check therefore tells
// something only after the card is known to exist.
bool shown(const Node* card, const char* name) {
    const Node* node = card ? card->findDescendantByName(name) : nullptr;
    return node && node->isVisible();
}

} // namespace

// "Info" shows the selected skill's card: its level, its attack at that level, and a confirm button that only
// closes it. The card counts as an open popup, so the back key closes it and leaves growth where it is.
TEST_F(GrowSceneTest, InfoShowsTheSelectedSkillsCardWhichTheBackKeyClosesWithoutLeavingGrowth) {
    Node* map = addToScene(Node::create());
    map->setTag(LayerManager::kMapTag);
    GrowScene::registerScreen();
    data()->map.m_mapReady = true;
    // The selection is not set by this test, which relies on hero 3's page having skill 3
    // selected; level 4 is then what the card must show.
    setLevel(3, 4);
    LayerManager::getInstance()->AddGrowScene();
    stepFrames(2);
    auto* screen = dynamic_cast<GrowScene*>(scene()->getChildByTag(LayerManager::kGrowTag));
    ASSERT_NE(screen, nullptr);
    auto* info = dynamic_cast<ui::Button*>(screen->pageOf(3)->findDescendantByName("Button_hero_info"));
    ASSERT_NE(info, nullptr);
    const int popupsBefore = data()->map.m_openPopupCount;
    // The centre is in the button's own coordinates and must be converted, because the tap is
    // given in world coordinates. This goes through touch handling and not straight to a callback.
    tap(info->convertToWorldSpace(info->getContentSize().center()));
    stepFrames(1);
    Node* card = scene()->getChildByTag(LotteryView::kTag);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(textOf(card, "AtlasLabel_level"), "4");
    EXPECT_EQ(textOf(card, "AtlasLabel_attack"), std::to_string(data()->getConfigSkillData(3, 4).Attack));
    EXPECT_FALSE(shown(card, "Button_Get_the_button")) << "an owned skill is not for sale";
    EXPECT_FALSE(shown(card, "nihaiweiyongyougaijinengzitihhh_2"));
    EXPECT_TRUE(shown(card, "Button_great"));
    EXPECT_EQ(data()->map.m_openPopupCount, popupsBefore + 1);
    pressBack();
    stepFrames(1);
    EXPECT_EQ(scene()->getChildByTag(LotteryView::kTag), nullptr);
    EXPECT_EQ(data()->map.m_openPopupCount, popupsBefore);
    EXPECT_NE(scene()->getChildByTag(LayerManager::kGrowTag), nullptr) << "the back key closed the card alone";
}

// A locked skill's card says it is not owned and, once the lottery is open, offers the unlock for its diamonds;
// the purchase takes the card away and with it its count among the open popups.
TEST_F(GrowSceneTest, ALockedSkillsCardOffersItsUnlockAndGoesWhenItIsBought) {
    // Both globals are set before the screen and its card are created, and the checks on the
    // purchase and lottery buttons depend on them.
    GRD_MAXLEVEL_ID = toHeld(140);
    game_version = 1;
    GrowScene* screen = open();
    Node* page = screen->pageOf(3);
    const int popupsBefore = data()->map.m_openPopupCount;
    screen->clickSkll3Callback(page);
    Node* card = scene()->getChildByTag(LotteryView::kTag);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(shown(card, "nihaiweiyongyougaijinengzitihhh_2"));
    // The record holds level 0 here, yet the card shows 1.
    EXPECT_EQ(textOf(card, "AtlasLabel_level"), "1") << "a skill not owned shows its first level";
    EXPECT_TRUE(shown(card, "Button_Get_the_button"));
    EXPECT_EQ(textOf(card, "BitmapFontLabel_cost"), std::to_string(skillUnlockCost(13)));
    EXPECT_TRUE(shown(card, "Image_text")) << "the confirm button leads to the lottery";
    EXPECT_EQ(data()->map.m_openPopupCount, popupsBefore + 1);
    setLevel(13, 1);
    data()->purchases.m_unlockHeroDone = true;
    stepFrames(2);
    EXPECT_EQ(scene()->getChildByTag(LotteryView::kTag), nullptr);
    // The count is compared with its value before the card opened, so a card that closed without
    // giving back its place would be caught.
    EXPECT_EQ(data()->map.m_openPopupCount, popupsBefore);
}
