#pragma once

#include "data/RecordTypes.h"

#include <limits>
#include <string>

// The player's saved progress. `GlobalData` loads it at launch and stores each change it makes.

/// Counters are held, in memory and in the store, as their real value minus this.
inline constexpr int kCounterBias = 500;

constexpr int toHeld(int real) {
    return real - kCounterBias;
}

constexpr int toReal(int held) {
    return held + kCounterBias;
}

/// The real limit of energy, keys and each prop.
inline constexpr int kMaxStock = 99;
/// Coins and diamonds have no limit but that of the type.
inline constexpr int kMaxBalance = std::numeric_limits<int>::max();

// Counters, in the held form.
extern int GRD_MAXLEVEL_ID;
extern int GRD_ENERGY, GRD_ENERGY_MAX;
extern int GRD_YELLOW_MONEY, GRD_BLUE_MONEY, GRD_DIAMOND, GRD_KEY;
/// Real level 0 means not owned.
extern int GRD_LEVEL_SKILL1, GRD_LEVEL_SKILL2, GRD_LEVEL_SKILL3, GRD_LEVEL_SKILL4, GRD_LEVEL_SKILL5, GRD_LEVEL_SKILL6,
    GRD_LEVEL_SKILL7, GRD_LEVEL_SKILL8, GRD_LEVEL_SKILL9, GRD_LEVEL_SKILL10, GRD_LEVEL_SKILL11, GRD_LEVEL_SKILL12,
    GRD_LEVEL_SKILL13, GRD_LEVEL_SKILL14, GRD_LEVEL_SKILL15;

// Everything below holds real values.
extern bool GRD_LOCK_HERO1, GRD_LOCK_HERO2, GRD_LOCK_HERO3, GRD_LOCK_HERO4, GRD_LOCK_HERO5;
/// The hero in each colour slot; 0 while it is locked.
extern int GRD_CURRENT_PURPLE, GRD_CURRENT_RED, GRD_CURRENT_GREEN, GRD_CURRENT_BLUE, GRD_CURRENT_YELLOW;
extern int GRD_HERO1_CURRENT_SKILL, GRD_HERO2_CURRENT_SKILL, GRD_HERO3_CURRENT_SKILL, GRD_HERO4_CURRENT_SKILL,
    GRD_HERO5_CURRENT_SKILL;

extern bool GRD_IS_SOUNDON, GRD_IS_MUSICON;
extern int GRD_DIFFICULTY_POINT, GRD_DIFFICULTY_FAIL_NUM;
extern bool GRD_IS_GROWN_GUID1_FINISH, GRD_IS_GROWN_GUID2_START;
/// How often the energy maximum has been raised for diamonds.
extern int GD_BUY_LIMIT_POWER_TIMES;
/// The player id, made on the first run. It is as good as the player's identity on the server, so the log shows only
/// `maskedForLog` of it.
extern std::string GCD_USER_NAME;

/// The text with all but its last four characters hidden as '*'.
[[nodiscard]] std::string maskedForLog(const std::string& secret);

// The numbered globals by number, which must be a valid skill or hero id.
int& heldSkillLevel(int skill);
bool& heroLock(HeroID hero);
int& heroSlot(HeroID hero);
int& heroCurrentSkill(HeroID hero);
