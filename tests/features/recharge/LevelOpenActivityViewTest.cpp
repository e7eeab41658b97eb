/*
 * Drives the level milestone popup by taps on the rows it draws, then checks the player record,
 * the row marks and the log. A test sets the milestone table or keeps the shipped one, sets
 * GRD_MAXLEVEL_ID and then opens the view, because the rows are drawn from what holds at that
 * moment. A claim goes from the tapped button to the manager, and its outcome shows in the
 * player's amounts and in the row. The last tests leave the popup by its go button and enter it
 * from the main display.
 */
#include "features/recharge/LevelOpenActivityView.h"

#include "engine/base/Strings.h"
#include "engine/core/Resident.h"
#include "engine/core/Scene.h"
#include "features/recharge/RechargeViews.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/level_info/LevelInfoViewLayer.h"
#include "menus/level_info/UnlockLevelView.h"

#include "tests/features/recharge/RechargeViewsFixture.h"
#include "tests/support/TouchCountingLayer.h"

using namespace engine;

namespace {

class LevelOpenActivityViewTest : public RechargeViewsFixture {
protected:
    /// Levels 10 to 40: coins; a skill; an energy maximum, which these rows cannot show; diamonds, keys and energy.
    static void fourMilestones() {
        recharge()->parseOpenCfg(Manager::kLevelKind, R"([
            {"condition":10,"reward":[{"type":2,"num":1000}]},
            {"condition":20,"reward":[{"type":1,"num":7}]},
            {"condition":30,"reward":[{"type":7,"num":5}]},
            {"condition":40,"reward":[{"type":4,"num":20},{"type":5,"num":3},{"type":6,"num":10}]}])");
    }
    // Null when the table has no cell for that row or the row has no such button; tapNode then
    // fails the test instead of crashing. The button is found even while hidden, so a claimed row
    // can still be tapped where its button was.
    static Node* claimOf(const LevelOpenActivityView* view, int index) {
        Node* milestone = row(view, index);
        return milestone ? milestone->findDescendantByName("Button_lingqu") : nullptr;
    }
};

} // namespace

