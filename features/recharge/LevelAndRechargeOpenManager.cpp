/*
 * Books purchases and keeps the record of which level and recharge milestones were taken.
 * Purchases enter through onRechargeSuccess, which looks up a price, raises the stored total and
 * updates the activities and the one-time diamond bonus. Grants enter through provideReward, which
 * pairs a configured row with the mark at the same index. The state is read once in the
 * constructor, and the methods that book a purchase or a grant write the part they changed back at
 * once.
 */
#include "features/recharge/LevelAndRechargeOpenManager.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "features/activities/CommonActivityManager.h"

#include <utility>

using namespace engine;

namespace {

constexpr const char* kTag = "Recharge";
constexpr const char* kLevelListMember = "VecLevelGetRewardInfo";
constexpr const char* kRechargeListMember = "VecRechargeGetRewardInfo";
constexpr const char* kFirstRechargeMember = "FirstRechargeGetDiamond";
// These three texts are passed as defaults when reading the store, so getting one back means that
// the key is absent; being no JSON, they cannot be mistaken for a saved record.
constexpr const char* kMissingLevelList = "null readLevelGetRewardInfo";
constexpr const char* kMissingRechargeList = "null readRechargeGetRewardInfo";
constexpr const char* kMissingFirstRecharge = "null readFirstRechargeGetDiamond";

/// Edition 0's prices, in tenths of the currency unit.
constexpr std::pair<const char*, int> kMoneyPrices[] = {
    {"SDK_ID_DIAMOND_ITEM_1", 40},  {"SDK_ID_DIAMOND_ITEM_2", 80},  {"SDK_ID_DIAMOND_ITEM_3", 120},
    {"SDK_ID_DIAMOND_ITEM_4", 200}, {"SDK_ID_DIAMOND_ITEM_5", 300}, {"SDK_ID_ADD_MOVES", 40},
    {"SDK_ID_ADD_POWER", 40},       {"SDK_ID_UNLOCK_HERO", 60},     {"SDK_ID_MAX_LEVEL", 300},
    {"SDK_ID_ADD_LEVEL", 20},       {"SDK_ID_GIFT", 120},           {"SDK_ID_GIFT_29", 290},
};

GlobalData& data() {
    return *GlobalData::getInstance();
}

/// The store's product id of an item; empty when "LocalPackConfig" has none, and an empty id is never booked.
std::string productIdOf(const char* itemKey) {
    return data().getLocalString(itemKey, 0);
}

/// True only for the JSON value true.
bool isTrue(const JsonValue& value) {
    return value.as<bool>().value_or(false);
}

// Yields the bare JSON words, so that isTrue reads them back as booleans and not as strings.
std::string boolText(bool value) {
    return value ? "true" : "false";
}

// Builds the text that readTakenList parses, for example
// {"VecLevelGetRewardInfo":[{"condition":10,"hasGet":true}]}; member and field names must match on
// both sides. An empty list gives an empty array, which is valid and differs from an absent key.
std::string takenListText(const char* member, const std::vector<LevelAndRechargeOpenManager::GetRewardInfo>& list) {
    std::string entries;
    for (const auto& entry : list)
        entries += format("%s{\"condition\":%d,\"hasGet\":%s}", entries.empty() ? "" : ",", entry.condition,
                          boolText(entry.hasGet).c_str());
    return format("{\"%s\":[%s]}", member, entries.c_str());
}

/// Reads a stored taken list into `list`. Absent: one untaken entry per row. Damaged: logged, and left empty,
/// which reads as nothing taken.
void readTakenList(const char* key, const char* missing, const char* member,
                   const std::vector<LevelAndRechargeOpenManager::Condition>& rows,
                   std::vector<LevelAndRechargeOpenManager::GetRewardInfo>& list) {
    list.clear();
    const std::string text = GlobalData::getSafeStringForKey(key, missing);
    if (text == missing) {
        log("KeyValueStore %s not exist !!", key);
        for (const auto& row : rows)
            list.push_back({row.condition, false});
        return;
    }
    const JsonDocument document(text);
    // Entries are gathered aside and moved over only when the whole text proved good, so a text
    // damaged halfway does not leave a partial list.
    std::vector<LevelAndRechargeOpenManager::GetRewardInfo> read;
    if (document.isParsed()) {
        for (const JsonValue& entry : document.root()[member].requireItems())
            read.push_back({entry["condition"].require<int>(), isTrue(entry["hasGet"])});
    }
    // isValid is asked after the loop because the require calls made while reading can add
    // problems to the document.
    if (!document.isParsed() || !document.isValid()) {
        log("KeyValueStore %s has Error!!", key);
        return;
    }
    list = std::move(read);
}

/// A row of the milestone tables, or none when any of it is wrong.
std::optional<LevelAndRechargeOpenManager::Condition> readRow(const JsonDocument& document, const JsonValue& value) {
    // Problems pile up per document, so a row is judged by the growth of their number. If a bad
    // row raises it from 0 to 1, the next good row starts and ends at 1 and is kept.
    const std::size_t before = document.problems().size();
    LevelAndRechargeOpenManager::Condition row{value["condition"].require<int>(), {}};
    for (const JsonValue& item : value["reward"].requireItems())
        row.rewards.push_back({item["type"].require<int>(), item["num"].require<int>()});
    if (document.problems().size() == before)
        return row;
    logWarningf(kTag, "a milestone row is left out");
    return std::nullopt;
}

} // namespace

