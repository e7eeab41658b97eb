// The server clock's request, its answer and the tick: the half of `ZorvelTreeManager` that needs the server client.
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "services/server/RequestForms.h"
#include "services/server/ScheduleRequests.h"

using namespace engine;

namespace {

constexpr const char* kTickKey = "ZorvelTreeManager::update";
constexpr const char* kAction = "get_timestamp";

} // namespace

void ZorvelTreeManager::startTick() {
    Scheduler* const before = m_scheduler;
    ScheduleRequests::startTick(this, m_scheduler, kTickKey, [this](float seconds) { update(seconds); });
    if (m_scheduler != before)
        requestServerTime();
}

void ZorvelTreeManager::update(float) {
    if (advanceSecond())
        return;
    if (Clock::getInstance()->nowSeconds() - m_lastRequestTime > kRequestRetrySeconds)
        requestServerTime();
}

void ZorvelTreeManager::requestServerTime() {
    ScheduleRequests::send(RequestForms::tokenBody(kAction, GlobalData::toJson(GCD_USER_NAME)),
                           ScheduleRequests::watched(this, &ZorvelTreeManager::onHttpGetServerTimeCompleted));
    m_lastRequestTime = Clock::getInstance()->nowSeconds();
}

// Only `state` true with a whole number of seconds counts; anything else leaves the clock unknown for the next
// request.
void ZorvelTreeManager::onHttpGetServerTimeCompleted(HttpClient*, HttpResponse* response) {
    if (!response || !response->succeeded)
        return;
    const JsonDocument answer(response->body);
    if (!answer.isParsed()) {
        log("get time HasParseError !!");
        return;
    }
    if (answer["state"].as<bool>() != true)
        return;
    if (const auto seconds = answer["timestamp"].as<std::int64_t>())
        setServerTime(*seconds);
}
