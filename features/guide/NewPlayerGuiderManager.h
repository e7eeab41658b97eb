#pragma once

#include "engine/base/Singleton.h"

/// The new-player guide. It has no steps yet: every feature is open and no guide runs.
class NewPlayerGuiderManager {
public:
    static NewPlayerGuiderManager* getInstance() { return engine::Singleton<NewPlayerGuiderManager>::get(); }

    void initNewPlayerGuiderCfg() {}
    void startGuidByTimePoint(int /*point*/) {}
    [[nodiscard]] bool isInGuiding() const { return false; }
    [[nodiscard]] bool isSystemLevelEnough(int /*featureType*/, int /*level*/) const { return true; }
};
