// The library's start-up and the natives of org.hostapp.cpp.GameLoop: what the desktop program's loop does, for Java.

#include "app/SavedGameCheck.h"
#include "app/StartUp.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/MainThread.h"
#include "engine/storage/FileUtils.h"
#include "jni/JavaText.h"
#include "jni/JniHost.h"
#include "services/Settings.h"
#include "services/purchases/PaymentJournal.h"

using namespace engine;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    startNativeApp(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_hostapp_cpp_GameLoop_configure(JNIEnv* env, jclass, jstring resourceFolder,
                                                               jstring dataFolder, jstring serverUrl,
                                                               jstring signingKey) {
    FileUtils::getInstance()->setResourceRoot(fromJava(env, resourceFolder));
    const std::string folder = fromJava(env, dataFolder);
    // The host decides whether to play on; it must at least hear that nothing will be kept.
    if (const std::optional<std::string> reason = whyNothingCanBeSaved(folder))
        engine::logWarning("Storage", "nothing will be saved in " + folder + ": " + *reason);
    FileUtils::getInstance()->setWritablePath(folder);
    PaymentJournal::open();
    Settings::getInstance()->serverUrl = fromJava(env, serverUrl);
    Settings::getInstance()->signingKey = fromJava(env, signingKey);
}

JNIEXPORT jboolean JNICALL Java_org_hostapp_cpp_GameLoop_launch(JNIEnv* env, jclass) {
    HostBridge::install(std::make_shared<JniHost>(env));
    // The start-up screen needs the version and the switches that the host has already reported.
    runMainThreadTasks();
    Application* application = Application::getInstance();
    return application && application->applicationDidFinishLaunching();
}

JNIEXPORT void JNICALL Java_org_hostapp_cpp_GameLoop_tick(JNIEnv*, jclass, jfloat seconds) {
    Director::getInstance()->tick(seconds);
}

JNIEXPORT void JNICALL Java_org_hostapp_cpp_GameLoop_enterBackground(JNIEnv*, jclass) {
    if (Application* application = Application::getInstance())
        application->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_hostapp_cpp_GameLoop_enterForeground(JNIEnv*, jclass) {
    if (Application* application = Application::getInstance())
        application->applicationWillEnterForeground();
}

JNIEXPORT void JNICALL Java_org_hostapp_cpp_GameLoop_shutdown(JNIEnv*, jclass) {
    // A payment reported in the background must not be lost with the queue.
    runMainThreadTasks();
    Director::shutdown();
}

} // extern "C"