TEST_F(LevelOpenActivityViewTest, EachRowShowsItsRewardsAndWhetherItIsClaimedClaimableOrAhead) {
    fourMilestones();
    // Row 0 is claimed before the view opens and the highest level is 20, so the rows cover three
    // states: 10 claimed, 20 claimable because reaching the level exactly is enough, 30 and 40
    // still ahead.
    recharge()->provideReward(Manager::kLevelKind, 0);
    GRD_MAXLEVEL_ID = toHeld(20);
    LevelOpenActivityView* view = open<LevelOpenActivityView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(textOf(view, "BitmapFontLabel_4"), "20");
    struct Case {
        int index;
        const char* level;
        bool claimed;
        bool claim;
        bool go;
        std::vector<bool> slots;
        // Compared only when slot 1 shows, so the empty text of the energy maximum row is not
        // looked at.
        const char* firstPicture;
        bool firstAmount;
    };
    const Case cases[] = {
        {0, "10", true, false, false, {true, false, false}, "ui_common/Card_Resource_A_01.png", true},
        {1, "20", false, true, false, {true, false, false}, "confirm/jinenger7.png", false},
        {2, "30", false, false, true, {false, false, false}, "", false},
        {3, "40", false, false, true, {true, true, true}, "ui_common/element6.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const Node* milestone = row(view, c.index);
        ASSERT_NE(milestone, nullptr);
        EXPECT_EQ(textOf(milestone, "BitmapFontLabel_quantoushuzi"), c.level);
        EXPECT_EQ(shown(milestone, "Image_yilingqu"), c.claimed);
        EXPECT_EQ(shown(milestone, "Button_lingqu"), c.claim);
        EXPECT_EQ(shown(milestone, "Button_qianwanganniu"), c.go);
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(shown(milestone, format("Image_diban%d", slot)), c.slots[slot - 1]) << slot;
        if (c.slots[0]) {
            EXPECT_EQ(pictureOf(milestone, "Image_6_1"), c.firstPicture);
            EXPECT_EQ(shown(milestone, "BitmapFontLabel_1"), c.firstAmount);
        }
    }
    EXPECT_EQ(textOf(row(view, 3), "BitmapFontLabel_2"), "x3");
}

TEST_F(LevelOpenActivityViewTest, AClaimGrantsOnceShowsTheMarkAndLowersTheDisplaysCount) {
    fourMilestones();
    data()->server.m_levelMilestonesOn = true;
    GRD_MAXLEVEL_ID = toHeld(40);
    LevelOpenActivityView* view = open<LevelOpenActivityView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(recharge()->getCanLevelOpenConditionNum(), 4);
    const int coins = yellowCoins();
    tapNode(claimOf(view, 0));
    EXPECT_EQ(yellowCoins(), coins + 1000);
    EXPECT_TRUE(shown(row(view, 0), "Image_yilingqu"));
    EXPECT_FALSE(shown(row(view, 0), "Button_lingqu"));
    EXPECT_EQ(recharge()->getCanLevelOpenConditionNum(), 3);
    stepSeconds(1);
    EXPECT_EQ(yellowCoins(), coins + 1000);
}

// A claim that would take energy or keys to 100 is refused with the tree's text, and the row stays claimable.
TEST_F(LevelOpenActivityViewTest, AClaimThatWouldFillEnergyOrKeysIsRefused) {
    struct Case {
        int energy;
        int keys;
        const char* toast;
    };
    // Milestone 40 gives 10 energy and 3 keys: 90 + 10 and 97 + 3 both come to 100. The other
    // amount is kept low in each case, so one limit alone causes the refusal.
    const Case cases[] = {{90, 0, "strMaxPower"}, {20, 97, "strMaxKey"}};
    fourMilestones();
    GRD_MAXLEVEL_ID = toHeld(40);
    LevelOpenActivityView* view = open<LevelOpenActivityView>();
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        // Set after the view is open, so the limit has to be tested at the tap and not when the
        // row was drawn.
        GRD_ENERGY = toHeld(c.energy);
        GRD_KEY = toHeld(c.keys);
        const int gems = diamonds();
        tapNode(claimOf(view, 3));
        // Milestone 40 also holds 20 diamonds; an unchanged number shows that a refused claim
        // grants no part of the reward.
        EXPECT_EQ(diamonds(), gems);
        EXPECT_EQ(energy(), c.energy);
        EXPECT_EQ(toasts().back(), ZorvelTreeManager::getConfigString(c.toast));
        EXPECT_TRUE(shown(row(view, 3), "Button_lingqu"));
    }
    // One below the limit on both sides: 89 + 10 and 96 + 3 end at 99, which is still granted. It
    // is the same row, so the refusals above must not have marked it claimed.
    GRD_ENERGY = toHeld(89);
    GRD_KEY = toHeld(96);
    tapNode(claimOf(view, 3));
    EXPECT_EQ(energy(), 99);
    EXPECT_EQ(keys(), 99);
}

// The popup takes every touch, so the display's button beneath cannot open a second one; and a second one opened
// all the same, or a row drawn before a claim elsewhere, grants nothing more.
TEST_F(LevelOpenActivityViewTest, AStaleRowGrantsNothingAndNoTouchGoesThrough) {
    auto* beneath = addToScene(TouchCountingLayer::create(), -1);
    fourMilestones();
    GRD_MAXLEVEL_ID = toHeld(40);
    LevelOpenActivityView* older = open<LevelOpenActivityView>();
    LevelOpenActivityView* newer = open<LevelOpenActivityView>();
    ASSERT_TRUE(older && newer);
    tap({20, 20});
    tap({360, 640});
    EXPECT_EQ(beneath->touches, 0);

    const int coins = yellowCoins();
    tapNode(claimOf(newer, 0));
    ASSERT_EQ(yellowCoins(), coins + 1000);
    // The newer popup lies over the older one and takes its touches, so it has to be gone before
    // the older row can be tapped.
    newer->close();
    stepFrames(1);
    ASSERT_TRUE(shown(row(older, 0), "Button_lingqu")) << "drawn before the claim";
    tapNode(claimOf(older, 0));
    EXPECT_EQ(yellowCoins(), coins + 1000);
    EXPECT_TRUE(shown(row(older, 0), "Image_yilingqu"));
    EXPECT_EQ(countLogged("level milestone 0 cannot be claimed now"), 1);
}

