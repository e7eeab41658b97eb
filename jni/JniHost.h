#pragma once

#include "services/host/HostBridge.h"

#include <jni.h>

/// The Java activity as the game's host.
class JniHost final : public HostBridge {
public:
    /// Made inside a call from Java, where the application's classes can be found. The game's main thread is a Java
    /// thread, since it is Java that drives the frames.
    explicit JniHost(JNIEnv* env);
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;
    ~JniHost() override;

private:
    std::optional<std::string> invoke(const HostCall& call) override;
    /// Null on a thread the virtual machine does not know.
    [[nodiscard]] JNIEnv* currentEnv() const;

    JavaVM* m_vm = nullptr;
    jclass m_activity = nullptr;
};
