/*
 * Loads the hero and progression tables of "gameconfig.json" over built-in defaults.
 * `loadGameConfig` hands the root to two readers, which pass each member to a `read` overload
 * chosen by the target's type. Values are gathered in a local copy and stored only when complete,
 * so one bad number costs its own table or row and the rest still loads. The numbered globals are
 * reached through `heroPlacements` and `skillEnergyTable`, for the loader as for other callers.
 */
#include "data/GameConfig.h"

#include "data/CommonData.h"
#include "data/ConfigFile.h"
#include "engine/base/RestoreOnShutdown.h"
#include "engine/base/Strings.h"

#include <algorithm>
#include <limits>
#include <utility>

using engine::format;
using engine::JsonValue;
using engine::Vec2;

PerHero<PerGrade<int>> GCD_HERO_BATTREADY_SCALE{{
    {70, 70, 70, 70, 70},
    {62, 70, 70, 70, 70},
    {70, 70, 70, 70, 70},
    {55, 60, 75, 70, 76},
    {0, 70, 70, 75, 76},
}};
PerHero<Vec2> GCD_GROWSCENE_PIC_POS;
PerHero<PerGrade<Vec2>> GCD_GROWSCENE_ARMATURE_POS;
PerGrade<HeroPlacement> GRD_HERO1_POSITION, GRD_HERO2_POSITION, GRD_HERO3_POSITION, GRD_HERO4_POSITION,
    GRD_HERO5_POSITION;
PerGrade<int> GCD_SKILL_ENERGY1{12, 14, 18, 22, 28};
PerGrade<int> GCD_SKILL_ENERGY2{16, 17, 18, 19, 20};
PerGrade<int> GCD_SKILL_ENERGY3{16, 17, 18, 19, 20};
PerGrade<int> GCD_SKILL_ENERGY4{16, 17, 18, 19, 20};
std::vector<UnlockLevelData> GCD_UNLOCK_DATA;
std::vector<ShopBuyPropNum> GCD_SHOP_BUY_PROP_NUM;

namespace {

const engine::RestoreOnShutdown restoreGlobals{
    GCD_HERO_BATTREADY_SCALE, GCD_GROWSCENE_PIC_POS, GCD_GROWSCENE_ARMATURE_POS, GRD_HERO1_POSITION,
    GRD_HERO2_POSITION,       GRD_HERO3_POSITION,    GRD_HERO4_POSITION,         GRD_HERO5_POSITION,
    GCD_SKILL_ENERGY1,        GCD_SKILL_ENERGY2,     GCD_SKILL_ENERGY3,          GCD_SKILL_ENERGY4,
    GCD_UNLOCK_DATA,          GCD_SHOP_BUY_PROP_NUM};

// Each `read` fills its target whole or leaves it alone and returns false.

template <class T>
bool read(const JsonValue& value, T& number) {
    // The present value is its own fallback, so a bad member writes the old number back; the
    // second query tells the caller which case it was.
    number = value.require<T>(number);
    return value.as<T>().has_value();
}

// Declared ahead of the array template, which would otherwise send a Vec2 element to the general
// template above: argument-dependent lookup searches the engine namespace, not this one.
bool read(const JsonValue& value, Vec2& point);

template <class T, std::size_t Size>
bool read(const JsonValue& value, std::array<T, Size>& table) {
    // The first bad element ends the read with `table` untouched. Elements beyond `Size` are not
    // looked at.
    std::array<T, Size> items{};
    for (std::size_t index = 0; index < Size; ++index) {
        if (!read(value[static_cast<int>(index)], items[index]))
            return false;
    }
    table = items;
    return true;
}

/// Numbers that must not fall below `low`.
template <std::size_t Size>
bool readAtLeast(const JsonValue& value, std::array<int, Size>& table, int low) {
    std::array<int, Size> items{};
    if (!read(value, items))
        return false;
    for (std::size_t index = 0; index < Size; ++index) {
        if (items[index] < low) {
            // Asked again on the element itself, so that the complaint concerns that number and
            // not the whole array.
            value[static_cast<int>(index)].requireInRange(low);
            return false;
        }
    }
    table = items;
    return true;
}

bool read(const JsonValue& value, Vec2& point) {
    std::array<float, 2> pair{};
    if (!read(value, pair))
        return false;
    point = {pair[0], pair[1]};
    return true;
}

// The file holds one flat list of x, y and scale per grade: the second grade takes elements 3, 4
// and 5. A list that is too short changes no grade at all.
void readPlacements(const JsonValue& value, PerGrade<HeroPlacement>& placements) {
    std::array<float, 3 * kGradeCount> triples{};
    if (!read(value, triples))
        return;
    for (int grade = 0; grade < kGradeCount; ++grade)
        placements[grade] = {triples[3 * grade], triples[3 * grade + 1], triples[3 * grade + 2]};
}

/// The bounds of each field of a four-number row.
using RowBounds = std::array<std::pair<int, int>, 4>;

constexpr int kNoLimit = std::numeric_limits<int>::max();
/// Gate level, skills required, their level, diamonds.
constexpr RowBounds kGateBounds{{{1, MAX_LEVEL_NUM}, {0, kSkillCount}, {0, kMaxSkillLevel}, {0, kNoLimit}}};
/// Player level, yellow coins, blue coins, diamonds per key purchase.
constexpr RowBounds kShopBounds{{{1, MAX_LEVEL_NUM}, {0, kNoLimit}, {0, kNoLimit}, {0, kNoLimit}}};

// Checks four numbers against their inclusive bounds and appends them as one row. The bounds and
// the fields of `Row` must keep the same order, since both are matched by position alone. A gate
// for level 141 fails the first bound, 1 to 140, and is left out without stopping the rows after
// it.
template <class Row>
void appendRow(const JsonValue& value, const RowBounds& bounds, std::vector<Row>& rows) {
    std::array<int, 4> fields{};
    if (!read(value, fields))
        return;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (fields[index] < bounds[index].first || fields[index] > bounds[index].second) {
            value[static_cast<int>(index)].requireInRange(bounds[index].first, bounds[index].second);
            return;
        }
    }
    rows.push_back({fields[0], fields[1], fields[2], fields[3]});
}

