/*
 * Keeps the reward rows, the server's schedule and the stored progress of the activities, and
 * joins the three by activity type. Construction reads the configuration and then one record per
 * type, so that later lookups by a valid type find a record. A schedule answer passes through
 * applyServerSchedule, which opens activities and clears the progress of those that closed or
 * opened anew. Claims run through provideReward, which grants, marks and saves. The setters change
 * the record in memory and write it to storage in the same call, so the two stay equal.
 */
#include "features/activities/CommonActivityManager.h"

#include "data/ConfigFile.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <optional>

using namespace engine;

namespace {

constexpr const char* kTag = "Activities";
constexpr const char* kRecordFamily = "GRD_COMMON_ACTIVITY";
// Passed as the default when a record is read, to tell a missing key from a damaged text. It is
// not valid JSON, so no saved record can equal it.
constexpr const char* kMissingRecord = "null GRD_COMMON_ACTIVITY";
constexpr int kRedBagActivity = 3;
constexpr int kKillBossActivity = 2;
constexpr std::int64_t kDaySeconds = 86400;

// The upper bound is the size of ActivityName, so a type that passes is also a valid index into
// that table.
bool isActivityType(int type) {
    return type >= 0 && type < CommonActivityManager::kActivityCount;
}

/// The recharge total, the kill count and the red envelope's day each keep one counter; the others none.
std::size_t counterCount(int type) {
    // readRecord compares a stored record's counters with this number. If it changes for a type,
    // records already saved with the old number are refused at load and replaced by blank ones.
    return type == 0 || type == kKillBossActivity || type == kRedBagActivity ? 1 : 0;
}

std::string recordKey(int type) {
    return format(CommonActivityManager::kRecordKey, type);
}

/// The problems the document has gathered since `before`, for the log line of a skipped element.
std::string problemsSince(const JsonDocument& document, std::size_t before) {
    // A document's problem list grows as values are read, so the caller notes its length first.
    // With 2 problems before and 4 now, the third and fourth are joined by "; ".
    std::string text;
    for (std::size_t index = before; index < document.problems().size(); ++index)
        text += (text.empty() ? "" : "; ") + document.problems()[index];
    return text;
}

/// A reward row, or none when any of it is wrong: a row that grants less than it says must not be claimable.
std::optional<CommonActivityManager::Condition> readRow(const JsonDocument& document, const JsonValue& value) {
    // The whole row is read before the count is compared, so one log line names all the problems
    // found in it.
    const std::size_t before = document.problems().size();
    CommonActivityManager::Condition row{value["condition"].require<int>(), {}};
    for (const JsonValue& item : value["reward"].requireItems()) {
        // The accepted types run from 1 to 11, REWARD_NOTHING among them.
        const int type =
            item["type"].requireInRange(CommonActivityManager::REWARD_SKILL, CommonActivityManager::kLastRewardType);
        // For a skill, num is the skill's id and not an amount, hence the upper limit. For the
        // other types it is an amount, and 0 is accepted.
        const int num = type == CommonActivityManager::REWARD_SKILL ? item["num"].requireInRange(1, kSkillCount)
                                                                    : item["num"].requireInRange(0);
        row.rewards.push_back({type, num});
    }
    if (document.problems().size() == before)
        return row;
    logWarningf(kTag, "%s: a row is left out: %s", CommonActivityManager::kConfigFile,
                problemsSince(document, before).c_str());
    return std::nullopt;
}

/// One entry of the schedule answer, checked.
struct ScheduleEntry {
    std::string name;
    int status = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    // The server's clock as this entry reports it; applyServerSchedule copies it into serverTime.
    std::int64_t now = 0;
};

// Writes by hand the form that readRecord reads, so the key names must change in both together.
// Type 2 started at 1000 with counter 5 and row 10 claimed gives "activityType":2,
// "startTime":1000, "vecCondition":[5] and one mark with "condition":10 and "hasGet":true.
std::string recordText(const CommonActivityManager::LocalActivityInfo& record) {
    std::string counters;
    for (const int counter : record.vecCondition)
        counters += (counters.empty() ? "" : ",") + std::to_string(counter);
    std::string marks;
    for (const auto& mark : record.vecGetRewardInfo)
        marks += format("%s{\"condition\":%d,\"hasGet\":%s}", marks.empty() ? "" : ",", mark.condition,
                        mark.hasGet ? "true" : "false");
    // The start time is cast because %lld expects a long long, which std::int64_t is not on every
    // platform.
    return format("{\"localActivityInfo\":{\"activityType\":%d,\"startTime\":%lld,\"vecCondition\":[%s],"
                  "\"vecGetRewardInfo\":[%s]}}",
                  record.activityType, static_cast<long long>(record.startTime), counters.c_str(), marks.c_str());
}

} // namespace

