/*
 * Checks the popup that sells missing yellow and blue coins for diamonds, from the price to the
 * purchase and its refusals. openFor fills the popup with amounts given by hand, separate from the
 * wallet, whose balances decide when buyCallback runs. A purchase takes diamonds and held coins
 * and posts a notification that m_paid counts; a refused one changes no balance and, in edition 1,
 * opens the diamonds page of the shop. Tests that use the wallet or the popup launch the game
 * first.
 */
#include "menus/offers/BuyGorwCoinLayer.h"

#include "data/Notifications.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Widgets.h"
#include "menus/shop/ShopViewLayer.h"

#include "tests/menus/offers/OffersFixture.h"

using namespace engine;

namespace {

class BuyGorwCoinLayerTest : public OffersFixture {
protected:
    struct Wallet {
        int diamonds;
        int yellow;
        int blue;
        bool operator==(const Wallet& other) const {
            return diamonds == other.diamonds && yellow == other.yellow && blue == other.blue;
        }
    };

    static Wallet wallet() {
        return {toReal(data()->getDiamond()), toReal(data()->getCoinYellow()), toReal(data()->getCoinBlue())};
    }
    static void setWallet(Wallet to) {
        // Balances are changed by adding, so the difference is added: going from 100 diamonds to
        // 44 adds -56.
        const Wallet now = wallet();
        data()->addDiamond(to.diamonds - now.diamonds);
        data()->addCoinYellow(to.yellow - now.yellow);
        data()->addCoinBlue(to.blue - now.blue);
    }

    BuyGorwCoinLayer* openFor(int haveYellow, int needYellow, int yellowPrice, int haveBlue, int needBlue,
                              int bluePrice) {
        BuyGorwCoinLayer* popup = BuyGorwCoinLayer::create();
        if (!popup)
            return nullptr;
        popup->show();
        popup->setNeedCoin(haveYellow, needYellow, yellowPrice, haveBlue, needBlue, bluePrice);
        // The observer is registered under the popup itself, after it has been shown and filled.
        NotificationCenter::getInstance()->addObserver(
            popup, [this](Ref*) { ++m_paid; }, kDidBuyNeedCoinSuccessNotification);
        return popup;
    }

    /// In that edition, with the shop made and no diamonds to pay for 10 yellow coins.
    BuyGorwCoinLayer* openWithoutDiamonds(int edition) {
        launch(edition);
        ShopViewLayer::getInstance();
        // The wallet is emptied after the launch and before the popup opens, so its cost of 10
        // diamonds cannot be met.
        setWallet({0, 0, 0});
        return openFor(0, 10, 10, 0, 0, 0);
    }

    static std::string label(const BuyGorwCoinLayer* popup, const char* name) {
        return ui::findUnder<ui::TextWidget>(popup->getPanel(), name)->getString();
    }

