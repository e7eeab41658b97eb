/*
 * Runs the idle tree: it loads the configured tables and two saved records, then grows, gathers
 * and replants props against a server clock that it counts on by itself. The clock stands still
 * until setServerTime is called; from then on advanceSecond either opens the tree or restores lost
 * props, resets the daily count and grows the props, in that order. The player's actions change
 * the same prop list between ticks, through slots that start at 1. Tree and props are saved as
 * separate records, and actions that touch several values hold a KeyValueStore::Batch.
 */
#include "features/zorvel_tree/ZorvelTreeManager.h"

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
#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

using namespace engine;

namespace {

constexpr const char* kTag = "ZorvelTree";
constexpr const char* kMissingTree = "null treeInfo";
constexpr const char* kMissingProps = "null propInfo";
/// More than this past the stored midnight is another day.
constexpr std::int64_t kDayReset = 86399;

/// The first props of a newly opened tree, (kind, level): ripe at once, and not growing.
constexpr std::array<std::pair<int, int>, 4> kFirstBatch{{{1, 2}, {1, 3}, {2, 2}, {3, 2}}};

struct TextKey {
    const char* key;
    std::string ZorvelTreeManager::*member;
    /// Shown while the configuration gives no text.
    const char* english;
};

// One table serves both directions: initZorvelTreeCfg fills each member from its key, and
// getConfigString finds the member by the same key.
const std::array<TextKey, 6> kTexts{{
    {"strLevel", &ZorvelTreeManager::strLevel, " lv"},
    {"strNoInternet", &ZorvelTreeManager::strNoInternet, "No connection to the server"},
    {"strTreeMaxLevel", &ZorvelTreeManager::strTreeMaxLevel, "The tree is fully grown"},
    {"strMaxCollectNum", &ZorvelTreeManager::strMaxCollectNum, "No more picking today"},
    {"strMaxPower", &ZorvelTreeManager::strMaxPower, "Your energy is too full to take this"},
    {"strMaxKey", &ZorvelTreeManager::strMaxKey, "You hold too many keys to take these"},
}};

// The names must match those that readTreeInfo requires, or the next start refuses the record. The
// cast gives %lld the type it expects, whatever std::int64_t is on the platform.
std::string treeText(int level, int collectNum, std::int64_t dayTime, bool hasOpen) {
    return format(R"({"TreeInfo":{"level":%d,"collectNum":%d,"lastCollectDayTime":%lld,"hasOpen":%s}})", level,
                  collectNum, static_cast<long long>(dayTime), hasOpen ? "true" : "false");
}

std::string propsText(const std::vector<ZorvelTreeManager::TreeProp>& props) {
    std::string items;
    for (const auto& prop : props)
        items +=
            format(R"(%s{"type":%d,"level":%d,"beginTime":%lld,"canUpgrade":%s})", items.empty() ? "" : ",", prop.type,
                   prop.level, static_cast<long long>(prop.beginTime), prop.canUpgrade ? "true" : "false");
    return R"({"VecTreePropInfo":[)" + items + "]}";
}

ZorvelTreeManager::ZorvelTreeCfg readTreeRow(const JsonValue& value) {
    ZorvelTreeManager::ZorvelTreeCfg row;
    row.level = value["level"].requireInRange(0);
    row.upgradeConsume = value["upgradeConsume"].requireInRange(0);
    row.upgradeNeedLevel = value["upgradeNeedLevel"].requireInRange(0);
    row.collectNum = value["collectNum"].requireInRange(0);
    row.propNum = value["propNum"].requireInRange(0);
    // No range is asked here: zero or less still loads, gets a warning in initZorvelTreeCfg and
    // stops the growth in growProps.
    row.growupSecond = value["growupSecond"].require<int>();
    for (const JsonValue& item : value["propYieldProbability"].requireItems())
        row.propYieldProbability.emplace(item["prop"].require<int>(), item["prob"].requireInRange(0, 100));
    // The first entry of a kind's list is the chance to leave level 1, the second to leave level
    // 2. Level 0 has no entry, since isTreePropUpgradeSuccess gives it 100.
    for (const JsonValue& item : value["propUpgradeProbability"].requireItems()) {
        std::vector<int> chances;
        for (const JsonValue& chance : item["prob"].requireItems())
            chances.push_back(chance.requireInRange(0, 100));
        row.propUpgradeProbability.emplace(item["prop"].require<int>(), std::move(chances));
    }
    return row;
}

ZorvelTreeManager::TreePropCfg readPropRow(const JsonValue& value) {
    ZorvelTreeManager::TreePropCfg row;
    row.index = value["index"].require<int>();
    row.type = value["type"].require<int>();
    row.level = value["level"].requireInRange(0);
    row.rewardNum = value["rewardNum"].requireInRange(0);
    row.picPath = value["picPath"].require<std::string>();
    row.picScale = value["picScale"].require<float>();
    row.maxLevel = value["maxLevel"].require<bool>();
    return row;
}

/// The stored text of a record, or none after the log line of a missing one.
std::optional<std::string> storedRecord(const char* key, const char* absent) {
    // The absent text is both default and marker, so it must be one that no real record can equal;
    // both records are written as JSON objects.
    std::string text = GlobalData::getSafeStringForKey(key, absent);
    if (text == absent) {
        log("%s not exist !!", key);
        return std::nullopt;
    }
    return text;
}

} // namespace

