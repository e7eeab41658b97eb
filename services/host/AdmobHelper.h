#pragma once

/// Advertisements. Interstitials and the banner stop for good with the first diamond pack.
class AdmobHelper {
public:
    /// The banner has been asked to show.
    static bool isAdShowing;
    /// The level was started from the pre-level popup, so the return to the map shows interstitial M instead of R.
    static bool isIAdMorR;

    [[nodiscard]] static bool areAdsOn();
    static void turnAdsOff();

    static void interstitialAdM();
    static void interstitialAdR();
    static void interstitialAdP();
    static void bannerAdShow();
    static void bannerAdHide();
    /// The player asks for this one, so it is offered with ads off too. The prize comes by `videoRewardCallback`.
    static void rewardvidioAd();
};
