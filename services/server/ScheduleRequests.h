#pragma once

#include "engine/base/WeakPtr.h"
#include "engine/net/HttpClient.h"

#include <functional>
#include <string>

namespace engine {
class Ref;
class Scheduler;
} // namespace engine

/// What the managers that follow a server schedule share: a tick once a second, and requests whose answers reach the
/// manager only while it lives.
namespace ScheduleRequests {

/// Runs `tick` every second on the director's scheduler from now on. `held` keeps that scheduler for the target,
/// whose destructor unschedules itself and releases it; a second start on the same scheduler does nothing.
void startTick(engine::Ref* target, engine::Scheduler*& held, const char* key, std::function<void(float)> tick);

/// Sends `body` with `answer` as its handler.
void send(const std::string& body, engine::HttpCallback answer);

/// A handler that calls `answered` on `target` while it lives: an answer that comes after it went has nothing to
/// write to.
template <class Target>
engine::HttpCallback watched(Target* target, void (Target::*answered)(engine::HttpClient*, engine::HttpResponse*)) {
    const engine::WeakPtr<Target> self(target);
    return [self, answered](engine::HttpClient* client, engine::HttpResponse* response) {
        if (Target* manager = self.get())
            (manager->*answered)(client, response);
    };
}

} // namespace ScheduleRequests
