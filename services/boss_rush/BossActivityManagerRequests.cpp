// The boss rush's schedule request, its answer and the one-second tick: the half of `BossActivityManager` that needs
// the server client.
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "features/boss_rush/BossActivityManager.h"
#include "services/server/RequestForms.h"
#include "services/server/ScheduleRequests.h"

using namespace engine;

namespace {

constexpr const char* kTickKey = "BossActivityManager::update";

std::int64_t deviceNow() {
    return Clock::getInstance()->nowSeconds();
}

} // namespace

void BossActivityManager::startTick() {
    ScheduleRequests::startTick(this, m_scheduler, kTickKey, [this](float seconds) { update(seconds); });
}

void BossActivityManager::update(float) {
    const bool mayAsk = deviceNow() - m_lastRequestTime > kRequestRetrySeconds;
    if (!m_scheduleReady) {
        if (mayAsk)
            requestBossActivityServerState();
        return;
    }
    ++m_serverTime;
    // Over a minute after a rush the next one is asked for; an answer that still tells of the old one is taken as it
    // is, and asked again only as often as without an answer, so the schedule is not gone on every round trip.
    if (m_status == 1 && m_serverTime - m_endTime > kForgetAfterEndSeconds && mayAsk) {
        m_scheduleReady = false;
        requestBossActivityServerState();
        return;
    }
    updateBossDayInfo();
}

void BossActivityManager::requestBossActivityServerState() {
    ScheduleRequests::send(RequestForms::tokenBody("mouse_boss", GlobalData::toJson(GCD_USER_NAME)),
                           ScheduleRequests::watched(this, &BossActivityManager::onHttpGetBossInfoCompleted));
    m_lastRequestTime = deviceNow();
}

void BossActivityManager::onHttpGetBossInfoCompleted(HttpClient*, HttpResponse* response) {
    // A failed request is asked again by the tick.
    if (!response || !response->succeeded)
        return;
    applyServerSchedule(response->body);
}

bool BossActivityManager::applyServerSchedule(const std::string& body) {
    const JsonDocument document(body);
    if (!document.isParsed()) {
        log("get bossInfo HasParseError !!");
        return false;
    }
    const int status = document["status"].require<int>();
    const auto start = document["s_time"].require<std::int64_t>();
    const auto end = document["e_time"].require<std::int64_t>();
    const auto now = document["dq_time"].require<std::int64_t>();
    if (!document.isValid()) {
        // Half a schedule could open a rush that is not on: wait for one that is whole.
        logWarningf("BossRush", "the schedule answer is left out: %s", document.problems().front().c_str());
        return false;
    }
    m_status = status;
    m_startTime = start;
    m_endTime = end;
    m_serverTime = now;
    m_scheduleReady = true;
    return true;
}
