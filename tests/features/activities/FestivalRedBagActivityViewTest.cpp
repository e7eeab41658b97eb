#include "features/activities/FestivalRedBagActivityView.h"

#include "data/Notifications.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Widgets.h"

#include "tests/features/activities/ClaimViewFixture.h"
#include "tests/support/Activities.h"

using namespace engine;

namespace {

constexpr int kActivity = FestivalRedBagActivityView::kActivity;
/// 2024-03-15 00:00:00 in Shanghai.
constexpr std::int64_t kMidnight = 1'710'432'000;

class FestivalRedBagActivityViewTest : public ClaimViewFixture {
protected:
    void SetUp() override {
        ClaimViewFixture::SetUp();
        Clock::getInstance()->setTimeZone("Asia/Shanghai");
        setRows(kActivity, {{-1, {{4, 5}, {5, 1}}}});
    }
    /// The last claim stored the midnight that began its server day.
    int m_closings = 0;

    static void claimedOn(std::int64_t midnight) {
        activities()->setActivityConditionInfo(kActivity, {static_cast<int>(midnight)});
    }
};

} // namespace

// One claim a server day: the button opens only once more than a day has passed since the stored midnight, and only
// while the activity is open and has its row. It is decided as the popup opens.
TEST_F(FestivalRedBagActivityViewTest, TheClaimOpensOnlyMoreThanADayAfterTheStoredMidnight) {
    struct Case {
        std::int64_t after;
        bool open;
        bool claimable;
        bool row = true;
    };
    const Case cases[] = {
        {86400, true, false}, {86401, true, true}, {86401, false, false}, {86401, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.after) + (c.open ? " open" : " closed") + (c.row ? "" : " without a row"));
        setRows(kActivity, c.row ? std::vector<CommonActivityManager::Condition>{{-1, {{4, 5}, {5, 1}}}}
                                 : std::vector<CommonActivityManager::Condition>{});
        activities()->m_serverActivityInfo = {};
        openActivities(c.open ? std::initializer_list<int>{kActivity} : std::initializer_list<int>{},
                       kMidnight + c.after);
        claimedOn(kMidnight);
        FestivalRedBagActivityView* view = open(FestivalRedBagActivityView::create());
        EXPECT_EQ(view->getClaimButton()->isEnabled(), c.claimable);
        EXPECT_EQ(view->getClaimButton()->isBright(), c.claimable);
        view->close();
    }
}

// A claim grants the row, stores the day it was made and closes the envelope two seconds later; an envelope that
// stood open past that claim grants nothing.
TEST_F(FestivalRedBagActivityViewTest, AClaimGrantsOnceAndAStaleEnvelopeGrantsNothing) {
    // 2024-03-16 10:00 in Shanghai, a day after the last claim.
    const std::int64_t now = kMidnight + 86400 + 10 * 3600;
    openActivities({kActivity}, now);
    claimedOn(kMidnight);
    NotificationCenter::getInstance()->addObserver(
        scene(), [this](Ref*) { ++m_closings; }, kBaseViewClosedNotification);
    const RefPtr<FestivalRedBagActivityView> first(open(FestivalRedBagActivityView::create()));
    const RefPtr<FestivalRedBagActivityView> stale(open(FestivalRedBagActivityView::create()));
    const int before = diamonds();
    const int keysBefore = keys();

    tapNode(stale->getClaimButton());
    EXPECT_EQ(diamonds(), before + 5);
    EXPECT_EQ(keys(), keysBefore + 1);
    EXPECT_EQ(activities()->getActivityConditionInfo(kActivity), std::vector<int>{static_cast<int>(kMidnight + 86400)});
    EXPECT_FALSE(stale->getClaimButton()->isEnabled());
    first->clickGetBtnCallback();
    EXPECT_EQ(diamonds(), before + 5) << "the older envelope was opened before the claim";
    EXPECT_FALSE(first->getClaimButton()->isEnabled());

    stepSeconds(1.9f);
    EXPECT_NE(stale->getParent(), nullptr);
    stepSeconds(0.2f);
    EXPECT_EQ(stale->getParent(), nullptr);
    EXPECT_EQ(m_closings, 1);
}

TEST_F(FestivalRedBagActivityViewTest, ARefusedClaimKeepsTheEnvelopeOpenAndClaimable) {
    openActivities({kActivity}, kMidnight + 86401);
    claimedOn(kMidnight);
    setKeys(99);
    FestivalRedBagActivityView* view = open(FestivalRedBagActivityView::create());
    view->clickGetBtnCallback();
    EXPECT_EQ(toasts(), 1);
    EXPECT_EQ(activities()->getActivityConditionInfo(kActivity), std::vector<int>{static_cast<int>(kMidnight)});
    stepSeconds(2.5f);
    EXPECT_NE(view->getParent(), nullptr);
    EXPECT_TRUE(view->getClaimButton()->isEnabled());
}
