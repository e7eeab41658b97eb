// The rules a run of levels keeps, so that the road does not stand still: each level differs from the one before,
// and what was taught keeps coming back.

#include "bot/LevelRules.h"

#include "engine/base/Strings.h"

#include <algorithm>
#include <map>
#include <set>

using engine::format;
using namespace ElementId;

namespace bot::LevelRules {
namespace {

constexpr const char* kSpecials[] = {"wall",  "cage",    "skill",    "slime1",   "slime2",   "slime3",  "cover",
                                     "swamp", "piranha", "glowworm", "octopus1", "octopus2", "octopus3"};

bool isSpecial(const std::string& element) {
    return std::find(std::begin(kSpecials), std::end(kSpecials), element) != std::end(kSpecials);
}

bool hasKind(const LevelData& level, int kind) {
    return std::any_of(level.board.cells.begin(), level.board.cells.end(),
                       [kind](int code) { return GridCode::kindOf(code) == kind; });
}

bool hasWrap(const LevelData& level, int wrap) {
    return std::any_of(level.board.cells.begin(), level.board.cells.end(),
                       [wrap](int code) { return GridCode::wrapOf(code) == wrap; });
}

/// Walls between two cells of the board: the outline does not count.
bool hasInnerWall(const LevelData& level, bool breakable) {
    const auto is = [breakable](int value) {
        return value != EdgeValue::Open && (value == EdgeValue::Breakable) == breakable;
    };
    for (int row = 0; row < grid::kSide; ++row) {
        for (int column = 0; column < grid::kSide; ++column) {
            if ((row > 0 && is(level.board.horizontalEdges[grid::edgeUnder({column, row})])) ||
                (column > 0 && is(level.board.verticalEdges[grid::edgeLeftOf({column, row})])))
                return true;
        }
    }
    return false;
}

std::array<bool, grid::kCellCount> groundOf(const LevelData& level) {
    std::array<bool, grid::kCellCount> ground{};
    for (int index = 0; index < grid::kCellCount; ++index)
        ground[static_cast<size_t>(index)] = level.board.cells[static_cast<size_t>(index)] == Ground;
    return ground;
}

} // namespace

std::vector<std::string> elementsOf(const LevelData& level) {
    std::vector<std::string> elements;
    const auto add = [&elements](bool present, const char* name) {
        if (present)
            elements.emplace_back(name);
    };
    // The thresholds of keys, diamonds and bombs accumulate in that order.
    const float key = level.odds[kColorCount + 1];
    const float diamond = level.odds[kColorCount];
    const float bomb = level.odds[kColorCount + 2];
    add(key > 0 || hasKind(level, Key), "key");
    add(diamond > key || hasKind(level, Diamond), "diamond");
    add(bomb > std::max(key, diamond) || hasKind(level, Bomb), "bomb");
    add(hasKind(level, Block1), "block14");
    add(hasKind(level, Block2), "block15");
    add(hasKind(level, Block3), "block16");
    add(hasInnerWall(level, true), "twig");
    add(hasInnerWall(level, false), "wall");
    add(hasKind(level, Cage), "cage");
    add(std::any_of(level.board.cells.begin(), level.board.cells.end(),
                    [](int code) { return ElementId::isSkill(GridCode::kindOf(code)); }),
        "skill");
    add(hasWrap(level, GridCode::UnderThinSlime), "slime1");
    add(hasWrap(level, GridCode::UnderMediumSlime), "slime2");
    add(hasWrap(level, GridCode::UnderThickSlime), "slime3");
    add(hasWrap(level, GridCode::UnderCover), "cover");
    add(hasKind(level, Swamp), "swamp");
    add(hasKind(level, Piranha), "piranha");
    add(hasKind(level, GlowWorm), "glowworm");
    for (const auto& [type, name] :
         {std::pair{SpawnerType::Hostile, "octopus1"}, std::pair{SpawnerType::Single, "octopus2"},
          std::pair{SpawnerType::Skills, "octopus3"}}) {
        add(std::any_of(level.board.spawners.begin(), level.board.spawners.end(),
                        [type = type](const BoardLayout::Spawner& spawner) { return spawner.type == type; }),
            name);
    }
    return elements;
}

std::vector<std::string> checkRun(const std::vector<LevelData>& levels, int firstNumber) {
    std::vector<std::string> faults;
    std::map<std::string, int> taught;
    /// The elements that were missing from some level after they were first shown.
    std::set<std::string> missed;
    int newest = 0;
    int run = 0;
    for (size_t index = 0; index < levels.size(); ++index) {
        const LevelData& level = levels[index];
        const int number = firstNumber + static_cast<int>(index);
        const std::vector<std::string> elements = elementsOf(level);
        for (const auto& [element, since] : taught) {
            if (std::find(elements.begin(), elements.end(), element) == elements.end())
                missed.insert(element);
        }
        for (const std::string& element : elements) {
            if (taught.emplace(element, number).second && isSpecial(element))
                newest = number;
        }
        // Back: a special shown long enough ago that is older than the one the road teaches now, or that left and
        // returned. The newest one standing on every level since its teaching is not back.
        const auto isOld = [&](const std::string& element) {
            return isSpecial(element) && taught[element] + kRecallAge <= number;
        };
        const auto isBack = [&](const std::string& element) {
            return isOld(element) && (taught[element] < newest || missed.count(element) > 0);
        };
        // Once an older special than the newest could come back, every run of levels brings one back.
        const bool possible = std::any_of(taught.begin(), taught.end(), [&](const auto& entry) {
            return isOld(entry.first) && entry.second < newest;
        });
        const bool back = std::any_of(elements.begin(), elements.end(), isBack);
        if (possible) {
            run = back ? 0 : run + 1;
            if (run == kRecallRun)
                faults.push_back(
                    format("levels %d to %d bring back no element taught earlier", number - kRecallRun + 1, number));
        }
        if (index == 0)
            continue;
        const LevelData& before = levels[index - 1];
        const auto kinds = [](const LevelData& of) {
            std::vector<bool> asked;
            for (const int count : of.targets)
                asked.push_back(count > 0);
            return asked;
        };
        if (elements == elementsOf(before) && kinds(level) == kinds(before) && groundOf(level) == groundOf(before))
            faults.push_back(format("levels %d and %d have the same elements, targets and shape", number - 1, number));
    }
    return faults;
}

} // namespace bot::LevelRules
