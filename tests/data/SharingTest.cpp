/*
 * Covers rewards for sharing, the screenshot handed to the host, and the short messages that float
 * over a scene. share() runs one whole share: it asks for the reward, lets the host report
 * success, steps frames and returns the diamonds gained. The server's time stamp decides which day
 * it is, so tests set it before sharing, and launchAt() does so after its relaunch().
 */
#include "app/HostCallbacks.h"
#include "engine/base/Clock.h"
#include "engine/render/SdlRenderer.h"
#include "tests/support/HostedGameTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kHour = 3600;

class SharingTest : public HostedGameTest {
protected:
    /// The diamonds that one completed share earns.
    static int share(ShareType type, int skill = 0) {
        const int before = diamonds();
        // ShareSuccessed() is not told the type, so this call has to come first; its answer must
        // agree with what is paid.
        const bool promised = data()->canGetShareRewards(type, skill);
        scene();
        HostCallbacks::ShareSuccessed(99);
        stepFrames();
        EXPECT_EQ(promised, diamonds() > before);
        return diamonds() - before;
    }

    static std::vector<int> shareRepeatedly(ShareType type, int times) {
        std::vector<int> rewards;
        while (times-- > 0)
            rewards.push_back(share(type));
        return rewards;
    }
};

using ToastTest = HostedGameTest;

} // namespace

TEST_F(SharingTest, NothingIsEarnedWithoutTheServersTime) {
    EXPECT_EQ(share(ShareType::Map), 0);
}

TEST_F(SharingTest, DailyLimitsHoldAcrossLaunchesUntilLocalMidnightOfTheServersClock) {
    const auto launchAt = [this](int hours) {
        relaunch();
        Clock::getInstance()->setTimeZone("Asia/Shanghai");
        GlobalData::getInstance()->server.m_timeStamp = kStartTime + hours * kHour; // hour 0 is 20:00 there
    };
    launchAt(0);
    EXPECT_THAT(shareRepeatedly(ShareType::Map, 2), ElementsAre(10, 0));
    EXPECT_THAT(shareRepeatedly(ShareType::Win, 2), ElementsAre(5, 5));

    // The local clock moves on two days, but by the server's it is 23:00 of the first day: the
    // third win still earns and the fourth does not.
    Clock::getInstance()->advance(48 * kHour);
    launchAt(3);
    EXPECT_EQ(share(ShareType::Map), 0);
    EXPECT_THAT(shareRepeatedly(ShareType::Win, 2), ElementsAre(5, 0));
    launchAt(-48);
    EXPECT_EQ(share(ShareType::Map), 0);

    // Hour 4 is midnight in Shanghai but 16:00 UTC on the old date, so counting days in UTC would
    // fail here.
    launchAt(4);
    EXPECT_THAT(shareRepeatedly(ShareType::Win, 4), ElementsAre(5, 5, 5, 0));
    EXPECT_EQ(share(ShareType::Map), 10);
    EXPECT_EQ(GlobalData::getSafeIntForKey("SHARE_MONTH"), 3);
    EXPECT_EQ(GlobalData::getSafeIntForKey("SHARE_DAY"), 16);
}

TEST_F(SharingTest, LotteryAndSkillSharesEarnOnce) {
    GlobalData::getInstance()->server.m_timeStamp = kStartTime;
    EXPECT_EQ(share(ShareType::Lottery), 0);
    data()->sharing.m_lotteryShareArmed = true;
    EXPECT_THAT(shareRepeatedly(ShareType::Lottery, 2), ElementsAre(10, 0));

    EXPECT_EQ(share(ShareType::Skill, 7), 30);
    // A day later skill 7 still earns nothing, since these shares count once per skill and not per
    // day.
    GlobalData::getInstance()->server.m_timeStamp += 24 * kHour;
    EXPECT_EQ(share(ShareType::Skill, 7), 0);
    EXPECT_EQ(share(ShareType::Skill, 8), 30);
    EXPECT_TRUE(GlobalData::getSafeBoolForKey("SHARE_SKILL_07"));
}

TEST_F(SharingTest, OnlyASavedScreenshotGoesToTheHost) {
    scene();
    GlobalData::getInstance()->host.screenShotsFilePath = tempPath("share.png");
    data()->captureScreen("Look!");
    stepFrames();
    EXPECT_EQ(countLogged("Capture screen failed."), 1) << "nothing draws yet";
    EXPECT_THAT(takeHostCalls(), IsEmpty());

    director()->setRenderer(SdlRenderer::createOffscreen({72, 128}));
    data()->captureScreen("Look!");
    stepFrames();
    EXPECT_THAT(takeHostCalls(), ElementsAre("SendMsgToTimeLine(Look!, " + tempPath("share.png") + ")"));
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(tempPath("share.png")));
}

TEST_F(ToastTest, ToastsStackUpwardsAndLeaveAfterTheirTime) {
    scene();
    data()->addFloatLabel("one");
    stepSeconds(0.5f);
    data()->addFloatLabel("two", {10, -20});
    data()->addFloatLabel("three");
    std::vector<Vec2> places;
    for (const auto& plate : scene()->getChildren())
        places.push_back(plate->getPosition());
    // Read before another frame passes: a new message moves the older ones up by 108, and the
    // offset given to "two" shifts that one alone.
    EXPECT_THAT(places, ElementsAre(IsNear({360, 820 + 216}), IsNear({370, 800 + 108}), IsNear({360, 820})));

    // "one" is 1.35 seconds old after this step and 1.45 after the next; the others, added half a
    // second later, stay.
    stepSeconds(0.85f);
    EXPECT_THAT(toasts(), ElementsAre("one", "two", "three"));
    stepSeconds(0.1f);
    EXPECT_THAT(toasts(), ElementsAre("two", "three"));
}

TEST_F(ToastTest, AToastRemovedWithItsSceneIsForgotten) {
    scene();
    data()->addFloatLabel("one");
    stepFrames();
    scene()->removeAllChildren();
    stepFrames();
    data()->addFloatLabel("two");
    // Both messages log 0; if the removed one were still counted, the second line would differ.
    EXPECT_EQ(countLogged("addFloatLabel 0"), 2);
}
