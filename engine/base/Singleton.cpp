/*
 * Keeps a stack of destroy functions, pushed as singletons are built, and unwinds it at shutdown
 * before the globals are restored.
 */
#include "engine/base/Singleton.h"

#include "engine/base/RestoreOnShutdown.h"

#include <vector>

namespace engine {
namespace {

std::vector<void (*)()>& destroyers() {
    static std::vector<void (*)()> functions;
    return functions;
}

} // namespace

void detail::registerSingleton(void (*destroy)()) {
    destroyers().push_back(destroy);
}

void destroySingletons() {
    drainAutoreleasePool();
    while (!destroyers().empty()) {
        const auto destroy = destroyers().back();
        // Popped before the call, so a singleton built during destruction lands on top and goes
        // next.
        destroyers().pop_back();
        destroy();
        // Objects the destroyed singleton autoreleased go now, while older singletons still exist.
        drainAutoreleasePool();
    }
    RestoreOnShutdown::restoreAll();
}

} // namespace engine
