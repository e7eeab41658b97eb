#include "features/activities/CostDiamondView.h"
#include "features/activities/MarchPeachActivityView.h"

#include "data/CommonData.h"
#include "engine/ui/Widgets.h"
#include "menus/offers/LotteryView.h"
#include "menus/offers/UpgradeToFullView.h"

#include "tests/features/activities/ClaimViewFixture.h"

using namespace engine;

namespace {

class StageListViewTest : public ClaimViewFixture {
protected:
    void SetUp() override {
        ClaimViewFixture::SetUp();
        setRows(CostDiamondView::kActivity, {{100, {{4, 10}}}, {200, {{2, 300}, {5, 2}}}, {300, {{3, 50}}}});
    }
    static AchievementManager* achievements() { return AchievementManager::getInstance(); }
    static void spend(int diamonds) { achievements()->updateAchieveCount(ACHI_DIAMONDS_SPENT, diamonds); }

    static Node* row(const StageListView* view, int index) {
        ui::TableViewCell* cell = view->getTableView()->cellAtIndex(index);
        return cell ? cell->getChildByTag(StageListView::kRowTag) : nullptr;
    }
    static ui::Button* claimButton(const StageListView* view, int index) {
        Node* found = row(view, index);
        return found ? ui::findUnder<ui::Button>(found, "Button_get") : nullptr;
    }
    static bool claimed(const StageListView* view, int index) {
        return row(view, index)->findDescendantByName("Image_got")->isVisible();
    }
};

} // namespace

// The store keeps only the highest stage claimed, so a claim of a higher stage would mark the lower ones claimed
// without their rewards: only the stage after the highest claimed one can be claimed, one after the other.
TEST_F(StageListViewTest, OnlyTheNextStageCanBeClaimedEvenWhenHigherOnesAreReached) {
    spend(350);
    CostDiamondView* view = open(CostDiamondView::create());
    EXPECT_EQ(ui::findUnder<ui::TextWidget>(view->getPanel(), "BitmapFontLabel_cost")->getString(), "350");
    for (const auto& [index, claimable] : std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, false}}) {
        EXPECT_EQ(claimButton(view, index)->isTouchEnabled(), claimable) << index;
        EXPECT_EQ(claimButton(view, index)->isBright(), claimable) << index;
    }
    const int before = diamonds();
    view->getReward(row(view, 2), claimButton(view, 2));
    stepSeconds(0.7f);
    EXPECT_EQ(achievements()->getRewardedLevel(ACHI_DIAMONDS_SPENT), 0);

    tapNode(claimButton(view, 0));
    stepSeconds(0.7f);
    EXPECT_EQ(diamonds(), before + 10);
    EXPECT_EQ(achievements()->getRewardedLevel(ACHI_DIAMONDS_SPENT), 1);
    EXPECT_TRUE(claimed(view, 0));
    EXPECT_FALSE(claimed(view, 1));
    EXPECT_TRUE(claimButton(view, 1)->isTouchEnabled());
    EXPECT_FALSE(claimButton(view, 2)->isTouchEnabled());
    EXPECT_EQ(achievements()->getCanRewardNum(ACHI_DIAMONDS_SPENT), 2);
}

// The grant follows the fly-up by 0.6 s; a second tap meanwhile grants nothing more, and the claim is on disk at
// once, so a launch right after it neither loses it nor offers it again.
TEST_F(StageListViewTest, AClaimIsGrantedOnceAndOutlivesARelaunch) {
    spend(120);
    CostDiamondView* view = open(CostDiamondView::create());
    const int before = diamonds();
    tapNode(claimButton(view, 0));
    stepSeconds(0.3f);
    EXPECT_EQ(diamonds(), before) << "the items are still flying";
    view->getReward(row(view, 0), claimButton(view, 0));
    stepSeconds(0.4f);
    EXPECT_EQ(diamonds(), before + 10);
    stepSeconds(1);
    EXPECT_EQ(diamonds(), before + 10);

    relaunch();
    EXPECT_EQ(achievements()->getRewardedLevel(ACHI_DIAMONDS_SPENT), 1);
    EXPECT_EQ(achievements()->getAchieveCount(ACHI_DIAMONDS_SPENT), 120);
    EXPECT_EQ(diamonds(), before + 10);
    setRows(CostDiamondView::kActivity, {{100, {{4, 10}}}, {200, {{2, 300}}}});
    CostDiamondView* again = open(CostDiamondView::create());
    EXPECT_TRUE(claimed(again, 0));
    EXPECT_FALSE(claimButton(again, 1)->isTouchEnabled());
}

// The peach list offers its skill by the skill's level and follows the purchases it opened without closing.
TEST_F(StageListViewTest, ThePeachListOffersItsSkillByLevelAndFollowsItsPurchases) {
    setRows(MarchPeachActivityView::kActivity, {{50, {{2, 1000}}}});
    auto shown = [](const MarchPeachActivityView* view, const char* name) {
        return ui::findUnder<ui::Widget>(view->getPanel(), name)->isVisible();
    };
    MarchPeachActivityView* view = open(MarchPeachActivityView::getInstance());
    EXPECT_EQ(view->getTag(), MarchPeachActivityView::kTag);
    EXPECT_TRUE(shown(view, "Button_buy"));
    EXPECT_FALSE(shown(view, "Button_upgrade"));
    EXPECT_FALSE(shown(view, "Image_fullLevel_info"));

    // The unlock purchase granted over the skill's card: the card goes, the rise to full level is offered.
    view->showSkillInfo();
    stepFrames(1);
    ASSERT_NE(scene()->getChildByTag(LotteryView::kTag), nullptr);
    heldSkillLevel(MarchPeachActivityView::kFeaturedSkill) = toHeld(1);
    data()->purchases.m_unlockHeroDone = true;
    stepFrames(2);
    EXPECT_EQ(scene()->getChildByTag(LotteryView::kTag), nullptr);
    EXPECT_FALSE(data()->purchases.m_unlockHeroDone);
    EXPECT_FALSE(shown(view, "Button_buy"));
    EXPECT_TRUE(shown(view, "Button_upgrade"));

    view->upgradeToTop();
    stepFrames(1);
    ASSERT_NE(scene()->getChildByTag(UpgradeToFullView::kTag), nullptr);
    heldSkillLevel(MarchPeachActivityView::kFeaturedSkill) = toHeld(20);
    data()->purchases.m_maxLevelDone = true;
    stepFrames(2);
    EXPECT_EQ(scene()->getChildByTag(UpgradeToFullView::kTag), nullptr);
    EXPECT_TRUE(shown(view, "Image_fullLevel_info"));
    EXPECT_FALSE(shown(view, "Button_upgrade"));
    EXPECT_EQ(MarchPeachActivityView::getInstance(), view) << "one list at a time";

    view->closeCallback();
    stepFrames(1);
    EXPECT_EQ(MarchPeachActivityView::Instance, nullptr);
    game_version = 2;
    heldSkillLevel(MarchPeachActivityView::kFeaturedSkill) = toHeld(5);
    MarchPeachActivityView* edition2 = open(MarchPeachActivityView::getInstance());
    edition2->upgradeToTop();
    stepFrames(1);
    EXPECT_EQ(scene()->getChildByTag(UpgradeToFullView::kTag), nullptr) << "edition 2 sells no rise";
    game_version = 0;
}
