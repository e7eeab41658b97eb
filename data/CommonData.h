#pragma once

#include <array>

// Limits, prices and the values that one screen leaves for the next. None of them is saved.

inline constexpr const char* kGameTitle = "Critter Link";

inline constexpr int MAX_LEVEL_NUM = 140;
inline constexpr int MAX_SPRING_LEVEL = 20;
inline constexpr int MAX_LANTERN_LEVEL = 20;
inline constexpr int MAX_BUY_LIMIT_POWER_TIMES = 4;
/// Shares rewarded per day.
inline constexpr int kMapSharesPerDay = 1;
inline constexpr int kWinSharesPerDay = 3;

// Yellow coins won on the board.
inline constexpr int GD_BOX_REWARD = 50;
inline constexpr int GD_PIRANHA_REWARD = 1;
inline constexpr int GD_SWAMP_REWARD = 1;
inline constexpr int GD_TOOTH_REWARD = 2;

/// The store packs' item keys in "LocalPackConfig", by pack - 1.
inline constexpr std::array<const char*, 5> priceKeyItem{"SDK_ID_DIAMOND_ITEM_1", "SDK_ID_DIAMOND_ITEM_2",
                                                         "SDK_ID_DIAMOND_ITEM_3", "SDK_ID_DIAMOND_ITEM_4",
                                                         "SDK_ID_DIAMOND_ITEM_5"};

// The level being entered or played.
extern int GD_CURRENTLEVEL_ID;
/// 2 ice, 3 desert, 4 sea, 5 sewers; any other is plant.
extern int GD_LEVEL_STYLE;
/// 2 is night.
extern int EX_SubStyle;
/// The energy the level costs.
extern int GD_CURRENTLEVEL_ENERGY;
/// The energy this attempt was charged, which a restart costs again.
extern int GD_COST_ENERGY;
/// The target kinds on the three counters; 0 for none.
extern int GD_TARGETID_1, GD_TARGETID_2, GD_TARGETID_3;

/// The page the growth screen opens on: hero - 1.
extern int GD_CURRENT_FIEND_PAGE;
/// The countdown to the next energy point.
extern int GD_RECOVERY_MINUTE, GD_RECOVERY_SECOND;

// The edition, 0 to 3, and its prices in diamonds, set at launch.
extern int game_version, EX_IS_IOS, AddMovesCostDiamond;
extern int FirstAddMovesCostDiamond;
extern int Add_Power_Cost;
extern std::array<int, MAX_BUY_LIMIT_POWER_TIMES> Add_Power_Limit_Cost_Diamond;
/// The entry of `Add_Power_Limit_Cost_Diamond` for the next raise once `raisesBought` were bought; 0 when none is left.
[[nodiscard]] int powerLimitRaiseCost(int raisesBought);
/// For skills 1-5, 6-10 and 11-15.
extern std::array<int, 3> EX_UNLOCK_SKILL_COST;
/// The entry of `EX_UNLOCK_SKILL_COST` for a skill's band; an id outside 1-15 pays the first band's price.
[[nodiscard]] int skillUnlockCost(int skill);
extern int EX_MAX_LEVEL_COST, EX_GIFT_COST, EX_GIFT29_COST;
/// The diamonds in each store pack.
extern std::array<int, 5> diamondItem;