CommonActivityManager* CommonActivityManager::getInstance() {
    return Singleton<CommonActivityManager>::get();
}

// Each pass of the loop leaves exactly one record for its type, either the stored one or a blank
// one that is saved at once.
CommonActivityManager::CommonActivityManager() {
    initCommonActivityCfg();
    for (int type = 0; type < kActivityCount; ++type)
        readLocalActivityInfo(type);
}

CommonActivityManager::~CommonActivityManager() {
    // Null when the tick was never started. The callbacks are removed before the scheduler is
    // released, as they would otherwise call into a destroyed object.
    if (m_scheduler) {
        m_scheduler->unscheduleAllForTarget(this);
        m_scheduler->release();
    }
}

// False for every type until a schedule has been read, since the list is still empty. If a type
// has several entries, one that covers the present time is enough.
bool CommonActivityManager::isActivityOpen(int type) const {
    const std::int64_t now = m_serverActivityInfo.serverTime;
    return std::any_of(m_serverActivityInfo.vecActivityInfo.begin(), m_serverActivityInfo.vecActivityInfo.end(),
                       [&](const ActivityInfo& entry) {
                           // Times 100 to 200 are open at 100 and at 200, and closed at 201.
                           return entry.type == type && entry.status == 1 && entry.s_time <= now && now <= entry.e_time;
                       });
}

void CommonActivityManager::initCommonActivityCfg() {
    const ConfigFile file(kConfigFile);
    // With an unusable file the members stay as they were. After construction that means no rows,
    // so each lookup gives an empty reward list.
    if (!file.isUsable()) {
        log("commonActivityCfg.json has Error!!");
        return;
    }
    m_todayHasGetReward = file["todayHasGetReward"].require<std::string>();
    // The kill-boss list puts a row's count in place of its first "%d" itself; the text is never a format.
    m_killBossHint = file["killBossHint"].require<std::string>();
    m_noInternet = file["noInternet"].require<std::string>();
    // Cleared first so that reading the configuration again replaces the rows instead of doubling
    // them.
    m_activityRewardCfgs.clear();
    for (int type = 0; type < kActivityCount; ++type) {
        ActivityRewardCfg rows{type, {}};
        // An activity without an array in the file is allowed and gets an entry with no rows. A
        // value that is present but not an array goes through requireItems and counts as a
        // problem.
        const JsonValue array = file[ActivityName[static_cast<std::size_t>(type)]];
        for (const JsonValue& value : array.exists() ? array.requireItems() : std::vector<JsonValue>{}) {
            // A bad row drops out alone; the other rows of the activity stay.
            if (auto row = readRow(file, value))
                rows.conditions.push_back(std::move(*row));
        }
        m_activityRewardCfgs.push_back(std::move(rows));
    }
    file.check("commonActivityCfg.json has Error!!");
}

// The return value covers only the rules checked at the end. A missing or wrongly typed value
// shows up in the document's problems, so the caller must also ask isValid. The record may be half
// filled on failure and has to be thrown away.
bool CommonActivityManager::readRecord(const JsonValue& root, int type, LocalActivityInfo& record) {
    const JsonValue info = root["localActivityInfo"];
    record.activityType = info["activityType"].require<int>();
    record.startTime = info["startTime"].require<std::int64_t>();
    for (const JsonValue& counter : info["vecCondition"].requireItems())
        record.vecCondition.push_back(counter.require<int>());
    for (const JsonValue& mark : info["vecGetRewardInfo"].requireItems())
        record.vecGetRewardInfo.push_back({mark["condition"].require<int>(), mark["hasGet"].require<bool>()});
    // Another type's record, or counters the activity does not keep, would be counted into the wrong place.
    return record.activityType == type && record.startTime >= 0 && record.vecCondition.size() == counterCount(type);
}

