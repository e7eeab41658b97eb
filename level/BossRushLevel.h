#pragma once

/// Stand-in for what the boss rush's configuration tells a level, until the rush has its map and level tables: the
/// map to read is the level number itself, and the cost is a set value.
struct BossRushLevel {
    /// What a boss level costs when no table says otherwise.
    static inline int standInConsume = 5;

    int mapID = 0;
    /// The energy the fight costs.
    int consume = 0;
    /// 0 for the first boss of a rush.
    int bossIndex = 0;
};

/// The fight the rush is at, for level number `level`.
[[nodiscard]] inline BossRushLevel currentBossRushLevel(int level) {
    return {level, BossRushLevel::standInConsume, 0};
}
