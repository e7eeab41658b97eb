#include "features/activities/KillBossActivityView.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"

#include "engine/base/RefPtr.h"
#include "engine/ui/Widgets.h"

#include "tests/features/activities/ClaimViewFixture.h"
#include "tests/support/TouchCountingLayer.h"

using namespace engine;

namespace {

constexpr int kActivity = KillBossActivityView::kActivity;

class KillBossActivityViewTest : public ClaimViewFixture {
protected:
    static void setKills(int kills) { activities()->setActivityConditionInfo(kActivity, {kills}); }

    static Node* row(const KillBossActivityView* view, int index) {
        ui::TableViewCell* cell = view->getTableView()->cellAtIndex(index);
        return cell ? cell->getChildByTag(KillBossActivityView::kRowTag) : nullptr;
    }
    template <class T = ui::Widget>
    static T* part(const KillBossActivityView* view, int index, const char* name) {
        Node* found = row(view, index);
        return found ? dynamic_cast<T*>(found->findDescendantByName(name)) : nullptr;
    }
};

} // namespace

// A row opens when the kills reach its condition; a claim grants it once, marks it and leaves the count alone. The
// popup's root takes the touches, so the display beneath cannot open a second list that would claim again.
TEST_F(KillBossActivityViewTest, OnlyReachedRowsClaimAndAClaimedRowShowsItsMark) {
    setRows(kActivity, {{10, {{4, 20}, {2, 500}}}, {30, {{1, 3}}}, {50, {{5, 1}}}});
    setKills(12);
    auto* beneath = addToScene(TouchCountingLayer::create());
    KillBossActivityView* view = open(KillBossActivityView::create());
    EXPECT_EQ(ui::findUnder<ui::TextWidget>(view, "BitmapFontLabel_4")->getString(), "12");
    EXPECT_EQ(part<ui::TextWidget>(view, 0, "Text_wenben")->getString(), "Defeat 10 enemies");
    for (const auto& [index, open] : std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, false}}) {
        const auto* claim = part<ui::Button>(view, index, "Button_lingqu");
        EXPECT_EQ(claim->isEnabled(), open) << index;
        EXPECT_EQ(claim->isBright(), open) << index;
        EXPECT_FALSE(part(view, index, "Image_yilingqu")->isVisible()) << index;
    }
    // The skill row shows the skill's picture and no amount.
    EXPECT_EQ(part<ui::ImageView>(view, 1, "Image_icon1")->getTextureName(), "confirm/jinenger3.png");
    EXPECT_FALSE(part(view, 1, "BitmapFontLabel_shuzi1")->isVisible());
    EXPECT_FALSE(part(view, 1, "Image_dikuang2")->isVisible()) << "a one-item row leaves its second slot empty";

    const int before = diamonds();
    tapNode(part(view, 2, "Button_lingqu"));
    tapNode(part(view, 0, "Button_lingqu"));
    tapNode(part(view, 0, "Button_lingqu"));
    EXPECT_EQ(diamonds(), before + 20);
    EXPECT_EQ(beneath->touches, 0);
    EXPECT_TRUE(activities()->getGetRewardInfo(kActivity, 10));
    EXPECT_FALSE(activities()->getGetRewardInfo(kActivity, 50));
    EXPECT_TRUE(part(view, 0, "Image_yilingqu")->isVisible());
    EXPECT_FALSE(part(view, 0, "Button_lingqu")->isVisible());
    EXPECT_EQ(activities()->getActivityConditionInfo(kActivity), std::vector<int>{12});

    // A second list opened meanwhile, say from a stale screen, still shows the row open: its tap grants nothing.
    // Kept past its closing, to look at it.
    const RefPtr<KillBossActivityView> stale(open(KillBossActivityView::create()));
    activities()->setGetRewardInfo(kActivity, 10, false);
    stale->getTableView()->reloadData();
    activities()->setGetRewardInfo(kActivity, 10, true);
    stale->clickGetBtnCallback(part(stale.get(), 0, "Button_lingqu"));
    EXPECT_EQ(diamonds(), before + 20);

    pressBack();
    stepFrames(1);
    EXPECT_EQ(stale->getParent(), nullptr) << "the back key closes the topmost list alone";
    EXPECT_NE(view->getParent(), nullptr);
}

// A claim that would take energy or keys to 100 is refused with one toast, however many of its rewards would.
TEST_F(KillBossActivityViewTest, AClaimThatWouldFillEnergyOrKeysIsRefusedWithOneToast) {
    struct Case {
        const char* name;
        int energy;
        int keys;
        std::vector<RewardProp> rewards;
        bool granted;
        /// The tree's text that the toast shows.
        const char* toast;
    };
    const Case cases[] = {
        {"energy 95 + 10", 95, 0, {{6, 10}}, false, "strMaxPower"},
        {"energy 89 + 10", 89, 0, {{6, 10}}, true, nullptr},
        {"maximum 95 + 5", 95, 0, {{7, 5}}, false, "strMaxPower"},
        {"keys 95 + 5", 0, 95, {{5, 5}}, false, "strMaxKey"},
        {"both full", 95, 95, {{6, 10}, {5, 5}}, false, "strMaxPower"},
    };
    setKills(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activities()->resetLocalActivityInfo(kActivity);
        setKills(12);
        setRows(kActivity, {{10, c.rewards}});
        setEnergy(c.energy);
        setKeys(c.keys);
        clearLog();
        KillBossActivityView* view = open(KillBossActivityView::create());
        view->clickGetBtnCallback(part(view, 0, "Button_lingqu"));
        EXPECT_EQ(activities()->getGetRewardInfo(kActivity, 10), c.granted);
        EXPECT_EQ(toasts(), c.granted ? 0 : 1);
        if (c.toast) {
            EXPECT_TRUE(showsLabel(ZorvelTreeManager::getConfigString(c.toast)));
        }
        EXPECT_EQ(energy() > c.energy || keys() > c.keys, c.granted);
        view->close();
        stepSeconds(2);
    }
}

TEST_F(KillBossActivityViewTest, TheListScrollsFromSixRows) {
    for (const int count : {5, 6}) {
        std::vector<CommonActivityManager::Condition> rows;
        for (int index = 0; index < count; ++index)
            rows.push_back({10 * (index + 1), {{2, 100}}});
        setRows(kActivity, rows);
        KillBossActivityView* view = open(KillBossActivityView::create());
        EXPECT_EQ(view->getTableView()->isTouchEnabled(), count >= 6) << count;
        view->close();
    }
}

// A hot update may replace the hint; it is never a format, so anything but the first "%d" shows as written.
TEST_F(KillBossActivityViewTest, TheHintTakesTheCountInItsFirstNumberAndShowsTheRestAsWritten) {
    writeResource(CommonActivityManager::kConfigFile, R"({
        "todayHasGetReward": "t", "killBossHint": "Beat %s and %d%% of %d", "noInternet": "n",
        "newyear_jsls": [{"condition": 30, "reward": [{"type": 2, "num": 100}]}]
    })");
    KillBossActivityView* view = open(KillBossActivityView::create());
    EXPECT_EQ(part<ui::TextWidget>(view, 0, "Text_wenben")->getString(), "Beat %s and 30%% of %d");
}
