/*
 * Turns a level's JSON file into a checked `LevelData`, or into the short `LevelSummary`. The
 * readers do not stop at a bad value: they note the problem on the document and carry on, so one
 * pass can report several. `readFile` asks for the verdict only after the reader has finished, and
 * hands out the result only if nothing was noted. The order of reading matters for the board,
 * because its cells decide how many entries the side lists must have.
 */
#include "level/LevelFile.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using engine::format;
using engine::JsonValue;

namespace {

// The level scene keeps exactly two tutorial paths, so a higher limit here would need room there
// as well.
constexpr int kMaxTutorialSteps = 2;

/// The first `count` entries, or none when there are fewer. What follows them is ignored.
std::vector<JsonValue> leadingItems(const JsonValue& list, size_t count) {
    // Anything but an array is taken as an empty list. With a `count` of 0 that passes, so a list
    // nobody needs may be missing.
    std::vector<JsonValue> items = list.isArray() ? list.items() : std::vector<JsonValue>();
    if (items.size() < count) {
        list.reject(format("must be an array of %zu entries", count));
        return {};
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(count), items.end());
    return items;
}

// `leadingItems` gives either exactly `Count` entries or none, so the copy cannot run past `out`.
// After a rejection `out` keeps what it held.
template <class T, size_t Count, class Reader>
void readArray(const JsonValue& list, std::array<T, Count>& out, Reader readEntry) {
    const std::vector<JsonValue> items = leadingItems(list, Count);
    std::transform(items.begin(), items.end(), out.begin(), readEntry);
}

void readSummary(const JsonValue& root, bool requireTargets, LevelSummary& level) {
    level.energy = root["energy"].requireInRange(0);
    level.style = root["style"].require<int>();
    level.moves = root["moves"].requireInRange(1);

    const JsonValue target = root["target"];
    if (!target.isObject())
        return target.reject("must be an object");
    // The names follow the order of `TargetKind`: "box" is the eighth and lands at index 7, which
    // is `TargetKind::Box` - 1. After nine names the iterator stands on the last entry, the
    // lantern, which may be left out in either mode. A change to the enum has to be repeated here.
    auto count = level.targets.begin();
    for (const char* name : {"enemy", "purple", "red", "green", "blue", "yellow", "diamond", "box", "bomb"})
        *count++ = requireTargets ? target[name].require<int>() : target[name].valueOr(0);
    *count = target["lantern"].as<int>().value_or(0);
}

void readOdds(const JsonValue& list, DropOdds& odds) {
    readArray(list, odds, [](const JsonValue& entry) {
        const float value = entry.require<float>();
        if (value < 0)
            entry.reject("must not be negative");
        return value;
    });
    // The colours are the first `kColorCount` entries, and at least one of them must be above 0;
    // the other odds may all be 0. The finite check also catches a value that is not a number,
    // which passes both comparisons with 0.
    const float colorSum = std::accumulate(odds.begin(), odds.begin() + kColorCount, 0.0f);
    if (colorSum <= 0 || !std::isfinite(colorSum))
        list.reject("must give some colour a chance");
}

// Type, immunity and the amounts are held to a range; `lengthtype`, `skill` and `attackRandom` may
// be any integer.
EnemyData readEnemy(const JsonValue& record) {
    EnemyData enemy;
    enemy.type = record["type"].requireInRange(1, EnemyData::kTypeCount);
    enemy.blood = record["blood"].requireInRange(1);
    enemy.lengthtype = record["lengthtype"].require<int>();
    enemy.immune = record["immune"].requireInRange(0, kColorCount);
    enemy.skill = record["skill"].require<int>();
    enemy.freq = record["freq"].requireInRange(0);
    enemy.rewardh = record["rewardh"].requireInRange(0);
    enemy.rewardb = record["rewardb"].requireInRange(0);
    enemy.attackRandom = record["attackRandom"].require<int>();
    return enemy;
}

/// The entries of a list that has one for each cell of a kind. Anything but an array counts as no entries.
std::vector<JsonValue> itemsForCells(const JsonValue& list, int cellCount, const char* kind) {
    // Unlike `leadingItems` this wants the exact number: a longer list is rejected too. Without
    // such cells the list may be missing.
    if (list.size() == cellCount)
        return list.items();
    list.reject(format("must have one entry for each of the %d %s cells", cellCount, kind));
    return {};
}

/// Rows of (what is thrown, percentage).
void checkHazardRows(const JsonValue& table, int type, int rows) {
    int percentSum = 0;
    for (int row = 0; row < rows; ++row) {
        // Entry 0 is the number of rows, so row 0 takes entries 1 and 2 and row 1 takes 3 and 4.
        const JsonValue thrown = table[1 + 2 * row];
        const int id = thrown.require<int>();
        // Two separate ranges are allowed: 0 up to `Bomb`, and `Tooth` up to `Swamp`.
        if (id < 0 || (id > ElementId::Bomb && id < ElementId::Tooth) || id > ElementId::Swamp)
            thrown.reject("is nothing an octopus can throw");
        percentSum += table[2 + 2 * row].requireInRange(0, 100);
    }
    // A hostile octopus falls back on its third row, which may be left out only if it is never reached.
    if (type == SpawnerType::Hostile && rows < 3 && percentSum < 100)
        table.reject("must have three rows, or percentages that add up to 100");
}

/// Rows of (skill element, skill type, skill level, attack factor, weight).
void checkSkillRows(const JsonValue& table, int rows) {
    // Row 0 begins at entry 1 and row 1 at entry 6. Skill level and attack factor have no range of
    // their own and need only be integers.
    for (int row = 0; row < rows; ++row) {
        table[1 + 5 * row].requireInRange(ElementId::PurpleSkill, ElementId::YellowSkill);
        table[2 + 5 * row].requireInRange(SkillType::Recolor, SkillType::Column);
        table[5 + 5 * row].requireInRange(0, 100);
    }
}

// The table begins with its number of rows. Two rows make 11 values for a skill octopus and 5 for
// the others; anything after that is ignored.
std::vector<int> readSpawnTable(const JsonValue& table, int type) {
    const int rows = table[0].requireInRange(1);
    const size_t rowLength = type == SpawnerType::Skills ? 5 : 2;
    std::vector<int> values;
    for (const JsonValue& entry : leadingItems(table, 1 + static_cast<size_t>(rows) * rowLength))
        values.push_back(entry.require<int>());
    // Empty means the list was too short, which is already noted. The row checks would only index
    // entries that are not there.
    if (values.empty())
        return values;
    if (type == SpawnerType::Skills)
        checkSkillRows(table, rows);
    else
        checkHazardRows(table, type, rows);
    return values;
}

void readSideLists(const JsonValue& root, BoardLayout& board) {
    int skills = 0, octopuses = 0, glowWorms = 0;
    // The cells are the authority: how many entries each side list needs is counted from them.
    for (const int code : board.cells) {
        const int kind = GridCode::kindOf(code);
        skills += ElementId::isSkill(kind);
        octopuses += kind == ElementId::Octopus;
        glowWorms += kind == ElementId::GlowWorm;
    }

    // The file states the number of skill cells as well, and it must agree with the grid.
    if (root["gridskillcount"].require<int>(skills) != skills)
        root["gridskillcount"].reject(format("must be %d, the number of skill element cells", skills));
    for (const JsonValue& entry : leadingItems(root["gridskill"], static_cast<size_t>(skills)))
        board.skillTypes.push_back(entry.requireInRange(SkillType::Recolor, SkillType::Column));

    for (const JsonValue& entry : itemsForCells(root["spawnerType"], octopuses, "octopus")) {
        // Taken before the push, so it is the octopus's place in the list. The keys count from 1:
        // the first octopus reads `spawnerRange` entry 0 and the table "spawner1".
        const int index = static_cast<int>(board.spawners.size());
        const int type = entry.requireInRange(SpawnerType::Hostile, SpawnerType::Skills);
        const int range = root["spawnerRange"][index].require<int>();
        board.spawners.push_back({type, range, readSpawnTable(root[format("spawner%d", index + 1)], type)});
    }

    for (const JsonValue& entry : itemsForCells(root["lanternsFirst"], glowWorms, "glow worm"))
        board.glowWormColors.push_back(entry.requireInRange(ElementId::Purple, ElementId::Yellow));
}

void readBoard(const JsonValue& root, BoardLayout& board) {
    readArray(root["grid"], board.cells, [](const JsonValue& entry) {
        const int code = entry.require<int>();
        if (!GridCode::isValid(code))
            entry.reject("is not a grid code");
        return code;
    });
    const auto readEdge = [](const JsonValue& entry) {
        return entry.requireInRange(EdgeValue::Open, WallCode::NightFence);
    };
    readArray(root["gridw"], board.horizontalEdges, readEdge);
    readArray(root["gridh"], board.verticalEdges, readEdge);
    // Has to come last, because it counts the kinds in the cells read above.
    readSideLists(root, board);
}

// Entry 0 is the number of coordinates that follow, two for each cell: 6, 2, 3, 3, 3, 4, 3 gives
// the cells (2, 3), (3, 3) and (4, 3). The limit allows as many cells as the board has. Only the
// format is checked here; whether the link can be drawn is decided by `GameScene::addTutorial`.
std::vector<GridPos> readTutorialPath(const JsonValue& list) {
    const int length = list[0].requireInRange(2, 2 * grid::kCellCount);
    if (length % 2 != 0)
        list[0].reject("must be even");
    std::vector<GridPos> path;
    for (int at = 1; at < length; at += 2)
        path.push_back({list[at].requireInRange(0, grid::kSide - 1), list[at + 1].requireInRange(0, grid::kSide - 1)});
    return path;
}

LevelData readLevel(const JsonValue& root, PlayMode mode) {
    LevelData level;
    readSummary(root, true, level);
    level.substyle = root["substyle"].require<int>();
    // Optional: when it is missing, the default of 0 stays.
    if (!root["boxReward"].isNull())
        level.boxReward = root["boxReward"].valueOr(0);
    readArray(root["numbers"], level.caps, [](const JsonValue& cap) { return cap.requireInRange(kNoColorCap); });

    if (mode != PlayMode::BossRush) {
        readOdds(root["probability"], level.odds);
        const int enemyCount = root["enemycount"].requireInRange(0, LevelData::kMaxEnemies);
        // The keys run from "enemy1" up to the stated count; records beyond it are not looked at.
        for (int number = 1; number <= enemyCount; ++number)
            level.enemies.push_back(readEnemy(root[format("enemy%d", number)]));
    }

    readBoard(root, level.board);

    const int tutorialSteps = root["tutorial"].requireInRange(0, kMaxTutorialSteps);
    for (int step = 1; step <= tutorialSteps; ++step)
        level.tutorialPaths.push_back(readTutorialPath(root[format("tutorialstep%d", step)]));
    return level;
}

template <class Result, class Reader>
std::optional<Result> readFile(const std::string& path, Reader read) {
    const engine::JsonDocument document(engine::FileUtils::getInstance()->getStringFromFile(path));
    if (document.isParsed()) {
        Result result = read(document.root());
        // Asked after the reading, because the readers themselves add the problems. A document
        // that was never parsed skips the reader and ends in the same log lines.
        if (document.isValid())
            return result;
    }
    engine::log("get level json data err!");
    for (const std::string& problem : document.problems())
        engine::log("%s: %s", path.c_str(), problem.c_str());
    return std::nullopt;
}

} // namespace

// The number is padded to three digits: level 7 of the normal mode is "levels/level007.json". The
// boss rush shares that folder.
std::string LevelFile::pathFor(PlayMode mode, int number) {
    const char* folder = mode == PlayMode::SpringDungeon    ? "levels_spring_festival"
                         : mode == PlayMode::LanternDungeon ? "levels_lantern"
                                                            : "levels";
    return format("%s/level%03d.json", folder, number);
}

std::optional<LevelData> LevelFile::load(PlayMode mode, int number) {
    return readFile<LevelData>(pathFor(mode, number), [mode](const JsonValue& root) { return readLevel(root, mode); });
}

// The rest of the file is not checked, so a summary can be had from a level that `load` refuses.
std::optional<LevelSummary> LevelFile::loadSummary(PlayMode mode, int number) {
    return readFile<LevelSummary>(pathFor(mode, number), [](const JsonValue& root) {
        LevelSummary summary;
        readSummary(root, false, summary);
        return summary;
    });
}
