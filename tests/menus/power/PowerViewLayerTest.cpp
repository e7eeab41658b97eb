/*
 * Drives the energy shop through its own callbacks and reads the result from its named nodes, the
 * player record and the stored raise count. Each test sets energy, diamonds or the stored count
 * first, then opens the shop, because opening is what picks up those values. The nodes are redrawn
 * in a later frame, so a test steps frames between a purchase and a look at the nodes, while the
 * record can be read at once.
 */
#include "menus/power/PowerViewLayer.h"

#include "data/CommonData.h"
#include "data/EditionPrices.h"
#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Resident.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "menus/shop/ShopViewLayer.h"
#include "tests/support/GameTest.h"
#include "tests/support/RenderTest.h"

#include <cstdlib>

using namespace engine;

namespace {

class PowerViewLayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        loadConfigFiles();
        scene();
        // The diamond edition, unless a test says otherwise.
        game_version = 1;
        InitCommonData();
    }

    // Writes both globals directly in their held form, so a test can set up any pair, such as 97
    // of 20.
    static void setEnergy(int energy, int maximum) {
        GRD_ENERGY = toHeld(energy);
        GRD_ENERGY_MAX = toHeld(maximum);
    }

    /// Opens the shop and lets a frame redraw it.
    static PowerViewLayer* openShop() {
        // A missing shop is recorded as a failure but does not stop the test; the caller then gets
        // null.
        PowerViewLayer* shop = PowerViewLayer::getInstance();
        EXPECT_NE(shop, nullptr);
        if (shop)
            shop->show();
        stepFrames();
        return shop;
    }

    // The cast gives null when the node found is not a T, so ask for the widget type the layout
    // really uses.
    template <class T = Node>
    static T* part(const Node* shop, const char* name) {
        return dynamic_cast<T*>(shop->findDescendantByName(name));
    }
};

} // namespace

TEST_F(PowerViewLayerTest, OffersWhatTheEnergyTheRaisesLeftAndTheEditionAllow) {
    struct Case {
        int edition;
        int energy;
        int raises;
        bool refillOffered;
        bool raiseOffered;
        const char* raisePrice;
    };
    // A refill is offered below the maximum (19 of 20, not 20 of 20) and a raise while fewer than
    // four are bought. A null price stands for the sold-out raise.
    for (const Case& c :
         {Case{1, 19, 0, true, true, "200"}, Case{1, 20, 3, false, true, "1200"}, Case{1, 5, 4, true, false, nullptr},
          Case{0, 20, 1, false, true, "400"}, Case{0, 19, 4, true, false, nullptr}}) {
        SCOPED_TRACE(testing::Message() << "edition " << c.edition << ", energy " << c.energy << ", raises "
                                        << c.raises);
        // Every case starts on a restarted engine, so the steps of SetUp are repeated with the
        // case's edition set before InitCommonData.
        restartEngine();
        loadConfigFiles();
        scene();
        game_version = c.edition;
        InitCommonData();
        setEnergy(c.energy, 20);
        // Has to be stored before the shop opens, which takes the count from there.
        store()->setIntegerForKey("GD_BUY_LIMIT_POWER_TIMES", c.raises);
        PowerViewLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getLocalZOrder(), PowerViewLayer::kZOrder);

        EXPECT_EQ(part<ui::Widget>(shop, "Image_add_power_bg")->isEnabled(), c.refillOffered);
        EXPECT_EQ(part(shop, "Button_add_power")->getOpacity(), c.refillOffered ? 255 : 155);
        EXPECT_EQ(part(shop, "Sprite_power_max")->isVisible(), !c.refillOffered);
        EXPECT_EQ(part(shop, "Image_full")->isVisible(), !c.refillOffered);
        EXPECT_EQ(part(shop, "Image_recover_title")->isVisible(), c.refillOffered);
        // The layout holds one price label for each edition; the one of the other edition stays
        // hidden even while the refill is offered.
        const char* kept = c.edition == 0 ? "AtlasLabel_add_power_costRMB" : "AtlasLabel_add_power_cost";
        const char* other = c.edition == 0 ? "AtlasLabel_add_power_cost" : "AtlasLabel_add_power_costRMB";
        EXPECT_EQ(part(shop, kept)->isVisible(), c.refillOffered);
        EXPECT_FALSE(part(shop, other)->isVisible());
        EXPECT_EQ(part<ui::TextWidget>(shop, kept)->getString(), std::to_string(Add_Power_Cost));

        EXPECT_EQ(part<ui::Widget>(shop, "Image_add_limit_bg")->isEnabled(), c.raiseOffered);
        EXPECT_EQ(part(shop, "Sprite_limit_max")->isVisible(), !c.raiseOffered);
        EXPECT_EQ(part(shop, "AtlasLabel_add_limit_cost")->isVisible(), c.raiseOffered);
        if (c.raisePrice) {
            EXPECT_EQ(part<ui::TextWidget>(shop, "AtlasLabel_add_limit_cost")->getString(), c.raisePrice);
        }
        // Both numbers are padded to two digits: 5 of 20 reads "05/20".
        EXPECT_EQ(part<ui::TextWidget>(shop, "AtlasLabel_current_power")->getString(),
                  format("%02d/%02d", c.energy, 20));
    }
}

