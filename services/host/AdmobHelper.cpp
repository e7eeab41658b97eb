#include "services/host/AdmobHelper.h"

#include "data/PlainStore.h"
#include "engine/base/RestoreOnShutdown.h"
#include "services/host/HostBridge.h"

namespace {

constexpr const char* kAdsOnKey = "Adisused";

void showInterstitial(host::Method<void()> method) {
    if (AdmobHelper::areAdsOn())
        HostBridge::call(method);
}

} // namespace

bool AdmobHelper::isAdShowing = false;
bool AdmobHelper::isIAdMorR = false;
static const engine::RestoreOnShutdown restoreFlags{AdmobHelper::isAdShowing, AdmobHelper::isIAdMorR};

bool AdmobHelper::areAdsOn() {
    return engine::KeyValueStore::getInstance()->getBoolForKey(kAdsOnKey, true);
}

void AdmobHelper::turnAdsOff() {
    storeBool(kAdsOnKey, false);
}

void AdmobHelper::interstitialAdM() {
    showInterstitial(host::showInterstitialM);
}

void AdmobHelper::interstitialAdR() {
    showInterstitial(host::showInterstitialR);
}

void AdmobHelper::interstitialAdP() {
    showInterstitial(host::showInterstitialP);
}

void AdmobHelper::bannerAdShow() {
    if (!areAdsOn())
        return;
    HostBridge::call(host::showBanner);
    isAdShowing = true;
}

void AdmobHelper::bannerAdHide() {
    HostBridge::call(host::hideBanner);
    isAdShowing = false;
}

void AdmobHelper::rewardvidioAd() {
    HostBridge::call(host::showRewardedVideo);
}
