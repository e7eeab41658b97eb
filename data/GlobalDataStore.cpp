/*
 * Loads the player's record from the key-value store into the globals and writes the first one.
 * Three lists pair store keys with globals, and loadRecord and createRecord both walk them, so an
 * entry added to a list is covered in both directions. Plain entries are stored as they are, while
 * the safe ones pass key and value through SaveData and come back through ParseData. After
 * loading, values that could point at the wrong hero are repaired and written back.
 */
#include "data/GlobalData.h"

#include "data/Base64.h"
#include "data/PlainStore.h"
#include "data/RecordKeys.h"
#include "data/RecordRanges.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/storage/KeyValueStore.h"

#include <algorithm>

using engine::KeyValueStore;

namespace {

constexpr int kFirstRunBonus = 30;

template <class T>
struct Entry {
    std::string key;
    // Points at the live global and does not own it, so loading can write through it and creating
    // can read from it.
    T* global;
};

/// The safe counters of the record, in the held form.
std::vector<Entry<int>> counters() {
    std::vector<Entry<int>> entries{
        {"GRD_MAXLEVEL_ID", &GRD_MAXLEVEL_ID},
        {"GRD_ENERGY", &GRD_ENERGY},
        {"GRD_ENERGY_MAX", &GRD_ENERGY_MAX},
        {"GRD_YELLOW_MONEY", &GRD_YELLOW_MONEY},
        {"GRD_BLUE_MONEY", &GRD_BLUE_MONEY},
        {"GRD_DIAMOND", &GRD_DIAMOND},
        {"GRD_KEY", &GRD_KEY},
    };
    for (int skill = 1; skill <= kSkillCount; ++skill)
        entries.push_back({skillLevelKey(skill), &heldSkillLevel(skill)});
    return entries;
}

std::vector<Entry<bool>> plainFlags() {
    std::vector<Entry<bool>> entries{
        {"GRD_IS_SOUNDON", &GRD_IS_SOUNDON},
        {"GRD_IS_MUSICON", &GRD_IS_MUSICON},
        {"GRD_IS_GROWN_GUID1_FINISH", &GRD_IS_GROWN_GUID1_FINISH},
        {"GRD_IS_GROWN_GUID2_START", &GRD_IS_GROWN_GUID2_START},
    };
    for (HeroID hero = 1; hero <= kHeroCount; ++hero)
        entries.push_back({heroLockKey(hero), &heroLock(hero)});
    return entries;
}

std::vector<Entry<int>> plainNumbers() {
    std::vector<Entry<int>> entries{
        {"GRD_DIFFICULTY_POINT", &GRD_DIFFICULTY_POINT},
        {"GRD_DIFFICULTY_FAIL_NUM", &GRD_DIFFICULTY_FAIL_NUM},
        {"GD_BUY_LIMIT_POWER_TIMES", &GD_BUY_LIMIT_POWER_TIMES},
    };
    for (HeroID hero = 1; hero <= kHeroCount; ++hero)
        entries.push_back({heroSlotKey(hero), &heroSlot(hero)});
    return entries;
}

// The key is encoded as well as the value, so reading must look up SaveData(key). Leaving out the
// flush lets createRecord group its writes.
void setSafeWithoutFlush(const std::string& key, const std::string& value) {
    KeyValueStore::getInstance()->setStringForKey(SaveData(key), SaveData(value));
}

} // namespace

std::string GlobalData::getSafeStringForKey(const std::string& key, const std::string& fallback) {
    const auto* store = KeyValueStore::getInstance();
    const std::string storedKey = SaveData(key);
    if (!store->hasKey(storedKey))
        return fallback;
    const std::string value = ParseData(store->getStringForKey(storedKey));
    // Cuts the decoded text at its first zero byte; if there is none, find returns npos and the
    // whole text is kept.
    return value.substr(0, value.find('\0'));
}

int GlobalData::getSafeIntForKey(const std::string& key, int fallback) {
    return engine::parseLeadingInt(getSafeStringForKey(key, std::to_string(fallback)));
}

// Empty text, "0" and "false" read as false and anything else as true, so a stored 2 is true.
bool GlobalData::getSafeBoolForKey(const std::string& key, bool fallback) {
    const std::string value = getSafeStringForKey(key, fallback ? "1" : "0");
    return !value.empty() && value != "0" && value != "false";
}

