#pragma once

#include <array>
#include <string>

/// 1 purple, 2 red, 3 green, 4 blue, 5 yellow. Hero h owns skills h, h + 5 and h + 10.
using HeroID = int;

inline constexpr int kHeroCount = 5;
inline constexpr int kSkillsPerHero = 3;
inline constexpr int kSkillCount = kHeroCount * kSkillsPerHero;
inline constexpr int kSkillTypeCount = 4;
inline constexpr int kMaxSkillLevel = 20;
inline constexpr int kGradeCount = 5;

constexpr bool isHeroId(int hero) {
    return hero >= 1 && hero <= kHeroCount;
}

constexpr bool isSkillId(int skill) {
    return skill >= 1 && skill <= kSkillCount;
}

enum Enum_Prop : int { PROP_SHIELD, PROP_BOMB, PROP_PICK };
inline constexpr int kPropCount = 3;

/// Why the player record is sent to the server, which receives the number.
enum class UpdateType { Start, LevelBuilt, LevelLeft, ResultsLeft, GrowthLeft, LotteryLeft, EnergyShopLeft, ShopLeft };

enum class ShareType { Map, Win, Lottery, Skill };

/// A reward of an activity or an achievement stage: so many of a kind of prize.
struct RewardProp {
    int type = 0;
    int num = 0;
};

/// One skill at one level: a row of "skill_data.json".
struct Skill_Data {
    int ID = 0;
    int Color = 0;
    int Series = 0;
    /// The skill type: 1 recolours, 2 blasts an area, 3 a row, 4 a column.
    int Skill = 0;
    int Level = 0;
    int Attack = 0;
    /// The coins an upgrade from this level costs.
    int Yellow = 0;
    int Blue = 0;
    /// The skill element's bonus damage.
    int Additional = 0;
    /// The diamond prices of `Yellow` and `Blue`.
    int Yellow_Var = 0;
    int Blue_Var = 0;
};

/// One hero as the screens show it. Its levels are in the held form.
struct PlayerData {
    int colour = 0;
    int skillType = 0;
    int attack = 0;
    int highestLevel = 0;
    /// The energy that fills the hero's skill bar.
    int skillEnergy = 0;
    int grade = 0;
    HeroID heroId = 0;
    std::string cardPicture;
    std::string skillPicture;
    bool locked = false;
    std::array<int, kSkillsPerHero> skillLevels{};
    std::array<int, kSkillsPerHero> skillIds{};
    int currentSkill = 0;
    int currentSkillLevel = 0;
    int additional = 0;
};

/// What the player sync sends, in real values.
struct User_Data {
    std::string userName;
    int maxLevel = 1;
    int energy = 0;
    int maxEnergy = 0;
    int yellowCoins = 0;
    int blueCoins = 0;
    int diamonds = 0;
    int keys = 0;
    std::array<int, kSkillCount> skillLevels{0, 0, 1};
};
