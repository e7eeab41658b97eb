package org.hostapp.cpp;

import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

/** An activity that prints each call it gets. */
public final class AppActivity {
    private static final PrintStream OUT = new PrintStream(System.out, true, StandardCharsets.UTF_8);

    private AppActivity() {}

    private static void called(String call) { OUT.println("java: " + call); }

    public static void showInterstitialM() { called("showInterstitialM"); }
    public static void showInterstitialR() { called("showInterstitialR"); }
    public static void showInterstitialP() { called("showInterstitialP"); }
    public static void showBanner() { called("showBanner"); }
    public static void hideBanner() { called("hideBanner"); }
    public static void showRewardedVideo() { called("showRewardedVideo"); }
    public static void LoadInterstitialAd() { called("LoadInterstitialAd"); }
    public static void buyD6() { called("buyD6"); }
    public static void buyD12() { called("buyD12"); }
    public static void buyD30() { called("buyD30"); }
    public static void buyD68() { called("buyD68"); }
    public static void buyD128() { called("buyD128"); }
    public static void FBStartAPP() { called("FBStartAPP"); }
    public static void ShowVerify() { called("ShowVerify"); }
    public static void ShowMoreGame() { called("ShowMoreGame"); }
    public static void ShowHelpGame() { called("ShowHelpGame"); }
    public static void ShowAboutGame() { called("ShowAboutGame"); }
    public static void ShowExit() { called("ShowExit"); }
    public static void FBLevelFinish(int level) { called("FBLevelFinish " + level); }
    public static void AddPowerFullNotification(int minutes) { called("AddPowerFullNotification " + minutes); }
    public static void downLoadNewVersion(String url) { called("downLoadNewVersion " + url); }
    public static void SendMsgToTimeLine(String text, String path) { called("SendMsgToTimeLine " + text + "|" + path); }
    public static void ExtrasEvents(String id, String value) { called("ExtrasEvents " + id + "|" + value); }
    public static String GetChannelID() { return "渠道🙂"; }

    public static String throwing() { throw new IllegalStateException(); }
    public static String returningNull() { return null; }

    public static native void GetVersionCallback(String version);
    public static native void GetMacAddressCallback(String address);
    public static native void GetOperatorCallback(String number);
    public static native void GetScreenShotsFilePath(String path);
    public static native void CloseAllSoundCallback(int flag);
    public static native void IsMoreBtnShow(int flag);
    public static native void IsAboutBtnShow(int flag);
    public static native void IsGiftPkgShow(int flag);
    public static native void IsSellMallShow(int flag);
    public static native void HaveEnoughMemoryForMap(int flag);
    public static native void ShareSuccessed(int shareType);
    public static native void buyDiamondCallBack(int paidFlag, int pack);
    public static native void BuyResultCallback(String productId, String result);
    public static native void VerifyResultCallback(int diamonds, int keys);
    public static native void videoRewardCallback(int finishedFlag);
}
