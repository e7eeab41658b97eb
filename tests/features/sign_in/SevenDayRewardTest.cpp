#include "features/sign_in/SevenDayRewardLayer.h"
#include "features/sign_in/SevenDayRewardManager.h"

#include "engine/base/Clock.h"
#include "engine/core/Resident.h"
#include "engine/ui/Widgets.h"
#include "features/activities/ActivityViews.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/hud/MainViewLayer.h"

#include "tests/features/activities/ClaimViewFixture.h"

using namespace engine;

namespace {

using Date = SevenDayRewardManager::Date;

/// The pinned clock's day, 2024-03-15, in the zone the tests pin.
constexpr Date kToday{2024, 3, 15};

class SevenDayRewardTest : public ClaimViewFixture {
protected:
    void SetUp() override {
        ClaimViewFixture::SetUp();
        Clock::getInstance()->setTimeZone("Asia/Shanghai");
    }

    /// The stored progress of an earlier launch; the manager reads it when first asked.
    static void store(const Date& lastClaim, int nextDay) {
        GlobalData::setSafeIntForKey("SEVENDAY_YEAR", lastClaim.year);
        GlobalData::setSafeIntForKey("SEVENDAY_MONTH", lastClaim.month);
        GlobalData::setSafeIntForKey("SEVENDAY_DAY", lastClaim.day);
        GlobalData::setSafeIntForKey("SEVENDAY_GOTDAY", nextDay);
    }
    static Date stored() {
        return {GlobalData::getSafeIntForKey("SEVENDAY_YEAR"), GlobalData::getSafeIntForKey("SEVENDAY_MONTH"),
                GlobalData::getSafeIntForKey("SEVENDAY_DAY")};
    }
    static SevenDayRewardLayer* openSignIn() { return open(SevenDayRewardLayer::getInstance()); }
    /// The claim with its fly-up.
    static void claim(SevenDayRewardLayer* popup) {
        tapNode(popup->getClaimButton());
        stepSeconds(0.7f);
    }
    static bool got(const SevenDayRewardLayer* popup, int day) {
        return popup->slotOf(day)->getChildByName("Image_got")->isVisible();
    }
};

} // namespace

