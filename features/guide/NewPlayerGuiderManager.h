#pragma once

#include "engine/base/Singleton.h"

#include <string>

/// The new-player guide. It has no steps yet: every feature is open and no guide runs.
class NewPlayerGuiderManager {
public:
    static NewPlayerGuiderManager* getInstance() { return engine::Singleton<NewPlayerGuiderManager>::get(); }

    void initNewPlayerGuiderCfg() {}
    void startGuidByTimePoint(int /*point*/) {}
    [[nodiscard]] bool isInGuiding() const { return false; }
    [[nodiscard]] bool isSystemLevelEnough(int /*featureType*/, int /*level*/) const { return true; }
    /// The guide's texts by key; empty until the guide has a configuration.
    [[nodiscard]] std::string getConfigString(const std::string& /*key*/) const { return {}; }
    /// The dungeon map's button leads somewhere at the player's level.
    [[nodiscard]] bool isLevelEnoughShowSpring() const { return true; }

    /// The prop a guide step gives for free when next used: 1 shield, 2 bomb, 3 pick, -1 none.
    int m_freeGuideProp = -1;
};
