#include "engine/core/MainThread.h"

#include "engine/base/Ref.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct TaskQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

// Never destroyed: a worker or the host may still post while the process exits.
TaskQueue& queue() {
    static auto* instance = new TaskQueue();
    return *instance;
}

std::vector<std::function<void()>> takeTasks() {
    const std::lock_guard lock(queue().mutex);
    return std::exchange(queue().tasks, {});
}

} // namespace

void runOnMainThread(std::function<void()> task) {
    const std::lock_guard lock(queue().mutex);
    queue().tasks.push_back(std::move(task));
}

void runMainThreadTasks() {
    for (const auto& task : takeTasks()) {
        const CallbackScope scope;
        task();
    }
}

void discardMainThreadTasks() {
    takeTasks();
}

} // namespace engine
