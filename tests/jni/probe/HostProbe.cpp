// Calls every host method through `JniHost`, most of which the game reaches only from deep inside its screens.

#include "engine/base/Singleton.h"
#include "jni/JniHost.h"

extern "C" JNIEXPORT void JNICALL Java_org_hostapp_cpp_TestHost_callEveryHostMethod(JNIEnv* env, jclass) {
    HostBridge::install(std::make_shared<JniHost>(env));

    // Neither a missing nor a throwing method may disturb the calls after it.
    HostBridge::call(host::Method<void()>{"missing"});
    HostBridge::call(host::Method<void(int)>{"showBanner"}, 1);
    const std::string failed = HostBridge::call(host::Method<std::string()>{"throwing"}).value_or("none") + ' ' +
                               HostBridge::call(host::Method<std::string()>{"returningNull"}).value_or("none");

    for (const auto method :
         {host::showInterstitialM, host::showInterstitialR, host::showInterstitialP, host::showBanner, host::hideBanner,
          host::showRewardedVideo, host::LoadInterstitialAd, host::FBStartAPP, host::ShowVerify, host::ShowMoreGame,
          host::ShowHelpGame, host::ShowAboutGame, host::ShowExit})
        HostBridge::call(method);
    for (const auto method : host::buyDiamondPack)
        HostBridge::call(method);
    HostBridge::call(host::FBLevelFinish, 12);
    HostBridge::call(host::AddPowerFullNotification, 36);
    HostBridge::call(host::SendMsgToTimeLine, "Gewonnen 胜利 🎉", "");
    HostBridge::call(host::ExtrasEvents, failed, HostBridge::call(host::GetChannelID).value_or("none"));
    HostBridge::call(host::downLoadNewVersion, "market://critterlink");

    engine::destroySingletons();
}