    int m_paid = 0;
};

TEST_F(BuyGorwCoinLayerTest, TheMissingCoinsArePaidAtTheirRateRoundedHalfUp) {
    struct Case {
        int have[2];
        int need[2];
        int price[2];
        int missing[2];
        int spend[2];
        float part[2];
        int cost;
    };
    // A price covers the whole need, so the part is price times missing over need. In the fourth
    // row 30 * 90 / 100 = 27 and 20 * 35 / 40 = 17.5, together 44.5, which rounds up to 45.
    // Holding more than the need spends no more than the need, a negative balance counts as none,
    // and a need of 0 costs nothing.
    const Case cases[] = {
        {{30, 0}, {100, 0}, {50, 0}, {70, 0}, {30, 0}, {35, 0}, 35},
        {{120, 0}, {100, 0}, {50, 0}, {0, 0}, {100, 0}, {0, 0}, 0},
        {{0, 0}, {3, 3}, {10, 1}, {3, 3}, {0, 0}, {10, 1}, 11},
        {{10, 5}, {100, 40}, {30, 20}, {90, 35}, {10, 5}, {27, 17.5f}, 45},
        {{10, 0}, {100, 0}, {0, 0}, {90, 0}, {10, 0}, {0, 0}, 0},
        // All that is held goes when it is exactly the need.
        {{100, 40}, {100, 40}, {30, 20}, {0, 0}, {100, 40}, {0, 0}, 0},
        {{-5, 0}, {10, 0}, {10, 0}, {10, 0}, {0, 0}, {10, 0}, 10},
    };
    for (const Case& c : cases) {
        BuyGorwCoinLayer::CoinCost parts[2];
        for (int kind = 0; kind < 2; ++kind) {
            parts[kind] = BuyGorwCoinLayer::costOf(c.have[kind], c.need[kind], c.price[kind]);
            EXPECT_EQ(parts[kind].missing, c.missing[kind]) << c.cost << " " << kind;
            EXPECT_EQ(parts[kind].spend, c.spend[kind]) << c.cost << " " << kind;
            EXPECT_FLOAT_EQ(parts[kind].diamondPart, c.part[kind]) << c.cost << " " << kind;
        }
        EXPECT_EQ(BuyGorwCoinLayer::diamondCost(parts[0], parts[1]), c.cost);
    }
}

TEST_F(BuyGorwCoinLayerTest, TheLabelsShowTheMissingCoinsAndTheCost) {
    launch(1);
    BuyGorwCoinLayer* popup = openFor(10, 100, 30, 5, 40, 20);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(label(popup, "AtlasLabel_cost_yellow"), "90");
    EXPECT_EQ(label(popup, "AtlasLabel_cost_blue"), "35");
    EXPECT_EQ(label(popup, "AtlasLabel_cost_diamond"), "45");
}

TEST_F(BuyGorwCoinLayerTest, BuyingPaysTheDiamondsSpendsTheCoinsAndCloses) {
    launch(1);
    setWallet({100, 10, 5});
    const int popups = data()->map.m_openPopupCount;
    BuyGorwCoinLayer* popup = openFor(10, 100, 30, 5, 40, 20);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(data()->map.m_openPopupCount, popups + 1);
    popup->buyCallback();
    // The cost is 45, so 100 diamonds become 55, and the 10 yellow and 5 blue coins go towards the
    // need. The bought coins are not added to the wallet.
    EXPECT_EQ(wallet(), (Wallet{55, 0, 0}));
    EXPECT_EQ(m_paid, 1);
    stepFrames(1);
    EXPECT_TRUE(onScene<BuyGorwCoinLayer>().empty());
    EXPECT_EQ(data()->map.m_openPopupCount, popups);
}

TEST_F(BuyGorwCoinLayerTest, ARefusedStepSpendsNothingAndOpensTheDiamondShop) {
    struct Case {
        const char* what;
        Wallet held;
    };
    // The popup was filled for 10 yellow and 5 blue; the balances may have changed since.
    const Case cases[] = {
        {"too few diamonds", {44, 10, 5}},
        {"yellow spent elsewhere", {100, 9, 5}},
        {"blue spent elsewhere", {100, 10, 4}},
    };
    // The purchase costs 45 diamonds, so 44 is one short, and the other two cases lack one coin of
    // what the popup was filled with. The restart gives each case a new shop, so one opened by the
    // case before cannot satisfy the checks.
    for (const Case& c : cases) {
        restartEngine();
        launch(1);
        // Made at launch, it waits for the calls to its diamonds page.
        ShopViewLayer::getInstance();
        setWallet(c.held);
        BuyGorwCoinLayer* popup = openFor(10, 100, 30, 5, 40, 20);
        ASSERT_NE(popup, nullptr);
        popup->buyCallback();
        stepFrames(1);
        EXPECT_EQ(wallet(), c.held) << c.what;
        EXPECT_EQ(m_paid, 0) << c.what;
        // Unlike after a purchase, the popup stays, so the player can try again.
        EXPECT_EQ(onScene<BuyGorwCoinLayer>().size(), 1u) << c.what;
        EXPECT_TRUE(ShopViewLayer::getInstance()->isVisible()) << c.what;
        EXPECT_EQ(ShopViewLayer::getInstance()->getOpenShopType(), ShopViewLayer::kDiamondsPage) << c.what;
        // The counter belongs to the fixture and not to the engine, so restartEngine does not
        // clear it.
        m_paid = 0;
    }
}

TEST_F(BuyGorwCoinLayerTest, StandsAboveTheDisplayUntilTheShopOpensOverItAndAgainWhenTheShopCloses) {
    BuyGorwCoinLayer* popup = openWithoutDiamonds(1);
    ASSERT_NE(popup, nullptr);
    stepFrames(1);
    // The display is drawn at global z 0, whatever its place among the scene's children.
    EXPECT_GT(popup->getGlobalZOrder(), 0);
    // The refused purchase opens the shop. The popup then drops to global z 0, as it would
    // otherwise be drawn over the shop, and rises again once the shop closes.
    popup->buyCallback();
    stepFrames(1);
    ASSERT_TRUE(ShopViewLayer::getInstance()->isVisible());
    EXPECT_EQ(popup->getGlobalZOrder(), 0) << "the shop it opened stands in front of it";
    ShopViewLayer::getInstance()->closeCallback();
    stepFrames(1);
    EXPECT_GT(popup->getGlobalZOrder(), 0);
}

TEST_F(BuyGorwCoinLayerTest, EditionTwoHasNoShopToOpen) {
    BuyGorwCoinLayer* popup = openWithoutDiamonds(2);
    ASSERT_NE(popup, nullptr);
    // The shop object exists here too, made by openWithoutDiamonds, so the check is that the
    // refusal leaves it hidden.
    popup->buyCallback();
    stepFrames(1);
    EXPECT_FALSE(ShopViewLayer::getInstance()->isVisible());
}

TEST_F(BuyGorwCoinLayerTest, AMissingLayoutLeavesNoPopup) {
    launch(1);
    writeResource(BuyGorwCoinLayer::kLayoutFile, "{}");
    // Taken before create, so that a popup that fails to load is seen to leave the count as it
    // was; a count left too high would tell the map of a popup that is not there.
    const int popups = data()->map.m_openPopupCount;
    EXPECT_EQ(BuyGorwCoinLayer::create(), nullptr);
    EXPECT_EQ(countLogged("no coin top-up"), 1);
    stepFrames(1);
    EXPECT_EQ(data()->map.m_openPopupCount, popups);
}

} // namespace
