package org.hostapp.cpp;

import java.io.IOException;
import java.io.UncheckedIOException;

/**
 * With the probe library as its one argument, has every host method called. With the game library, a resource folder,
 * a data folder, a server URL and a signing key, runs the game and calls every native until its input is closed.
 */
public final class TestHost {
    private static final float FRAME_SECONDS = 1f / 60;

    private TestHost() {}

    private static native void callEveryHostMethod();

    public static void main(String[] args) throws InterruptedException {
        System.load(args[0]);
        if (args.length == 1) {
            callEveryHostMethod();
            return;
        }

        GameLoop.configure(args[1], args[2], args[3], args[4]);
        onUiThread(TestHost::reportBeforeLaunch);
        if (!GameLoop.launch())
            System.exit(1);
        onUiThread(TestHost::reportResults);
        GameLoop.tick(FRAME_SECONDS);
        GameLoop.enterBackground();
        GameLoop.enterForeground();

        Thread input = new Thread(TestHost::awaitEndOfInput);
        input.start();
        while (input.isAlive()) {
            GameLoop.tick(FRAME_SECONDS);
            input.join(5);
        }
        GameLoop.shutdown();
    }

    private static void reportBeforeLaunch() {
        AppActivity.GetVersionCallback("2.0-β🙂");
        AppActivity.GetMacAddressCallback(null);
        AppActivity.GetOperatorCallback("7");
        AppActivity.GetScreenShotsFilePath("/sdcard/share.png");
        AppActivity.CloseAllSoundCallback(0);
        AppActivity.IsMoreBtnShow(0);
        AppActivity.IsAboutBtnShow(0);
        AppActivity.IsGiftPkgShow(1);
        AppActivity.IsSellMallShow(1);
        AppActivity.HaveEnoughMemoryForMap(0);
        // Left over from the last run.
        AppActivity.buyDiamondCallBack(1, 2);
    }

    private static void reportResults() {
        AppActivity.ShareSuccessed(3);
        AppActivity.buyDiamondCallBack(0, 5);
        AppActivity.BuyResultCallback("21", "0");
        AppActivity.VerifyResultCallback(10, 2);
        AppActivity.videoRewardCallback(0);
    }

    private static void onUiThread(Runnable work) throws InterruptedException {
        Thread thread = new Thread(work);
        thread.setUncaughtExceptionHandler((source, error) -> {
            error.printStackTrace();
            Runtime.getRuntime().halt(1);
        });
        thread.start();
        thread.join();
    }

    private static void awaitEndOfInput() {
        try {
            System.in.readAllBytes();
        } catch (IOException error) {
            throw new UncheckedIOException(error);
        }
    }
}
