/*
 * Calls the whole set of ad requests twice, with ads on and off, and compares the host calls that
 * get through.
 */
#include "services/host/AdmobHelper.h"

#include "tests/support/HostedGameTest.h"

using testing::ElementsAre;
using AdmobHelperTest = HostedGameTest;

TEST_F(AdmobHelperTest, WithAdsOffOnlyTheRequestedVideoAndHidingGetThrough) {
    // Hiding comes first and showing last, so isAdShowing ends true only if the final request got
    // through.
    const auto askForEverything = [] {
        AdmobHelper::bannerAdHide();
        AdmobHelper::interstitialAdM();
        AdmobHelper::interstitialAdR();
        AdmobHelper::interstitialAdP();
        AdmobHelper::rewardvidioAd();
        AdmobHelper::bannerAdShow();
    };
    askForEverything();
    EXPECT_THAT(takeHostCalls(), ElementsAre("hideBanner()", "showInterstitialM()", "showInterstitialR()",
                                             "showInterstitialP()", "showRewardedVideo()", "showBanner()"));
    EXPECT_TRUE(AdmobHelper::isAdShowing);

    // Despite its name, false here switches the ads off.
    store()->setBoolForKey("Adisused", false);
    askForEverything();
    EXPECT_THAT(takeHostCalls(), ElementsAre("hideBanner()", "showRewardedVideo()"));
    EXPECT_FALSE(AdmobHelper::isAdShowing);
}
