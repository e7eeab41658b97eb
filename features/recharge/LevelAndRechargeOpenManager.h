#pragma once

#include "engine/base/Singleton.h"

#include <string>

/// The level and recharge milestones. There are none yet, so a purchase has nothing to count towards.
class LevelAndRechargeOpenManager {
public:
    static LevelAndRechargeOpenManager* getInstance() { return engine::Singleton<LevelAndRechargeOpenManager>::get(); }

    void onRechargeSuccess(const std::string& /*productId*/) {}

    /// The first-recharge record: a purchase while that activity was open, and its gift claimed.
    struct FirstRechargeGetDiamond {
        bool hasFirstRecharge = false;
        bool hasGetFirstDiamond = false;
    };
    [[nodiscard]] FirstRechargeGetDiamond getFirstRechargeGetDiamond() const { return m_firstRecharge; }
    /// The level milestones reached but not claimed.
    [[nodiscard]] int getCanLevelOpenConditionNum() const { return 0; }
    /// The one-time doubling of a diamond pack has been granted.
    [[nodiscard]] bool isFirstRechargeDiamondDoubled() const { return m_diamondDoubled; }

    FirstRechargeGetDiamond m_firstRecharge;
    bool m_diamondDoubled = false;
    /// The lottery screen is open.
    bool inLottery = false;
};
