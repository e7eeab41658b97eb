/*
 * Opens the two gift offers, the luxury gift and the super value pack, and follows them through
 * price, purchase, refusal and closing. The luxury gift is a single shared instance that shows
 * itself, while the pack is created anew and added to the scene each time. Both helpers wait for
 * the offer to come in before a test reads or taps it. The fixture counts the shown and closed
 * notifications by name, so a test can check that each opening was matched by a closing.
 */
#include "data/Notifications.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Widgets.h"
#include "menus/offers/BigGiftViewLayer.h"
#include "menus/offers/SalesPromotionView.h"
#include "menus/shop/ShopViewLayer.h"

#include "tests/menus/offers/OffersFixture.h"
#include "tests/support/TouchCountingLayer.h"

using namespace engine;

namespace {

class GiftOffersTest : public OffersFixture {
protected:
    void SetUp() override {
        OffersFixture::SetUp();
        // The name is captured by value, so each observer goes on counting under its own key after
        // the loop has moved on.
        for (const char* name : {kBaseViewShownNotification, kBaseViewClosedNotification})
            NotificationCenter::getInstance()->addObserver(
                scene(), [this, name](Ref*) { ++posted[name]; }, name);
    }

    static BigGiftViewLayer* showLuxuryGift() {
        BigGiftViewLayer* gift = BigGiftViewLayer::getInstance();
        EXPECT_NE(gift, nullptr);
        // ASSERT cannot be used in a function that returns a value, so a missing gift is reported
        // by EXPECT and then stepped round here.
        if (gift)
            gift->show();
        stepSeconds(0.6f);
        return gift;
    }
    static SalesPromotionView* showPack() {
        SalesPromotionView* pack = addToScene(SalesPromotionView::create());
        stepSeconds(0.6f);
        return pack;
    }
    static bool shownIn(const Node* offer, const char* name) {
        // A node that is not found counts as not shown, the same as one that is hidden.
        const Node* node = offer->findDescendantByName(name);
        return node && node->isVisible();
    }
    static std::string textIn(const Node* offer, const char* name) {
        const auto* label = dynamic_cast<const ui::TextWidget*>(offer->findDescendantByName(name));
        return label ? label->getString() : "(none)";
    }

    std::map<std::string, int> posted;
};

} // namespace

TEST_F(GiftOffersTest, EachEditionShowsItsOwnPrice) {
    struct Case {
        int edition;
        bool diamonds;
    };
    // Edition 0 asks for money and edition 1 for diamonds. The two price displays exclude each
    // other, so each is checked for being shown in one edition and hidden in the other.
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.edition);
        launch(c.edition);
        BigGiftViewLayer* gift = showLuxuryGift();
        SalesPromotionView* pack = showPack();
        ASSERT_TRUE(gift && pack);
        EXPECT_EQ(shownIn(gift, "BitmapFontLabel_cost"), c.diamonds);
        EXPECT_EQ(shownIn(gift, "Image_cost_icon"), c.diamonds);
        EXPECT_EQ(shownIn(gift, "BitmapFontLabel_costRMB"), !c.diamonds);
        EXPECT_EQ(shownIn(gift, "Panel_diamonds"), !c.diamonds) << "its 200 diamonds come with the money price";
        EXPECT_EQ(shownIn(pack, "BitmapFontLabel_costRMB"), !c.diamonds);
        if (c.diamonds) {
            EXPECT_EQ(textIn(gift, "BitmapFontLabel_cost"), std::to_string(EX_GIFT29_COST));
            EXPECT_EQ(textIn(pack, "BitmapFontLabel_cost"), std::to_string(EX_GIFT_COST));
        } else {
            EXPECT_EQ(textIn(gift, "BitmapFontLabel_costRMB"), data()->getLocalString("SDK_ID_GIFT_29", 2));
        }
        // Both offers are closed before the relaunch, so the next edition builds its own and does
        // not meet the shared gift of the last one.
        gift->closeCallback();
        pack->close();
        relaunch();
    }
}