// Expects that the type has no record in memory yet, because a good one is appended. A missing or
// damaged one is replaced by a blank record.
void CommonActivityManager::readLocalActivityInfo(int type) {
    const std::string text = GlobalData::getSafeStringForKey(recordKey(type), kMissingRecord);
    if (text == kMissingRecord) {
        log("KeyValueStore %s_%d not exist !!", kRecordFamily, type);
    } else {
        const JsonDocument document(text);
        LocalActivityInfo record;
        // The order matters: the root is read only after a successful parse, and isValid comes
        // last because the reads in readRecord are what gather problems.
        if (document.isParsed() && readRecord(document.root(), type, record) && document.isValid()) {
            m_localActivityInfos.push_back(std::move(record));
            return;
        }
        log("KeyValueStore %s_%d has Error!!", kRecordFamily, type);
    }
    initLocalActivityInfo(type);
    // initLocalActivityInfo changes memory only, so the blank record is written here.
    saveLocalActivityInfo(type);
}

void CommonActivityManager::initLocalActivityInfo(int type) {
    // A damaged record is replaced where it stood.
    const auto damaged =
        std::remove_if(m_localActivityInfos.begin(), m_localActivityInfos.end(),
                       [type](const LocalActivityInfo& record) { return record.activityType == type; });
    // When no record of the type exists, remove_if returns the end and nothing is erased.
    m_localActivityInfos.erase(damaged, m_localActivityInfos.end());
    // Type 3 starts as one counter of 0, type 5 with no counters; both have start time 0 and no
    // marks.
    m_localActivityInfos.push_back({type, 0, std::vector<int>(counterCount(type), 0), {}});
}

void CommonActivityManager::saveLocalActivityInfo(int type) {
    if (const LocalActivityInfo* record = findRecord(type))
        GlobalData::setSafeStringForKey(recordKey(type), recordText(*record));
}

CommonActivityManager::LocalActivityInfo* CommonActivityManager::findRecord(int type) {
    // The cast is sound because this overload runs only on a non-const manager, whose records are
    // not const either.
    return const_cast<LocalActivityInfo*>(std::as_const(*this).findRecord(type));
}

// Null for a type out of range or without a record, so callers test it first. The pointer leads
// into the vector and must not be kept across initLocalActivityInfo, which erases and appends.
const CommonActivityManager::LocalActivityInfo* CommonActivityManager::findRecord(int type) const {
    if (!isActivityType(type))
        return nullptr;
    // Searched by type and not by index, because a replaced record moves to the end of the vector.
    const auto found = std::find_if(m_localActivityInfos.begin(), m_localActivityInfos.end(),
                                    [type](const LocalActivityInfo& record) { return record.activityType == type; });
    return found == m_localActivityInfos.end() ? nullptr : &*found;
}

CommonActivityManager::LocalActivityInfo CommonActivityManager::getLocalActivityInfo(int type) const {
    const LocalActivityInfo* record = findRecord(type);
    return record ? *record : LocalActivityInfo{};
}

// The record is chosen by the type inside `info`. The blank answer of getLocalActivityInfo has
// type -1, so handing it back changes nothing.
void CommonActivityManager::setLocalActivityInfo(LocalActivityInfo info) {
    LocalActivityInfo* record = findRecord(info.activityType);
    if (!record)
        return;
    record->startTime = info.startTime;
    record->vecCondition = std::move(info.vecCondition);
    record->vecGetRewardInfo = std::move(info.vecGetRewardInfo);
    saveLocalActivityInfo(record->activityType);
}

void CommonActivityManager::resetLocalActivityInfo(int type) {
    LocalActivityInfo* record = findRecord(type);
    if (!record)
        return;
    record->startTime = 0;
    // The counters are zeroed and not removed, since readRecord refuses a record with the wrong
    // number of them.
    std::fill(record->vecCondition.begin(), record->vecCondition.end(), 0);
    record->vecGetRewardInfo.clear();
    saveLocalActivityInfo(type);
}

std::vector<int> CommonActivityManager::getActivityConditionInfo(int type) const {
    const LocalActivityInfo* record = findRecord(type);
    return record ? record->vecCondition : std::vector<int>{};
}

// The list must keep the length counterCount gives for the type. Another length would be saved,
// then refused at the next load, and the progress would start from blank.
void CommonActivityManager::setActivityConditionInfo(int type, std::vector<int> counters) {
    LocalActivityInfo* record = findRecord(type);
    if (!record)
        return;
    record->vecCondition = std::move(counters);
    saveLocalActivityInfo(type);
}