void GlobalData::setSafeStringForKey(const std::string& key, const std::string& value) {
    setSafeWithoutFlush(key, value);
    KeyValueStore::getInstance()->flush();
}

void GlobalData::setSafeIntForKey(const std::string& key, int value) {
    setSafeStringForKey(key, std::to_string(value));
}

void GlobalData::setSafeBoolForKey(const std::string& key, bool value) {
    setSafeIntForKey(key, value ? 1 : 0);
}

// Order matters: the lock flags and slots must be loaded before the repair loop, which consults
// heroLock to choose a slot's value.
void GlobalData::loadRecord() {
    const auto* store = KeyValueStore::getInstance();
    GCD_USER_NAME = store->getStringForKey("GCD_USER_NAME", GCD_USER_NAME);
    for (const auto& [key, flag] : plainFlags())
        *flag = store->getBoolForKey(key);
    for (const auto& [key, number] : plainNumbers())
        *number = loadPlainCounter(key, 0);
    for (const auto& [key, held] : counters())
        *held = loadSafeCounter(key, *held);

    // Skill ids index tables, so each hero must have one of its own skills, and a slot only its own hero.
    for (HeroID hero = 1; hero <= kHeroCount; ++hero) {
        int& skill = heroCurrentSkill(hero);
        skill = loadPlainCounter(heroCurrentSkillKey(hero), skill);
        // Hero 3 with a stored skill 4 falls back to skill 3, its own first skill. Writing the
        // repair back means the next load finds a valid value.
        if (!isSkillId(skill) || getHeroIDBySkillID(skill) != hero) {
            engine::logWarning("PlayerRecord", engine::format("%s %d is no skill of hero %d; it loads as %d",
                                                              heroCurrentSkillKey(hero).c_str(), skill, hero, hero));
            skill = hero;
            storeInt(heroCurrentSkillKey(hero), skill);
        }
        int& slot = heroSlot(hero);
        if (slot != 0 && slot != hero) {
            // Restores the pairing unlockFiend keeps: 0 for a locked hero, the hero's own id for
            // an unlocked one.
            const int kept = heroLock(hero) ? 0 : hero;
            engine::logWarning("PlayerRecord", engine::format("%s %d is not hero %d; it loads as %d",
                                                              heroSlotKey(hero).c_str(), slot, hero, kept));
            slot = kept;
            storeInt(heroSlotKey(hero), slot);
        }
    }

    // Winning the last level leaves the number of the next one here, for the release that adds it.
    if (const int level = getSafeIntForKey("FinishedLevel"); level >= 1 && level <= MAX_LEVEL_NUM) {
        GRD_MAXLEVEL_ID = toHeld(level);
        setSafeIntForKey("GRD_MAXLEVEL_ID", GRD_MAXLEVEL_ID);
        setSafeIntForKey("FinishedLevel", 0);
    }

    // The recovery time is in none of the lists; it is derived from the purchase flag on each
    // load.
    if (getSafeBoolForKey("BOUGHT_BIG_GIFT"))
        recoveryMinutes = kBigGiftRecoveryMinutes;
}

// Saves the globals' present values as the starting record, so it belongs to a first run: calling
// it again would add the bonus again.
void GlobalData::createRecord() {
    GRD_YELLOW_MONEY += kFirstRunBonus;
    GRD_DIAMOND += kFirstRunBonus;
    GCD_USER_NAME = getUserName();

    // One flush for all of it: a first run that is cut short must not leave the marker beside half a record.
    auto* store = KeyValueStore::getInstance();
    store->setBoolForKey("_IS_EXISTED", true);
    store->setStringForKey("GCD_USER_NAME", GCD_USER_NAME);
    for (const auto& [key, flag] : plainFlags())
        store->setBoolForKey(key, *flag);
    for (const auto& [key, number] : plainNumbers())
        store->setIntegerForKey(key, *number);
    for (HeroID hero = 1; hero <= kHeroCount; ++hero)
        store->setIntegerForKey(heroCurrentSkillKey(hero), heroCurrentSkill(hero));
    // setSafeIntForKey would flush after each counter and split the single write.
    for (const auto& [key, held] : counters())
        setSafeWithoutFlush(key, std::to_string(*held));
    store->flush();
}
