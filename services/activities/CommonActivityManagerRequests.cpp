// The schedule request, its answer and the tick: the half of `CommonActivityManager` that needs the server client.
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Strings.h"
#include "features/activities/CommonActivityManager.h"
#include "services/server/JsonObject.h"
#include "services/server/RequestForms.h"
#include "services/server/ScheduleRequests.h"

using namespace engine;

namespace {

constexpr const char* kTickKey = "CommonActivityManager::update";

/// The server reads this text as it is, blanks included.
std::string scheduleJson() {
    const GlobalData* data = GlobalData::getInstance();
    return format("{\"user_name\":%s,\"channel_flag\":%s, \"version\":%s }", JsonObject::quoted(GCD_USER_NAME).c_str(),
                  JsonObject::quoted(data->getSDKChannelID()).c_str(),
                  JsonObject::quoted(data->host.m_version).c_str());
}

} // namespace

void CommonActivityManager::startTick() {
    ScheduleRequests::startTick(this, m_scheduler, kTickKey, [this](float seconds) { update(seconds); });
}

void CommonActivityManager::update(float) {
    if (m_serverActivityInfo.ready) {
        ++m_serverActivityInfo.serverTime;
        return;
    }
    if (Clock::getInstance()->nowSeconds() - m_serverActivityInfo.lastRequestTime > kRequestRetrySeconds)
        requestCommonActivityServerState();
}

void CommonActivityManager::requestCommonActivityServerState() {
    ScheduleRequests::send(RequestForms::tokenBody("new_year", scheduleJson()),
                           ScheduleRequests::watched(this, &CommonActivityManager::onHttpGetCommonInfoCompleted));
    m_serverActivityInfo.lastRequestTime = Clock::getInstance()->nowSeconds();
}

void CommonActivityManager::onHttpGetCommonInfoCompleted(HttpClient*, HttpResponse* response) {
    // A failed request, or an answer that is no schedule, is asked again by the tick.
    if (!response || !response->succeeded || m_serverActivityInfo.ready)
        return;
    applyServerSchedule(response->body);
}
