#include "services/server/ScheduleRequests.h"

#include "data/GlobalData.h"
#include "engine/base/Log.h"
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
    if (held)
        held->release();
    scheduler->retain();
    held = scheduler;
    scheduler->schedule(target, key, std::move(tick), {kTickSeconds});
}

void ScheduleRequests::send(const std::string& body, HttpCallback answer) {
    const std::string sent = GlobalData::getInstance()->HttpSend(body, std::move(answer), 0);
    log("%s (%d bytes)", sent.substr(0, sent.find("&tn=")).c_str(), static_cast<int>(body.size()));
}
