/*
 * Translates between levels, maps, areas and positions in an area's map list. A level is first
 * turned into a map id, the map id into an area through one constant table, and the index look-ups
 * then search that area's id list. The selected area serves as an upper limit for levels in
 * several look-ups, so their answers change with it.
 */
#include "features/map/MenuSceneManager.h"

#include "data/CommonData.h"
#include "data/PlayerRecord.h"

#include <algorithm>

namespace {

struct Group {
    int firstMap, lastMap, lastLevel;
};
// Rows must stay ascending and without gaps, and lastLevel must equal lastMap times kLevelsPerMap,
// as in 6 * 10 = 60; the searches below rely on it.
constexpr Group kGroups[MenuSceneManager::kGroupCount] = {{1, 6, 60}, {7, 10, 100}, {11, 14, 140}};

// The server may store a highest level beyond the last; every look-up keeps to the levels that exist, or the map
// would ask for an area and maps that are not there.
int clampLevel(int level) {
    return std::clamp(level, 1, MAX_LEVEL_NUM);
}

} // namespace

int MenuSceneManager::highestLevel() {
    return toReal(GRD_MAXLEVEL_ID);
}

int MenuSceneManager::mapOfLevel(int level) {
    // Subtracting 1 first keeps a map's tenth level on that map: level 60 gives 59 / 10 + 1 = 6,
    // level 61 gives 7.
    return (clampLevel(level) - 1) / kLevelsPerMap + 1;
}

int MenuSceneManager::getMaxLevelByGroupIndex(int group) const {
    if (group < 1 || group > kGroupCount)
        return 0;
    return kGroups[group - 1].lastLevel;
}

int MenuSceneManager::getMaxOpenGroupIndex() {
    const int highest = highestLevel();
    int open = 1;
    for (const Group& g : kGroups) {
        // Compares the unclamped record: 60 returns 1, 61 returns 2, and 141 passes all three rows
        // and returns 4.
        if (highest <= g.lastLevel)
            return open;
        ++open;
    }
    return open;
}

void MenuSceneManager::getAllMapIDByGroupIndex(std::vector<int>& out, int group) const {
    out.clear();
    if (group < 1 || group > kGroupCount)
        return;
    for (int id = kGroups[group - 1].firstMap; id <= kGroups[group - 1].lastMap; ++id)
        out.push_back(id);
}

int MenuSceneManager::getGroupIndexByMapID(int mapId) const {
    for (int group = 1; group <= kGroupCount; ++group) {
        if (mapId >= kGroups[group - 1].firstMap && mapId <= kGroups[group - 1].lastMap)
            return group;
    }
    return mapId < kGroups[0].firstMap ? 1 : kGroupCount;
}

int MenuSceneManager::getGroupIndexByLevel(int level, bool useHighest, bool clampToCurrent) const {
    if (useHighest)
        level = highestLevel();
    if (clampToCurrent) {
        const int last = getMaxLevelByGroupIndex(m_currentGroupIndex);
        // An area that does not exist yields 0, which must not lower the level. With area 1
        // selected, level 75 becomes 60 and the result is area 1 instead of 2.
        if (last > 0)
            level = std::min(level, last);
    }
    return getGroupIndexByMapID(mapOfLevel(level));
}

int MenuSceneManager::getMapIndexByLevel(int level, bool useHighest) const {
    if (useHighest)
        level = highestLevel();
    const int last = getMaxLevelByGroupIndex(m_currentGroupIndex);
    if (last > 0)
        level = std::min(level, last);
    const int map = mapOfLevel(level);
    std::vector<int> ids;
    getAllMapIDByGroupIndex(ids, getGroupIndexByMapID(map));
    int index = 0;
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
        if (ids[i] == map)
            index = i;
    }
    return index;
}

int MenuSceneManager::getMapIDByMapIndex(int mapIndex) const {
    std::vector<int> ids;
    getAllMapIDByGroupIndex(ids, m_currentGroupIndex);
    if (ids.empty())
        return kGroups[0].firstMap;
    return ids[static_cast<size_t>(std::clamp(mapIndex, 0, static_cast<int>(ids.size()) - 1))];
}

void MenuSceneManager::getInVisibleRectMapIndex(std::vector<int>& out, int mapId, bool useHighest, int count) const {
    out.clear();
    if (useHighest) {
        int level = highestLevel();
        const int last = getMaxLevelByGroupIndex(m_currentGroupIndex);
        if (last > 0)
            level = std::min(level, last);
        mapId = mapOfLevel(level);
    }
    std::vector<int> ids;
    getAllMapIDByGroupIndex(ids, getGroupIndexByMapID(mapId));
    const int n = static_cast<int>(ids.size());
    const auto found = std::find(ids.begin(), ids.end(), mapId);
    const int current = found == ids.end() ? 0 : static_cast<int>(found - ids.begin());
    if (count <= 0)
        return;
    int first = current;
    int last = current + count - 1;
    // Six maps, position 4 and a count of 3 would end at 6, so the window moves back to 3, 4, 5. A
    // count above six gives the whole area.
    if (last > n - 1) {
        last = n - 1;
        first = std::max(n - count, 0);
    }
    for (int i = first; i <= last; ++i)
        out.push_back(i);
}
