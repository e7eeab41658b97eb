#include "tools/levelgen/Generator.h"

#include "bot/LevelRules.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "tools/levelgen/SwampReach.h"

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

/// Board shapes, top row first: '.' is ground, anything else holds play; 'l' also has a fixed wall on its left, 'u'
/// one under it, 'b' both. The first is the whole board. docs/level-plan.md names them by their number here.
constexpr const char* kShapes[][grid::kSide] = {
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, // 0 whole
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", ".xxxxx."}, // 1 bottom corners
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", ".xxxxx.", "..xxx.."}, // 2 funnel
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xx..xxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, // 3 pond
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxx.xxx", "xxx.xxx", "xxxxxxx", "xxxxxxx"}, // 4 well
    {"xxxxxxx", "xxxxxxx", ".xxxxx.", ".xxxxx.", ".xxxxx.", "xxxxxxx", "xxxxxxx"}, // 5 waist
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "x.xxx.x", "xxxxxxx", "xxxxxxx"}, // 6 eyes
    {".xxxxx.", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, // 7 top corners
    {"..xxx..", ".xxxxx.", "xxxxxxx", "xxxxxxx", "xxxxxxx", ".xxxxx.", "..xxx.."}, // 8 gem
    {"xxxxxxx", ".xxxxx.", "..xxx..", "..xxx..", ".xxxxx.", "xxxxxxx", "xxxxxxx"}, // 9 hourglass
    {"xxxxxxx", "xxxxxxx", "x.xxx.x", "x.xxx.x", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, // 10 pillars
    {"xxxxxxx", "xxxxxxx", ".xxxxxx", ".xxxxxx", ".xxxxxx", "xxxxxxx", "xxxxxxx"}, // 11 left bite
    {"xxxxxxx", "xxxxxxx", "xxxxxx.", "xxxxxx.", "xxxxxx.", "xxxxxxx", "xxxxxxx"}, // 12 right bite
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", ".xxxxxx", "..xxxxx"}, // 13 left slope
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxx.", "xxxxx.."}, // 14 right slope
    {"xxx.xxx", "xxx.xxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, // 15 top notch
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xx.x.xx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, // 16 twin holes
    {"xxxxxxx", "x.xxx.x", "xxxxxxx", "xxx.xxx", "xxxxxxx", "x.xxx.x", "xxxxxxx"}, // 17 five dots
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "x.x.x.x"}, // 18 bottom comb
    {"x.x.x.x", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, // 19 top comb
    {"xxxxxxx", ".xxxxx.", "xxxxxxx", "xxxxxxx", "xxxxxxx", ".xxxxx.", "xxxxxxx"}, // 20 side bites
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", ".xxxxx.", "..xxx..", "...x..."}, // 21 arrow down
    {"...x...", "..xxx..", ".xxxxx.", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, // 22 arrow up
    {"xxxxxxx", "xxxxxxx", "xx.xxxx", "xxx.xxx", "xxxx.xx", "xxxxxxx", "xxxxxxx"}, // 23 stripe
    {"xxxxxxx", "xxxxxxx", "xxxx.xx", "xxx.xxx", "xx.xxxx", "xxxxxxx", "xxxxxxx"}, // 24 back stripe
    {"xxxxxxx", "xxxxxxx", ".xxxxxx", "xxxxxx.", ".xxxxxx", "xxxxxxx", "xxxxxxx"}, // 25 zigzag
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxx.xxx", "xxx.xxx", "xxx.xxx", "xxxxxxx"}, // 26 crack
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "..xxx..", "..xxx.."}, // 27 stand
    {"xxxxxxx", "xxxxlxx", "xxxxlxx", "xxxxlxx", "xxxxlxx", "xxxxlxx", "xxxxxxx"}, // 28 split
    {"xxxxxxx", "xxxxxxx", "xuuxxxx", "xxxxxxx", "xxxxuux", "xxxxxxx", "xxxxxxx"}, // 29 shelves
    {"xxxxxxx", "xxxxxxx", "xxlxxlx", "xxlxxlx", "xxlxxlx", "xxxxxxx", "xxxxxxx"}, // 30 corridor
    {"xxxxxxx", "xxlxxxx", "xxxxlxx", "xxlxxxx", "xxxxlxx", "xxxxxxx", "xxxxxxx"}, // 31 zigzag walls
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxlxxx", "xxxlxxx", ".xxlxx.", "..xlx.."}, // 32 split funnel
    {"xxxxxxx", "xxxxxxx", ".uxxxu.", ".xxxxx.", ".xxxxx.", "xxxxxxx", "xxxxxxx"}, // 33 waist shelves
    {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxuxuxx", "xxxxxxx", "x.xxx.x", "xxxxxxx"}, // 34 ledges
    {"xxxxxxx", "xxxxxxx", "xxxbxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, // 35 corner post
    // A bar of three on top, walled at its ends over ground: a swamp there spreads along the bar alone, and every cell
    // under it is refilled past the ground whatever the bar holds.
    {"xxlxxlx", "xx...xx", "xxx.xxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, // 36 bar
    {"xlxxlxx", "x...xxx", "xx.xxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, // 37 left bar
    {"xxxlxxl", "xxx...x", "xxxx.xx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, // 38 right bar
};
constexpr int kShapeCount = static_cast<int>(std::size(kShapes));
/// An octopus table's entry for a turn without a throw.
constexpr int kThrowsNothing = 0;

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

/// What stands in its cell and takes a link's place: two or more kinds of them on one board make dead boards frequent.
constexpr const char* kStanding[] = {"block14", "block15", "block16", "cage",     "slime1",   "slime2",   "slime3",
                                     "cover",   "swamp",   "piranha", "glowworm", "octopus1", "octopus2", "octopus3"};
constexpr int kCrowd = 2;

/// How many of a thing to place: a few when the level shows it first, more once it is known, but no more than the
/// lower half of the range on a board crowded with what stands.
int amount(const PlanRow& row, const std::string& feature, std::mt19937& random, int fewest, int most) {
    if (row.introduces == feature)
        return fewest;
    const auto standing =
        std::count_if(std::begin(kStanding), std::end(kStanding), [&row](const char* name) { return row.has(name); });
    if (standing >= kCrowd)
        most = fewest + (most - fewest) / 2;
    return fewest + pick(random, most - fewest + 1);
}

struct Builder {
    const PlanRow& row;
    std::mt19937& random;
    LevelData level;
    std::vector<int> colors;
    /// The type of the octopus standing on each square.
    std::array<int, grid::kCellCount> octopusTypes{};
    /// The swamps stand where their spread keeps every cell's refill, which the finished board must still do.
    bool swampsHeld = false;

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

    /// Puts `count` of `code` on free squares; the last square given, or -1.
    int place(int code, int count, int lowest = 0, int highest = grid::kSide - 2) {
        int last = -1;
        for (int placed = 0; placed < count; ++placed) {
            const std::vector<int> squares = freeSquares(lowest, highest);
            if (squares.empty())
                break;
            last = squares[static_cast<size_t>(pick(random, static_cast<int>(squares.size())))];
            level.board.cells[last] = code;
        }
        return last;
    }

    /// Puts `count` swamps where the spread of all of them leaves every cell a refill, when the board has such a
    /// square; false, having drawn nothing, when it has none.
    bool placeHeldSwamps(int count) {
        const auto held = [this] {
            std::vector<int> squares = freeSquares(0, grid::kSide - 1);
            squares.erase(std::remove_if(squares.begin(), squares.end(),
                                         [this](int square) { return !SwampReach::keeps(level.board, square); }),
                          squares.end());
            return squares;
        };
        for (int placed = 0; placed < count; ++placed) {
            const std::vector<int> squares = held();
            if (squares.empty())
                break;
            level.board.cells[squares[static_cast<size_t>(pick(random, static_cast<int>(squares.size())))]] = Swamp;
            swampsHeld = true;
        }
        return swampsHeld;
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
        const int shape = row.number <= 4 || row.has("plain") ? 0 : row.shape;
        for (int line = 0; line < grid::kSide; ++line) {
            for (int column = 0; column < grid::kSide; ++column) {
                const GridPos square{column, grid::kSide - 1 - line};
                const char cell = kShapes[shape][line][column];
                level.board.cells[grid::indexOf(square)] = cell == '.' ? int{Ground} : int{GridCode::AnyColor};
                if (cell == 'l' || cell == 'b')
                    level.board.verticalEdges[grid::edgeLeftOf(square)] = EdgeValue::Solid;
                if (cell == 'u' || cell == 'b')
                    level.board.horizontalEdges[grid::edgeUnder(square)] = EdgeValue::Solid;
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
        if (row.has("swamp")) {
            const int count = amount(row, "swamp", random, 1, 2);
            if (!placeHeldSwamps(count))
                place(Swamp, count, 0, 3);
        }
        if (row.has("piranha"))
            place(Piranha, amount(row, "piranha", random, 1, 2), 0, 4);
        if (row.has("glowworm")) {
            const int need = row.targets[TargetKind::Lantern - 1];
            // Each worm lit about three times over a level: four times at most, and not all of them that often.
            place(GlowWorm, std::max((need + 2) / 3, amount(row, "glowworm", random, 2, 4)), 0, 4);
        }
        for (const auto& [feature, type] :
             {std::pair{"octopus3", SpawnerType::Skills}, std::pair{"octopus2", SpawnerType::Single},
              std::pair{"octopus1", SpawnerType::Hostile}}) {
            if (!row.has(feature))
                continue;
            const int square = place(Octopus, 1, 2, 5);
            if (square >= 0)
                octopusTypes[static_cast<size_t>(square)] = type;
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
            if (kind == Octopus)
                level.board.spawners.push_back(spawnerOf(octopusTypes[static_cast<size_t>(index)]));
        }
    }

    /// What an octopus throws, one of a few tables of its type. No swamps or slime: one thrown over a cell whose
    /// diagonals are blocked leaves a hole under it. Piranhas stand fast too: only the octopus that throws one at a
    /// time throws them.
    BoardLayout::Spawner spawnerOf(int type) {
        if (type == SpawnerType::Hostile) {
            static const std::vector<int> kTables[] = {
                {2, Tooth, 60, Bomb, 40}, {2, Tooth, 80, Bomb, 20}, {3, Tooth, 50, Bomb, 30, kThrowsNothing, 20}};
            return {SpawnerType::Hostile, pick(random, 2) == 0 ? 8 : 3,
                    kTables[static_cast<size_t>(pick(random, static_cast<int>(std::size(kTables))))]};
        }
        if (type == SpawnerType::Single) {
            static const std::vector<int> kTables[] = {{1, Piranha, 30}, {1, Piranha, 20}, {1, Tooth, 50}};
            const size_t table = static_cast<size_t>(pick(random, static_cast<int>(std::size(kTables))));
            return {SpawnerType::Single, table == 1 ? 8 : 3, kTables[table]};
        }
        const int color = colors[static_cast<size_t>(pick(random, static_cast<int>(colors.size())))];
        const int skill = SkillType::Recolor + pick(random, 4);
        return {SpawnerType::Skills, 3, {1, PurpleSkill + color - 1, skill, 1, 0, 100}};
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

/// A candidate of the row; `swampsHeld` tells whether its swamps were placed to keep every refill.
LevelData candidateOf(const PlanRow& row, const std::string& handFolder, std::mt19937& random, bool& handBroken,
                      bool& swampsHeld) {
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
    swampsHeld = builder.swampsHeld;
    return level;
}

} // namespace

int shapeCount() {
    return kShapeCount;
}

std::optional<LevelData> buildLevel(const PlanRow& row, const std::string& handFolder, int skip, int& candidate,
                                    std::vector<std::string>& faults) {
    candidate = 0;
    if (row.shape >= kShapeCount) {
        faults = {format("shape %d does not exist; there are %d", row.shape, kShapeCount)};
        return std::nullopt;
    }
    std::mt19937 random(row.seed);
    for (candidate = 0; candidate < kCandidates; ++candidate) {
        bool handBroken = false;
        bool swampsHeld = false;
        LevelData level = candidateOf(row, handFolder, random, handBroken, swampsHeld);
        faults = bot::LevelRules::check(level, row.mode);
        for (const std::string& fault : bot::LevelRules::checkHeldRefill(level))
            faults.push_back(fault);
        // What was placed after the swamps may stand in the way the refill took round them.
        for (const std::string& fault : swampsHeld ? SwampReach::check(level.board) : std::vector<std::string>{})
            faults.push_back(fault);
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
