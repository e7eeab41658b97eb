/*
 * Changes the player's balances, energy and props, and works out energy recovery from a saved time
 * stamp. Coins, diamonds and keys go through `changeAndStore`, which refuses an overdraft and
 * otherwise updates memory and then the store. Energy is clamped instead of refused. Prop changes
 * stay in memory until `updatePropNum` writes them.
 */
#include "data/GlobalData.h"
#include "data/Notifications.h"

#include "data/AchievementManager.h"
#include "data/GameConfig.h"
#include "data/PlainStore.h"
#include "data/RecordRanges.h"
#include "data/WalletOnShow.h"
#include "engine/base/Clock.h"
#include "engine/base/Strings.h"
#include "engine/core/NotificationCenter.h"
#include "engine/storage/KeyValueStore.h"

#include <algorithm>

using engine::KeyValueStore;

namespace {

constexpr const char* kTimeStampKey = "LAST_TIME_STAMP";

std::string propKey(int prop) {
    return engine::format("PROP_%d_NUM", prop);
}

std::string passedKey(int level) {
    return engine::format("passed_level_%d", level);
}

std::string unlockedKey(int level) {
    return engine::format("UnlockedLevel_%d", level);
}

bool isProp(int prop) {
    return prop >= 0 && prop < kPropCount;
}

// Adding in 64 bits keeps a gain near the top of `int` from overflowing before the clamp. For keys
// the held bounds are -500 and -401: a held -410 (real 90) plus 20 gives -401, real 99.
int clampedSum(int held, int amount, int realLimit) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{held} + amount, toHeld(0), toHeld(realLimit)));
}

// An overdraft fails and leaves `held` as it was: real 30 is held as -470, and taking 40 would
// give -510, below -500. A gain past the limit still succeeds, and the surplus is dropped.
bool change(int& held, int amount, int realLimit) {
    if (amount < 0 && std::int64_t{held} + amount < toHeld(0))
        return false;
    held = clampedSum(held, amount, realLimit);
    return true;
}

bool changeAndStore(const char* key, int& held, int amount, int realLimit, int onShow = 0) {
    if (!change(held, amount, realLimit))
        return false;
    // `onShow` goes into the stored value only; `held` stays without it, so memory and store
    // differ whenever it is not 0.
    GlobalData::setSafeIntForKey(key, held + onShow);
    return true;
}

bool changeCoins(const char* key, int& held, int amount, int onShow) {
    if (!changeAndStore(key, held, amount, kMaxBalance, onShow))
        return false;
    // Posted after memory and store are updated, so observers read the new balance. A refused
    // change posts nothing.
    engine::NotificationCenter::getInstance()->postNotification(kCoinsChangedNotification);
    return true;
}

} // namespace

bool GlobalData::addCoinYellow(int amount) {
    return changeCoins("GRD_YELLOW_MONEY", GRD_YELLOW_MONEY, amount, WalletOnShow::get().yellow);
}

bool GlobalData::addCoinBlue(int amount) {
    return changeCoins("GRD_BLUE_MONEY", GRD_BLUE_MONEY, amount, WalletOnShow::get().blue);
}

bool GlobalData::addDiamond(int amount) {
    if (!changeAndStore("GRD_DIAMOND", GRD_DIAMOND, amount, kMaxBalance, WalletOnShow::get().diamonds))
        return false;
    // Only spending counts, passed on as a positive number.
    if (amount < 0)
        AchievementManager::getInstance()->updateAchieveCount(ACHI_DIAMONDS_SPENT, -amount);
    return true;
}

bool GlobalData::addKeyNumber(int amount) {
    return changeAndStore("GRD_KEY", GRD_KEY, amount, kMaxStock);
}

// Taking more than is held leaves zero instead of failing, so callers must check first if the
// energy has to suffice. The maximum is capped at 99 here because its own stored range has no such
// limit.
void GlobalData::addPower(int amount, bool allowOverMax) {
    const int limit = allowOverMax ? kMaxStock : std::clamp(toReal(GRD_ENERGY_MAX), 0, kMaxStock);
    GRD_ENERGY = clampedSum(GRD_ENERGY, amount, limit);
    setSafeIntForKey("GRD_ENERGY", GRD_ENERGY);
}

