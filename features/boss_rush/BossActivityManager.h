#pragma once

#include "engine/base/Singleton.h"

#include <array>

/// The boss-rush mode. Nothing starts a rush yet: there is no schedule, so no fight is ever valid and no day has any.
class BossActivityManager {
public:
    /// What a fight of one boss at one level band costs.
    struct LevelCfg {
        int consume = 0;
    };

    /// The enemy types of a rush, in the order they are fought.
    static constexpr std::array<int, 5> BossID{4, 5, 3, 6, 8};

    static BossActivityManager* getInstance() { return engine::Singleton<BossActivityManager>::get(); }

    /// The fights a day allows.
    [[nodiscard]] int getMaxDayNum() const { return 0; }
    [[nodiscard]] LevelCfg getLevelCfg(int /*bossId*/, int /*level*/) const { return {}; }
    /// Choose the fight and its luck prizes for `m_bossIndex`; nothing to choose from without a schedule.
    void calcCurrentBossInfo() {}
    void calcCurrentLuckReward() {}
    [[nodiscard]] bool isCurrentBossInfoValid() const { return false; }

    bool m_inBossRush = false;
    int m_curBossID = 0;
    int m_bossIndex = 0;
    int m_curLevel = 0;
    int m_curMapID = 0;
    int m_challengeNum = 0;
};
