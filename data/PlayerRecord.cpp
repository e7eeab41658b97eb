/*
 * Defines the globals that hold the player's progress, with the values they have before anything
 * is loaded, and reaches the numbered ones by id. The counters from `GRD_MAXLEVEL_ID` to
 * `GRD_LEVEL_SKILL15` are in the held form, the rest are real values. The lookup functions return
 * references to the globals themselves, so an assignment through one changes memory at once but
 * stores nothing.
 */
#include "data/PlayerRecord.h"

#include "engine/base/RestoreOnShutdown.h"

// Real level 1 is held as -499. A bare 1 here would mean level 501.
int GRD_MAXLEVEL_ID = toHeld(1);
int GRD_ENERGY = toHeld(20);
// Must not be below `kFirstRunEnergy` in RecordRanges.cpp, the lowest maximum that loads
// unchanged.
int GRD_ENERGY_MAX = toHeld(20);
int GRD_YELLOW_MONEY = toHeld(0);
int GRD_BLUE_MONEY = toHeld(0);
int GRD_DIAMOND = toHeld(0);
int GRD_KEY = toHeld(0);
int GRD_LEVEL_SKILL1 = toHeld(0);
int GRD_LEVEL_SKILL2 = toHeld(0);
// Skill 3 belongs to hero 3, the one hero that starts unlocked, so that hero has a usable skill
// from the start. `User_Data` has the same default.
int GRD_LEVEL_SKILL3 = toHeld(1);
int GRD_LEVEL_SKILL4 = toHeld(0);
int GRD_LEVEL_SKILL5 = toHeld(0);
int GRD_LEVEL_SKILL6 = toHeld(0);
int GRD_LEVEL_SKILL7 = toHeld(0);
int GRD_LEVEL_SKILL8 = toHeld(0);
int GRD_LEVEL_SKILL9 = toHeld(0);
int GRD_LEVEL_SKILL10 = toHeld(0);
int GRD_LEVEL_SKILL11 = toHeld(0);
int GRD_LEVEL_SKILL12 = toHeld(0);
int GRD_LEVEL_SKILL13 = toHeld(0);
int GRD_LEVEL_SKILL14 = toHeld(0);
int GRD_LEVEL_SKILL15 = toHeld(0);

// True means locked. These values must agree with the slots below: only hero 3 is free, so only
// the green slot is filled.
bool GRD_LOCK_HERO1 = true;
bool GRD_LOCK_HERO2 = true;
bool GRD_LOCK_HERO3 = false;
bool GRD_LOCK_HERO4 = true;
bool GRD_LOCK_HERO5 = true;
// A slot holds its own hero's id or 0, not a flag, which is why green starts at 3.
int GRD_CURRENT_PURPLE = 0;
int GRD_CURRENT_RED = 0;
int GRD_CURRENT_GREEN = 3;
int GRD_CURRENT_BLUE = 0;
int GRD_CURRENT_YELLOW = 0;
// Each hero h starts with skill h selected, the first of its three. For the locked heroes that
// skill is still at real level 0, so a selected skill is not necessarily an owned one.
int GRD_HERO1_CURRENT_SKILL = 1;
int GRD_HERO2_CURRENT_SKILL = 2;
int GRD_HERO3_CURRENT_SKILL = 3;
int GRD_HERO4_CURRENT_SKILL = 4;
int GRD_HERO5_CURRENT_SKILL = 5;

bool GRD_IS_SOUNDON = true;
bool GRD_IS_MUSICON = true;
int GRD_DIFFICULTY_POINT = 0;
int GRD_DIFFICULTY_FAIL_NUM = 0;
bool GRD_IS_GROWN_GUID1_FINISH = false;
bool GRD_IS_GROWN_GUID2_START = false;
int GD_BUY_LIMIT_POWER_TIMES = 0;
std::string GCD_USER_NAME;

