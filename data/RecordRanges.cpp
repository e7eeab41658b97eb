/*
 * Keeps stored counters within their ranges as they load. Both loaders pass the value to
 * `moveIntoRange`, which finds the row for the key, clamps the real value and returns it in the
 * stored form. If that changed the value, the loader writes it back, so the next load finds it in
 * range.
 */
#include "data/RecordRanges.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlainStore.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr int kNoLimit = std::numeric_limits<int>::max();
/// Far beyond any configured bound of the difficulty; the fail count is also the length of a loop.
constexpr int kMaxDifficultyCount = 1000;
// Has to match the starting `GRD_ENERGY_MAX` in PlayerRecord.cpp; a larger number would raise the
// maximum on load.
constexpr int kFirstRunEnergy = 20;

// The first matching row wins. Rows that leave out the last field hold plain values, and a key
// without a row is limited only to the range of `int`.
constexpr StoredRange kStoredRanges[] = {
    {"GRD_MAXLEVEL_ID", 1, MAX_LEVEL_NUM, true},
    {"GRD_ENERGY", 0, kMaxStock, true},
    // The maximum only grows from its first-run value.
    {"GRD_ENERGY_MAX", kFirstRunEnergy, kNoLimit, true},
    {"GRD_YELLOW_MONEY", 0, kMaxBalance, true},
    {"GRD_BLUE_MONEY", 0, kMaxBalance, true},
    {"GRD_DIAMOND", 0, kMaxBalance, true},
    {"GRD_KEY", 0, kMaxStock, true},
    {"GRD_LEVEL_SKILL%d", 0, kMaxSkillLevel, true},
    {"PROP_%d_NUM", 0, kMaxStock, true},
    {"GRD_DIFFICULTY_POINT", -kMaxDifficultyCount, kMaxDifficultyCount},
    {"GRD_DIFFICULTY_FAIL_NUM", 0, kMaxDifficultyCount},
    {"GD_BUY_LIMIT_POWER_TIMES", 0, MAX_BUY_LIMIT_POWER_TIMES},
    {"ACHIEVE_NUM_111_%d", 0, kNoLimit},
    {"REWARD_LEVEL_111_%d", 0, kNoLimit},
    {"SHARE_TIMES_MAP", 0, kMapSharesPerDay},
    {"SHARE_TIMES_WIN", 0, kWinSharesPerDay},
    {"Owned_RandomID_%d", 0, kNoLimit},
    // The dungeons' next level to win; one past their last level once all are won.
    {"ACTIVITY_CURRENT_LEVEL", 1, MAX_SPRING_LEVEL + 1},
    {"LANTERN_CURRENT_LEVEL", 1, MAX_LANTERN_LEVEL + 1},
};

bool matches(std::string_view pattern, std::string_view key) {
    const auto number = pattern.find("%d");
    if (number == pattern.npos)
        return pattern == key;
    const std::string_view before = pattern.substr(0, number);
    const std::string_view after = pattern.substr(number + 2);
    // The `<=` demands at least one character for the number and keeps prefix and suffix from
    // overlapping: "PROP__NUM" fails, while "PROP_2_NUM" leaves "2" for the digit check.
    if (key.size() <= before.size() + after.size() || key.substr(0, before.size()) != before ||
        key.substr(key.size() - after.size()) != after)
        return false;
    const std::string_view digits = key.substr(before.size(), key.size() - before.size() - after.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int64_t toStoredForm(const StoredRange& range, std::int64_t real) {
    return range.held ? real - kCounterBias : real;
}

/// `stored` in its range, or the nearest end of it, in the stored form; a value that moved is logged.
int moveIntoRange(const std::string& key, std::int64_t stored) {
    const StoredRange* range = findStoredRange(key);
    if (!range)
        return static_cast<int>(std::clamp<std::int64_t>(stored, std::numeric_limits<int>::min(), kNoLimit));
    // The bounds are real values, so a held one is converted first: a held key count of -300 is
    // real 200, is clamped to 99 and returns as -401.
    const std::int64_t real = range->held ? stored + kCounterBias : stored;
    const std::int64_t kept = std::clamp<std::int64_t>(real, range->low, range->high);
    if (kept != real)
        engine::logWarning("PlayerRecord", engine::format("%s %lld is out of range; it loads as %lld", key.c_str(),
                                                          static_cast<long long>(real), static_cast<long long>(kept)));
    return static_cast<int>(toStoredForm(*range, kept));
}

} // namespace

const StoredRange* findStoredRange(std::string_view key) {
    for (const StoredRange& range : kStoredRanges) {
        if (matches(range.key, key))
            return &range;
    }
    return nullptr;
}

int loadSafeCounter(const std::string& key, int fallback) {
    // `fallback` must be in the stored form, as in `loadPropNum`, and is clamped like a stored
    // value.
    const int stored = GlobalData::getSafeIntForKey(key, fallback);
    const int loaded = moveIntoRange(key, stored);
    if (loaded != stored)
        GlobalData::setSafeIntForKey(key, loaded);
    return loaded;
}

int loadPlainCounter(const std::string& key, int fallback) {
    const auto* store = engine::KeyValueStore::getInstance();
    // A missing entry is not created, and the fallback is returned without a range check.
    if (!store->hasKey(key))
        return fallback;
    // Read as text so that a number too big for `int` arrives whole and clamps to the right end:
    // 5000000000 loads as 2147483647 where there is no limit.
    const std::string text = store->getStringForKey(key);
    const std::optional<std::int64_t> stored = engine::parseNumber<std::int64_t>(text);
    if (!stored)
        engine::logWarning("PlayerRecord", engine::format("%s is no number; it loads as %d", key.c_str(), fallback));
    const int loaded = stored ? moveIntoRange(key, *stored) : fallback;
    // Storing the fallback over unreadable text keeps the warning from coming back at the next
    // load.
    if (!stored || loaded != *stored)
        storeInt(key, loaded);
    return loaded;
}
