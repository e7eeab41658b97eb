#pragma once

#include "engine/base/Ref.h"

#include <type_traits>

namespace engine {

namespace detail {
void registerSingleton(void (*destroy)());
}

/// Destroys every singleton, the newest first, so each goes before those its constructor used.
void destroySingletons();

/// The storage behind every `getInstance`: built on first use, on the main thread, and kept until
/// `destroySingletons`. That is what lets each test start from a freshly launched process.
/// A class with a private constructor befriends `Singleton<ItsName>`.
template <class T>
class Singleton {
public:
    static T* get() {
        if (!s_instance) {
            s_instance = new T();
            detail::registerSingleton(&destroy);
        }
        return s_instance;
    }

    /// The instance if it has been built, otherwise null.
    [[nodiscard]] static T* peek() { return s_instance; }

    /// Drops this one instance; the next `get` builds a new one.
    static void destroy() {
        if constexpr (std::is_base_of_v<Ref, T>) {
            if (s_instance)
                s_instance->release();
        } else {
            delete s_instance;
        }
        s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};

} // namespace engine
