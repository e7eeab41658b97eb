#pragma once

#include "engine/base/Singleton.h"

#include <array>

/// The boss-rush mode. Nothing starts a rush yet.
class BossActivityManager {
public:
    /// The enemy types of a rush, in the order they are fought.
    static constexpr std::array<int, 5> BossID{4, 5, 3, 6, 8};

    static BossActivityManager* getInstance() { return engine::Singleton<BossActivityManager>::get(); }

    bool m_inBossRush = false;
    int m_curBossID = 0;
    /// The boss being fought, 0 to 4 in `BossID` order.
    int m_bossIndex = 0;
};
