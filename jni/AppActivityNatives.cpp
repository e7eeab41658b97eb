// The natives of org.hostapp.cpp.AppActivity. Each forwards to the `HostCallbacks` function of its name.

#include "app/HostCallbacks.h"
#include "jni/JavaText.h"

// Three macros generate exported JNI functions from a list of names: ACTIVITY_NATIVE writes the
// signature, while TEXT_NATIVE and INT_NATIVE add a body that passes on one value. Java strings
// are converted before the call, so the callbacks receive C++ strings, and a null string arrives
// as an empty one. The virtual machine looks these functions up by package, class and method name,
// so a rename must be made on the Java side too.
#define ACTIVITY_NATIVE(name, ...)                                                                                     \
    extern "C" JNIEXPORT void JNICALL Java_org_hostapp_cpp_AppActivity_##name([[maybe_unused]] JNIEnv* env, jclass,    \
                                                                              __VA_ARGS__)

// A name containing an underscore would not link as pasted, since JNI spells it `_1`.
#define TEXT_NATIVE(name)                                                                                              \
    ACTIVITY_NATIVE(name, jstring text) {                                                                              \
        HostCallbacks::name(fromJava(env, text));                                                                      \
    }

// `env` goes unused here, hence the maybe_unused mark in ACTIVITY_NATIVE.
#define INT_NATIVE(name)                                                                                               \
    ACTIVITY_NATIVE(name, jint value) {                                                                                \
        HostCallbacks::name(value);                                                                                    \
    }

TEXT_NATIVE(GetVersionCallback)
TEXT_NATIVE(GetMacAddressCallback)
TEXT_NATIVE(GetOperatorCallback)
TEXT_NATIVE(GetScreenShotsFilePath)

INT_NATIVE(CloseAllSoundCallback)
INT_NATIVE(IsMoreBtnShow)
INT_NATIVE(IsAboutBtnShow)
INT_NATIVE(IsGiftPkgShow)
INT_NATIVE(IsSellMallShow)
INT_NATIVE(HaveEnoughMemoryForMap)
INT_NATIVE(videoRewardCallback)
INT_NATIVE(ShareSuccessed)

ACTIVITY_NATIVE(buyDiamondCallBack, jint paidFlag, jint pack) {
    HostCallbacks::buyDiamondCallBack(paidFlag, pack);
}

ACTIVITY_NATIVE(BuyResultCallback, jstring productId, jstring result) {
    HostCallbacks::BuyResultCallback(fromJava(env, productId), fromJava(env, result));
}

ACTIVITY_NATIVE(VerifyResultCallback, jint diamonds, jint keys) {
    HostCallbacks::VerifyResultCallback(diamonds, keys);
}
