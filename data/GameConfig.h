#pragma once

#include "data/RecordTypes.h"
#include "engine/base/Geometry.h"

#include <array>
#include <vector>

// The hero and progression tables of "gameconfig.json".

/// A level that stays locked until the player has enough skills of a high enough level, or pays.
struct UnlockLevelData {
    int level = 0;
    int skillCount = 0;
    int skillLevel = 0;
    int diamonds = 0;
};

/// What the shop offers a player whose highest level is `level`.
struct ShopBuyPropNum {
    int level = 0;
    int yellowCoins = 0;
    int blueCoins = 0;
    int keyDiamonds = 0;
};

/// Where a hero stands on the hero strip, relative to its colour's place.
struct HeroPlacement {
    float x = 0;
    float y = 0;
    float scale = 0.6f;
};

/// Indexed by grade - 1.
template <class T>
using PerGrade = std::array<T, kGradeCount>;
/// Indexed by hero - 1.
template <class T>
using PerHero = std::array<T, kHeroCount>;

/// The hero cards of the pre-level popup, in percent.
extern PerHero<PerGrade<int>> GCD_HERO_BATTREADY_SCALE;
/// A locked hero's silhouette and an unlocked hero's figure on the growth screen.
extern PerHero<engine::Vec2> GCD_GROWSCENE_PIC_POS;
extern PerHero<PerGrade<engine::Vec2>> GCD_GROWSCENE_ARMATURE_POS;
extern PerGrade<HeroPlacement> GRD_HERO1_POSITION, GRD_HERO2_POSITION, GRD_HERO3_POSITION, GRD_HERO4_POSITION,
    GRD_HERO5_POSITION;
/// The energy that fills the skill bar, one table per skill type.
extern PerGrade<int> GCD_SKILL_ENERGY1, GCD_SKILL_ENERGY2, GCD_SKILL_ENERGY3, GCD_SKILL_ENERGY4;
extern std::vector<UnlockLevelData> GCD_UNLOCK_DATA;
extern std::vector<ShopBuyPropNum> GCD_SHOP_BUY_PROP_NUM;

// The numbered tables by number, which must be a valid hero id or skill type.
PerGrade<HeroPlacement>& heroPlacements(HeroID hero);
PerGrade<int>& skillEnergyTable(int skillType);

/// Null for a level without a gate.
const UnlockLevelData* findLevelGate(int level);

/// Reads "gameconfig.json". A bad member is logged and leaves its table as it was, a bad row is left out.
/// False, with nothing changed, when the file is missing or no JSON object.
bool loadGameConfig();
