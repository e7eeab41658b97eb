// The transport to the game server, the player sync and the server's clock.

#include "data/GlobalData.h"

#include "data/AchievementManager.h"
#include "data/WalletOnShow.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "features/dungeons/DungeonsManager.h"
#include "services/Settings.h"
#include "services/server/AnswerExcerpt.h"
#include "services/server/RequestForms.h"
#include "services/server/SkillsJson.h"

using namespace engine;

namespace {

// A missing value, or one that does not read as a bool, counts as false.
bool isTrue(const JsonValue& value) {
    return value.as<bool>().value_or(false);
}

// Copies the server's feature switches to the objects that hold them. A key that is absent or null
// leaves its switch as it was, so a partial answer changes only what it names.
void applySwitches(GlobalData& data, const JsonValue& answer) {
    const std::pair<const char*, bool*> switches[] = {
        {"ljczfdj", &data.server.m_rechargeRebateOn},
        {"zxgssb", &data.server.m_lotteryJackpotOn},
        {"sgzssps", &data.server.m_firstRechargeDoubleOn},
        {"cgccc", &data.server.m_levelMilestonesOn},
        {"dkgg", &data.server.m_announcementOn},
        {"redeemcode", &data.server.m_redeemCodeOn},
        {"springFestival_acticity", &DungeonsManager::getInstance()->m_springSwitch},
        {"activity_collectPeach", &AchievementManager::getInstance()->m_collectPeachOn},
        {"activity_costDiamond", &AchievementManager::getInstance()->m_costDiamondOn},
    };
    for (const auto& [name, target] : switches) {
        // Without these two checks `isTrue` would read a missing key as false and turn the feature
        // off.
        if (const JsonValue value = answer[name]; value.exists() && !value.isNull())
            *target = isTrue(value);
    }
    // The mark is only set here: an answer with 0, or without the key, does not clear it.
    if (answer["is_cheat"].as<int>() == 1)
        KeyValueStore::getInstance()->setBoolForKey("Is_Cheat", true);
}

} // namespace

// Queues the body for the server and returns address and body joined with '?'. That text holds the
// full tokens and player data, so it must stay out of the log just as the body does.
std::string GlobalData::HttpSend(const std::string& body, HttpCallback handler, int connectTimeout) const {
    // Bodies carry the player's id and name, tokens and signatures: the log gets only what tells requests apart.
    log("request %s: %zu bytes, player %s", RequestForms::nameOf(body).c_str(), body.size(),
        maskedForLog(GCD_USER_NAME).c_str());
    HttpClient* client = HttpClient::getInstance();
    // The timeout is set on the shared client, not on this one request; 0 leaves the client's
    // setting alone.
    if (connectTimeout > 0)
        client->setTimeoutForConnect(static_cast<float>(connectTimeout));
    const std::string& url = Settings::getInstance()->serverUrl;
    client->send({url, body, std::move(handler)});
    return url + '?' + body;
}

// Hands back the time it digested through `timestamp`. The caller has to send that same value,
// since the token is computed from it.
std::string GlobalData::encrypt(const std::string& json, std::string& timestamp) {
    timestamp = std::to_string(getCurrentTimeStamp());
    return RequestForms::token(json, timestamp);
}

std::string GlobalData::toJson(const std::string& userName) {
    return JsonObject().add("user_name", userName).add("channel_id", getInstance()->host.m_carrier).toText();
}

// Gives the payload of the player sync. `tokenBody` digests and encodes this one text, so both
// agree on the order of the members. Note that `is_ios` goes out as a string while `type` is a
// number.
std::string GlobalData::toJson(const User_Data& player, UpdateType type) const {
    return JsonObject()
        .add("user_name", player.userName)
        .add("strength", player.energy)
        .add("max_strength", player.maxEnergy)
        .add("yellow_material", player.yellowCoins)
        .add("blue_material", player.blueCoins)
        .add("diamonds", player.diamonds)
        .add("keys", player.keys)
        .add("skills", skillsToJson(player.skillLevels))
        .add("level_max", player.maxLevel)
        .add("channel_id", host.m_carrier)
        .add("type", static_cast<int>(type))
        .add("version", host.m_version)
        .add("phone", server.phoneNO)
        .add("full_name", server.realName)
        .add("channel_flag", getSDKChannelID())
        .add("is_ios", std::to_string(EX_IS_IOS))
        .toText();
}

