#include "tools/levelgen/Generator.h"

#include "bot/LevelRules.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using engine::format;
using namespace ElementId;

namespace levelgen {
namespace {

constexpr int kCandidates = 200;
/// The moves a candidate is built with, before tuning.
constexpr int kMostMoves = 60;
constexpr int kEnergy = 5;

/// Board shapes, top row first: '.' is ground, anything else holds play. The first is the whole board.
constexpr const char* kShapes[][grid::kSide] = {
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"},
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", ".xxxxx."},
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", ".xxxxx.", "..xxx.."},
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xx...xx", "xxxxxxx", "xxxxxxx", "xxxxxxx"},
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxx.xxx", "xxx.xxx", "xxxxxxx", "xxxxxxx"},
    {"xxxxxxx", "xxxxxxx", ".xxxxx.", ".xxxxx.", ".xxxxx.", "xxxxxxx", "xxxxxxx"},
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "x.xxx.x", "xxxxxxx", "xxxxxxx"},
};
constexpr int kShapeCount = static_cast<int>(std::size(kShapes));

int pick(std::mt19937& random, int count) {
    return count <= 0 ? 0 : static_cast<int>(random() % static_cast<std::uint32_t>(count));
}

/// The colours that drop: those the targets and the dungeon's hero need, then others by the row's seed.
std::vector<int> colorsOf(const PlanRow& row, std::mt19937& random) {
    std::vector<int> chosen;
    const auto add = [&chosen](int color) {
        if (color >= 1 && color <= kColorCount && std::find(chosen.begin(), chosen.end(), color) == chosen.end())
            chosen.push_back(color);
    };
    add(bot::LevelRules::lentHeroColor(row.mode));
    add(row.firstColor);
    for (int color = 1; color <= kColorCount; ++color) {
        if (row.targets[static_cast<size_t>(TargetKind::Purple + color - 2)] > 0)
            add(color);
    }
    std::vector<int> rest;
    for (int color = 1; color <= kColorCount; ++color) {
        if (std::find(chosen.begin(), chosen.end(), color) == chosen.end())
            rest.push_back(color);
    }
    while (static_cast<int>(chosen.size()) < row.colors && !rest.empty()) {
        const int index = pick(random, static_cast<int>(rest.size()));
        chosen.push_back(rest[static_cast<size_t>(index)]);
        rest.erase(rest.begin() + index);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

/// How many of a thing to place: a few when the level shows it first, more once it is known.
int amount(const PlanRow& row, const std::string& feature, std::mt19937& random, int fewest, int most) {
    if (row.introduces == feature)
        return fewest;
    return fewest + pick(random, most - fewest + 1);
}

struct Builder {
    const PlanRow& row;
    std::mt19937& random;
    LevelData level;
    std::vector<int> colors;

    /// Play squares not yet given anything but a chance colour, in rows `lowest` to `highest`.
    std::vector<int> freeSquares(int lowest, int highest) const {
        std::vector<int> found;
        for (int index = 0; index < grid::kCellCount; ++index) {
            const int rowOf = index / grid::kSide;
            if (rowOf >= lowest && rowOf <= highest && level.board.cells[index] == GridCode::AnyColor)
                found.push_back(index);
        }
        return found;
    }

    void place(int code, int count, int lowest = 0, int highest = grid::kSide - 2) {
        for (int placed = 0; placed < count; ++placed) {
            const std::vector<int> squares = freeSquares(lowest, highest);
            if (squares.empty())
                return;
            level.board.cells[squares[static_cast<size_t>(pick(random, static_cast<int>(squares.size())))]] = code;
        }
    }

    void placeWalls(int value, int count) {
        for (int placed = 0; placed < count; ++placed) {
            // Inner edges only: the outline keeps the tops open for the refill.
            if (random() % 2 == 0) {
                const GridPos square{pick(random, grid::kSide), 1 + pick(random, grid::kSide - 1)};
                level.board.horizontalEdges[grid::edgeUnder(square)] = value;
            } else {
                const GridPos square{1 + pick(random, grid::kSide - 1), pick(random, grid::kSide)};
                level.board.verticalEdges[grid::edgeLeftOf(square)] = value;
            }
        }
    }

    void shape() {
        int shape = 0;
        const bool plain = row.has("plain") || row.number <= 4;
        if (!plain)
            shape = pick(random, kShapeCount);
        for (int line = 0; line < grid::kSide; ++line) {
            for (int column = 0; column < grid::kSide; ++column) {
                const int index = grid::indexOf({column, grid::kSide - 1 - line});
                level.board.cells[index] = kShapes[shape][line][column] == '.' ? int{Ground} : int{GridCode::AnyColor};
            }
        }
    }

    void odds() {
        level.odds.fill(0);
        const int share = 1000 / static_cast<int>(colors.size());
        int given = 0;
        for (size_t index = 0; index < colors.size(); ++index) {
            const int thousandths = index + 1 == colors.size() ? 1000 - given : share;
            level.odds[static_cast<size_t>(colors[index] - 1)] = static_cast<float>(thousandths) / 1000.0f;
            given += thousandths;
        }
        // The specials are thresholds met in turn, key first: each its own slice of a draw.
        const float key = row.has("key") ? 0.02f : 0.0f;
        const float diamond = row.has("diamond") ? key + 0.05f : 0.0f;
        const float bomb = row.has("bomb") ? std::max(key, diamond) + 0.04f : 0.0f;
        level.odds[kColorCount] = diamond;
        level.odds[kColorCount + 1] = key;
        level.odds[kColorCount + 2] = bomb;
        level.caps.fill(kNoColorCap);
    }

    void obstacles() {
        if (row.has("diamond"))
            place(Diamond, amount(row, "diamond", random, 1, 2), 1);
        if (row.has("bomb"))
            place(Bomb, amount(row, "bomb", random, 1, 2), 1);
        if (row.has("block14"))
            place(Block1, amount(row, "block14", random, 2, 5), 0, 3);
        if (row.has("block15"))
            place(Block2, amount(row, "block15", random, 2, 4), 0, 3);
        if (row.has("block16"))
            place(Block3, amount(row, "block16", random, 2, 4), 0, 3);
        if (row.has("cage")) {
            const int need = row.targets[TargetKind::Box - 1];
            place(Cage, std::max(need, amount(row, "cage", random, 2, 4)), 0, 4);
        }
        if (row.has("twig"))
            placeWalls(EdgeValue::Breakable, amount(row, "twig", random, 3, 6));
        if (row.has("wall"))
            placeWalls(EdgeValue::Solid, amount(row, "wall", random, 2, 4));
        if (row.has("skill")) {
            const int count = amount(row, "skill", random, 1, 3);
            for (int placed = 0; placed < count; ++placed) {
                const int color = colors[static_cast<size_t>(pick(random, static_cast<int>(colors.size())))];
                place(PurpleSkill + color - 1, 1, 1);
            }
        }
        for (const auto& [feature, wrap] : {std::pair{"slime1", GridCode::UnderThinSlime},
                                            std::pair{"slime2", GridCode::UnderMediumSlime},
                                            std::pair{"slime3", GridCode::UnderThickSlime},
                                            std::pair{"cover", GridCode::UnderCover}}) {
            if (row.has(feature))
                place(wrap + GridCode::AnyColor, amount(row, feature, random, 3, 7), 0, 4);
        }
        if (row.has("swamp"))
            place(Swamp, amount(row, "swamp", random, 1, 2), 0, 3);
        if (row.has("piranha"))
            place(Piranha, amount(row, "piranha", random, 1, 2), 0, 4);
        if (row.has("glowworm")) {
            const int need = row.targets[TargetKind::Lantern - 1];
            place(GlowWorm, std::max((need + 3) / 4, amount(row, "glowworm", random, 2, 4)), 0, 4);
        }
        for (const auto& [feature, type] : {std::pair{"octopus3", SpawnerType::Skills},
                                            std::pair{"octopus2", SpawnerType::Single},
                                            std::pair{"octopus1", SpawnerType::Hostile}}) {
            if (row.has(feature))
                place(Octopus, 1, 2, 5);
            (void)type;
        }
        sideLists();
    }

    /// The side lists follow the cells in index order.
    void sideLists() {
        for (int index = 0; index < grid::kCellCount; ++index) {
            const int kind = GridCode::kindOf(level.board.cells[index]);
            if (ElementId::isSkill(kind))
                level.board.skillTypes.push_back(SkillType::Area + pick(random, 3));
            if (kind == GlowWorm)
                level.board.glowWormColors.push_back(
                    colors[static_cast<size_t>(pick(random, static_cast<int>(colors.size())))]);
            if (kind == Octopus) {
                BoardLayout::Spawner spawner;
                if (row.has("octopus1")) {
                    // No swamps: one thrown over a cell whose diagonals are blocked leaves a hole under it for good.
                    spawner = {SpawnerType::Hostile, 8, {2, Tooth, 60, Bomb, 40}};
                } else if (row.has("octopus2")) {
                    spawner = {SpawnerType::Single, 3, {1, Piranha, 30}};
                } else {
                    const int color = colors[static_cast<size_t>(pick(random, static_cast<int>(colors.size())))];
                    spawner = {SpawnerType::Skills, 3, {1, PurpleSkill + color - 1, SkillType::Area, 1, 0, 100}};
                }
                level.board.spawners.push_back(spawner);
            }
        }
    }

    void enemies() {
        int shares = 0;
        for (const PlannedEnemy& planned : row.enemies)
            shares += planned.boss ? 2 : 1;
        for (const PlannedEnemy& planned : row.enemies) {
            EnemyData enemy;
            enemy.type = planned.type;
            enemy.blood = std::max(1, row.bloodBudget * (planned.boss ? 2 : 1) / std::max(1, shares));
            enemy.lengthtype = planned.boss ? 3 : 1;
            enemy.immune = planned.immune;
            enemy.skill = planned.freq > 0 ? planned.skill : 0;
            enemy.freq = planned.freq;
            enemy.rewardh = planned.boss ? 30 : 10;
            enemy.rewardb = planned.boss ? 2 : 0;
            enemy.attackRandom = 50;
            level.enemies.push_back(enemy);
        }
    }
};

bool readHand(const std::string& path, LevelData& level) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const engine::JsonDocument document(text.str());
    if (!document.isParsed())
        return false;
    const auto table = [&document](const char* name, auto& into) {
        const std::vector<int> values = document[name].valueOr<std::vector<int>>({});
        if (values.size() == into.size())
            std::copy(values.begin(), values.end(), into.begin());
        return values.empty() || values.size() == into.size();
    };
    if (!table("grid", level.board.cells) || !table("gridw", level.board.horizontalEdges) ||
        !table("gridh", level.board.verticalEdges))
        return false;
    for (const char* name : {"tutorialstep1", "tutorialstep2"}) {
        const std::vector<int> values = document[name].valueOr<std::vector<int>>({});
        if (values.empty())
            continue;
        std::vector<GridPos> steps;
        for (size_t index = 1; index + 1 < values.size(); index += 2)
            steps.push_back({values[index], values[index + 1]});
        level.tutorialPaths.push_back(steps);
    }
    level.board.skillTypes = document["gridskill"].valueOr<std::vector<int>>({});
    return document.isValid();
}

LevelData candidateOf(const PlanRow& row, const std::string& handFolder, std::mt19937& random, bool& handBroken) {
    Builder builder{row, random, {}, {}};
    LevelData& level = builder.level;
    level.energy = kEnergy;
    level.style = row.style;
    level.substyle = row.substyle;
    level.moves = kMostMoves;
    level.targets = row.targets;
    level.targets[TargetKind::Enemy - 1] = static_cast<int>(row.enemies.size());
    level.board.horizontalEdges.fill(EdgeValue::Open);
    level.board.verticalEdges.fill(EdgeValue::Open);
    builder.colors = colorsOf(row, random);
    builder.odds();
    if (!row.hand.empty()) {
        handBroken = !readHand(handFolder + "/" + row.hand + ".json", level);
    } else {
        builder.shape();
        builder.obstacles();
    }
    builder.enemies();
    return level;
}

} // namespace

std::optional<LevelData> buildLevel(const PlanRow& row, const std::string& handFolder, int skip, int& candidate,
                                    std::vector<std::string>& faults) {
    std::mt19937 random(row.seed);
    for (candidate = 0; candidate < kCandidates; ++candidate) {
        bool handBroken = false;
        LevelData level = candidateOf(row, handFolder, random, handBroken);
        faults = bot::LevelRules::check(level, row.mode);
        if (handBroken)
            faults.push_back("the hand-made board " + row.hand + " cannot be read");
        if (faults.empty() && skip-- == 0)
            return level;
        if (!row.hand.empty())
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace levelgen