LevelAndRechargeOpenManager* LevelAndRechargeOpenManager::getInstance() {
    return Singleton<LevelAndRechargeOpenManager>::get();
}

// The configuration must come before the two taken lists: when nothing is stored, they are built
// with one entry per configured row, and without rows they would start empty.
LevelAndRechargeOpenManager::LevelAndRechargeOpenManager() {
    fillPriceTable();
    initLevelAndRechargeCfg();
    readLevelGetRewardInfo();
    readRechargeGetRewardInfo();
    readRechargeNumInfo();
    readDiamondDoubleInfo();
    readFirstRechargeGetDiamond();
}

void LevelAndRechargeOpenManager::fillPriceTable() {
    m_prices.clear();
    // An id that occurs twice keeps the price of the earlier item.
    if (game_version == 0) {
        for (const auto& [item, price] : kMoneyPrices) {
            // Items without a product id are skipped; otherwise a purchase reported with an empty
            // id would find a price.
            if (std::string id = productIdOf(item); !id.empty())
                m_prices.emplace(std::move(id), price);
        }
        return;
    }
    // The other editions sell only the packs, and count the diamonds bought.
    for (std::size_t pack = 0; pack < priceKeyItem.size(); ++pack) {
        // priceKeyItem and diamondItem are parallel tables: the same index must mean the same pack
        // in both, and diamondItem needs an entry for each key.
        if (std::string id = productIdOf(priceKeyItem[pack]); !id.empty())
            m_prices.emplace(std::move(id), diamondItem[pack]);
    }
}

// Returns 0 for an unknown product, so a caller cannot tell it from a price of zero;
// onRechargeSuccess therefore searches the table itself.
int LevelAndRechargeOpenManager::priceOf(const std::string& productId) const {
    const auto found = m_prices.find(productId);
    return found == m_prices.end() ? 0 : found->second;
}

void LevelAndRechargeOpenManager::initLevelAndRechargeCfg() {
    const CommonActivityManager* activities = CommonActivityManager::getInstance();
    // The rows are copied into this object, so a later change in the activity manager does not
    // show here until this method runs again.
    m_rechargeConditions = activities->getActivityRewardCfg(kRechargeRowsActivity).conditions;
    m_levelConditions = activities->getActivityRewardCfg(kLevelRowsActivity).conditions;
}

void LevelAndRechargeOpenManager::parseOpenCfg(int kind, const std::string& rows) {
    // Any kind other than the recharge one selects the level table. The table is emptied before
    // parsing, so rows that are no array leave it empty instead of keeping the old ones. The taken
    // lists are not touched.
    std::vector<Condition>& table = kind == kRechargeKind ? m_rechargeConditions : m_levelConditions;
    table.clear();
    const JsonDocument document(rows);
    if (!document.isParsed() || !document.root().isArray()) {
        logWarningf(kTag, "milestone rows that are no JSON array are left out");
        return;
    }
    for (const JsonValue& value : document.root().items()) {
        if (auto row = readRow(document, value))
            table.push_back(std::move(*row));
    }
}

// Effects are applied in a fixed order: total, rebate counter, first-recharge flag, diamond bonus.
// A product without a price adds nothing to the total or the rebate, yet still counts as a first
// recharge and can still earn the bonus. In edition 0, a total of 120 and a purchase of
// SDK_ID_DIAMOND_ITEM_1 at 40 give 160.
void LevelAndRechargeOpenManager::onRechargeSuccess(const std::string& productId) {
    const auto found = m_prices.find(productId);
    const bool priced = found != m_prices.end();
    const int price = priced ? found->second : 0;
    if (priced)
        m_rechargeNum += price;
    else
        log("recharge of %s: it has no price, so nothing is counted", productId.c_str());
    saveRechargeNemInfo();

    CommonActivityManager* activities = CommonActivityManager::getInstance();
    if (activities->isServerActivityInfoReady() && activities->isActivityOpen(kRebateActivity) && priced) {
        std::vector<int> counters = activities->getActivityConditionInfo(kRebateActivity);
        // Calling front() on an empty vector is undefined, so a rebate activity without counters
        // is passed over.
        if (!counters.empty()) {
            counters.front() += price;
            activities->setActivityConditionInfo(kRebateActivity, std::move(counters));
        }
    }
    if (activities->isServerActivityInfoReady() && activities->isActivityOpen(kFirstRechargeActivity)) {
        // Only this flag changes, so a gift that was already claimed stays claimed after further
        // purchases.
        m_firstRecharge.hasFirstRecharge = true;
        saveFirstRechargeGetDiamond();
    }
    if (data().server.m_firstRechargeDoubleOn)
        doubleFirstPack(productId);
}

