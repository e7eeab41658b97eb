/*
 * Plays two whole journeys on the hosted game: buying a prop in the shop, and upgrading a skill on
 * the growth screen. Each starts at the map display, taps widgets at their world position and then
 * compares the stored data with values noted beforehand. Both end with a relaunch, after which the
 * same data must still read the same. Pictures are saved along the way and are not compared with
 * anything.
 */
#include "data/CommonData.h"
#include "engine/base/Strings.h"
#include "engine/core/Resident.h"
#include "engine/ui/Widgets.h"
#include "menus/LayerManager.h"
#include "menus/grow/GrowScene.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/shop/ShopViewLayer.h"

#include "tests/support/HostedGameTest.h"
#include "tests/support/RenderTest.h"

#include <cstdlib>

using namespace engine;

namespace {

/// The world map is built elsewhere; a plain layer with its tag stands in for it here.
class HudJourneyTest : public HostedGameTest {
protected:
    // The map's tag is set before ShowMenuScene, which looks for the map by that tag and falls
    // back to the start-up screen without one. The growth screen's maker must be registered before
    // its button is tapped.
    void SetUp() override {
        HostedGameTest::SetUp();
        loadConfigFiles();
        map = addToScene(LayerColor::create(Color4B{40, 90, 60, 255}));
        map->setTag(LayerManager::kMapTag);
        GrowScene::registerScreen();
        LayerManager::getInstance()->ShowMenuScene();
        hud = Resident<MainViewLayer>::showIn(scene(), MainViewLayer::kZOrder);
        hud->showIn(MainViewLayer::kMapView);
        stepSeconds(0.6f);
    }

    // A position is in the parent's space, so the parent does the conversion; the node must
    // already be attached.
    static Vec2 placeOf(const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    // The copy in the chosen folder is an extra, written only when the environment variable is
    // set.
    void keep(const std::string& name) const {
        Screenshot().image().savePng(tempPath(name));
        if (const char* folder = std::getenv("CRITTERLINK_KEEP_SCREENSHOTS"))
            Screenshot().image().savePng(std::string(folder) + "/" + name);
    }

    LayerColor* map = nullptr;
    MainViewLayer* hud = nullptr;
};

TEST_F(HudJourneyTest, ThePlayerBuysAPropInTheShopAndStillHasItAfterARelaunch) {
    // Adding the difference sets the balance to 200 from any start: 30 gets 170 more, 250 loses
    // 50.
    data()->addDiamond(200 - toReal(data()->getDiamond()));
    stepFrames(2);
    auto* energy = dynamic_cast<ui::TextWidget*>(hud->widget("AtlasLabel_power_number"));
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->getString(), format("%02d/%02d", toReal(data()->getPower()), toReal(data()->getMaxPower())));
    keep("hud-map.png");

    tap(placeOf(hud->widget("Button_shop")));
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    ASSERT_TRUE(shop->isShown());
    stepSeconds(0.6f);
    tap(placeOf(shop->propTab()));
    ASSERT_TRUE(shop->propList()->isVisible());
    const int before = toReal(data()->getPropNum(PROP_SHIELD));
    Node* shieldItem = shop->propList()->getChildByTag(4000 + PROP_SHIELD);
    ASSERT_NE(shieldItem, nullptr);
    tap(placeOf(shieldItem->findDescendantByName("Button_buy")));
    keep("hud-shop-props.png");
    const int price = shop->priceOf(PROP_SHIELD);
    const int count = shop->countOf(PROP_SHIELD);
    ASSERT_GT(price, 0);
    EXPECT_EQ(toReal(data()->getDiamond()), 200 - price);
    pressBack();
    EXPECT_FALSE(shop->isShown());

    relaunch();
    EXPECT_EQ(toReal(data()->getDiamond()), 200 - price);
    EXPECT_EQ(toReal(data()->getPropNum(PROP_SHIELD)), before + count);
}

TEST_F(HudJourneyTest, TheHeroButtonOpensGrowthOnTheMiddlePageWhereAnUpgradeIsStoredAndBackReturnsToTheMap) {
    data()->addCoinYellow(100'000);
    data()->addCoinBlue(100'000);
    data()->unlockFiend(3, true);
    // The level to compare with is read after this, so the tap below is an upgrade from level 1 or
    // higher.
    if (toReal(data()->getSkillLevel(3)) == 0)
        data()->addSkillLevel(3, 1);
    const int level = toReal(data()->getSkillLevel(3));

    tap(placeOf(hud->Button_show_fiends));
    auto* growth = dynamic_cast<GrowScene*>(scene()->getChildByTag(LayerManager::kGrowTag));
    ASSERT_NE(growth, nullptr);
    EXPECT_FALSE(map->isVisible());
    EXPECT_EQ(growth->currentPage(), GrowScene::kMiddlePage);
    stepSeconds(0.1f);
    Node* page = growth->pageOf(3);
    ASSERT_NE(page, nullptr);
    keep("hud-growth.png");

    tap(placeOf(page->findDescendantByName("Button_upgrade")));
    EXPECT_EQ(toReal(data()->getSkillLevel(3)), level + 1);
    stepSeconds(3.5f);
    keep("hud-growth-upgraded.png");

    pressBack();
    stepFrames(2);
    EXPECT_EQ(scene()->getChildByTag(LayerManager::kGrowTag), nullptr);
    EXPECT_TRUE(map->isVisible());
    relaunch();
    EXPECT_EQ(toReal(data()->getSkillLevel(3)), level + 1);
}

} // namespace
