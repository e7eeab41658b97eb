#pragma once

#include <array>

/// The result of one attempt, as the results screen and the analytics take it.
struct FinishData : std::array<int, 13> {
    enum Index : int {
        kWon = 0,
        kKeys,
        kDiamonds,
        kYellowCoins,
        kBlueCoins,
        /// The enemy target less the enemies defeated.
        kEnemiesShort,
        /// -1 when the attempt ended neither won nor lost.
        kMovesLeft,
        /// The first unmet target, as target kind - 1; 0 for none.
        kFirstUnmetFruit,
        kColourUnmet,
        kOtherUnmet,
        /// 1 when `kEnemiesShort` is above 0.
        kEnemiesLeft,
        kDeadLock,
        kEnergyTaken,
    };
};