TEST_F(GiftOffersTest, TheLuxuryGiftCelebratesItsPurchaseAndClosesAfterwards) {
    launch(1);
    // Adds the full price on top of what the player holds, so the purchase cannot fail for want of
    // diamonds.
    data()->addDiamond(EX_GIFT29_COST);
    BigGiftViewLayer* gift = showLuxuryGift();
    ASSERT_NE(gift, nullptr);
    tapNode(gift->getBuyButton());
    EXPECT_EQ(data()->recoveryMinutes, GlobalData::kBigGiftRecoveryMinutes);
    EXPECT_TRUE(GlobalData::getSafeBoolForKey("BOUGHT_BIG_GIFT"));
    stepFrames(1);
    EXPECT_TRUE(gift->isSuccessShown());
    // The button is off while the success is shown, so a second tap cannot pay again.
    EXPECT_FALSE(gift->getBuyButton()->isEnabled());
    // The gift is still there after 1.4 s and gone 0.2 s later, which puts its closing at about
    // one and a half seconds after the purchase.
    stepSeconds(1.4f);
    EXPECT_EQ(BigGiftViewLayer::Instance, gift);
    stepSeconds(0.2f);
    EXPECT_EQ(BigGiftViewLayer::Instance, nullptr);
    EXPECT_EQ(posted[kBaseViewShownNotification], 1);
    EXPECT_EQ(posted[kBaseViewClosedNotification], 1);
    // The count must come back to 0, or the game would go on as if a popup were still open.
    EXPECT_EQ(data()->map.m_openPopupCount, 0);
}

// Short of diamonds the shop opens on its diamonds; the offer stays, ready to be bought once they are there.
TEST_F(GiftOffersTest, TheLuxuryGiftShortOfDiamondsLeadsToTheShop) {
    launch(1);
    // As the launch has it listen.
    ShopViewLayer::openWhenAsked(scene());
    BigGiftViewLayer* gift = showLuxuryGift();
    ASSERT_NE(gift, nullptr);
    // No diamonds were added in this test, so the tap is refused and the recovery time checked
    // below keeps its ordinary value.
    tapNode(gift->getBuyButton());
    stepSeconds(0.6f);
    EXPECT_EQ(data()->recoveryMinutes, GlobalData::kRecoveryMinutes);
    EXPECT_FALSE(gift->isSuccessShown());
    EXPECT_TRUE(gift->getBuyButton()->isEnabled());
    const ShopViewLayer* shop = Resident<ShopViewLayer>::peek();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isShown());
    EXPECT_EQ(shop->getOpenShopType(), ShopViewLayer::kDiamondsPage);
}

TEST_F(GiftOffersTest, TheSuperValuePackFillsEnergyTo99AndCanBeBoughtAgain) {
    launch(1);
    // Starting from 90 shows that energy is filled up to 99 and not added to. The second round
    // begins at 99 and ends there too, while keys and bombs do add up: 50 keys and 4 bombs after
    // two packs.
    GRD_ENERGY = toHeld(90);
    const int keys = toReal(data()->getKeyNumber());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        data()->addDiamond(EX_GIFT_COST);
        SalesPromotionView* pack = showPack();
        ASSERT_NE(pack, nullptr);
        tapNode(pack->getBuyButton());
        stepFrames(1);
        // The flag has been raised by the purchase and lowered again within a frame, which leaves
        // the next round free to raise it anew.
        EXPECT_FALSE(data()->purchases.m_giftDone) << "taken by the offer";
        EXPECT_EQ(toReal(data()->getPower()), 99);
        EXPECT_EQ(toReal(data()->getKeyNumber()), keys + 25 * round);
        EXPECT_EQ(toReal(data()->getPropNum(PROP_BOMB)), 2 * round);
        stepSeconds(1.4f);
        // Just before its closing time the pack must still hang on the scene; the next 0.2 s take
        // it away.
        EXPECT_EQ(pack->getParent(), scene());
        stepSeconds(0.2f);
        EXPECT_EQ(onScene<SalesPromotionView>().size(), 0u);
    }
    EXPECT_EQ(posted[kBaseViewShownNotification], 2);
    EXPECT_EQ(posted[kBaseViewClosedNotification], 2);
}

TEST_F(GiftOffersTest, TheSuperValuePackTakesEveryTouchAndGoesWithTheBackKey) {
    launch(1);
    // Placed at order -1, below the pack, so it hears a touch only if the pack lets one through.
    auto* beneath = addToScene(TouchCountingLayer::create(), -1);
    SalesPromotionView* pack = showPack();
    ASSERT_NE(pack, nullptr);
    // Two points near opposite corners of the screen. Touches there must neither reach the layer
    // beneath nor close the pack.
    tap({20, 20});
    tap({700, 1260});
    EXPECT_EQ(beneath->touches, 0);
    EXPECT_EQ(pack->getParent(), scene());
    pressBack();
    EXPECT_EQ(onScene<SalesPromotionView>().size(), 0u);
    EXPECT_EQ(posted[kBaseViewClosedNotification], 1);
}