ZorvelTreeManager* ZorvelTreeManager::getInstance() {
    return Singleton<ZorvelTreeManager>::get();
}

// The order matters: readTreePropInfo looks at m_hasOpen, which readTreeInfo sets, to tell lost
// props from a tree that was never opened.
ZorvelTreeManager::ZorvelTreeManager() {
    initZorvelTreeCfg();
    readTreeInfo();
    readTreePropInfo();
}

// The callbacks aimed at this object are taken off before the held reference to the scheduler is
// given up; the pointer must not be used after that.
ZorvelTreeManager::~ZorvelTreeManager() {
    if (m_scheduler) {
        m_scheduler->unscheduleAllForTarget(this);
        m_scheduler->release();
    }
}

std::string ZorvelTreeManager::getConfigString(const std::string& key) {
    const ZorvelTreeManager* tree = getInstance();
    for (const TextKey& text : kTexts) {
        if (key == text.key)
            return (tree->*text.member).empty() ? text.english : tree->*text.member;
    }
    return {};
}

// A file with any member missing or out of its range is refused whole, so the tree never runs on half a table.
void ZorvelTreeManager::initZorvelTreeCfg() {
    // Cleared before reading, so a refused file leaves no rows: lookups give default rows and
    // growProps does nothing. The texts keep their old values, and getConfigString answers for
    // empty ones in English.
    m_treeCfgs.clear();
    m_propCfgs.clear();
    const ConfigFile file(kConfigFile);
    std::array<std::string, kTexts.size()> texts;
    for (std::size_t index = 0; index < kTexts.size(); ++index)
        texts[index] = file[kTexts[index].key].require<std::string>();
    const int openLevel = file["TreeOpenLevel"].requireInRange(0);
    std::vector<ZorvelTreeCfg> treeRows;
    for (const JsonValue& value : file["ZorvelTree"].requireItems())
        treeRows.push_back(readTreeRow(value));
    std::vector<TreePropCfg> propRows;
    for (const JsonValue& value : file["TreeProp"].requireItems())
        propRows.push_back(readPropRow(value));
    // Up to here everything sits in locals; members are filled only once the whole file has
    // passed.
    if (!file.check(kConfigError))
        return;
    for (std::size_t index = 0; index < kTexts.size(); ++index)
        this->*kTexts[index].member = texts[index];
    m_treeOpenLevel = openLevel;
    for (const ZorvelTreeCfg& row : treeRows) {
        if (row.growupSecond <= 0)
            logWarningf(kTag, "%s: tree level %d grows every %d s, so its props do not grow", kConfigFile, row.level,
                        row.growupSecond);
    }
    m_treeCfgs = std::move(treeRows);
    m_propCfgs = std::move(propRows);
}

void ZorvelTreeManager::readTreeInfo() {
    const auto text = storedRecord(kTreeRecord, kMissingTree);
    if (!text)
        return;
    const JsonDocument record(*text);
    const JsonValue info = record["TreeInfo"];
    const int level = info["level"].requireInRange(0);
    const int collectNum = info["collectNum"].requireInRange(0);
    const auto dayTime = info["lastCollectDayTime"].require<std::int64_t>();
    const bool hasOpen = info["hasOpen"].require<bool>();
    // The four values are checked together and copied afterwards, so one bad field leaves all
    // members as they were.
    if (!record.isValid()) {
        log("%s has Error!!", kTreeRecord);
        return;
    }
    m_level = level;
    m_collectNum = collectNum;
    m_lastCollectDayTime = dayTime;
    m_hasOpen = hasOpen;
}