std::vector<CommonActivityManager::GetRewardInfo> CommonActivityManager::getGetRewardInfo(int type) const {
    const LocalActivityInfo* record = findRecord(type);
    return record ? record->vecGetRewardInfo : std::vector<GetRewardInfo>{};
}

bool CommonActivityManager::getGetRewardInfo(int type, int condition) const {
    const LocalActivityInfo* record = findRecord(type);
    if (!record)
        return false;
    const auto& marks = record->vecGetRewardInfo;
    // Searched from the back, so the last of several marks for one condition decides.
    const auto last = std::find_if(marks.rbegin(), marks.rend(),
                                   [condition](const GetRewardInfo& mark) { return mark.condition == condition; });
    return last != marks.rend() && last->hasGet;
}

// Changes every mark of the condition, so duplicates cannot disagree, and adds one only when there
// was none.
void CommonActivityManager::setGetRewardInfo(int type, int condition, bool hasGet) {
    LocalActivityInfo* record = findRecord(type);
    if (!record)
        return;
    bool found = false;
    for (GetRewardInfo& mark : record->vecGetRewardInfo) {
        if (mark.condition == condition) {
            mark.hasGet = hasGet;
            found = true;
        }
    }
    if (!found)
        record->vecGetRewardInfo.push_back({condition, hasGet});
    saveLocalActivityInfo(type);
}

CommonActivityManager::ActivityRewardCfg CommonActivityManager::getActivityRewardCfg(int type) const {
    const auto found = std::find_if(m_activityRewardCfgs.begin(), m_activityRewardCfgs.end(),
                                    [type](const ActivityRewardCfg& rows) { return rows.type == type; });
    // An unknown type gives an entry that carries the asked type and no rows, so callers can loop
    // over it without a test.
    return found == m_activityRewardCfgs.end() ? ActivityRewardCfg{type, {}} : *found;
}

CommonActivityManager::Condition CommonActivityManager::getRewardConditionCfg(int type, int condition) const {
    const ActivityRewardCfg rows = getActivityRewardCfg(type);
    const auto last = std::find_if(rows.conditions.rbegin(), rows.conditions.rend(),
                                   [condition](const Condition& row) { return row.condition == condition; });
    return last == rows.conditions.rend() ? Condition{condition, {}} : *last;
}

// With counter 50, rows at 10, 50 and 100, and row 10 already claimed, the answer is 1: row 50 is
// reached exactly and row 100 is not.
int CommonActivityManager::getCanGetRewardNum(int type) const {
    const std::vector<int> counters = getActivityConditionInfo(type);
    if (counters.empty())
        return 0;
    const std::vector<Condition> rows = getActivityRewardCfg(type).conditions;
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const Condition& row) {
        return row.condition <= counters.front() && !getGetRewardInfo(type, row.condition);
    }));
}

int CommonActivityManager::getCanGetKillBossActivityRewardNum() const {
    return getCanGetRewardNum(kKillBossActivity);
}

// The counter holds the local midnight of the day of the last claim. A claim on Monday at 15:00
// stores Monday 00:00; on Tuesday at 00:00 the difference is exactly 86400, which is not enough,
// and one second later it is. While the server clock is still 0 the answer is false.
bool CommonActivityManager::isRedBagClaimable() const {
    const std::vector<int> counters = getActivityConditionInfo(kRedBagActivity);
    const std::int64_t lastClaimDay = counters.empty() ? 0 : counters.front();
    return m_serverActivityInfo.serverTime - lastClaimDay > kDaySeconds;
}

void CommonActivityManager::grant(const RewardProp& reward) const {
    GlobalData* data = GlobalData::getInstance();
    switch (reward.type) {
    case REWARD_SKILL:
        // A skill is given only while it is still locked.
        if (isSkillId(reward.num) && toReal(data->getSkillLevel(reward.num)) == 0) {
            data->unlockFiend(GlobalData::getHeroIDBySkillID(reward.num), true);
            data->addSkillLevel(reward.num, 1);
        }
        break;
    case REWARD_YELLOW:
        data->addCoinYellow(reward.num);
        break;
    case REWARD_BLUE:
        data->addCoinBlue(reward.num);
        break;
    case REWARD_DIAMOND:
        data->addDiamond(reward.num);
        break;
    case REWARD_KEY:
        data->addKeyNumber(reward.num);
        break;
    // Energy stays within what the record can hold, 0 to 99, above the maximum or not.
    case REWARD_ENERGY:
        data->addPower(reward.num, true);
        break;
    case REWARD_ENERGY_MAX:
        // The reward counts twice: a maximum of 30 with a reward of 5 becomes 35, and then 5
        // energy is added.
        data->setMaxPower(data->getMaxPower() + reward.num);
        data->addPower(reward.num, true);
        break;
    case REWARD_SHIELD:
    case REWARD_BOMB:
    case REWARD_PICK:
        // Shield, bomb and pick become 0, 1 and 2, so Enum_Prop has to list these props from 0 in
        // the same order as RewardType.
        data->addPropNum(static_cast<Enum_Prop>(reward.type - REWARD_SHIELD), reward.num);
        break;
    // REWARD_NOTHING ends here and gives nothing.
    default:
        break;
    }
}

