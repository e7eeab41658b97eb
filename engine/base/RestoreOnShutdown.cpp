/*
 * Collects restore functions and runs them in the order they were added; the list is kept, so a
 * later shutdown runs them again.
 */
#include "engine/base/RestoreOnShutdown.h"

#include <vector>

namespace engine {
namespace {

// Built on first use, so `add` works during the static initialisation of other files.
std::vector<std::function<void()>>& restorers() {
    static std::vector<std::function<void()>> functions;
    return functions;
}

} // namespace

void RestoreOnShutdown::add(std::function<void()> restore) {
    restorers().push_back(std::move(restore));
}

void RestoreOnShutdown::restoreAll() {
    for (const auto& restore : restorers())
        restore();
}

} // namespace engine