void LevelAndRechargeOpenManager::doubleFirstPack(const std::string& productId) {
    // The bonus is given once, and the stored flag keeps that across restarts. The test for an
    // empty id matters because a pack without a configured id also yields an empty text and would
    // match it.
    if (m_diamondDoubled || productId.empty())
        return;
    for (std::size_t pack = 0; pack < priceKeyItem.size(); ++pack) {
        if (productIdOf(priceKeyItem[pack]) != productId)
            continue;
        // On top of the pack's own credit: the first pack bought while the server allows it counts twice.
        data().addDiamond(diamondItem[pack]);
        // Set only when a pack matched, so buying something else first, such as extra moves, does
        // not use up the bonus.
        m_diamondDoubled = true;
        saveDiamondDoubleInfo();
        return;
    }
}

std::vector<LevelAndRechargeOpenManager::Condition>* LevelAndRechargeOpenManager::conditionsOf(int kind) {
    // as_const selects the const overload; without it the method would call itself forever.
    // Casting const away is allowed here, as this overload runs only on a non-const object.
    return const_cast<std::vector<Condition>*>(std::as_const(*this).conditionsOf(kind));
}

// Null marks an unknown kind. takenListOf accepts the same two kinds, so for a given kind both
// return a pointer or both return null.
const std::vector<LevelAndRechargeOpenManager::Condition>* LevelAndRechargeOpenManager::conditionsOf(int kind) const {
    if (kind == kLevelKind)
        return &m_levelConditions;
    return kind == kRechargeKind ? &m_rechargeConditions : nullptr;
}

std::vector<LevelAndRechargeOpenManager::GetRewardInfo>* LevelAndRechargeOpenManager::takenListOf(int kind) {
    return const_cast<std::vector<GetRewardInfo>*>(std::as_const(*this).takenListOf(kind));
}

const std::vector<LevelAndRechargeOpenManager::GetRewardInfo>*
LevelAndRechargeOpenManager::takenListOf(int kind) const {
    if (kind == kLevelKind)
        return &m_levelGetRewardInfo;
    return kind == kRechargeKind ? &m_rechargeGetRewardInfo : nullptr;
}

// Marks belong to row positions, not to condition values, so stored marks fit only while the
// configured rows keep their order. An unknown kind, a negative index or one past the end of the
// list reads as not taken, which covers lists that are shorter than the configuration.
bool LevelAndRechargeOpenManager::isTaken(int kind, int index) const {
    const std::vector<GetRewardInfo>* list = takenListOf(kind);
    return list && index >= 0 && index < static_cast<int>(list->size()) &&
           (*list)[static_cast<std::size_t>(index)].hasGet;
}

// Grants one milestone row and marks it as taken. It tests that the row exists and is unmarked,
// but does not compare the condition with the player's progress; callers have to settle that
// beforehand.
void LevelAndRechargeOpenManager::provideReward(int kind, int index) {
    const std::vector<Condition>* rows = conditionsOf(kind);
    std::vector<GetRewardInfo>* list = takenListOf(kind);
    // Testing rows is enough to protect list as well, since both are null for the same kinds.
    if (!rows || index < 0 || index >= static_cast<int>(rows->size())) {
        logWarningf(kTag, "no milestone row %d of kind %d to grant", index, kind);
        return;
    }
    if (isTaken(kind, index)) {
        logWarningf(kTag, "milestone row %d of kind %d was taken before", index, kind);
        return;
    }
    const CommonActivityManager* activities = CommonActivityManager::getInstance();
    for (const RewardProp& reward : (*rows)[static_cast<std::size_t>(index)].rewards) {
        // These tables know the rewards up to energy; the others are left out.
        if (reward.type >= CommonActivityManager::REWARD_SKILL && reward.type <= CommonActivityManager::REWARD_ENERGY)
            activities->grant(reward);
    }
    // A list stored before the configuration gained rows is filled up to them, so the mark has its place.
    for (std::size_t row = list->size(); row < rows->size(); ++row)
        list->push_back({(*rows)[row].condition, false});
    (*list)[static_cast<std::size_t>(index)].hasGet = true;
    kind == kLevelKind ? saveLevelGetRewardInfo() : saveRechargeGetRewardInfo();
}

