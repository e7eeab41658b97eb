/*
 * Carries a HostCall to a static method of the Java activity. The constructor keeps the virtual
 * machine and a global reference to the class; invoke then builds the signature, finds the method,
 * converts the arguments and clears whatever Java threw. A call that fails and a call that returns
 * no text both give nullopt.
 */
#include "jni/JniHost.h"

#include "engine/base/Log.h"
#include "jni/JavaText.h"

namespace {

constexpr const char* kActivityClass = "org/hostapp/cpp/AppActivity";
constexpr const char* kStringType = "Ljava/lang/String;";

/// With an exception pending, the next JNI call would be undefined.
bool clearException(JNIEnv* env) {
    const bool thrown = env->ExceptionCheck();
    env->ExceptionClear();
    return thrown;
}

// An int and a text with a text answer give "(ILjava/lang/String;)Ljava/lang/String;".
std::string signatureOf(const HostCall& call) {
    std::string signature = "(";
    for (const HostCall::Argument& argument : call.arguments)
        signature += std::holds_alternative<int>(argument) ? "I" : kStringType;
    return signature + ')' + (call.returnsText ? kStringType : "V");
}

/// Leaves local references behind.
std::optional<std::string> callMethod(JNIEnv* env, jclass activity, jmethodID method, const HostCall& call) {
    std::vector<jvalue> values;
    for (const HostCall::Argument& argument : call.arguments) {
        jvalue& value = values.emplace_back();
        if (const int* number = std::get_if<int>(&argument))
            value.i = *number;
        else if (!(value.l = toJava(env, std::get<std::string>(argument))))
            return std::nullopt;
    }
    if (!call.returnsText) {
        env->CallStaticVoidMethodA(activity, method, values.data());
        return std::nullopt;
    }
    const auto answer = static_cast<jstring>(env->CallStaticObjectMethodA(activity, method, values.data()));
    // The exception is left pending for invoke to clear and log, so fromJava must not run before
    // this check.
    if (env->ExceptionCheck() || !answer)
        return std::nullopt;
    return fromJava(env, answer);
}

} // namespace

JniHost::JniHost(JNIEnv* env) {
    env->GetJavaVM(&m_vm);
    const jclass activity = env->FindClass(kActivityClass);
    // A local reference would die when the native call returns, so the class is held by a global
    // one until the destructor.
    if (!clearException(env))
        m_activity = static_cast<jclass>(env->NewGlobalRef(activity));
}

JniHost::~JniHost() {
    if (JNIEnv* env = currentEnv(); env && m_activity)
        env->DeleteGlobalRef(m_activity);
}

JNIEnv* JniHost::currentEnv() const {
    void* env = nullptr;
    return m_vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

std::optional<std::string> JniHost::invoke(const HostCall& call) {
    JNIEnv* env = currentEnv();
    if (!env || !m_activity)
        return std::nullopt;
    // A method that does not exist leaves an exception pending and is skipped without a log line.
    const jmethodID method = env->GetStaticMethodID(m_activity, call.method.c_str(), signatureOf(call).c_str());
    if (clearException(env))
        return std::nullopt;

    std::optional<std::string> answer;
    // Room for a reference per argument plus the answer; popping the frame frees those that
    // callMethod leaves.
    if (env->PushLocalFrame(static_cast<jint>(call.arguments.size()) + 1) == JNI_OK) {
        answer = callMethod(env, m_activity, method, call);
        env->PopLocalFrame(nullptr);
    }
    if (clearException(env))
        engine::log("host: %s threw an exception", call.method.c_str());
    return answer;
}
