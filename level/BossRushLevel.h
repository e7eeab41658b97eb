#pragma once

#include "features/boss_rush/BossActivityManager.h"
#include "level/LevelData.h"

#include <algorithm>

static_assert(std::tuple_size_v<BossActivityManager::TargetCounts> == std::tuple_size_v<TargetCounts>);

/// What the boss rush's configuration makes of a fight: the level file it is played on, its energy, its one boss,
/// its targets and the board's odds. The file gives the board, the moves and the rest.
struct BossRushLevel {
    int mapID = 0;
    /// The energy the fight costs.
    int consume = 0;
    /// 0 for the first boss of a rush.
    int bossIndex = 0;
    EnemyData boss;
    TargetCounts targets{};
    DropOdds odds{};

    /// Lays the fight over the level read from its file.
    void applyTo(LevelData& level) const {
        level.targets = targets;
        level.odds = odds;
        level.enemies = {boss};
    }
};

/// The fight the rush is at, from the band and map the manager chose.
[[nodiscard]] inline BossRushLevel currentBossRushLevel() {
    const BossActivityManager* rush = BossActivityManager::getInstance();
    const BossActivityManager::MapCfg map = rush->getMapCfg(rush->m_curBossID, rush->m_curLevel, rush->m_curMapID);
    const BossActivityManager::BossCfg& boss = map.bossCfg;
    BossRushLevel fight{map.mapID,
                        rush->getLevelCfg(rush->m_curBossID, rush->m_curLevel).consume,
                        rush->m_bossIndex,
                        {boss.type, boss.blood, boss.lengthtype, boss.immune, boss.skill, boss.freq, boss.rewardh,
                         boss.rewardb, boss.attackRandom},
                        {},
                        {}};
    std::copy(map.target.begin(), map.target.end(), fight.targets.begin());
    std::copy_n(map.probability.begin(), std::min(map.probability.size(), fight.odds.size()), fight.odds.begin());
    return fight;
}