TEST_F(PowerViewLayerTest, ADiamondRefillFillsTheEnergyAndAShortWalletOpensTheDiamondsPage) {
    setEnergy(4, 20);
    // Exactly one refill: the purchase leaves 0 diamonds, so the second press below cannot be
    // paid.
    GRD_DIAMOND = toHeld(Add_Power_Cost);
    PowerViewLayer* shop = openShop();
    shop->buyPowerCallback();
    EXPECT_EQ(data()->getPower(), toHeld(20));
    EXPECT_EQ(data()->getDiamond(), toHeld(0));
    stepFrames();
    EXPECT_FALSE(part<ui::Widget>(shop, "Image_add_power_bg")->isEnabled());

    setEnergy(4, 20);
    // The refused purchase destroys the energy shop, so after it only the weak pointer may be
    // asked; shop itself dangles.
    const WeakPtr<PowerViewLayer> watched(shop);
    shop->buyPowerCallback();
    stepFrames();
    EXPECT_EQ(data()->getPower(), toHeld(4));
    EXPECT_TRUE(watched.isDestroyed());
    EXPECT_TRUE(Resident<ShopViewLayer>::isShown());
    EXPECT_EQ(ShopViewLayer::getInstance()->getOpenShopType(), ShopViewLayer::kDiamondsPage);
}

TEST_F(PowerViewLayerTest, FourRaisesAreAllAndTheLimitHoldsAfterARelaunch) {
    setEnergy(97, 20);
    // The four raises cost 200, 500, 800 and 1200 in this edition. The 5000 on top would pay for a
    // fifth, so only the limit can refuse it.
    GRD_DIAMOND = toHeld(200 + 500 + 800 + 1200 + 5000);
    PowerViewLayer* shop = openShop();
    for (int raise = 1; raise <= MAX_BUY_LIMIT_POWER_TIMES; ++raise) {
        SCOPED_TRACE(raise);
        shop->addLimitPowerCallback();
        EXPECT_EQ(GD_BUY_LIMIT_POWER_TIMES, raise);
        // Each raise adds 5 to the maximum: 25, 30, 35, then 40.
        EXPECT_EQ(data()->getMaxPower(), toHeld(20 + 5 * raise));
    }
    EXPECT_EQ(data()->getPower(), toHeld(99)) << "a raise never takes the energy past 99";
    EXPECT_EQ(data()->getDiamond(), toHeld(5000));
    // A press in the frame of the fourth, before the area is dimmed, buys nothing.
    shop->addLimitPowerCallback();
    EXPECT_EQ(GD_BUY_LIMIT_POWER_TIMES, 4);
    EXPECT_EQ(data()->getDiamond(), toHeld(5000));
    stepFrames();
    EXPECT_FALSE(part<ui::Widget>(shop, "Image_add_limit_bg")->isEnabled());
    EXPECT_TRUE(part(shop, "Sprite_limit_max")->isVisible());
    shop->closeCallback();

    // After the relaunch the offer can stay closed only if the count was saved.
    relaunch();
    loadConfigFiles();
    scene();
    PowerViewLayer* again = openShop();
    EXPECT_FALSE(part<ui::Widget>(again, "Image_add_limit_bg")->isEnabled());
    EXPECT_FALSE(part(again, "AtlasLabel_add_limit_cost")->isVisible());
    // Writes a picture only when the variable names a folder; otherwise the test ends here.
    if (const char* keep = std::getenv("KEEP_SCREENSHOTS")) {
        setEnergy(12, 40);
        stepSeconds(0.6f);
        Screenshot().image().savePng(std::string(keep) + "/energy_shop.png");
    }
}

TEST_F(PowerViewLayerTest, AStoredRaiseCountOutsideTheLimitsIsClamped) {
    // Pairs of the stored count and the count in use after opening: 9 becomes 4, -3 becomes 0, and
    // 2 is kept.
    for (const auto& [stored, used] : std::vector<std::pair<int, int>>{{9, 4}, {-3, 0}, {2, 2}}) {
        SCOPED_TRACE(stored);
        store()->setIntegerForKey("GD_BUY_LIMIT_POWER_TIMES", stored);
        PowerViewLayer* shop = openShop();
        EXPECT_EQ(GD_BUY_LIMIT_POWER_TIMES, used);
        EXPECT_EQ(part<ui::Widget>(shop, "Image_add_limit_bg")->isEnabled(), used < 4);
        // Closing and stepping a frame ends this round, so the next opening reads the newly stored
        // count.
        shop->closeCallback();
        stepFrames();
    }
}