void ZorvelTreeManager::readTreePropInfo() {
    m_props.clear();
    const auto text = storedRecord(kPropRecord, kMissingProps);
    if (!text) {
        // Only an open tree can have lost its props. The replanting waits for restoreLostProps,
        // because a seed needs the server time as its start.
        m_propsLost = m_hasOpen;
        return;
    }
    const JsonDocument record(*text);
    std::vector<TreeProp> props;
    for (const JsonValue& item : record["VecTreePropInfo"].requireItems())
        props.push_back({item["type"].require<int>(), item["level"].requireInRange(0),
                         item["beginTime"].require<std::int64_t>(), item["canUpgrade"].require<bool>()});
    // The upper bound also keeps kMaxProps - held in onTreeUpgradeLevel from going below zero.
    if (!record.isValid() || props.size() > static_cast<std::size_t>(kMaxProps)) {
        log("%s has Error!!", kPropRecord);
        m_propsLost = m_hasOpen;
        return;
    }
    m_props = std::move(props);
}

void ZorvelTreeManager::saveTreeInfo() const {
    GlobalData::setSafeStringForKey(kTreeRecord, treeText(m_level, m_collectNum, m_lastCollectDayTime, m_hasOpen));
}

void ZorvelTreeManager::saveTreePropInfo() const {
    GlobalData::setSafeStringForKey(kPropRecord, propsText(m_props));
}

bool ZorvelTreeManager::isShowTreeLevelEnough() const {
    return toReal(GRD_MAXLEVEL_ID) >= m_treeOpenLevel;
}

ZorvelTreeManager::ZorvelTreeCfg ZorvelTreeManager::getZorvelTreeCfgByLevel(int level) const {
    // Searched from the back, so of two rows for one level the later wins, while getTreePropCfg
    // takes the earlier. Both return a default row when nothing matches.
    const auto found = std::find_if(m_treeCfgs.rbegin(), m_treeCfgs.rend(),
                                    [level](const ZorvelTreeCfg& row) { return row.level == level; });
    return found == m_treeCfgs.rend() ? ZorvelTreeCfg{} : *found;
}

ZorvelTreeManager::TreePropCfg ZorvelTreeManager::getTreePropCfg(int type, int level) const {
    const auto found = std::find_if(m_propCfgs.begin(), m_propCfgs.end(),
                                    [&](const TreePropCfg& row) { return row.type == type && row.level == level; });
    return found == m_propCfgs.end() ? TreePropCfg{} : *found;
}

bool ZorvelTreeManager::hasTreeCfg(int level) const {
    return std::any_of(m_treeCfgs.begin(), m_treeCfgs.end(),
                       [level](const ZorvelTreeCfg& row) { return row.level == level; });
}

bool ZorvelTreeManager::hasTreePropCfg(int type, int level) const {
    // readPropRow refuses levels below 0, so -1 cannot come from the file and marks the default
    // row of a failed lookup.
    return getTreePropCfg(type, level).level != -1;
}

void ZorvelTreeManager::getTreeCollectInfo(int& collected, int& perDay) const {
    collected = m_collectNum;
    perDay = getZorvelTreeCfgByLevel(m_level).collectNum;
}

int ZorvelTreeManager::getGrowupSecond() const {
    return std::max(getZorvelTreeCfgByLevel(m_level).growupSecond, 1);
}

std::int64_t ZorvelTreeManager::secondsToNextRoll(const TreeProp& prop) const {
    // A prop begun at 1000 with a period of 600 has 150 seconds left at 1450. Once the roll is due
    // the result stays at 0 until the next tick moves the start.
    return std::max<std::int64_t>(prop.beginTime + getGrowupSecond() - m_serverTime, 0);
}

// The pointer looks into m_props and is good only until that vector grows, is cleared or is
// replaced. Slot 1 is element 0; a slot outside the list gives null.
ZorvelTreeManager::TreeProp* ZorvelTreeManager::propAt(int slot) {
    if (slot < 1 || slot > static_cast<int>(m_props.size()))
        return nullptr;
    return &m_props[static_cast<std::size_t>(slot - 1)];
}

