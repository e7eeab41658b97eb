#pragma once

#include "engine/base/Singleton.h"

#include <array>
#include <limits>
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

    /// The loss screen's hint text of that id; false, leaving `text` as it was, while the guide has no texts.
    bool getHintTextByID(int /*id*/, std::string& /*text*/) const { return false; }

    /// From this level on the loss screen draws its hint id in `FailRandomHintTextIDRange`; never without a
    /// configuration.
    int FailRandomHintTextStartLevel = std::numeric_limits<int>::max();
    std::array<int, 2> FailRandomHintTextIDRange{0, 0};

    /// The prop a guide step gives for free when next used: 1 shield, 2 bomb, 3 pick, -1 none.
    int m_freeGuideProp = -1;
    /// The hero a guide step points at, such as the one whose skill an offer suggested.
    int m_focusHeroId = 0;
};
