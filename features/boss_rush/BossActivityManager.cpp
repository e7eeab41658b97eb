/*
 * Keeps the state and rules of the boss rush: which boss, band and map is fought, which prizes the
 * luck boxes hold and how many rushes were started today. The constructor reads the two
 * configuration files and then the stored day record. A fight is chosen by setting `m_bossIndex`
 * and calling `calcCurrentBossInfo`; `calcCurrentLuckReward` depends on that choice and has to
 * come after it. Configuration readers collect problems in the document and drop the smallest
 * element concerned, so one bad map or row does not cost the rest. Lookups by number search from
 * the end, which lets a later duplicate win.
 */
#include "features/boss_rush/BossActivityManager.h"

#include "data/ConfigFile.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/core/Scheduler.h"
#include "features/activities/CommonActivityManager.h"

#include <algorithm>
#include <numeric>
#include <optional>

using namespace engine;

namespace {

constexpr const char* kTag = "BossRush";
constexpr const char* kMissingRecord = "null bossDayInfo";
constexpr const char* kConfigError = "bossActivityCfg.json has Error!!";
constexpr const char* kLuckConfigError = "boss_box.json has Error!!";
constexpr const char* kBuiltInHint = "No connection to the server";
/// The most a luck row's weight is raised by for one draw.
constexpr int kMaxRateBonus = 50;
/// A new day has begun once the server clock is more than this past the stored midnight.
constexpr std::int64_t kLastSecondOfDay = 86399;
constexpr int kColourOdds = 5;
constexpr std::array<const char*, std::tuple_size_v<BossActivityManager::TargetCounts>> kTargetNames{
    "enemy", "purple", "red", "green", "blue", "yellow", "diamond", "box", "bomb", "lantern"};

/// Whether reading an element added problems since `before`; if so the element is left out, with a line that
/// names the first of them.
bool leftOut(const JsonDocument& document, std::size_t before, const char* what) {
    if (document.problems().size() == before)
        return false;
    // The problem list has grown past `before`, so that index exists and is the first new entry:
    // with 2 problems before and 4 now, entry 2 is named.
    logWarningf(kTag, "%s is left out: %s", what, document.problems()[before].c_str());
    return true;
}

BossActivityManager::BossCfg readBoss(const JsonValue& value) {
    BossActivityManager::BossCfg boss;
    boss.type = value["type"].requireInRange(1, 8);
    boss.blood = value["blood"].requireInRange(1);
    boss.lengthtype = value["lengthtype"].require<int>();
    boss.immune = value["immune"].requireInRange(0, kColourOdds);
    boss.skill = value["skill"].require<int>();
    boss.freq = value["freq"].requireInRange(0);
    boss.rewardh = value["rewardh"].requireInRange(0);
    boss.rewardb = value["rewardb"].requireInRange(0);
    boss.attackRandom = value["attackRandom"].require<int>();
    return boss;
}

/// The board takes exactly its eight odds, and a board on which no colour can fall never fills.
std::vector<float> readOdds(const JsonValue& list) {
    std::vector<float> odds;
    for (const JsonValue& entry : list.requireItems()) {
        const float odd = entry.require<float>();
        // Written as a negated comparison so that a NaN, for which every comparison is false, is
        // rejected as well.
        if (!(odd >= 0))
            entry.reject("must not be negative");
        odds.push_back(odd);
    }
    // The length has to be tested first: the sum below reads the first five numbers, and a shorter
    // list would be read past its end. Only those five count as colours, so a list like 0, 0, 0,
    // 0, 0, 10, 20, 30 is rejected although its later numbers are positive.
    if (odds.size() != BossActivityManager::kOddsCount)
        list.reject("must hold 8 numbers");
    else if (!(std::accumulate(odds.begin(), odds.begin() + kColourOdds, 0.0f) > 0))
        list.reject("must give some colour a chance");
    return odds;
}

std::optional<BossActivityManager::MapCfg> readMap(const ConfigFile& file, const JsonValue& value) {
    const std::size_t before = file.problems().size();
    BossActivityManager::MapCfg map;
    map.mapID = value["mapID"].requireInRange(1);
    map.reward = value["reward"].requireInRange(0);
    map.bossCfg = readBoss(value["bossCfg"]);
    const JsonValue target = value["target"];
    for (std::size_t kind = 0; kind < kTargetNames.size(); ++kind) {
        const JsonValue count = target[kTargetNames[kind]];
        // Maps written before the lantern existed leave it out.
        map.target[kind] =
            kind + 1 == kTargetNames.size() ? std::max(count.as<int>().value_or(0), 0) : count.requireInRange(0);
    }
    map.probability = readOdds(value["probability"]);
    if (leftOut(file, before, "a boss map"))
        return std::nullopt;
    return map;
}

std::optional<BossActivityManager::LevelCfg> readBand(const ConfigFile& file, const JsonValue& value) {
    const std::size_t before = file.problems().size();
    BossActivityManager::LevelCfg band;
    band.level = value["level"].requireInRange(1);
    band.enterMin = value["enterMin"].require<int>();
    band.enterMax = value["enterMax"].require<int>();
    band.consume = value["consume"].requireInRange(0);
    const std::vector<JsonValue> maps = value["mapCfg"].requireItems();
    // The band's own fields are judged before its maps are read. Problems in a map are therefore
    // counted against that map alone, and a band can remain with fewer maps, or with none.
    if (leftOut(file, before, "a boss band"))
        return std::nullopt;
    for (const JsonValue& map : maps) {
        if (auto read = readMap(file, map))
            band.mapCfgs.push_back(std::move(*read));
    }
    return band;
}

std::optional<BossActivityManager::LuckyReward> readLuckRow(const ConfigFile& file, const JsonValue& value) {
    const std::size_t before = file.problems().size();
    BossActivityManager::LuckyReward row;
    row.ID = value["ID"].require<int>();
    row.BOSSID = value["BOSSID"].require<int>();
    row.LEVEL = value["LEVEL"].require<int>();
    row.LIMIT = value["LIMIT"].require<int>();
    row.PNG = value["PNG"].requireInRange(0);
    row.JP = value["JP"].requireInRange(0, 1);
    row.TYPE = value["TYPE"].requireInRange(0, 6);
    row.VAL = value["VAL"].requireInRange(0);
    row.RATE = value["RATE"].requireInRange(0);
    if (leftOut(file, before, "a luck row"))
        return std::nullopt;
    return row;
}

} // namespace

