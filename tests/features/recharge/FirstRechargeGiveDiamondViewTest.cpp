/*
 * Follows the first-recharge gift from the map display's button through the shop to the claim. A
 * loopback server supplies the schedule that makes the button appear; the popup then offers the
 * shop before a purchase and the claim after it. The second test opens popups directly to show
 * that the claim goes by the record at the time of the tap, not by what the popup showed when it
 * opened.
 */
#include "features/recharge/FirstRechargeGiveDiamondView.h"

#include "data/CommonData.h"
#include "engine/core/Resident.h"
#include "engine/core/Scene.h"
#include "features/recharge/RechargeViews.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/shop/ShopViewLayer.h"

#include "tests/features/recharge/RechargeViewsFixture.h"

using namespace engine;

namespace {

class FirstRechargeGiveDiamondViewTest : public RechargeViewsFixture {
protected:
    // The server member is built before this body runs, and the test framework calls SetUp after
    // it, so the connection is in place before the setup begins.
    FirstRechargeGiveDiamondViewTest() { connectTo(m_server); }

    /// The schedule as the server sends it, with the first-recharge gift open.
    void scheduleArrives() {
        // The dq_time lies 4000 after s_time and well before e_time, so the activity counts as
        // running.
        m_server.answerWith(R"([{"py_name":"newyear_scyl","status":1,"s_time":1710500000,"e_time":1710600000,)"
                            R"("dq_time":1710504000}])");
        // The answer arrives later, so the helper waits for it before returning.
        activities()->requestCommonActivityServerState();
        awaitAnswers();
    }
    static MainViewLayer* mapDisplay() {
        // The first showIn puts the display on the scene, the second selects its map view.
        MainViewLayer* hud = Resident<MainViewLayer>::showIn(scene(), MainViewLayer::kZOrder);
        hud->showIn(MainViewLayer::kMapView);
        stepFrames(1);
        return hud;
    }
    // Finds the popup by its type and returns null once it has left the scene, which is how the
    // tests see it close.
    static FirstRechargeGiveDiamondView* onScene() {
        for (Node* child : scene()->getChildren()) {
            if (auto* view = dynamic_cast<FirstRechargeGiveDiamondView*>(child))
                return view;
        }
        return nullptr;
    }
    /// The display's first-recharge button, then the popup it opened.
    static FirstRechargeGiveDiamondView* pressFirstRecharge(const MainViewLayer* hud) {
        tapNode(hud->widget("Button_1"));
        // Gives the popup time to open before it is looked up.
        stepSeconds(0.6f);
        return onScene();
    }

    LoopbackServer m_server;
};

} // namespace

TEST_F(FirstRechargeGiveDiamondViewTest, TheDisplaysButtonLeadsToTheShopThenToOneClaimAfterAPurchase) {
    registerRechargeViews();
    MainViewLayer* hud = mapDisplay();
    EXPECT_FALSE(hud->widget("Button_1")->isVisible()) << "before the schedule";
    scheduleArrives();
    stepFrames(1);
    ASSERT_TRUE(hud->widget("Button_1")->isVisible());

    FirstRechargeGiveDiamondView* view = pressFirstRecharge(hud);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->getShopButton()->isVisible());
    EXPECT_FALSE(view->getClaimButton()->isVisible());
    pressBack();
    EXPECT_EQ(onScene(), view) << "the back key leaves it open";
    tapNode(view->getShopButton());
    EXPECT_EQ(onScene(), nullptr);
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    EXPECT_TRUE(shop->isShown());
    EXPECT_EQ(shop->getOpenShopType(), ShopViewLayer::kDiamondsPage);

    // The store reports the pack paid.
    const int gems = diamonds(), ownKeys = keys(), ownEnergy = energy();
    // The balances were read just before this call, so the sum expected below holds the pack's own
    // diamonds as well as the gift's 60.
    data()->SDKBuyCallBack(data()->getLocalString("SDK_ID_DIAMOND_ITEM_1", 0), "0");
    shop->closeCallback();
    stepFrames(1);
    EXPECT_TRUE(hud->widget("zhujiemiantishidikuanghongse9")->isVisible());
    // The first popup closed on the way to the shop, so the old pointer must be replaced.
    view = pressFirstRecharge(hud);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->getShopButton()->isVisible());
    ASSERT_TRUE(view->getClaimButton()->isVisible());
    tapNode(view->getClaimButton());
    // A second tap and a direct call to the handler follow the first claim. The direct call
    // bypasses the button, so the handler itself has to refuse a repeat.
    tapNode(view->getClaimButton());
    view->clickGetBtnCallback();
    // The shipped gift: 60 diamonds, 10 keys and 20 energy.
    EXPECT_EQ(diamonds(), gems + diamondItem[0] + 60);
    EXPECT_EQ(keys(), ownKeys + 10);
    EXPECT_EQ(energy(), ownEnergy + 20);
    EXPECT_TRUE(recharge()->getFirstRechargeGetDiamond().hasGetFirstDiamond);
    EXPECT_TRUE(activities()->getGetRewardInfo(Manager::kFirstRechargeActivity, -1));
    // The gift is already granted at this point. The popup stays for at least 1.7 seconds and has
    // to be gone after 1.9.
    stepSeconds(1.7f);
    EXPECT_EQ(onScene(), view);
    stepSeconds(0.2f);
    EXPECT_EQ(onScene(), nullptr);
    EXPECT_FALSE(hud->widget("Button_1")->isVisible());
}

// A popup drawn before the claim, or the claim's button tapped while nothing was bought, grants nothing.
TEST_F(FirstRechargeGiveDiamondViewTest, TheRecordReadAtTheTapDecides) {
    openActivities({Manager::kFirstRechargeActivity});
    FirstRechargeGiveDiamondView* early = open<FirstRechargeGiveDiamondView>();
    const int gems = diamonds();
    early->clickGetBtnCallback();
    EXPECT_EQ(diamonds(), gems) << "nothing bought yet";
    // Marks the purchase without paying out the pack, so the expected gain below is the gift's 60
    // alone.
    recharge()->onRechargeSuccess(data()->getLocalString("SDK_ID_DIAMOND_ITEM_1", 0));
    // Both popups open while the gift is unclaimed. The newer one takes it, and the older one must
    // then find it taken.
    FirstRechargeGiveDiamondView* older = open<FirstRechargeGiveDiamondView>();
    FirstRechargeGiveDiamondView* newer = open<FirstRechargeGiveDiamondView>();
    newer->clickGetBtnCallback();
    older->clickGetBtnCallback();
    EXPECT_EQ(diamonds(), gems + 60);
}
