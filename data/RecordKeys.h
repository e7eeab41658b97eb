/*
 * Builds the store keys of numbered globals, by formatting the number into the key or, for the
 * colour slots, from a table.
 */
#pragma once

#include "data/RecordTypes.h"
#include "engine/base/Strings.h"

// The store keys of the record's numbered globals.

inline std::string skillLevelKey(int skill) {
    return engine::format("GRD_LEVEL_SKILL%d", skill);
}

inline std::string heroLockKey(HeroID hero) {
    return engine::format("GRD_LOCK_HERO%d", hero);
}

inline std::string heroCurrentSkillKey(HeroID hero) {
    return engine::format("GRD_HERO%d_CURRENT_SKILL", hero);
}

// The table is in hero id order: 3 gives "GRD_CURRENT_GREEN", and an id outside 1 to 5 throws.
inline std::string heroSlotKey(HeroID hero) {
    constexpr std::array keys{"GRD_CURRENT_PURPLE", "GRD_CURRENT_RED", "GRD_CURRENT_GREEN", "GRD_CURRENT_BLUE",
                              "GRD_CURRENT_YELLOW"};
    return keys.at(hero - 1);
}
