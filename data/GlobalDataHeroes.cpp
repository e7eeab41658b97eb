/*
 * Checks and loads the skill table, changes hero locks and skill levels, and answers questions
 * that join the two, such as what a hero's page shows or how many skills can be upgraded. Hero and
 * skill ids convert by arithmetic, so no mapping is stored. Levels and money are kept in a held
 * form while the table holds plain numbers, hence the toReal calls before comparisons. Lookups
 * find no rows until loadSkillData has succeeded, and changes go to memory first, then to the
 * store.
 */
#include "data/GlobalData.h"

#include "data/ConfigFile.h"
#include "data/GameConfig.h"
#include "data/PlainStore.h"
#include "data/RecordKeys.h"
#include "data/tables/HeroTables.h"

#include <algorithm>

using engine::KeyValueStore;

namespace {

constexpr int kLevelsPerGrade = 5;
constexpr int kFirstSkillElementOffset = 8;

// Skills are numbered in rounds of one per hero, so a hero's skills lie kHeroCount apart and the
// first shares the hero's own id. loadRecord relies on that shared id when it replaces a bad
// current skill.
std::array<int, kSkillsPerHero> skillsOf(HeroID hero) {
    return {hero, hero + kHeroCount, hero + 2 * kHeroCount};
}

/// Every member within what the game can show and charge; a level-0 row would offer a skill the player does not own.
Skill_Data readSkillRow(const engine::JsonValue& row) {
    // The values fill Skill_Data by position, so their order must follow the struct's fields.
    const Skill_Data data{
        row["ID"].requireInRange(1, kSkillCount),
        row["Color"].requireInRange(1, kHeroCount),
        row["Series"].requireInRange(1, kSkillsPerHero),
        row["Skill"].requireInRange(1, kSkillTypeCount),
        row["Level"].requireInRange(1, kMaxSkillLevel),
        row["Attack"].requireInRange(0),
        row["Yellow"].requireInRange(0),
        row["Blue"].requireInRange(0),
        row["Additional"].requireInRange(0),
        row["Yellow_Var"].requireInRange(0),
        row["Blue_Var"].requireInRange(0),
    };
    // A row under another colour would show the skill on the wrong hero's page.
    if (data.Color != GlobalData::getHeroIDBySkillID(data.ID))
        row["Color"].reject("must be the colour of the skill's hero");
    return data;
}

} // namespace

// The remainder undoes skillsOf, except that the last hero's skills are multiples of kHeroCount
// and leave 0: skill 2 * kHeroCount belongs to hero kHeroCount.
HeroID GlobalData::getHeroIDBySkillID(int skill) {
    return skill % kHeroCount == 0 ? kHeroCount : skill % kHeroCount;
}

// An id that is no hero counts as locked, which makes countUpgradableSkills report 0 for it.
bool GlobalData::getFiendLock(HeroID hero) const {
    return !isHeroId(hero) || heroLock(hero);
}

void GlobalData::unlockFiend(HeroID hero, bool unlock) {
    if (!isHeroId(hero))
        return;
    heroLock(hero) = !unlock;
    // A slot holds its own hero's id or 0, the two values loadRecord accepts.
    heroSlot(hero) = unlock ? hero : 0;

    auto* store = KeyValueStore::getInstance();
    for (HeroID slot = 1; slot <= kHeroCount; ++slot)
        store->setIntegerForKey(heroSlotKey(slot), heroSlot(slot));
    store->setBoolForKey(heroLockKey(hero), !unlock);
    store->flush();
}

int GlobalData::getSkillLevel(int skill) const {
    return isSkillId(skill) ? heldSkillLevel(skill) : 0;
}

void GlobalData::addSkillLevel(int skill, unsigned levels) {
    if (levels == 0 || !isSkillId(skill))
        return;
    // Callers pass the difference to a target level, which may be negative.
    int& held = heldSkillLevel(skill);
    // The cast turns a wrapped negative back, so 4294967295 becomes -1. Limiting the step first
    // keeps the sum below from overflowing.
    const int difference = std::clamp(static_cast<int>(levels), -kMaxSkillLevel, kMaxSkillLevel);
    held = std::clamp(held + difference, toHeld(0), toHeld(kMaxSkillLevel));
    setHeroCurrentSkill(skill);
    setSafeIntForKey(skillLevelKey(skill), held);
}

void GlobalData::setHeroCurrentSkill(int skill) {
    if (!isSkillId(skill))
        return;
    const HeroID hero = getHeroIDBySkillID(skill);
    heroCurrentSkill(hero) = skill;
    storeInt(heroCurrentSkillKey(hero), skill);
}

bool GlobalData::loadSkillData() {
    const ConfigFile file("skill_data.json");
    std::vector<Skill_Data> rows;
    for (const engine::JsonValue& row : file["SkillData"].requireItems())
        rows.push_back(readSkillRow(row));
    if (!file.check("get skill_data.json data err!"))
        return false;
    // Rows reach the table only after the check, so a failed load leaves it as it was.
    m_skillData.insert(m_skillData.end(), rows.begin(), rows.end());
    return true;
}

