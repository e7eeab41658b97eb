/*
 * Starts a manager's tick once a second and passes its requests on to `GlobalData`. The scheduler
 * is kept by reference count in a pointer the manager owns.
 */
#include "services/server/ScheduleRequests.h"

#include "data/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

using namespace engine;

namespace {
constexpr float kTickSeconds = 1.0f;
}

void ScheduleRequests::startTick(Ref* target, Scheduler*& held, const char* key, std::function<void(float)> tick) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler || held == scheduler)
        return;
    // The check above has ruled out that old and new are the same scheduler, so releasing first
    // cannot drop the one about to be retained.
    if (held)
        held->release();
    scheduler->retain();
    held = scheduler;
    scheduler->schedule(target, key, std::move(tick), {kTickSeconds});
}

// The 0 leaves the connect timeout as it is.
void ScheduleRequests::send(const std::string& body, HttpCallback answer) {
    // The server client logs the request by its name and size alone.
    GlobalData::getInstance()->HttpSend(body, std::move(answer), 0);
}
