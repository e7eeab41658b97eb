#pragma once

#include "data/GlobalData.h"
#include "engine/base/Singleton.h"

// Safe-store keys.
inline constexpr const char* SPRING_CURRENT_LEVEL = "ACTIVITY_CURRENT_LEVEL";
inline constexpr const char* GET_SPRING_REWARD = "ACTIVITY_REWARD";
inline constexpr const char* LANTERN_CURRENT_LEVEL = "LANTERN_CURRENT_LEVEL";
inline constexpr const char* GET_LANTERN_REWARD = "GET_LANTERN_REWARD";

/// Which side dungeon the player is in, if any. Nothing enters one yet.
class DungeonsManager {
public:
    static DungeonsManager* getInstance() { return engine::Singleton<DungeonsManager>::get(); }

    /// The dungeon level to play next, from 1.
    [[nodiscard]] int getSpringLevel() const { return GlobalData::getSafeIntForKey(SPRING_CURRENT_LEVEL, 1); }
    void addSpringLevel(int n) { GlobalData::setSafeIntForKey(SPRING_CURRENT_LEVEL, getSpringLevel() + n); }
    [[nodiscard]] int getLanternLevel() const { return GlobalData::getSafeIntForKey(LANTERN_CURRENT_LEVEL, 1); }
    void addLanternLevel(int n) { GlobalData::setSafeIntForKey(LANTERN_CURRENT_LEVEL, getLanternLevel() + n); }

    bool m_inSpringDungeon = false;
    bool m_inLanternDungeon = false;
    /// Switched by the server's answer to the player sync.
    bool m_springSwitch = false;
};