// The device's calendar decides: one claim a local day, none while the device's date lies before the stored one; a
// damaged stored date counts as no claim.
TEST_F(SevenDayRewardTest, AClaimIsPossibleOncePerLocalDayOfTheDevice) {
    struct Case {
        const char* name;
        Date lastClaim;
        bool claimable;
        bool damaged = false;
    };
    const Case cases[] = {
        {"first run", {0, 0, 0}, true},
        {"claimed yesterday", {2024, 3, 14}, true},
        {"claimed last year", {2023, 12, 31}, true},
        {"claimed today", kToday, false},
        {"device set back", {2024, 3, 16}, false},
        {"device set back a month", {2024, 4, 1}, false},
        {"damaged month", {2024, 13, 1}, true, true},
        {"damaged day", {2024, 3, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.lastClaim, 3);
        relaunch();
        clearLog();
        data()->server.m_timeStamp = 1234;
        EXPECT_EQ(SevenDayRewardManager::canGetReward(), c.claimable);
        EXPECT_EQ(countLogged("W/SignIn"), c.damaged ? 1 : 0);
        EXPECT_EQ(data()->server.m_timeStamp, 1234) << "the server's time stays the server's";
    }
    store({}, 9);
    relaunch();
    EXPECT_EQ(SevenDayRewardManager::getInstance()->getCanGetDay(), 1) << "a damaged day number begins again";
}

// A first run: day 1 is today's, nothing is marked; the claim grants day 1 and stores today and day 2.
TEST_F(SevenDayRewardTest, TheFirstClaimGivesDayOneAndStoresTodayAndDayTwo) {
    SevenDayRewardLayer* popup = openSignIn();
    EXPECT_TRUE(popup->getClaimButton()->isBright());
    EXPECT_EQ(popup->slotOf(1)->getTextureName(), "achievement/digitaldiban5.png");
    EXPECT_EQ(popup->slotOf(2)->getTextureName(), "achievement/digitaldiban0.png");
    for (int day = 1; day <= 7; ++day)
        EXPECT_FALSE(got(popup, day)) << day;
    const int yellow = toReal(data()->getCoinYellow());
    claim(popup);
    EXPECT_EQ(toReal(data()->getCoinYellow()), yellow + 500);
    EXPECT_EQ(GlobalData::getSafeIntForKey("SEVENDAY_GOTDAY"), 2);
    EXPECT_TRUE(stored() == kToday);
    EXPECT_FALSE(popup->getClaimButton()->isBright());
    EXPECT_FALSE(popup->getClaimButton()->isTouchEnabled());
    EXPECT_TRUE(got(popup, 1));
    EXPECT_FALSE(got(popup, 2));
    EXPECT_EQ(popup->slotOf(1)->getTextureName(), "achievement/digitaldiban0.png");
    claim(popup);
    EXPECT_EQ(toReal(data()->getCoinYellow()), yellow + 500) << "once a day";
    relaunch();
    EXPECT_FALSE(SevenDayRewardManager::canGetReward());
}

// Missed days do not reset the sequence: two weeks after day 3, day 4 is given.
TEST_F(SevenDayRewardTest, AfterAGapTheNextDayInSequenceIsGiven) {
    store({2024, 3, 1}, 4);
    SevenDayRewardLayer* popup = openSignIn();
    EXPECT_EQ(popup->slotOf(4)->getTextureName(), "achievement/digitaldiban5.png");
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(got(popup, day), day < 4) << day;
    claim(popup);
    EXPECT_EQ(toReal(data()->getPropNum(PROP_SHIELD)), 1) << "day 4 gives a shield";
    EXPECT_EQ(GlobalData::getSafeIntForKey("SEVENDAY_GOTDAY"), 5);
}

// The seventh day shows two items and grants its whole row; then the sequence begins again, and for the rest of the
// day every slot shows as claimed.
TEST_F(SevenDayRewardTest, TheSeventhDayGrantsItsRowAndWrapsToDayOne) {
    store({2024, 3, 14}, 7);
    SevenDayRewardLayer* popup = openSignIn();
    EXPECT_EQ(popup->slotOf(7)->getTextureName(), "achievement/daban2.png");
    EXPECT_EQ(popup->getRewardList().size(), 8u);
    const int gems = diamonds();
    const int keysBefore = keys();
    claim(popup);
    EXPECT_EQ(diamonds(), gems + 30);
    EXPECT_EQ(keys(), keysBefore + 3);
    EXPECT_EQ(GlobalData::getSafeIntForKey("SEVENDAY_GOTDAY"), 1);
    for (int day = 1; day <= 7; ++day)
        EXPECT_TRUE(got(popup, day)) << day;
}

// A configuration with fewer rewards than slots leaves the missing ones empty, and a day without its row cannot be
// used up for nothing.
TEST_F(SevenDayRewardTest, SlotsBeyondTheRewardsStayEmptyAndADayWithoutItsRowCannotBeClaimed) {
    setRows(SevenDayRewardLayer::kActivity, {{1, {{2, 100}}}, {2, {{3, 50}}}});
    store({2024, 3, 14}, 3);
    SevenDayRewardLayer* popup = openSignIn();
    EXPECT_FALSE(SevenDayRewardManager::canGetReward());
    EXPECT_FALSE(popup->getClaimButton()->isTouchEnabled());
    popup->getReward();
    stepSeconds(0.7f);
    EXPECT_EQ(GlobalData::getSafeIntForKey("SEVENDAY_GOTDAY"), 3);
    EXPECT_TRUE(ui::findUnder<ui::Widget>(popup->slotOf(2), "BitmapFontLabel_num")->isVisible());
    EXPECT_FALSE(ui::findUnder<ui::Widget>(popup->slotOf(3), "BitmapFontLabel_num")->isVisible());
    EXPECT_FALSE(ui::findUnder<ui::Widget>(popup->slotOf(7), "BitmapFontLabel_num_1")->isVisible());
}

// The display opens the sign-in from the level the guide opens it at, and shows its dots until today's claim.
TEST_F(SevenDayRewardTest, TheDisplayOpensItFromItsLevelAndShowsItsDotsUntilTodaysClaim) {
    NewPlayerGuiderManager::getInstance()->initNewPlayerGuiderCfg();
    registerActivityViews();
    MainViewLayer* hud = Resident<MainViewLayer>::showIn(scene(), MainViewLayer::kZOrder);
    hud->showIn(MainViewLayer::kMapView);
    const auto dots = [hud] {
        return hud->widget("sprite_red_point")->isVisible() && hud->widget("Sprite_point")->isVisible();
    };
    for (const int level : {11, 12}) {
        GRD_MAXLEVEL_ID = toHeld(level);
        clearLog();
        stepFrames(1);
        EXPECT_EQ(dots(), level >= 12) << level;
        hud->showSevenDayView();
        EXPECT_EQ(SevenDayRewardLayer::Instance != nullptr, level >= 12) << level;
        EXPECT_EQ(toasts(), level >= 12 ? 0 : 1) << level;
    }
    SevenDayRewardLayer* popup = SevenDayRewardLayer::Instance;
    hud->showSevenDayView();
    EXPECT_EQ(SevenDayRewardLayer::Instance, popup) << "a second press keeps the one popup";
    stepSeconds(0.6f);
    claim(popup);
    EXPECT_FALSE(dots());
}