// Counts the level rows that are reached and not yet taken. With a highest level of 35, conditions
// 10, 20, 30 and 40 and the first row taken, the result is 2. It is 0 while the server has the
// milestones switched off.
int LevelAndRechargeOpenManager::getCanLevelOpenConditionNum() const {
    if (!data().server.m_levelMilestonesOn)
        return 0;
    const int highest = toReal(GRD_MAXLEVEL_ID);
    int count = 0;
    for (std::size_t row = 0; row < m_levelConditions.size(); ++row) {
        if (m_levelConditions[row].condition <= highest && !isTaken(kLevelKind, static_cast<int>(row)))
            ++count;
    }
    return count;
}

// Replaces both flags together, so a caller that means to change one must read the record first
// and hand the other back.
void LevelAndRechargeOpenManager::setFirstRechargeGetDiamond(FirstRechargeGetDiamond record) {
    m_firstRecharge = record;
    saveFirstRechargeGetDiamond();
}

void LevelAndRechargeOpenManager::readRechargeNumInfo() {
    m_rechargeNum = GlobalData::getSafeIntForKey(kRechargeNumKey, 0);
}

void LevelAndRechargeOpenManager::saveRechargeNemInfo() const {
    GlobalData::setSafeIntForKey(kRechargeNumKey, m_rechargeNum);
}

void LevelAndRechargeOpenManager::readDiamondDoubleInfo() {
    m_diamondDoubled = GlobalData::getSafeBoolForKey(kDiamondDoubleKey, false);
}

void LevelAndRechargeOpenManager::saveDiamondDoubleInfo() const {
    GlobalData::setSafeBoolForKey(kDiamondDoubleKey, m_diamondDoubled);
}

void LevelAndRechargeOpenManager::readFirstRechargeGetDiamond() {
    // Resetting first makes the early returns below mean "nothing bought, nothing claimed", for an
    // absent record as well as a damaged one.
    m_firstRecharge = {};
    const std::string text = GlobalData::getSafeStringForKey(kFirstRechargeKey, kMissingFirstRecharge);
    if (text == kMissingFirstRecharge) {
        log("KeyValueStore %s not exist !!", kFirstRechargeKey);
        return;
    }
    const JsonDocument document(text);
    if (!document.isParsed() || !document.root()[kFirstRechargeMember].isObject()) {
        log("KeyValueStore %s has Error!!", kFirstRechargeKey);
        return;
    }
    const JsonValue record = document.root()[kFirstRechargeMember];
    m_firstRecharge = {isTrue(record["hasFirstRecharge"]), isTrue(record["hasGetFirstDiamond"])};
}

void LevelAndRechargeOpenManager::saveFirstRechargeGetDiamond() const {
    // Writes the nested object that readFirstRechargeGetDiamond expects, for example
    // {"FirstRechargeGetDiamond":{"hasFirstRecharge":true,"hasGetFirstDiamond":false}}. The
    // temporary strings live until the full expression ends, so their c_str pointers hold while
    // format runs.
    GlobalData::setSafeStringForKey(kFirstRechargeKey,
                                    format("{\"%s\":{\"hasFirstRecharge\":%s,\"hasGetFirstDiamond\":%s}}",
                                           kFirstRechargeMember, boolText(m_firstRecharge.hasFirstRecharge).c_str(),
                                           boolText(m_firstRecharge.hasGetFirstDiamond).c_str()));
}

void LevelAndRechargeOpenManager::readLevelGetRewardInfo() {
    readTakenList(kLevelRewardKey, kMissingLevelList, kLevelListMember, m_levelConditions, m_levelGetRewardInfo);
}

void LevelAndRechargeOpenManager::saveLevelGetRewardInfo() const {
    GlobalData::setSafeStringForKey(kLevelRewardKey, takenListText(kLevelListMember, m_levelGetRewardInfo));
}

void LevelAndRechargeOpenManager::readRechargeGetRewardInfo() {
    readTakenList(kRechargeRewardKey, kMissingRechargeList, kRechargeListMember, m_rechargeConditions,
                  m_rechargeGetRewardInfo);
}

void LevelAndRechargeOpenManager::saveRechargeGetRewardInfo() const {
    GlobalData::setSafeStringForKey(kRechargeRewardKey, takenListText(kRechargeListMember, m_rechargeGetRewardInfo));
}
