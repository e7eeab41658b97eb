#pragma once

// The numbers that level files and the board share. They stay plain integers because the rules calculate with them.

constexpr int kColorCount = 5;

/// What a cell holds.
namespace ElementId {

enum : int {
    /// Emptied by a fight, until the refill fills it.
    Empty = -1,
    /// Scenery: never linked, never refilled.
    Ground = 0,
    Purple,
    Red,
    Green,
    Blue,
    Yellow,
    Diamond,
    Key,
    Bomb,
    PurpleSkill,
    RedSkill,
    GreenSkill,
    BlueSkill,
    YellowSkill,
    Block1,
    Block2,
    Block3,
    Cage,
    Tooth,
    Piranha,
    Swamp,
    Slime,
    Cover,
    Octopus,
    GlowWorm,
};

constexpr bool isColor(int id) {
    return id >= Purple && id <= Yellow;
}

constexpr bool isSkill(int id) {
    return id >= PurpleSkill && id <= YellowSkill;
}

/// Colours, items and skill elements: what is counted, drops in at the opening and has a lit picture.
constexpr bool isLoose(int id) {
    return id >= Purple && id <= YellowSkill;
}

/// The colour of a plain or a skill element; 0 for every other kind.
constexpr int colorOf(int id) {
    return isColor(id) ? id : isSkill(id) ? id - PurpleSkill + Purple : 0;
}

} // namespace ElementId

/// A cell in a level's grid: an `ElementId`, plus hundreds for what is wrapped around it.
namespace GridCode {

enum : int {
    /// In place of the id: a colour drawn when the board is built.
    AnyColor = 99,
    UnderThickSlime = 100,
    UnderCover = 200,
    UnderMediumSlime = 300,
    UnderThinSlime = 400,
};

constexpr int kindOf(int code) {
    return code % 100;
}

/// One of the four `Under` values, or 0 for a bare cell.
constexpr int wrapOf(int code) {
    return code - kindOf(code);
}

constexpr bool isValid(int code) {
    const int kind = kindOf(code);
    if (code < 0 || wrapOf(code) > UnderThinSlime || (kind > ElementId::GlowWorm && kind != AnyColor))
        return false;
    return wrapOf(code) > 0 ? kind != ElementId::Ground : kind != ElementId::Slime && kind != ElementId::Cover;
}

} // namespace GridCode

/// What a skill element does when it is linked.
namespace SkillType {

enum : int { None, Recolor, Area, Row, Column };

constexpr bool isValid(int type) {
    return type >= Recolor && type <= Column;
}

/// How many rings round itself a skill element of that hero skill level reaches, 1 to 5; 0 for a level outside
/// 1 to 20.
constexpr int ringOf(int skillLevel) {
    constexpr int kRings[20] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5};
    return skillLevel >= 1 && skillLevel <= 20 ? kRings[skillLevel - 1] : 0;
}

} // namespace SkillType

/// How an octopus chooses what it throws.
namespace SpawnerType {
enum : int { Hostile = 1, Single, Skills };
}

/// The looks of a wall.
namespace WallCode {

enum : int {
    Twig = 1,
    IceFence,
    DesertFence,
    PlantWall,
    IceWall,
    DesertWall,
    SeaWall,
    SeaFence,
    SewerFence,
    SewerWall,
    NightFence,
};

} // namespace WallCode

/// An entry of an edge table: one of these, or a `WallCode` from 2 up, which never takes damage.
namespace EdgeValue {

enum : int {
    Open = -1,
    /// The breakable wall of the level's style; the only entry that links and blasts damage.
    Breakable,
    /// The unbreakable wall of the level's style.
    Solid,
};

} // namespace EdgeValue
