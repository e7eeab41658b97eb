#pragma once

#include <functional>

namespace engine {

/// Remembers the values that globals have at program start and puts them back when the singletons are destroyed,
/// so a restarted engine is like a new process. Define one at namespace scope, after the globals it names.
class RestoreOnShutdown {
public:
    template <class... T>
    explicit RestoreOnShutdown(T&... globals) {
        (remember(globals), ...);
    }

    static void restoreAll();

private:
    template <class T>
    static void remember(T& global) {
        add([&global, builtIn = global] { global = builtIn; });
    }

    static void add(std::function<void()> restore);
};

} // namespace engine