// `heldMax` is already in the held form; only the achievement gets the real value.
void GlobalData::setMaxPower(int heldMax) {
    GRD_ENERGY_MAX = heldMax;
    setSafeIntForKey("GRD_ENERGY_MAX", heldMax);
    AchievementManager::getInstance()->updateAchieveCount(ACHI_MAX_ENERGY, toReal(heldMax));
}

std::int64_t GlobalData::getCurrentTimeStamp() {
    return engine::Clock::getInstance()->nowSeconds();
}

// The stamp is an integer entry, handled as text so that it outlasts 32-bit time.
std::int64_t GlobalData::getLastTimeStamp() const {
    // Text that does not parse gives 0, which `getPowerTimeNumber` takes as no stamp yet.
    return engine::parseNumber<std::int64_t>(KeyValueStore::getInstance()->getStringForKey(kTimeStampKey)).value_or(0);
}

void GlobalData::saveCurrentTimeStamp() {
    KeyValueStore::getInstance()->setStringForKey(kTimeStampKey, std::to_string(getCurrentTimeStamp()));
    KeyValueStore::getInstance()->flush();
}

int GlobalData::getPowerTimeNumber(int& minutesLeft, int& secondsLeft) {
    const std::int64_t last = getLastTimeStamp();
    // Without a stamp the count starts now, and both output parameters keep what the caller put in
    // them.
    if (last <= 0) {
        saveCurrentTimeStamp();
        return 0;
    }

    const std::int64_t now = getCurrentTimeStamp();
    const std::int64_t elapsed = std::max<std::int64_t>(now - last, 0);
    // If the period were 5 minutes, 130 elapsed seconds would give 5 - 2 - 1 = 2 minutes and 59 -
    // 10 = 49 seconds.
    minutesLeft = recoveryMinutes - static_cast<int>(elapsed / 60 % recoveryMinutes) - 1;
    secondsLeft = 59 - static_cast<int>(elapsed % 60);

    // A stamp in the future means the clock was moved back; waiting for it could stall recovery for days.
    const int periods = static_cast<int>(elapsed / 60 / recoveryMinutes);
    // Saving the stamp means these periods are not reported again, so the caller must credit the
    // returned count.
    if (periods > 0 || last > now)
        saveCurrentTimeStamp();
    return periods;
}

// The result is in the held form, so an unknown prop gives -500, not 0.
int GlobalData::getPropNum(Enum_Prop prop) const {
    return isProp(prop) ? m_propCount[prop] : toHeld(0);
}

bool GlobalData::addPropNum(Enum_Prop prop, int amount) {
    // The range check comes first and keeps a bad number from indexing the array.
    return isProp(prop) && change(m_propCount[prop], amount, kMaxStock);
}

void GlobalData::loadPropNum() {
    for (int prop = 0; prop < kPropCount; ++prop)
        m_propCount[prop] = loadSafeCounter(propKey(prop), toHeld(0));
}

void GlobalData::updatePropNum() {
    // The props are stored together: one durable commit, not one for each.
    const KeyValueStore::Batch oneFlush;
    for (int prop = 0; prop < kPropCount; ++prop)
        setSafeIntForKey(propKey(prop), m_propCount[prop]);
}

bool GlobalData::isPassedLevel(int level) const {
    return KeyValueStore::getInstance()->getBoolForKey(passedKey(level));
}

void GlobalData::setPassedLevel(int level) {
    storeBool(passedKey(level), true);
}

bool GlobalData::isUnlockedLevel(int level) const {
    return KeyValueStore::getInstance()->getBoolForKey(unlockedKey(level));
}

void GlobalData::setLevelUnlocked(int level) {
    storeBool(unlockedKey(level), true);
}

// A level without a gate is never locked, whatever the store says.
bool GlobalData::isLockLevel(int level) const {
    return findLevelGate(level) && !isUnlockedLevel(level);
}
