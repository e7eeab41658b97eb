/*
 * Turns level results and offers into text records, queues them in one file per kind and uploads
 * the queues on request. The analyse methods check whether recording is allowed, then call record,
 * which pairs their values with the kind's keys and appends the result to an AnalyseQueue. upload
 * sends a whole queue and removes the sent records only after the server has answered with a true
 * state, so a failed request leaves them for the next upload.
 */
#include "services/analytics/AnalyseManager.h"

#include "data/GlobalData.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "features/PlayMode.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "services/analytics/AnalyseQueue.h"
#include "services/server/AnswerExcerpt.h"
#include "services/server/RequestForms.h"
#include "services/server/SkillsJson.h"

using namespace engine;

namespace {

// Ties a queue file to its upload module and its keys. The callback in upload keeps a reference to
// one of these, so each must outlive its request, as the constants below do.
struct RecordKind {
    const char* fileName;
    const char* module;
    /// Names the upload in the log.
    const char* completion;
    /// Besides the three that every record has.
    std::vector<std::string> keys;
};

const RecordKind kBuy{
    "buyData.json", "toll_analysis", "onHttpBuySendCompleted", {"toll_type", "zd_push", "buy_state", "level_id"}};
const RecordKind kLevel{"levelData.json",
                        "level_analysis",
                        "onHttpLevelSendCompleted",
                        {"level_id", "level_type", "clearance_type", "fail_sg", "fail_cl", "fail_gw", "fail_is_end",
                         "fuhuo", "fuhuo_tc", "chuizi", "chuizi_click", "zhadan", "zhadan_click", "dun", "dun_click"}};
const RecordKind kPassLevel{"passLevelData.json",
                            "role_skill",
                            "onHttpPassLevelSendCompleted",
                            {"level_id", "level_type", "success_step", "fruit_tree", "max_strength", "skills"}};
const RecordKind kFailLevel{
    "failLevelData.json", "fails_level", "onHttpFailLevelSendCompleted", {"level_id", "level_type", "fail_count"}};
const RecordKind kBossLevel{"bossLevelData.json",
                            "boss_tz",
                            "onHttpBossLevelSendCompleted",
                            {"boss_level", "fail_success", "boss_type", "boss_nd", "fuhuo", "fuhuo_tc", "chuizi",
                             "chuizi_click", "zhadan", "zhadan_click", "kxz"}};

// Builds the queue afresh for each use, which is cheap because the records stay in the file. The
// three common keys are added here so that read demands them too.
AnalyseQueue queueOf(const RecordKind& kind) {
    std::vector<std::string> keys = kind.keys;
    keys.insert(keys.end(), {"is_ios", "timestamp", "user_name"});
    return {FileUtils::getInstance()->getWritablePath() + kind.fileName, std::move(keys)};
}

std::string toText(int number) {
    return std::to_string(number);
}

std::string toText(const JsonObject& object) {
    return object.toText();
}

/// One value for each of the kind's keys, in their order.
template <class... Values>
void record(const RecordKind& kind, const Values&... values) {
    AnalyseRecord fields{{"is_ios", toText(EX_IS_IOS)},
                         {"timestamp", std::to_string(GlobalData::getCurrentTimeStamp())},
                         {"user_name", GCD_USER_NAME}};
    // The comma fold runs from left to right, so each value gets the key at its own position: for
    // kFailLevel the level id goes to "level_id", the type to "level_type" and the count to
    // "fail_count". A surplus value makes at() throw; a missing one leaves its key out, and the
    // next read drops that record as incomplete. Changing a key list therefore means changing the
    // matching record call.
    size_t index = 0;
    (fields.emplace(kind.keys.at(index++), toText(values)), ...);
    queueOf(kind).append(std::move(fields));
}

// The number sent as "level_type": 1 and 2 for the two dungeons, 0 for every other mode.
int levelType() {
    const PlayMode mode = currentPlayMode();
    return mode == PlayMode::SpringDungeon ? 1 : mode == PlayMode::LanternDungeon ? 2 : 0;
}

void upload(const RecordKind& kind) {
    const AnalyseRecords records = queueOf(kind).read();
    if (records.empty())
        return;
    // The callback holds its own copy of the records sent, because more may be appended to the
    // file before the answer arrives.
    const auto onCompleted = [&kind, records](HttpClient*, HttpResponse* response) {
        if (!response || !response->succeeded)
            return;
        // An answer that does not parse is only logged. One whose "state" is absent or false also
        // leaves the queue as it is, so the same records are sent again by the next upload.
        const JsonDocument answer(response->body);
        if (!answer.isParsed())
            log("%s err %s", kind.completion, answerExcerpt(response->body).c_str());
        else if (answer["state"].as<bool>().value_or(false))
            queueOf(kind).remove(records);
    };
    GlobalData::getInstance()->HttpSend(RequestForms::analyticsBody(kind.module, records), onCompleted, 0);
}

} // namespace