// Takes the type from the first row with this id, whatever its level. 0 means no such row, and
// calcSkillEnergy answers 0 for that type.
int GlobalData::getSkillType(int skill) const {
    for (const Skill_Data& row : m_skillData) {
        if (row.ID == skill)
            return row.Skill;
    }
    return 0;
}

// readSkillRow demands a level of at least 1, so a skill at level 0 finds no row and gets the
// default one.
Skill_Data GlobalData::getConfigSkillData(int skill, int level) const {
    for (const Skill_Data& row : m_skillData) {
        if (row.ID == skill && row.Level == level)
            return row;
    }
    return {};
}

std::vector<Skill_Data> GlobalData::getPlayerSkillData(int colour) const {
    std::vector<Skill_Data> rows;
    for (const Skill_Data& row : m_skillData) {
        if (row.Color == colour && row.Level == toReal(getSkillLevel(row.ID)))
            rows.push_back(row);
    }
    return rows;
}

PlayerData GlobalData::getPlayerData(HeroID hero) const {
    PlayerData data;
    if (!isHeroId(hero))
        return data;
    data.colour = data.heroId = hero;
    data.locked = heroLock(hero);

    data.skillIds = skillsOf(hero);
    // The levels in the snapshot stay in the held form, so they go through toReal before
    // arithmetic or a table lookup.
    std::transform(data.skillIds.begin(), data.skillIds.end(), data.skillLevels.begin(), heldSkillLevel);
    data.highestLevel = *std::max_element(data.skillLevels.begin(), data.skillLevels.end());
    // Grades start at 1: a best level of 4 gives grade 1, 5 gives 2 and 12 gives 3.
    data.grade = toReal(data.highestLevel) / kLevelsPerGrade + 1;
    data.cardPicture = engine::format(Hero_Pic_Name[hero - 1], data.grade);

    data.currentSkill = heroCurrentSkill(hero);
    data.currentSkillLevel = getSkillLevel(data.currentSkill);
    const Skill_Data row = getConfigSkillData(data.currentSkill, toReal(data.currentSkillLevel));
    data.skillType = row.Skill;
    data.attack = row.Attack;
    data.additional = row.Additional;
    data.skillEnergy = calcSkillEnergy(toReal(data.currentSkillLevel), row.Skill);
    data.skillPicture = engine::format(Skill_Pic_Name[row.Skill], hero + kFirstSkillElementOffset);
    return data;
}

int GlobalData::calcSkillEnergy(int level, int skillType) {
    if (skillType < 1 || skillType > kSkillTypeCount)
        return 0;
    // Level 4 falls in band 0 and level 7 in band 1; a level out of range uses band 0. Raising
    // kMaxSkillLevel may need more entries per type in the energy table.
    const int band = level >= 0 && level <= kMaxSkillLevel ? level / kLevelsPerGrade : 0;
    return skillEnergyTable(skillType)[band];
}

void GlobalData::getHeroHaveSkillNum(short* counts, short heroCount) const {
    countUpgradableSkills(counts, heroCount, false);
}

void GlobalData::getHeroCanUpSkillNum(short* counts, short heroCount) const {
    countUpgradableSkills(counts, heroCount, true);
}

// Counts, per hero, the owned skills still below the top level; counts must have room for
// heroCount entries. Each price is compared with the full balance on its own, so a count of 2 does
// not promise that both upgrades can be paid for.
void GlobalData::countUpgradableSkills(short* counts, short heroCount, bool affordableOnly) const {
    const auto isUpgradable = [&](int skill) {
        const int level = toReal(getSkillLevel(skill));
        if (level < 1 || level >= kMaxSkillLevel)
            return false;
        const Skill_Data row = getConfigSkillData(skill, level);
        return !affordableOnly || (row.Yellow <= toReal(GRD_YELLOW_MONEY) && row.Blue <= toReal(GRD_BLUE_MONEY));
    };
    for (HeroID hero = 1; hero <= heroCount; ++hero) {
        const auto skills = skillsOf(hero);
        counts[hero - 1] =
            static_cast<short>(getFiendLock(hero) ? 0 : std::count_if(skills.begin(), skills.end(), isUpgradable));
    }
}

int GlobalData::getSkillNumber(int minLevel) const {
    int count = 0;
    for (int skill = 1; skill <= kSkillCount; ++skill)
        count += toReal(heldSkillLevel(skill)) >= minLevel;
    return count;
}

bool GlobalData::isHaveEnoughSkill(int level) const {
    const UnlockLevelData* gate = findLevelGate(level);
    return gate && getSkillNumber(1) >= gate->skillCount;
}

// Counts skills at the gate's level, where isHaveEnoughSkill counts those merely owned. With
// skillCount 4 and skillLevel 3, four skills must have reached level 3. A level without a gate
// fails both tests.
bool GlobalData::isSkillHaveEnoughLevel(int level) const {
    const UnlockLevelData* gate = findLevelGate(level);
    return gate && getSkillNumber(gate->skillLevel) >= gate->skillCount;
}
