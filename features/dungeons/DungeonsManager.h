#pragma once

#include "data/GlobalData.h"
#include "data/RecordRanges.h"
#include "engine/base/Singleton.h"

// Safe-store keys.
inline constexpr const char* SPRING_CURRENT_LEVEL = "ACTIVITY_CURRENT_LEVEL";
inline constexpr const char* GET_SPRING_REWARD = "ACTIVITY_REWARD";
inline constexpr const char* LANTERN_CURRENT_LEVEL = "LANTERN_CURRENT_LEVEL";
inline constexpr const char* GET_LANTERN_REWARD = "GET_LANTERN_REWARD";

/// The two side dungeons of 20 levels, spring and lantern: which one the player is in, if any, and how far he has
/// come in each. The dungeon map sets a flag when a dungeon is picked and clears both when it closes; the level, the
/// board, the map and the results read them. The flags live in memory only, so a new process starts outside; the
/// skill a dungeon lends for its levels is `DungeonSkillLend`'s.
class DungeonsManager {
public:
    static DungeonsManager* getInstance() { return engine::Singleton<DungeonsManager>::get(); }

    /// The dungeon level to win next: 1 to 20, or 21 once all are won. Nothing is stored before the first win.
    [[nodiscard]] int getSpringLevel() const { return loadSafeCounter(SPRING_CURRENT_LEVEL, 1); }
    void addSpringLevel(int n) { GlobalData::setSafeIntForKey(SPRING_CURRENT_LEVEL, getSpringLevel() + n); }
    [[nodiscard]] int getLanternLevel() const { return loadSafeCounter(LANTERN_CURRENT_LEVEL, 1); }
    void addLanternLevel(int n) { GlobalData::setSafeIntForKey(LANTERN_CURRENT_LEVEL, getLanternLevel() + n); }

    /// At most one is set.
    bool m_inSpringDungeon = false;
    bool m_inLanternDungeon = false;
    /// Switched by the server's answer to the player sync; nothing asks it.
    bool m_springSwitch = false;
};