BossActivityManager* BossActivityManager::getInstance() {
    return Singleton<BossActivityManager>::get();
}

BossActivityManager::BossActivityManager() {
    initLuckRewardCfg();
    initBossActivityCfg();
    readDayBossInfo();
}

BossActivityManager::~BossActivityManager() {
    if (m_scheduler) {
        // The tick calls into this object, so it is unscheduled before the manager goes, and the
        // reference to the scheduler is given up only after its last use.
        m_scheduler->unscheduleAllForTarget(this);
        m_scheduler->release();
    }
}

bool BossActivityManager::isBossActivityOpen() const {
    // Both ends are inclusive: a schedule from 1000 to 2000 is open at 1000 and at 2000, and
    // closed at 2001. A status other than 1 closes it whatever the times.
    return m_status == 1 && m_startTime <= m_serverTime && m_serverTime <= m_endTime;
}

bool BossActivityManager::isShowBossLevelEnough() const {
    return toReal(GRD_MAXLEVEL_ID) >= m_allBossLevelOneNeedLvl;
}

int BossActivityManager::getMaxDayNum() const {
    const CommonActivityManager* activities = CommonActivityManager::getInstance();
    if (!activities->isActivityOpen(kDayLimitActivity))
        return m_maxDayNum;
    // A row without rewards names no number: the configuration's holds.
    const CommonActivityManager::Condition row = activities->getRewardConditionCfg(kDayLimitActivity, -1);
    return row.rewards.empty() ? m_maxDayNum : row.rewards.front().num;
}

void BossActivityManager::resetCurrentBossInfo() {
    m_curBossID = 0;
    m_curLevel = 0;
    m_curMapID = 0;
}

bool BossActivityManager::isCurrentBossInfoValid() const {
    // One zero is enough to make the fight invalid, which covers a band that was found but has no
    // maps: its level is set while the map stays 0.
    return m_curBossID > 0 && m_curLevel > 0 && m_curMapID > 0;
}

