// The schedule request, its answer and the tick: the half of `CommonActivityManager` that needs the server client.
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "features/activities/CommonActivityManager.h"
#include "services/server/JsonObject.h"
#include "services/server/RequestForms.h"

using namespace engine;

namespace {

constexpr const char* kTickKey = "CommonActivityManager::update";
constexpr float kTickSeconds = 1.0f;

/// The server reads this text as it is, blanks included.
std::string scheduleJson() {
    const GlobalData* data = GlobalData::getInstance();
    return format("{\"user_name\":%s,\"channel_flag\":%s, \"version\":%s }", JsonObject::quoted(GCD_USER_NAME).c_str(),
                  JsonObject::quoted(data->getSDKChannelID()).c_str(),
                  JsonObject::quoted(data->host.m_version).c_str());
}

} // namespace

void CommonActivityManager::startTick() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler || m_scheduler == scheduler)
        return;
    if (m_scheduler)
        m_scheduler->release();
    scheduler->retain();
    m_scheduler = scheduler;
    scheduler->schedule(this, kTickKey, [this](float seconds) { update(seconds); }, {kTickSeconds});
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
    const std::string body = RequestForms::tokenBody("new_year", scheduleJson());
    // Watched, not owned: an answer that comes after the manager went has nothing to write to.
    const WeakPtr<CommonActivityManager> self(this);
    GlobalData::getInstance()->HttpSend(
        body,
        [self](HttpClient* client, HttpResponse* response) {
            if (CommonActivityManager* manager = self.get())
                manager->onHttpGetCommonInfoCompleted(client, response);
        },
        0);
    m_serverActivityInfo.lastRequestTime = Clock::getInstance()->nowSeconds();
}

void CommonActivityManager::onHttpGetCommonInfoCompleted(HttpClient*, HttpResponse* response) {
    // A failed request, or an answer that is no schedule, is asked again by the tick.
    if (!response || !response->succeeded || m_serverActivityInfo.ready)
        return;
    applyServerSchedule(response->body);
}