AnalyseManager* AnalyseManager::getInstance() {
    return Singleton<AnalyseManager>::get();
}

AnalyseManager::AnalyseManager() : m_disabled(KeyValueStore::getInstance()->getBoolForKey("Is_Cheat")) {}

bool AnalyseManager::isRecordingLevels() const {
    return !m_disabled && currentPlayMode() != PlayMode::BossRush;
}

void AnalyseManager::analyseLevel(int level_id, int clearance_type, int fail_sg, int fail_cl, int fail_gw,
                                  int fail_is_end, int fuhuo, int fuhuo_tc, int chuizi, int chuizi_click, int zhadan,
                                  int zhadan_click, int dun, int dun_click) const {
    if (isRecordingLevels())
        record(kLevel, level_id, levelType(), clearance_type, fail_sg, fail_cl, fail_gw, fail_is_end, fuhuo, fuhuo_tc,
               chuizi, chuizi_click, zhadan, zhadan_click, dun, dun_click);
}

void AnalyseManager::analysePassLevel(int level_id, int success_step) const {
    if (!isRecordingLevels())
        return;
    // The record shows the player's energy and skills as they stand at this call, not as they were
    // when the level began.
    const User_Data player = GlobalData::getInstance()->getUserData();
    record(kPassLevel, level_id, levelType(), success_step, ZorvelTreeManager::getInstance()->m_level, player.maxEnergy,
           skillsToJson(player.skillLevels));
}

void AnalyseManager::analyseFailLevel(int level_id, int fail_count) const {
    if (isRecordingLevels())
        record(kFailLevel, level_id, levelType(), fail_count);
}

// Checks m_disabled alone, because isRecordingLevels is false throughout the boss rush and would
// suppress these records.
void AnalyseManager::analyseBossLevel(int boss_level, int fail_success, int boss_type, int boss_nd, int fuhuo,
                                      int fuhuo_tc, int chuizi, int chuizi_click, int zhadan, int zhadan_click,
                                      int kxz) const {
    if (!m_disabled)
        record(kBossLevel, boss_level, fail_success, boss_type, boss_nd, fuhuo, fuhuo_tc, chuizi, chuizi_click, zhadan,
               zhadan_click, kxz);
}

void AnalyseManager::analyseBuy(int toll_type, int zd_push, int buy_state) const {
    if (!m_disabled)
        record(kBuy, toll_type, zd_push, buy_state, toReal(GRD_MAXLEVEL_ID));
}

// Leaves m_zdPush alone, so a caller may set it before or after this call.
void AnalyseManager::setTollType(int tollType) {
    m_tollType = tollType;
    m_buyState = 0;
}

// The fields are reset even when no offer is pending, which clears an m_buyState left over from a
// purchase outside an offer. A second call in a row records nothing, since the first has set the
// type back to TOLL_NONE.
void AnalyseManager::analyseBuy() {
    if (m_tollType != TOLL_NONE)
        analyseBuy(m_tollType, m_zdPush, m_buyState);
    m_tollType = TOLL_NONE;
    m_zdPush = kOpenedByGame;
    m_buyState = 0;
}

void AnalyseManager::sendAllAnalyseDataToServer() const {
    if (m_disabled)
        return;
    // Each kind goes out in a request of its own, so a failure of one does not keep the others
    // queued.
    for (const RecordKind* kind : {&kBuy, &kLevel, &kPassLevel, &kFailLevel, &kBossLevel})
        upload(*kind);
}
