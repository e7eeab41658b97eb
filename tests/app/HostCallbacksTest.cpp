/*
 * Plays the host's part: the tests call the report functions directly, run frames so that the
 * reports take effect, and read the result from the game's data. A value compared between a report
 * and the next frame is therefore still the old one. Tests of rewards launch an edition before
 * reporting, except the one about a payment that comes too early.
 */
#include "app/HostCallbacks.h"

#include "tests/support/HostedGameTest.h"

#include <set>
#include <thread>

using namespace HostCallbacks;
using HostCallbacksTest = HostedGameTest;

TEST_F(HostCallbacksTest, ReportsFromAnotherThreadTakeEffectOnTheNextFrame) {
    std::thread([] {
        GetVersionCallback("2.0");
        GetMacAddressCallback("aa:bb");
        GetOperatorCallback("46001 Unicom");
        GetScreenShotsFilePath("/sdcard/s.png");
        HaveEnoughMemoryForMap(0);
        CloseAllSoundCallback(0);
    }).join();
    // The thread has ended, yet no frame has run, so the old version must still stand.
    EXPECT_EQ(GlobalData::getInstance()->host.m_version, "1.1.4");

    stepFrames();
    EXPECT_EQ(GlobalData::getInstance()->host.m_version, "2.0");
    EXPECT_EQ(GlobalData::getInstance()->host.m_macAddress, "aa:bb");
    EXPECT_EQ(GlobalData::getInstance()->host.m_carrier, 46001);
    EXPECT_EQ(GlobalData::getInstance()->host.screenShotsFilePath, "/sdcard/s.png");
    EXPECT_EQ(data()->map.m_mapLogic, 1);
    relaunch();
    EXPECT_FALSE(GRD_IS_SOUNDON || GRD_IS_MUSICON);
}

TEST_F(HostCallbacksTest, AFlagIsSetOnlyByOne) {
    const std::pair<void (*)(int), const bool*> switches[] = {
        {IsMoreBtnShow, &GlobalData::getInstance()->host.moreBtnShow},
        {IsAboutBtnShow, &GlobalData::getInstance()->host.aboutBtnShow},
        {IsGiftPkgShow, &GlobalData::getInstance()->host.giftPkgShow},
        {IsSellMallShow, &GlobalData::getInstance()->host.sellMallShow},
        {CloseAllSoundCallback, &GRD_IS_MUSICON},
    };
    for (const auto& [report, target] : switches) {
        // 2 goes first, so the switch must be seen off before 1 turns it on.
        for (const int flag : {2, 1}) {
            report(flag);
            stepFrames();
            EXPECT_EQ(*target, flag == 1);
        }
    }
}

TEST_F(HostCallbacksTest, APaymentReportedBeforeTheLaunchWaitsForIt) {
    buyDiamondCallBack(1, 1);
    stepFrames(3);
    launchEdition(1);
    stepFrames(3);
    // The early payment is credited once: 30 diamonds at the start plus the first pack.
    EXPECT_EQ(diamonds(), 30 + diamondItem[0]);
}

TEST_F(HostCallbacksTest, ARedeemedCodeAddsDiamondsAndKeys) {
    launchEdition(1);
    data()->addKeyNumber(98);
    VerifyResultCallback(10, 2);
    stepFrames();
    EXPECT_EQ(diamonds(), 40);
    // 98 keys and 2 more would make 100, but the count stops at 99.
    EXPECT_EQ(toReal(data()->getKeyNumber()), 99);
}

TEST_F(HostCallbacksTest, AFinishedVideoEarnsFiftyToAHundredDiamonds) {
    launchEdition(1);
    // No frame runs before the first success below, so a prize for this 0 would make that round's
    // difference disagree with its toast.
    videoRewardCallback(0);
    std::set<int> prizes;
    for (int video = 0; video < 300; ++video) {
        const int before = diamonds();
        videoRewardCallback(1);
        stepFrames();
        prizes.insert(diamonds() - before);
        ASSERT_EQ(toasts().back(), "You get " + std::to_string(diamonds() - before) + " diamonds!!");
    }
    EXPECT_EQ(*prizes.begin(), 50);
    EXPECT_EQ(*prizes.rbegin(), 100);
}

TEST_F(HostCallbacksTest, AHostWithoutAChannelMeansTheDefaultOne) {
    EXPECT_EQ(data()->getSDKChannelID(), "27");
    HostBridge::install(nullptr);
    EXPECT_EQ(data()->getSDKChannelID(), "27");
}