TEST_F(LevelOpenActivityViewTest, MoreRowsThanTheStoredListShowAsUnclaimedAndAreClaimedOnce) {
    GlobalData::setSafeStringForKey(Manager::kLevelRewardKey,
                                    R"({"VecLevelGetRewardInfo":[{"condition":10,"hasGet":true}]})");
    // The stored list has one entry while the shipped table has more rows, so the rows from index
    // 1 on have no entry of their own.
    recharge()->readLevelGetRewardInfo();
    GRD_MAXLEVEL_ID = toHeld(140);
    LevelOpenActivityView* view = open<LevelOpenActivityView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(shown(row(view, 0), "Image_yilingqu"));
    ASSERT_TRUE(shown(row(view, 2), "Button_lingqu"));
    const int gems = diamonds();
    tapNode(claimOf(view, 2));
    // The second tap lands on the row just claimed and must add nothing: 20 diamonds in total, not
    // 40.
    tapNode(claimOf(view, 2));
    EXPECT_EQ(diamonds(), gems + 20);
    EXPECT_EQ(recharge()->getLevelGetRewardInfo().size(), recharge()->getLevelConditions().size());
}

// The go button takes the player to the level he is at: its gate when it is still locked.
TEST_F(LevelOpenActivityViewTest, GoOpensThePreLevelPopupOrTheGateOfALockedLevel) {
    struct Case {
        int level;
        bool gate;
    };
    // Level 21 is still locked behind its gate and 22 is not, while both lie below 30, so row 2
    // offers its go button in both rounds.
    for (const Case c : {Case{21, true}, Case{22, false}}) {
        SCOPED_TRACE(c.level);
        GRD_MAXLEVEL_ID = toHeld(c.level);
        LevelOpenActivityView* view = open<LevelOpenActivityView>();
        ASSERT_NE(view, nullptr);
        // The shipped milestone at 30 lies ahead.
        tapIn(row(view, 2), "Button_qianwanganniu");
        stepSeconds(0.6f);
        EXPECT_EQ(scene()->getChildByTag(LevelOpenActivityView::kTag), nullptr);
        EXPECT_EQ(GD_CURRENTLEVEL_ID, c.level);
        const Node* gate = scene()->getChildByTag(UnlockLevelView::kTag);
        EXPECT_EQ(gate != nullptr, c.gate);
        const LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
        // The instance can exist without being on the scene, so being shown needs a parent as well
        // as visibility.
        EXPECT_EQ(popup->getParent() && popup->isVisible(), !c.gate);
        if (gate)
            UnlockLevelView::getInstance()->closeCallback();
        LevelInfoViewLayer::getInstance()->setVisible(false);
    }
}

TEST_F(LevelOpenActivityViewTest, TheDisplaysButtonOpensItWhileTheServerShowsTheMilestones) {
    registerRechargeViews();
    data()->server.m_levelMilestonesOn = true;
    GRD_MAXLEVEL_ID = toHeld(25);
    MainViewLayer* hud = Resident<MainViewLayer>::showIn(scene(), MainViewLayer::kZOrder);
    hud->showIn(MainViewLayer::kMapView);
    stepFrames(1);
    ASSERT_TRUE(hud->widget("Button_chuanguanyoulidig")->isVisible());
    EXPECT_TRUE(hud->widget("redPoint_march_ga")->isVisible()) << "levels 10 and 20 are there to claim";
    tapNode(hud->widget("Button_chuanguanyoulidig"));
    const Node* view = scene()->getChildByTag(LevelOpenActivityView::kTag);
    // The cast gives null for a missing view as well as for one of another type, and the assertion
    // keeps the next line from using a null pointer.
    ASSERT_NE(dynamic_cast<const LevelOpenActivityView*>(view), nullptr);
    EXPECT_EQ(view->getLocalZOrder(), LevelOpenActivityView::kZOrder);
    EXPECT_EQ(countLogged("waits for LevelOpenActivityView"), 0);
}
