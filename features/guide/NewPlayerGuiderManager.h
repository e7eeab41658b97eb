#pragma once

#include "engine/base/Singleton.h"
#include "features/dungeons/DungeonsManager.h"

#include <array>
#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

/// The new-player guide. It has no steps yet: every feature is open and no guide runs.
class NewPlayerGuiderManager {
public:
    static NewPlayerGuiderManager* getInstance() { return engine::Singleton<NewPlayerGuiderManager>::get(); }

    void initNewPlayerGuiderCfg() {}
    /// No step starts yet; the points fired are kept, in order, for the screens' tests.
    void startGuidByTimePoint(int point) { m_firedTimePoints.push_back(point); }
    [[nodiscard]] bool isInGuiding() const { return false; }
    [[nodiscard]] bool isSystemLevelEnough(int /*featureType*/, int /*level*/) const { return true; }
    /// The guide's texts by key; empty until the guide has a configuration.
    [[nodiscard]] std::string getConfigString(const std::string& /*key*/) const { return {}; }
    /// The dungeon map's button leads somewhere at the player's level.
    [[nodiscard]] bool isLevelEnoughShowSpring() const { return true; }
    /// The loading hint of an id, from the dungeon's own list while one is played. False, leaving `text`, for none.
    bool getHintTextByID(int id, std::string& text) const {
        const DungeonsManager* dungeons = DungeonsManager::getInstance();
        const char* pattern = dungeons->m_inSpringDungeon    ? "ID_HINT2_%03d"
                              : dungeons->m_inLanternDungeon ? "ID_HINT3_%03d"
                                                             : "ID_HINT_%03d";
        std::array<char, 32> key{};
        std::snprintf(key.data(), key.size(), pattern, id);
        const auto found = m_hintTexts.find(key.data());
        if (found == m_hintTexts.end())
            return false;
        text = found->second;
        return true;
    }

    /// The prop a guide step gives for free when next used: 1 shield, 2 bomb, 3 pick, -1 none.
    int m_freeGuideProp = -1;
    /// The hero a guide step points at, such as the one whose skill an offer suggested.
    int m_focusHeroId = 0;
    /// From this level on a loading or loss screen draws its hint id from `FailRandomHintTextIDRange`; until the
    /// guide has a configuration no level does, and each shows the hint of its own number.
    int FailRandomHintTextStartLevel = INT_MAX;
    std::array<int, 2> FailRandomHintTextIDRange{1, 1};
    /// Hint texts by key ("ID_HINT_%03d" and the dungeons' own).
    std::map<std::string, std::string> m_hintTexts;
    std::vector<int> m_firedTimePoints;
};
