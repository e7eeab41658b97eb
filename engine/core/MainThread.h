#pragma once

#include <functional>

namespace engine {

/// Queues work for the frame loop's thread. Safe on any thread, also before the director exists.
void runOnMainThread(std::function<void()> task);

/// Runs what has been queued so far; what those tasks queue waits for the next call. Once per frame.
void runMainThreadTasks();

void discardMainThreadTasks();

} // namespace engine
