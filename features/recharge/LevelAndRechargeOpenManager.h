#pragma once

#include "engine/base/Singleton.h"

#include <string>

/// The level and recharge milestones. There are none yet, so a purchase has nothing to count towards.
class LevelAndRechargeOpenManager {
public:
    static LevelAndRechargeOpenManager* getInstance() { return engine::Singleton<LevelAndRechargeOpenManager>::get(); }

    void onRechargeSuccess(const std::string& /*productId*/) {}
};
