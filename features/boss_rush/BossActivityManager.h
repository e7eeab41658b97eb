#pragma once

#include "engine/base/Singleton.h"

#include <array>
#include <string>

/// The boss-rush mode. Nothing starts a rush yet.
class BossActivityManager {
public:
    /// The enemy types of a rush, in the order they are fought.
    static constexpr std::array<int, 5> BossID{4, 5, 3, 6, 8};

    static BossActivityManager* getInstance() { return engine::Singleton<BossActivityManager>::get(); }

    bool m_inBossRush = false;
    int m_curBossID = 0;

    /// A schedule answer has arrived; none comes until the rush is built.
    bool m_scheduleReady = false;
    /// Today's challenges.
    int m_challengeNum = 0;
    /// The toast while the schedule has not arrived.
    std::string m_noInternetHint = "No connection to the server";

    [[nodiscard]] bool isBossActivityOpen() const { return false; }
    /// The challenges allowed per day.
    [[nodiscard]] int getMaxDayNum() const { return 0; }
    /// The player has reached the rush's opening level.
    [[nodiscard]] bool isShowBossLevelEnough() const { return false; }
    /// The boss being fought, 0 to 4 in `BossID` order.
    int m_bossIndex = 0;
};
