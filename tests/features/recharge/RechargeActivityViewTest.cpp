/*
 * Checks the recharge rebate popup: which rows can be claimed at a given total, when its table
 * scrolls, that a threshold pays once, and when the shop opens it. The row tests put their own
 * rows and total into activity 0 of the activity manager before opening the view. Totals and
 * thresholds are kept in tenths and shown as whole units, so 59 reads 5.9. A claim is marked in
 * the manager and not in the view, so a second view on the scene can find it already taken.
 */
#include "features/recharge/RechargeActivityView.h"

#include "engine/core/Scene.h"

#include "features/recharge/RechargeViews.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "menus/shop/ShopViewLayer.h"
#include <functional>

#include "tests/features/recharge/RechargeViewsFixture.h"

using namespace engine;

namespace {

class RechargeActivityViewTest : public RechargeViewsFixture {
protected:
    // Replaces the rows of activity 0. at() throws when no activity is loaded, so the
    // configuration must be read first.
    static void setRows(Rows rows) { activities()->m_activityRewardCfgs.at(0).conditions = std::move(rows); }
    static void setRecharged(int tenths) { activities()->setActivityConditionInfo(0, {tenths}); }
    static ui::Button* claimOf(const RechargeActivityView* view, int index) {
        Node* threshold = row(view, index);
        return threshold ? dynamic_cast<ui::Button*>(threshold->findDescendantByName("Button_anniu")) : nullptr;
    }
    // Unlike claimOf, this does not test the row for null, so it may be called only for a row the
    // table has drawn.
    static const ui::Widget* faceOf(const RechargeActivityView* view, int index) {
        return dynamic_cast<const ui::Widget*>(row(view, index)->findDescendantByName("Button_18"));
    }
    // Looks through the direct children of the scene by type and returns the first match, or null
    // when no such popup is open.
    static RechargeActivityView* onScene() {
        for (Node* child : scene()->getChildren()) {
            if (auto* view = dynamic_cast<RechargeActivityView*>(child))
                return view;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(RechargeActivityViewTest, ARowWakesWhenTheTotalReachesItsThreshold) {
    setRows({{45, {{CommonActivityManager::REWARD_SKILL, 4}}},
             {60, {{CommonActivityManager::REWARD_DIAMOND, 10}, {CommonActivityManager::REWARD_YELLOW, 2000}}},
             {300, {{CommonActivityManager::REWARD_ENERGY_MAX, 5}, {CommonActivityManager::REWARD_KEY, 5}}}});
    // The second argument is the threshold 45 and not a row index, so row 0 counts as claimed in
    // both rounds.
    activities()->setGetRewardInfo(0, 45, true);
    struct Case {
        int recharged;
        const char* total;
        bool wakes;
    };
    // 59 is one tenth short of row 1's threshold of 60, and 60 meets it exactly, which is enough.
    for (const Case c : {Case{59, "5.9", false}, Case{60, "6", true}}) {
        SCOPED_TRACE(c.recharged);
        setRecharged(c.recharged);
        RechargeActivityView* view = open<RechargeActivityView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(textOf(view, "BitmapFontLabel_chongzhi"), c.total);
        const ui::Button* claim = claimOf(view, 1);
        EXPECT_TRUE(claim->isVisible());
        EXPECT_EQ(claim->isEnabled(), c.wakes);
        EXPECT_EQ(claim->isBright(), c.wakes);
        EXPECT_EQ(faceOf(view, 1)->isBright(), c.wakes);
        EXPECT_FALSE(faceOf(view, 1)->isEnabled());
        EXPECT_EQ(textOf(row(view, 1), "BitmapFontLabel_1"), "6");
        EXPECT_EQ(textOf(row(view, 1), "BitmapFontLabel_shuzi2"), "x2000");
        // Claimed: the mark, whatever the total.
        EXPECT_EQ(textOf(row(view, 0), "BitmapFontLabel_1"), "4.5");
        EXPECT_TRUE(shown(row(view, 0), "Image_yilingqu"));
        EXPECT_FALSE(shown(row(view, 0), "Button_anniu"));
        EXPECT_EQ(pictureOf(row(view, 0), "Image_icon1"), "element10_h.png");
        EXPECT_FALSE(shown(row(view, 0), "BitmapFontLabel_shuzi1"));
        // The energy maximum has no picture in these rows: its slot stays empty, the keys beside it show.
        EXPECT_EQ(textOf(row(view, 2), "BitmapFontLabel_1"), "30");
        EXPECT_FALSE(shown(row(view, 2), "Image_dikuang1"));
        EXPECT_TRUE(shown(row(view, 2), "Image_dikuang2"));
        view->close();
    }
}

TEST_F(RechargeActivityViewTest, TheTableScrollsFromSixRows) {
    for (const int count : {5, 6}) {
        // Identical rows will do, as their number alone decides here: 5 stay fixed and 6 scroll.
        setRows(Rows(static_cast<std::size_t>(count), {60, {{CommonActivityManager::REWARD_DIAMOND, 10}}}));
        RechargeActivityView* view = open<RechargeActivityView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getTableView()->isTouchEnabled(), count >= 6) << count;
        view->close();
    }
}

// The rebate's grant marks nothing it could look at again: the row is looked at again at the tap, so a second view
// drawn before the claim grants nothing; and a claim that would fill energy, through its maximum too, is refused.
TEST_F(RechargeActivityViewTest, AThresholdIsClaimedOnceWhateverIsStillOnScreen) {
    setRows(
        {{60, {{CommonActivityManager::REWARD_DIAMOND, 10}}}, {100, {{CommonActivityManager::REWARD_ENERGY_MAX, 5}}}});
    // 100 reaches both thresholds, so nothing below is refused for lack of recharge.
    setRecharged(100);
    RechargeActivityView* older = open<RechargeActivityView>();
    RechargeActivityView* newer = open<RechargeActivityView>();
    ASSERT_TRUE(older && newer);
    const int gems = diamonds();
    tapNode(claimOf(newer, 0));
    EXPECT_EQ(diamonds(), gems + 10);
    EXPECT_TRUE(activities()->getGetRewardInfo(0, 60));
    EXPECT_TRUE(shown(row(newer, 0), "Image_yilingqu"));
    newer->close();
    stepFrames(1);
    // Calls the handler itself with the stale row's button, so the check made at the claim is what
    // stops a second grant.
    older->clickGetBtnCallback(claimOf(older, 0));
    EXPECT_EQ(diamonds(), gems + 10);
    EXPECT_TRUE(shown(row(older, 0), "Image_yilingqu"));

    // 95 plus the 5 of the energy maximum comes to 100, so the claim is refused: threshold 100
    // stays unmarked and energy stays at 95.
    GRD_ENERGY = toHeld(95);
    tapNode(claimOf(older, 1));
    EXPECT_EQ(toasts().back(), ZorvelTreeManager::getConfigString("strMaxPower"));
    EXPECT_FALSE(activities()->getGetRewardInfo(0, 100));
    EXPECT_EQ(energy(), 95);
}

// The shop opens it by itself for a player sent to buy diamonds while the rebate runs, and not from the lottery; the
// shop's buttons beneath it hear nothing.
TEST_F(RechargeActivityViewTest, TheShopOpensItAndItsTouchesNeverReachTheShop) {
    registerRechargeViews();
    openActivities({0});
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    ASSERT_NE(shop, nullptr);
    struct Case {
        bool pushed;
        bool lottery;
        bool opens;
    };
    // The first two rounds close the shop again; the last leaves the popup open over it, which the
    // touch checks below need.
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        ShopViewLayer::setAutoOpen(c.pushed);
        recharge()->inLottery = c.lottery;
        shop->popVisibleToSceneTop();
        shop->setOpenShopType(ShopViewLayer::kDiamondsPage);
        stepSeconds(0.6f);
        EXPECT_EQ(onScene() != nullptr, c.opens) << c.pushed << c.lottery;
        if (!c.opens)
            shop->closeCallback();
    }
    // Drops the host calls made so far, so that the check after the taps sees only theirs.
    takeHostCalls();
    std::vector<const Node*> buttons;
    const std::function<void(const Node*)> collect = [&](const Node* node) {
        if (dynamic_cast<const ui::Button*>(node))
            buttons.push_back(node);
        for (const auto& child : node->getChildren())
            collect(child.get());
    };
    collect(shop->diamondList());
    // With no buttons found, the loop below would pass without testing anything.
    ASSERT_FALSE(buttons.empty());
    for (const Node* button : buttons)
        tapNode(button);
    EXPECT_TRUE(takeHostCalls().empty());
    ASSERT_NE(onScene(), nullptr);
    pressBack();
    EXPECT_EQ(onScene(), nullptr);
    EXPECT_TRUE(shop->isShown()) << "the back key closes the topmost only";
}
