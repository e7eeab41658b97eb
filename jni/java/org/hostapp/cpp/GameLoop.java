package org.hostapp.cpp;

/** Runs the game. Everything here is called on one thread, which thereby is the game's main thread. */
public final class GameLoop {
    private GameLoop() {}

    /** Before the launch. A null or empty server URL plays offline. */
    public static native void configure(String resourceFolder, String dataFolder, String serverUrl, String signingKey);

    public static native boolean launch();

    public static native void tick(float seconds);

    public static native void enterBackground();

    public static native void enterForeground();

    public static native void shutdown();
}
