/*
 * Holds the mutable globals that screens share and turns two of the price tables into lookups. The
 * initialisers are the built-in values. `InitCommonData` overwrites some of them for the edition
 * in `game_version`, so both lookups give that edition's prices only once it has run.
 */
#include "data/CommonData.h"

#include "engine/base/RestoreOnShutdown.h"

int GD_CURRENTLEVEL_ID = 1;
int GD_LEVEL_STYLE = 1;
int EX_SubStyle = 0;
int GD_CURRENTLEVEL_ENERGY = 0;
int GD_COST_ENERGY = 0;
int GD_TARGETID_1 = 0;
int GD_TARGETID_2 = 0;
int GD_TARGETID_3 = 0;

int GD_CURRENT_FIEND_PAGE = 2;
int GD_RECOVERY_MINUTE = 0;
int GD_RECOVERY_SECOND = 0;

int game_version = 0;
int EX_IS_IOS = 0;
int AddMovesCostDiamond = 0;
int FirstAddMovesCostDiamond = 30;
int Add_Power_Cost = 4;
std::array<int, MAX_BUY_LIMIT_POWER_TIMES> Add_Power_Limit_Cost_Diamond{200, 500, 800, 1200};
std::array<int, 3> EX_UNLOCK_SKILL_COST{800, 800, 800};
int EX_MAX_LEVEL_COST = 8000;
int EX_GIFT_COST = 1000;
int EX_GIFT29_COST = 4000;
std::array<int, 5> diamondItem{};

// Stands after the definitions because initialisation within one source file follows their order:
// the globals hold their built-in values by the time this object is constructed from them.
static const engine::RestoreOnShutdown restoreGlobals{GD_CURRENTLEVEL_ID,
                                                      GD_LEVEL_STYLE,
                                                      EX_SubStyle,
                                                      GD_CURRENTLEVEL_ENERGY,
                                                      GD_COST_ENERGY,
                                                      GD_TARGETID_1,
                                                      GD_TARGETID_2,
                                                      GD_TARGETID_3,
                                                      GD_CURRENT_FIEND_PAGE,
                                                      GD_RECOVERY_MINUTE,
                                                      GD_RECOVERY_SECOND,
                                                      game_version,
                                                      EX_IS_IOS,
                                                      AddMovesCostDiamond,
                                                      FirstAddMovesCostDiamond,
                                                      Add_Power_Cost,
                                                      Add_Power_Limit_Cost_Diamond,
                                                      EX_UNLOCK_SKILL_COST,
                                                      EX_MAX_LEVEL_COST,
                                                      EX_GIFT_COST,
                                                      EX_GIFT29_COST,
                                                      diamondItem};

int powerLimitRaiseCost(int raisesBought) {
    // The range check comes before the indexing, so a negative count never becomes a huge index.
    // With the built-in table, 1 raise bought gives 500 and 3 give 1200, while 4 give 0. That 0
    // means nothing is left to buy, not a free raise.
    const bool raiseLeft = raisesBought >= 0 && raisesBought < MAX_BUY_LIMIT_POWER_TIMES;
    return raiseLeft ? Add_Power_Limit_Cost_Diamond[static_cast<std::size_t>(raisesBought)] : 0;
}

int skillUnlockCost(int skill) {
    constexpr int kSkillsPerBand = 5;
    // Taking 1 off before dividing keeps the last skill of a band in its band: skill 5 gives 4 / 5
    // = 0, skill 6 gives 5 / 5 = 1 and skill 15 gives 14 / 5 = 2. The upper bound follows the
    // table's size, 5 * 3 = 15, so skill 16 falls back to band 0.
    const int band = skill >= 1 && skill <= kSkillsPerBand * static_cast<int>(EX_UNLOCK_SKILL_COST.size())
                         ? (skill - 1) / kSkillsPerBand
                         : 0;
    return EX_UNLOCK_SKILL_COST[static_cast<std::size_t>(band)];
}