const std::vector<BossActivityManager::LevelCfg>* BossActivityManager::bandsOf(int bossID) const {
    // Searched backwards so that the last of several entries with the same number is used. The
    // result points into `m_bossLevelCfgs` and dangles once `initBossActivityCfg` rebuilds that
    // list.
    for (auto entry = m_bossLevelCfgs.rbegin(); entry != m_bossLevelCfgs.rend(); ++entry) {
        if (entry->bossID == bossID)
            return &entry->levelCfgs;
    }
    return m_bossLevelCfgs.empty() ? nullptr : &m_bossLevelCfgs.front().levelCfgs;
}

void BossActivityManager::calcCurrentBossInfo() {
    resetCurrentBossInfo();
    // `bandsOf` returns null only for an empty configuration, so this test is what allows its
    // result to be dereferenced below. The fight stays all 0.
    if (m_bossLevelCfgs.empty())
        return;
    const int last = static_cast<int>(BossID.size()) - 1;
    // An index out of range is pulled to the nearest boss instead of reading outside the array: -1
    // gives boss 4, 2 gives boss 3, and 7 gives boss 8.
    m_curBossID = BossID[static_cast<std::size_t>(std::clamp(m_bossIndex, 0, last))];
    const int highest = toReal(GRD_MAXLEVEL_ID);
    // There is no break, so where bands overlap the last fitting one wins. With bands 1 to 50 and
    // 40 to 90, a highest level of 45 sets the first and then replaces it with the second. If none
    // fits, the boss number is set but level and map stay 0.
    for (const LevelCfg& band : *bandsOf(m_curBossID)) {
        if (band.enterMin > highest || highest > band.enterMax)
            continue;
        m_curLevel = band.level;
        // A band without maps has no fight; a map of an earlier band would not be found in this one.
        m_curMapID = 0;
        if (!band.mapCfgs.empty()) {
            const int lastMap = static_cast<int>(band.mapCfgs.size()) - 1;
            m_curMapID = band.mapCfgs[static_cast<std::size_t>(Random::getInstance()->nextInt(0, lastMap))].mapID;
        }
    }
}

BossActivityManager::LevelCfg BossActivityManager::getLevelCfg(int bossID, int level) const {
    const std::vector<LevelCfg>* bands = bandsOf(bossID);
    if (!bands)
        return {};
    for (auto band = bands->rbegin(); band != bands->rend(); ++band) {
        if (band->level == level)
            return *band;
    }
    return {};
}

BossActivityManager::MapCfg BossActivityManager::getMapCfg(int bossID, int level, int mapID) const {
    // An unknown band comes back without maps, so the loop finds nothing and the zero map is
    // returned. No separate test is needed.
    const LevelCfg band = getLevelCfg(bossID, level);
    for (auto map = band.mapCfgs.rbegin(); map != band.mapCfgs.rend(); ++map) {
        if (map->mapID == mapID)
            return *map;
    }
    return {};
}

std::vector<BossActivityManager::LuckyReward> BossActivityManager::getLuckRewardCfgByID(int bossID, int level) const {
    std::vector<LuckyReward> rows;
    std::copy_if(m_luckRewardCfgs.begin(), m_luckRewardCfgs.end(), std::back_inserter(rows),
                 [&](const LuckyReward& row) { return row.BOSSID == bossID && row.LEVEL == level; });
    return rows;
}

std::vector<BossActivityManager::LuckyReward> BossActivityManager::calcReleaseReward(int bossID, int level,
                                                                                     int count) const {
    std::vector<LuckyReward> rows = getLuckRewardCfgByID(bossID, level);
    // The rows are copies, so the bonus lasts for this draw and the configured weights stay as
    // they were. The bonus bounds what chance can do: a row of weight 60 can pass one of 100 (110
    // against 100), but one of 40 reaches 90 at most and cannot.
    for (LuckyReward& row : rows)
        row.RATE += Random::getInstance()->nextInt(0, kMaxRateBonus);
    // Stable, so rows that end with equal weights keep their file order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LuckyReward& a, const LuckyReward& b) { return a.RATE > b.RATE; });
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. Taking the smaller size keeps `resize` from adding blank prizes: 2 rows with a count
    // of 3 stay 2.
    rows.resize(std::min(rows.size(), static_cast<std::size_t>(std::max(count, 0))));
    return rows;
}

void BossActivityManager::calcCurrentLuckReward() {
    m_curLuckRewards = calcReleaseReward(m_curBossID, m_curLevel, kLuckBoxCount);
}

