// The octopuses' turn: each counts down, and at zero throws what its table draws onto one of its neighbours.

#include "board/Board.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>

using namespace ElementId;

namespace {

constexpr int kSkillRowLength = 5;

/// The `ThrowKind` of an id in a hazard table; other ids (slime layers 2 to 4, skill elements) stay as they are.
int throwKindOf(int id) {
    switch (id) {
    case Tooth:
        return 1;
    case Piranha:
        return 5;
    case Swamp:
        return 6;
    case Bomb:
        return 7;
    default:
        return id;
    }
}

/// Slime needs a colour to lie on: kinds 2 to 4 of a hazard table.
bool isSlimeKind(int kind) {
    return kind >= 2 && kind <= 4;
}

} // namespace

float Board::layoutSpawerFight() {
    Creatures& turn = creatures;
    turn.mSpawnerList.clear();
    for (MapElement* cell : grid.mElements) {
        if (cell->m_color == Octopus)
            turn.mSpawnerList.push_back(cell);
    }
    float longest = 0;
    for (MapElement* octopus : turn.mSpawnerList) {
        --octopus->spawnerTimer;
        engine::log("spawnerTimer = %d", octopus->spawnerTimer);
        if (octopus->spawnerTimer == 0) {
            engine::log("layoutSpawerFight attack");
            octopus->m_isAttacking = true;
            longest = std::max(longest, spawerAttatck(octopus));
            if (octopus->m_isAttacking)
                octopus->resetSpawner();
        } else if (octopus->spawnerTimer == 1) {
            octopus->octupusPlay("standby");
        } else {
            engine::log("layoutSpawerFight Stunned");
        }
    }
    return longest;
}

CellList Board::getRoundElements(const MapElement* octopus, int range) const {
    // Left, up-left, up, up-right, right, down-right, down, down-left.
    static constexpr GridPos kAround[] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    const auto kept = [range](size_t side) {
        if (range == 1)
            return side == 6;
        if (range == 3)
            return side >= 5;
        return true;
    };
    CellList cells;
    for (size_t side = 0; side < std::size(kAround); ++side) {
        MapElement* cell = elementAt({octopus->m_x + kAround[side].column, octopus->m_y + kAround[side].row});
        if (cell && kept(side) && (isColor(cell->m_color) || cell->m_color == Empty))
            cells.push_back(cell);
    }
    return cells;
}

int Board::getSpawnerId(MapElement* octopus) {
    const auto index = static_cast<size_t>(octopus->m_spawnerIndex);
    if (index >= creatures.mSpawnerType.size() || index >= creatures.mSpawnerTable.size())
        return 0;
    const int type = creatures.mSpawnerType[index];
    const std::vector<int>& table = creatures.mSpawnerTable[index];
    const long drawn = lrand48() % 100;
    const int rows = table.empty() ? 0 : table[0];
    const auto at = [&table](size_t entry) { return entry < table.size() ? table[entry] : 0; };

    int id = 0;
    if (type == SpawnerType::Hostile && rows >= 1) {
        // Rows (id, percentage): two bands, then the rest; a row the table lacks throws nothing.
        id = drawn <= at(2) ? at(1) : drawn <= at(2) + at(4) ? at(3) : at(5);
    } else if (type == SpawnerType::Single && rows >= 1) {
        id = drawn <= at(2) ? at(1) : 0;
    } else if (type == SpawnerType::Skills) {
        // The rows by their running sums of weights, lowest first.
        std::vector<std::pair<int, int>> sums;
        int sum = 0;
        for (int row = 0; row < rows; ++row) {
            sum += at(1 + kSkillRowLength * static_cast<size_t>(row) + 4);
            sums.emplace_back(row, sum);
        }
        std::stable_sort(sums.begin(), sums.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        for (const auto& [row, upTo] : sums) {
            if (drawn > upTo)
                continue;
            const size_t first = 1 + kSkillRowLength * static_cast<size_t>(row);
            id = at(first);
            octopus->m_throwSkillType = at(first + 1);
            octopus->m_skillLevel = at(first + 2);
            octopus->m_throwParam = at(first + 3);
            break;
        }
    }
    return throwKindOf(id);
}

float Board::spawerAttatck(MapElement* octopus) {
    const auto index = static_cast<size_t>(octopus->m_spawnerIndex);
    const int range = index < creatures.mSpawnerRange.size() ? creatures.mSpawnerRange[index] : 0;
    CellList cells = getRoundElements(octopus, range);
    const int kind = getSpawnerId(octopus);
    engine::log("range = %d eleid = %d", range, kind);
    // Slime wraps a colour; on an empty square it would wrap nothing.
    if (isSlimeKind(kind) && octopus->m_spawnerType != SpawnerType::Skills)
        cells.erase(
            std::remove_if(cells.begin(), cells.end(), [](const MapElement* cell) { return !isColor(cell->m_color); }),
            cells.end());
    if (cells.empty() || kind < 1)
        return 0;
    link.mBoardBusy = true;
    octopus->octupusPlay("attack");
    MapElement* target = cells[static_cast<size_t>(lrand48()) % cells.size()];
    const float seconds = findElementChangeToX(kind, target, octopus);
    // Nothing flies, so nothing will land to free the board.
    if (seconds <= 0)
        link.mBoardBusy = false;
    return seconds;
}
