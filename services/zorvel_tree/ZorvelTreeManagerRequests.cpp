// The server clock's request, its answer and the tick: the half of `ZorvelTreeManager` that needs the server client.
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "services/server/RequestForms.h"

using namespace engine;

namespace {

constexpr const char* kTickKey = "ZorvelTreeManager::update";
constexpr float kTickSeconds = 1.0f;
constexpr const char* kAction = "get_timestamp";

} // namespace

void ZorvelTreeManager::startTick() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler || m_scheduler == scheduler)
        return;
    if (m_scheduler)
        m_scheduler->release();
    scheduler->retain();
    m_scheduler = scheduler;
    requestServerTime();
    scheduler->schedule(this, kTickKey, [this](float seconds) { update(seconds); }, {kTickSeconds});
}

void ZorvelTreeManager::update(float) {
    if (advanceSecond())
        return;
    if (Clock::getInstance()->nowSeconds() - m_lastRequestTime > kRequestRetrySeconds)
        requestServerTime();
}

void ZorvelTreeManager::requestServerTime() {
    const std::string body = RequestForms::tokenBody(kAction, GlobalData::toJson(GCD_USER_NAME));
    // Watched, not owned: an answer that comes after the manager went has nothing to write to.
    const WeakPtr<ZorvelTreeManager> self(this);
    GlobalData::getInstance()->HttpSend(
        body,
        [self](HttpClient* client, HttpResponse* response) {
            if (ZorvelTreeManager* tree = self.get())
                tree->onHttpGetServerTimeCompleted(client, response);
        },
        0);
    // Neither the address, which may hold a user and password, nor the form's data, which carries the player's whole
    // id.
    log("ct=user&ac=%s (%d bytes)", kAction, static_cast<int>(body.size()));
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