// A seed starts at level 0 with its period counted from now. Its kind may be kNoKind when the draw
// falls outside the configured chances.
ZorvelTreeManager::TreeProp ZorvelTreeManager::newSeed(int treeLevel) const {
    return {getRandomYieldPropID(treeLevel), 0, m_serverTime, true};
}

void ZorvelTreeManager::onTreePropGather(int slot) {
    const TreeProp* prop = propAt(slot);
    if (!prop)
        return;
    // Reward and kind are taken before onTreePropReBirth overwrites the slot that prop points to.
    // The daily and stock limits are not looked at here; clickGatherBtnCallback tests them before
    // it hands the gather on.
    const int reward = getTreePropCfg(prop->type, prop->level).rewardNum;
    const int kind = prop->type;
    // The count, the reward and the new seed reach the disk together.
    const KeyValueStore::Batch batch;
    ++m_collectNum;
    saveTreeInfo();
    GlobalData* data = GlobalData::getInstance();
    if (kind == kDiamondProp)
        data->addDiamond(reward);
    else if (kind == kKeyProp)
        data->addKeyNumber(reward);
    else if (kind == kEnergyProp)
        data->addPower(reward, true);
    onTreePropReBirth(slot);
}

void ZorvelTreeManager::onTreePropReBirth(int slot) {
    TreeProp* prop = propAt(slot);
    if (!prop)
        return;
    *prop = newSeed(m_level);
    saveTreePropInfo();
}

// The next tick rolls the growth. The spent diamonds and the earlier start are stored together, so a process that
// ends before that tick keeps what was paid for.
void ZorvelTreeManager::onTreePropSpeedup(int slot) {
    TreeProp* prop = propAt(slot);
    if (!prop)
        return;
    const KeyValueStore::Batch batch;
    // A refused payment ends the action with the prop unchanged.
    if (!GlobalData::getInstance()->addDiamond(-kSpeedupDiamonds))
        return;
    // With a period of 600 at time 10000 the start becomes 9400. The next tick, at 10001, finds
    // 601 seconds elapsed and makes one roll, which may still fail and freeze the prop.
    prop->beginTime = m_serverTime - getZorvelTreeCfgByLevel(m_level).growupSecond;
    saveTreePropInfo();
}

void ZorvelTreeManager::onTreeUpgradeLevel() {
    if (m_level >= getTreeLevelCount())
        return;
    const KeyValueStore::Batch batch;
    const ZorvelTreeCfg next = getZorvelTreeCfgByLevel(m_level + 1);
    // Seeds only fill up to the new level's propNum: with 4 held and 6 wanted, 2 are added if
    // kMaxProps allows, and a smaller number removes none. They are drawn from the new level's
    // chances, hence m_level + 1 while m_level is still the old one.
    if (next.propNum != getZorvelTreeCfgByLevel(m_level).propNum) {
        const int held = static_cast<int>(m_props.size());
        const int added = std::min(std::max(0, next.propNum - held), kMaxProps - held);
        for (int seed = 0; seed < added; ++seed)
            m_props.push_back(newSeed(m_level + 1));
        saveTreePropInfo();
    }
    ++m_level;
    saveTreeInfo();
}

bool ZorvelTreeManager::isTreePropUpgradeSuccess(int type, int level) const {
    // A seed needs a row of its own at level 0 too: without one the lookup gives -1 and the seed
    // fails its first roll.
    const TreePropCfg prop = getTreePropCfg(type, level);
    if (prop.level == -1 || prop.maxLevel || !hasTreeCfg(m_level))
        return false;
    const ZorvelTreeCfg row = getZorvelTreeCfgByLevel(m_level);
    const auto chances = row.propUpgradeProbability.find(type);
    if (chances == row.propUpgradeProbability.end())
        return false;
    // A level the list gives no chance for freezes the prop instead of reading past the list.
    if (level > 0 && static_cast<std::size_t>(level) > chances->second.size())
        return false;
    // A level 2 prop reads the second entry. A chance of 30 succeeds on draws 1 to 30, 0 never
    // does, and the 100 of a seed passes every draw.
    const int chance = level == 0 ? 100 : chances->second[static_cast<std::size_t>(level - 1)];
    return chance >= Random::getInstance()->nextInt(1, 100);
}