// Takes a snapshot of the player with each held number passed through `toReal`.
User_Data GlobalData::getUserData() const {
    // The coins and diamonds a screen is counting back in are the player's already.
    const WalletOnShow& onShow = WalletOnShow::get();
    // The values are matched to the fields of `User_Data` by position, so their order must follow
    // the struct's. With 500 yellow coins held and 30 still on show, the snapshot says 530.
    User_Data player{GCD_USER_NAME,
                     toReal(GRD_MAXLEVEL_ID),
                     toReal(getPower()),
                     toReal(getMaxPower()),
                     toReal(getCoinYellow()) + onShow.yellow,
                     toReal(getCoinBlue()) + onShow.blue,
                     toReal(getDiamond()) + onShow.diamonds,
                     toReal(getKeyNumber())};
    // Skills are numbered from 1 but stored from 0: skill 15 goes to index 14.
    for (int skill = 1; skill <= kSkillCount; ++skill)
        player.skillLevels[skill - 1] = toReal(getSkillLevel(skill));
    return player;
}

// Keeps the snapshot in `server.user_data` and sends exactly that, so what is stored matches what
// the server was told.
void GlobalData::updateUserData(UpdateType type) {
    log("updateUserData = %d", static_cast<int>(type));
    server.user_data = getUserData();
    // The answer may repeat the player's name and phone number, so it is not logged.
    HttpSend(
        RequestForms::tokenBody("user_update", toJson(server.user_data, type)),
        [](HttpClient* client, HttpResponse* response) {
            // The answer comes later, so the handler captures nothing and looks the instance up
            // again.
            getInstance()->onHttpUpdateRequestCompleted(client, response);
        },
        0);
}

// Handles the answer to `updateUserData`. The feature switches are its only use: a failed request,
// a false state or missing data is logged and leaves them as they were.
void GlobalData::onHttpUpdateRequestCompleted(HttpClient*, HttpResponse* response) {
    if (!response) {
        log("response nil");
        return;
    }
    log("response code: %ld", response->statusCode);
    if (!response->succeeded) {
        log("response failed");
        log("error buffer: %s", response->error.c_str());
        return;
    }
    const JsonDocument answer(response->body);
    // A parsed answer without `state` is refused too, because `isTrue` reads it as false. Text
    // that does not parse skips this branch and goes on to the test of `data`.
    if (answer.isParsed() && !isTrue(answer["state"]))
        log("state is false");
    else if (!answer["data"].isObject())
        log("get userDataRoot json data err!");
    else
        applySwitches(*this, answer["data"]);
}

// Asks for the server's time. The held one is cleared first, so 0 means that no valid answer has
// come since the last request, and an old time is not taken for a new one.
void GlobalData::getHttpTimeStamp() {
    server.m_timeStamp = 0;
    HttpSend(RequestForms::tokenBody("get_timestamp", toJson(GCD_USER_NAME)), onHttpGetTimeCompleted, 0);
}

// Each early return leaves `m_timeStamp` at the 0 that `getHttpTimeStamp` put there.
void GlobalData::onHttpGetTimeCompleted(HttpClient*, HttpResponse* response) {
    if (!response || !response->succeeded)
        return;
    log("%s", answerExcerpt(response->body).c_str());
    const JsonDocument answer(response->body);
    if (answer.isParsed() && !isTrue(answer["state"]))
        return;
    // An empty optional compares as less than any number, so `seconds > 0` rejects a missing time
    // as well as zero or a negative one, and the dereference below always has a value.
    if (const std::optional<std::int64_t> seconds = answer["timestamp"].as<std::int64_t>(); seconds > 0)
        getInstance()->server.m_timeStamp = *seconds;
    else
        log("get getHttpTimeStamp json data err!");
}