// Does not test whether the activity is open, the row reached or the reward already taken; the
// caller settles that first. A condition without a row grants nothing but is still marked.
void CommonActivityManager::provideReward(int type, int condition) {
    for (const RewardProp& reward : getRewardConditionCfg(type, condition).rewards)
        grant(reward);
    setGetRewardInfo(type, condition, true);
    // The envelope can be claimed again on another day, so its mark is not enough:
    // isRedBagClaimable reads the day stored here.
    if (type == kRedBagActivity) {
        std::vector<int> counters = getActivityConditionInfo(type);
        if (!counters.empty()) {
            counters.front() = static_cast<int>(Clock::getInstance()->localMidnight(m_serverActivityInfo.serverTime));
            setActivityConditionInfo(type, std::move(counters));
        }
    }
}

// Works in two passes: first each entry is checked, then each activity is settled against the
// entries that passed. Both early returns come before any member is changed.
bool CommonActivityManager::applyServerSchedule(const std::string& body) {
    const JsonDocument document(body);
    if (!document.isParsed()) {
        log("get CommonActivityInfo HasParseError !!");
        return false;
    }
    if (!document.root().isArray()) {
        log("get CommonActivityInfo is no array !!");
        return false;
    }
    std::vector<ScheduleEntry> entries;
    // The activities named by an entry that could not be read keep their progress: nothing says they closed.
    std::vector<std::string> unreadable;
    for (const JsonValue& item : document.root().items()) {
        const std::size_t before = document.problems().size();
        ScheduleEntry entry{item["py_name"].require<std::string>(), item["status"].require<int>(),
                            item["s_time"].require<std::int64_t>(), item["e_time"].require<std::int64_t>(),
                            item["dq_time"].require<std::int64_t>()};
        if (document.problems().size() == before) {
            entries.push_back(std::move(entry));
            continue;
        }
        logWarningf(kTag, "a schedule entry is left out: %s", problemsSince(document, before).c_str());
        // The name may be readable even when another value of the entry is not, and it is enough
        // to protect that activity's progress.
        if (const auto name = item["py_name"].as<std::string>())
            unreadable.push_back(*name);
    }
    // An empty array counts as an answer too: nothing is open then, and every activity is reset.
    m_serverActivityInfo.ready = true;
    for (int type = 0; type < kActivityCount; ++type) {
        const std::string name = ActivityName[static_cast<std::size_t>(type)];
        bool found = false;
        for (const ScheduleEntry& entry : entries) {
            // Set by each readable entry whatever its name, so the last one in the answer decides
            // the clock. Without a readable entry the clock keeps its value.
            m_serverActivityInfo.serverTime = entry.now;
            if (entry.name != name || entry.status != 1)
                continue;
            m_serverActivityInfo.vecActivityInfo.push_back({type, 1, entry.start, entry.end});
            // A new opening counts from zero; one already seen keeps its counters and marks.
            if (const LocalActivityInfo* record = findRecord(type); record && record->startTime != entry.start) {
                resetLocalActivityInfo(type);
                // The reset has put the start time back to 0, so it is stored afterwards and saved
                // again. Otherwise the next answer with the same start would look like a new
                // opening and wipe the progress. The record is still there, as a reset does not
                // remove it.
                findRecord(type)->startTime = entry.start;
                saveLocalActivityInfo(type);
            }
            found = true;
        }
        // Reached with no open entry for the activity, whether it is absent from the answer or
        // listed with another status.
        if (!found && std::find(unreadable.begin(), unreadable.end(), name) == unreadable.end())
            resetLocalActivityInfo(type);
    }
    return true;
}