void readHeroTables(const JsonValue& root) {
    const JsonValue growScene = root["GrowSceneHeroPos"];
    read(growScene["heroPicPos"], GCD_GROWSCENE_PIC_POS);
    for (HeroID hero = 1; hero <= kHeroCount; ++hero) {
        // A scale of 0 is allowed, as the built-in table has one.
        readAtLeast(root[format("heroScale%d", hero)], GCD_HERO_BATTREADY_SCALE[hero - 1], 0);
        read(growScene[format("heroArmaturePos%d", hero)], GCD_GROWSCENE_ARMATURE_POS[hero - 1]);
        readPlacements(root[format("hero%dPosition", hero)], heroPlacements(hero));
    }
    for (int type = 1; type <= kSkillTypeCount; ++type)
        readAtLeast(root[format("skill%denergy", type)], skillEnergyTable(type), 1); // a bar of 0 would never fill
}

// Adds to whatever the two vectors already hold.
void readProgressionTables(const JsonValue& root) {
    // Every gate is a member, which bounds the loop whatever count the file claims.
    const int gateCount = std::min(root["lockLevelCount"].require<int>(), static_cast<int>(root.members().size()));
    // A claimed count of 1000 in a file of 30 members stops at 30, and a count of 0 or less reads
    // no gate.
    for (int gate = 1; gate <= gateCount; ++gate)
        appendRow(root[format("lockLevelData%d", gate)], kGateBounds, GCD_UNLOCK_DATA);
    for (const JsonValue& row : root["ShopBuyPropNum"].requireItems())
        appendRow(row, kShopBounds, GCD_SHOP_BUY_PROP_NUM);
}

} // namespace

PerGrade<HeroPlacement>& heroPlacements(HeroID hero) {
    static constexpr std::array tables{&GRD_HERO1_POSITION, &GRD_HERO2_POSITION, &GRD_HERO3_POSITION,
                                       &GRD_HERO4_POSITION, &GRD_HERO5_POSITION};
    // `at` throws for an id outside the table; hero 0 gives index -1, which wraps to a huge
    // unsigned value and is caught too. The reference is to the global itself, so writing through
    // it changes the table for everyone.
    return *tables.at(hero - 1);
}

PerGrade<int>& skillEnergyTable(int skillType) {
    static constexpr std::array tables{&GCD_SKILL_ENERGY1, &GCD_SKILL_ENERGY2, &GCD_SKILL_ENERGY3, &GCD_SKILL_ENERGY4};
    return *tables.at(skillType - 1);
}

// The first row wins when two name the same level. The pointer goes into `GCD_UNLOCK_DATA`, so it
// must not be kept across a load, which may move the rows.
const UnlockLevelData* findLevelGate(int level) {
    for (const UnlockLevelData& gate : GCD_UNLOCK_DATA) {
        if (gate.level == level)
            return &gate;
    }
    return nullptr;
}

bool loadGameConfig() {
    const ConfigFile file("gameconfig.json");
    if (file.isUsable()) {
        readHeroTables(file.root());
        readProgressionTables(file.root());
    }
    // Runs after the readers to report their complaints, and for an unusable file as well. Its
    // result is dropped on purpose: a file with some bad members still counts as loaded, and only
    // an unusable one returns false.
    file.check(kJsonDataError);
    return file.isUsable();
}