void BossActivityManager::updateBossDayInfo() {
    // The day is measured from the stored midnight: 86399 seconds after it is still the same day,
    // 86400 is the next. Without a record the midnight is 0, so the first call with a present-day
    // server time starts a new count.
    if (m_serverTime - m_lastChallengeDayTime <= kLastSecondOfDay)
        return;
    m_challengeNum = 0;
    // The midnight is stored rather than the current time, so the next change falls at midnight
    // and not a full day after this call. Count and midnight are saved together because one means
    // nothing without the other.
    m_lastChallengeDayTime = Clock::getInstance()->localMidnight(m_serverTime);
    saveDayBossInfo();
}

void BossActivityManager::saveDayBossInfo() const {
    // These key names and the nesting must match what `readDayBossInfo` looks up, or the saved
    // count would be discarded as damaged. The cast fits the 64-bit time to `%lld` on platforms
    // where its type is a plain `long`.
    GlobalData::setSafeStringForKey(kRecordKey,
                                    format("{\"BossDayInfo\":{\"lastChallengeDayTime\":%lld,\"challengeNum\":%d}}",
                                           static_cast<long long>(m_lastChallengeDayTime), m_challengeNum));
}

void BossActivityManager::readDayBossInfo() {
    // The default text doubles as the sign that nothing was stored, which keeps a first launch
    // apart from a damaged record.
    const std::string text = GlobalData::getSafeStringForKey(kRecordKey, kMissingRecord);
    if (text == kMissingRecord) {
        log("%s not exist !!", kRecordKey);
        return;
    }
    const JsonDocument document(text);
    const JsonValue day = document.root()["BossDayInfo"];
    // Both values go into locals first, and failed reads show up in `isValid`. The members change
    // only after the whole record has passed, so a damaged record leaves them as they were.
    const auto midnight = day["lastChallengeDayTime"].require<std::int64_t>();
    const int count = day["challengeNum"].requireInRange(0);
    // Half a record would count rushes from the wrong day: a damaged one counts from nothing.
    if (!document.isParsed() || !document.isValid()) {
        log("%s has Error !!", kRecordKey);
        return;
    }
    m_lastChallengeDayTime = midnight;
    m_challengeNum = count;
}

void BossActivityManager::initBossActivityCfg() {
    // Everything is reset before the file is opened. If it cannot be used, the manager is left
    // with no bosses, a daily limit of 0 from the configuration and the built-in hint, and
    // `calcCurrentBossInfo` then chooses no fight.
    m_bossLevelCfgs.clear();
    m_maxDayNum = 0;
    m_allBossLevelOneNeedLvl = 0;
    m_noInternetHint = kBuiltInHint;
    const ConfigFile file(kConfigFile);
    if (!file.isUsable()) {
        log("%s", kConfigError);
        return;
    }
    m_maxDayNum = file["maxDayNum"].requireInRange(0);
    m_allBossLevelOneNeedLvl = file["allBossLevelOneNeedLvl"].require<int>();
    // An empty or unreadable hint keeps the built-in text, so the toast has something to say.
    if (const auto hint = file["noInternetHint"].require<std::string>(); !hint.empty())
        m_noInternetHint = hint;
    for (const JsonValue& entry : file["bossActivityCfg"].requireItems()) {
        // Counted anew for each boss, so that problems of an earlier entry do not drop this one.
        // Bands are read after the test, so a bad band is left out while its boss stays.
        const std::size_t before = file.problems().size();
        BossLevelCfg boss{entry["bossID"].requireInRange(1), {}};
        const std::vector<JsonValue> bands = entry["levelCfg"].requireItems();
        if (leftOut(file, before, "a boss"))
            continue;
        for (const JsonValue& band : bands) {
            if (auto read = readBand(file, band))
                boss.levelCfgs.push_back(std::move(*read));
        }
        m_bossLevelCfgs.push_back(std::move(boss));
    }
    file.check(kConfigError);
}

void BossActivityManager::initLuckRewardCfg() {
    m_luckRewardCfgs.clear();
    const ConfigFile file(kLuckConfigFile);
    if (!file.isUsable()) {
        log("%s", kLuckConfigError);
        return;
    }
    for (const JsonValue& value : file["boss_box"].requireItems()) {
        if (auto row = readLuckRow(file, value))
            m_luckRewardCfgs.push_back(*row);
    }
    file.check(kLuckConfigError);
}
