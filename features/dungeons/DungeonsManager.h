#pragma once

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

    bool m_inSpringDungeon = false;
    bool m_inLanternDungeon = false;
    /// Switched by the server's answer to the player sync.
    bool m_springSwitch = false;
};