// Stands below the globals because the objects of one source file are initialised from top to
// bottom: `GCD_USER_NAME` is already constructed when it is passed here. Each global defined above
// is listed, and a new one has to be added by hand.
static const engine::RestoreOnShutdown restoreGlobals{GRD_MAXLEVEL_ID,
                                                      GRD_ENERGY,
                                                      GRD_ENERGY_MAX,
                                                      GRD_YELLOW_MONEY,
                                                      GRD_BLUE_MONEY,
                                                      GRD_DIAMOND,
                                                      GRD_KEY,
                                                      GRD_LEVEL_SKILL1,
                                                      GRD_LEVEL_SKILL2,
                                                      GRD_LEVEL_SKILL3,
                                                      GRD_LEVEL_SKILL4,
                                                      GRD_LEVEL_SKILL5,
                                                      GRD_LEVEL_SKILL6,
                                                      GRD_LEVEL_SKILL7,
                                                      GRD_LEVEL_SKILL8,
                                                      GRD_LEVEL_SKILL9,
                                                      GRD_LEVEL_SKILL10,
                                                      GRD_LEVEL_SKILL11,
                                                      GRD_LEVEL_SKILL12,
                                                      GRD_LEVEL_SKILL13,
                                                      GRD_LEVEL_SKILL14,
                                                      GRD_LEVEL_SKILL15,
                                                      GRD_LOCK_HERO1,
                                                      GRD_LOCK_HERO2,
                                                      GRD_LOCK_HERO3,
                                                      GRD_LOCK_HERO4,
                                                      GRD_LOCK_HERO5,
                                                      GRD_CURRENT_PURPLE,
                                                      GRD_CURRENT_RED,
                                                      GRD_CURRENT_GREEN,
                                                      GRD_CURRENT_BLUE,
                                                      GRD_CURRENT_YELLOW,
                                                      GRD_HERO1_CURRENT_SKILL,
                                                      GRD_HERO2_CURRENT_SKILL,
                                                      GRD_HERO3_CURRENT_SKILL,
                                                      GRD_HERO4_CURRENT_SKILL,
                                                      GRD_HERO5_CURRENT_SKILL,
                                                      GRD_IS_SOUNDON,
                                                      GRD_IS_MUSICON,
                                                      GRD_DIFFICULTY_POINT,
                                                      GRD_DIFFICULTY_FAIL_NUM,
                                                      GRD_IS_GROWN_GUID1_FINISH,
                                                      GRD_IS_GROWN_GUID2_START,
                                                      GD_BUY_LIMIT_POWER_TIMES,
                                                      GCD_USER_NAME};

// The level behind the reference is in the held form, so level 1 reads as -499 and callers convert
// with `toReal`. Ids run from 1 to 15; for 0 the index wraps to a huge number and `at` throws
// instead of returning a stray reference.
int& heldSkillLevel(int skill) {
    static constexpr std::array<int*, kSkillCount> globals{
        &GRD_LEVEL_SKILL1,  &GRD_LEVEL_SKILL2,  &GRD_LEVEL_SKILL3,  &GRD_LEVEL_SKILL4,  &GRD_LEVEL_SKILL5,
        &GRD_LEVEL_SKILL6,  &GRD_LEVEL_SKILL7,  &GRD_LEVEL_SKILL8,  &GRD_LEVEL_SKILL9,  &GRD_LEVEL_SKILL10,
        &GRD_LEVEL_SKILL11, &GRD_LEVEL_SKILL12, &GRD_LEVEL_SKILL13, &GRD_LEVEL_SKILL14, &GRD_LEVEL_SKILL15};
    return *globals.at(skill - 1);
}

// Lock and slot are separate globals and nothing here keeps them in step, so code that unlocks a
// hero must also fill `heroSlot`.
bool& heroLock(HeroID hero) {
    static constexpr std::array<bool*, kHeroCount> globals{&GRD_LOCK_HERO1, &GRD_LOCK_HERO2, &GRD_LOCK_HERO3,
                                                           &GRD_LOCK_HERO4, &GRD_LOCK_HERO5};
    return *globals.at(hero - 1);
}

// These globals are named by colour, so the order of the table alone ties them to hero ids: hero 4
// gets `GRD_CURRENT_BLUE`. `heroSlotKey` relies on the same order, and both must change together.
int& heroSlot(HeroID hero) {
    static constexpr std::array<int*, kHeroCount> globals{&GRD_CURRENT_PURPLE, &GRD_CURRENT_RED, &GRD_CURRENT_GREEN,
                                                          &GRD_CURRENT_BLUE, &GRD_CURRENT_YELLOW};
    return *globals.at(hero - 1);
}

// Gives a skill id, not a position among the hero's three: for hero 2 it is 2, 7 or 12. It can go
// straight into `heldSkillLevel`.
int& heroCurrentSkill(HeroID hero) {
    static constexpr std::array<int*, kHeroCount> globals{&GRD_HERO1_CURRENT_SKILL, &GRD_HERO2_CURRENT_SKILL,
                                                          &GRD_HERO3_CURRENT_SKILL, &GRD_HERO4_CURRENT_SKILL,
                                                          &GRD_HERO5_CURRENT_SKILL};
    return *globals.at(hero - 1);
}

std::string maskedForLog(const std::string& secret) {
    constexpr std::size_t kShownCharacters = 4;
    // A text of four characters or fewer is hidden whole, since its last four would reveal all of
    // it: "abcdefgh" becomes "****efgh", but "abc" becomes "***". In the short case `substr`
    // starts at the very end, which is allowed and gives an empty string.
    const std::size_t hidden = secret.size() > kShownCharacters ? secret.size() - kShownCharacters : secret.size();
    return std::string(hidden, '*') + secret.substr(hidden);
}
