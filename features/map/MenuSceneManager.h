#pragma once

#include "engine/base/Singleton.h"

#include <vector>

/// Answers every question about the world map's areas, map ids, map indexes and level ranges. The 140 levels lie on
/// 14 maps of ten, and the maps are grouped into three areas, of which the world map shows one at a time: the one
/// held here. It lives with the game state so the guide, the start-up screen and the map can all ask it.
class MenuSceneManager {
public:
    static MenuSceneManager* getInstance() { return engine::Singleton<MenuSceneManager>::get(); }

    /// The last level of an area: 60, 100 or 140; 0 for an area that does not exist.
    [[nodiscard]] int getMaxLevelByGroupIndex(int group) const;
    /// How many areas the player's highest level opens; 4 when a server record lies beyond the last level, which
    /// the area picker reads as every area open.
    [[nodiscard]] static int getMaxOpenGroupIndex();
    /// Clears `out` and appends the area's map ids in ascending order; any other area leaves it empty.
    void getAllMapIDByGroupIndex(std::vector<int>& out, int group) const;
    /// The area holding a map id; ids outside the maps give the nearest area.
    [[nodiscard]] int getGroupIndexByMapID(int mapId) const;
    /// The area of a level's map, or of the highest level's with `useHighest`; with `clampToCurrent` the level is
    /// first lowered to the current area's last level.
    [[nodiscard]] int getGroupIndexByLevel(int level, bool useHighest, bool clampToCurrent) const;
    /// The index, inside its own area, of the map of a level (or of the highest level), after lowering the level to
    /// the current area's last level.
    [[nodiscard]] int getMapIndexByLevel(int level, bool useHighest) const;
    /// The map id at a position of the current area's list; callers pass only indexes of built chunks.
    [[nodiscard]] int getMapIDByMapIndex(int mapIndex) const;
    /// Up to `count` consecutive map indexes of one area starting at the map's own, shifted back at the area's end.
    void getInVisibleRectMapIndex(std::vector<int>& out, int mapId, bool useHighest, int count) const;

    /// The area whose maps the world map shows. Written by the start-up screen and the area picker; not saved.
    int m_currentGroupIndex = 1;

    static constexpr int kGroupCount = 3;
    static constexpr int kLevelsPerMap = 10;

private:
    [[nodiscard]] static int highestLevel();
    [[nodiscard]] static int mapOfLevel(int level);
};