int ZorvelTreeManager::getRandomYieldPropID(int treeLevel) const {
    const int draw = Random::getInstance()->nextInt(1, 100);
    int sum = 0;
    // Each kind owns the stretch of numbers after the sum so far. With chances 50, 30 and 10, a
    // draw of 65 lies in 51 to 80 and gives the second kind; a draw of 95 is past them all and
    // gives kNoKind.
    for (const auto& [kind, chance] : getZorvelTreeCfgByLevel(treeLevel).propYieldProbability) {
        if (sum < draw && draw <= sum + chance)
            return kind;
        sum += chance;
    }
    return kNoKind;
}

void ZorvelTreeManager::setServerTime(std::int64_t seconds) {
    m_serverTime = seconds;
    m_isServerTimeBack = true;
}

// Returns false, with nothing changed, until the server time is known. Lost props are restored
// before growth, so the new seeds are already in the list that growProps walks.
bool ZorvelTreeManager::advanceSecond() {
    if (!m_isServerTimeBack)
        return false;
    ++m_serverTime;
    if (m_hasOpen) {
        restoreLostProps();
        resetDailyCount();
        growProps();
    } else {
        openTree();
    }
    return true;
}

void ZorvelTreeManager::openTree() {
    if (!m_isServerTimeBack || m_hasOpen || !isShowTreeLevelEnough())
        return;
    const KeyValueStore::Batch batch;
    m_level = 1;
    m_hasOpen = true;
    // This saves only when it resets something, so the explicit save after it is needed for the
    // new level and the open flag.
    resetDailyCount();
    saveTreeInfo();
    m_props.clear();
    // With canUpgrade false, growProps passes these by, so their start time of 0 never counts as a
    // long wait.
    for (const auto& [kind, level] : kFirstBatch)
        m_props.push_back({kind, level, 0, false});
    m_propsLost = false;
    saveTreePropInfo();
}

void ZorvelTreeManager::resetDailyCount() {
    if (m_serverTime - m_lastCollectDayTime <= kDayReset)
        return;
    m_collectNum = 0;
    // Storing midnight instead of the current time ties the reset to the calendar: 86399 seconds
    // after it is still the same day, 86400 is the next.
    m_lastCollectDayTime = Clock::getInstance()->localMidnight(m_serverTime);
    saveTreeInfo();
}

void ZorvelTreeManager::restoreLostProps() {
    // The flag is cleared as it is read, so the replanting happens once per loss and later ticks
    // return here.
    if (!std::exchange(m_propsLost, false))
        return;
    const int wanted = std::min(getZorvelTreeCfgByLevel(m_level).propNum, kMaxProps);
    const int planted = std::max(0, wanted - static_cast<int>(m_props.size()));
    for (int seed = 0; seed < planted; ++seed)
        m_props.push_back(newSeed(m_level));
    // Saved even when nothing was planted, so the next start finds a readable record again.
    saveTreePropInfo();
    logWarningf(kTag, "the tree's props were lost; %d seeds were planted", planted);
}

void ZorvelTreeManager::growProps() {
    if (!hasTreeCfg(m_level))
        return;
    const int period = getZorvelTreeCfgByLevel(m_level).growupSecond;
    // Logged when the file was read: a row without a period has props that do not grow.
    if (period <= 0)
        return;
    bool rolled = false;
    for (TreeProp& prop : m_props) {
        if (!prop.canUpgrade)
            continue;
        // A server time that jumps ahead after an absence is caught up in one call: with a period
        // of 600, 1900 seconds allow up to 3 rolls.
        const std::int64_t elapsed = m_serverTime - prop.beginTime;
        if (elapsed < period)
            continue;
        rolled = true;
        for (std::int64_t rolls = elapsed / period; rolls > 0; --rolls) {
            if (!isTreePropUpgradeSuccess(prop.type, prop.level)) {
                // The first failed roll ends the growth for good, including the one a prop at its
                // maximum level makes; only a new seed sets the flag again.
                prop.canUpgrade = false;
                break;
            }
            // Moving the start by whole periods keeps the remainder: after 3 successes out of 1900
            // seconds, 100 already count towards the next roll.
            prop.beginTime += period;
            ++prop.level;
        }
    }
    if (rolled)
        saveTreePropInfo();
}
