/*
 * Fills the pack contents from "LocalPackConfig" and then overlays the edition's prices on the
 * globals that the shop lookups read. `game_version` must be set before the call.
 */
#include "data/EditionPrices.h"

#include "data/GlobalData.h"

#include <algorithm>

void InitCommonData() {
    const GlobalData* data = GlobalData::getInstance();
    for (size_t pack = 0; pack < diamondItem.size(); ++pack) {
        const std::int64_t base = data->getLocalInt(priceKeyItem[pack], 3);
        const std::int64_t bonus = data->getLocalInt(priceKeyItem[pack], 4);
        // Both parts are widened to 64 bits, so two large numbers cannot overflow before the
        // clamp. A missing element counts as 0.
        diamondItem[pack] = static_cast<int>(std::clamp<std::int64_t>(base + bonus, 0, kMaxBalance));
    }

    // What an edition leaves out keeps its built-in price.
    switch (game_version) {
    case 0:
        Add_Power_Limit_Cost_Diamond = {200, 400, 600, 800};
        break;
    case 1:
    case 2:
        AddMovesCostDiamond = 300;
        Add_Power_Cost = 500;
        break;
    case 3:
        AddMovesCostDiamond = 500;
        Add_Power_Cost = 600;
        EX_UNLOCK_SKILL_COST = {1200, 1200, 1600};
        EX_MAX_LEVEL_COST = 9999;
        EX_GIFT_COST = 1999;
        EX_GIFT29_COST = 5999;
        break;
    }
}
