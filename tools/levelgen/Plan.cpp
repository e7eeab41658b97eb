/*
 * Reads the tab-separated level plan into PlanRow values. readPlan cuts the text into lines and
 * hands each one that isn't blank, a remark or the header to parseRow, which checks the columns
 * and either returns a full row or says what is wrong with it. One bad line therefore costs only
 * its own row. The mode words and the file name built here are also what the report uses to name
 * and find levels.
 */
#include "tools/levelgen/Plan.h"

#include "engine/base/Strings.h"

#include <algorithm>
#include <sstream>

namespace levelgen {
namespace {

// The position of a name is its index in the row's targets, so the order matters as much as the
// spelling.
constexpr const char* kTargetNames[] = {"enemy", "purple", "red",  "green", "blue",
                                        "yellow", "diamond", "box", "bomb",  "lantern"};

// An empty part between two separators is kept, but one after the last separator is not: "a,,b"
// gives three parts and "a," gives one. An empty text gives none.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

bool toInt(const std::string& text, int& value) {
    try {
        size_t used = 0;
        value = std::stoi(text, &used);
        // stoi stops at the first character it can't use, so "12x" reads as 12 with two characters
        // used out of three and is refused. Empty and overflowing texts throw and end up as false
        // too. After a false, value may already have been overwritten.
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// The words are the ones parseRow accepts in the mode column.
const char* modeName(PlayMode mode) {
    switch (mode) {
    case PlayMode::SpringDungeon:
        return "spring";
    case PlayMode::LanternDungeon:
        return "lantern";
    default:
        return "world";
    }
}

bool PlanRow::has(const std::string& feature) const {
    return std::find(features.begin(), features.end(), feature) != features.end();
}

std::string PlanRow::fileName() const {
    const char* folder = mode == PlayMode::SpringDungeon    ? "levels_spring_festival"
                         : mode == PlayMode::LanternDungeon ? "levels_lantern"
                                                            : "levels";
    // Numbers are padded to three digits, so 7 gives level007.json; longer numbers are written in
    // full.
    return engine::format("%s/level%03d.json", folder, number);
}

// Columns: mode number style substyle colors features introduces targets enemies blood rate seed shape hand
std::optional<PlanRow> parseRow(const std::string& line, std::string& problem) {
    const std::vector<std::string> cells = split(line, '\t');
    constexpr size_t kColumns = 14;
    // Because a trailing empty cell is dropped by split, a row without a hand-made board needs "-"
    // in its last column to reach the full count.
    if (cells.size() != kColumns) {
        problem = engine::format("%zu columns instead of %zu", cells.size(), kColumns);
        return std::nullopt;
    }
    PlanRow row;
    row.text = line;
    if (cells[0] == "world")
        row.mode = PlayMode::Normal;
    else if (cells[0] == "spring")
        row.mode = PlayMode::SpringDungeon;
    else if (cells[0] == "lantern")
        row.mode = PlayMode::LanternDungeon;
    else {
        problem = "unknown mode " + cells[0];
        return std::nullopt;
    }
    int rate = 0;
    int seed = 0;
    std::string colors = cells[4];
    // The colour cell is a count with an optional first colour: "4:2" means four colours starting
    // from 2, while a plain "4" leaves firstColor at 0.
    const size_t colon = colors.find(':');
    if (colon != std::string::npos) {
        if (!toInt(colors.substr(colon + 1), row.firstColor)) {
            problem = "bad colours " + colors;
            return std::nullopt;
        }
        colors = colors.substr(0, colon);
    }
    if (!toInt(cells[1], row.number) || !toInt(cells[2], row.style) || !toInt(cells[3], row.substyle) ||
        !toInt(colors, row.colors) || !toInt(cells[9], row.bloodBudget) || !toInt(cells[10], rate) ||
        !toInt(cells[11], seed) || !toInt(cells[12], row.shape) || row.shape < 0 || row.colors < 3 ||
        row.colors > kColorCount || row.number < 1) {
        problem = "a number column cannot be read";
        return std::nullopt;
    }
    // The plan gives the rate in whole per cent, so 65 becomes 0.65.
    row.rate = rate / 100.0;
    row.seed = static_cast<std::uint32_t>(seed);
    if (cells[5] != "-")
        row.features = split(cells[5], ',');
    row.introduces = cells[6] == "-" ? "" : cells[6];
    if (cells[7] != "-") {
        for (const std::string& target : split(cells[7], ',')) {
            const std::vector<std::string> parts = split(target, ':');
            const auto* name = std::find(std::begin(kTargetNames), std::end(kTargetNames), parts[0]);
            int count = 0;
            if (name == std::end(kTargetNames) || parts.size() != 2 || !toInt(parts[1], count)) {
                problem = "bad target " + target;
                return std::nullopt;
            }
            // The distance from the start of the name table is the target's slot. A target named
            // twice keeps the later count.
            row.targets[static_cast<size_t>(name - std::begin(kTargetNames))] = count;
        }
    }
    if (cells[8] != "-") {
        // type/freq/skill[/immune][/boss]
        for (const std::string& enemy : split(cells[8], ',')) {
            const std::vector<std::string> parts = split(enemy, '/');
            PlannedEnemy planned;
            // The size is tested first, so the three required parts are only read when they exist.
            // Since the fourth part must be a number, a boss needs its immune value written out:
            // "2/3/1/0/boss" is read, "2/3/1/boss" is refused.
            if (parts.size() < 3 || !toInt(parts[0], planned.type) || !toInt(parts[1], planned.freq) ||
                !toInt(parts[2], planned.skill) || (parts.size() > 3 && !toInt(parts[3], planned.immune))) {
                problem = "bad enemy " + enemy;
                return std::nullopt;
            }
            planned.boss = parts.size() > 4 && parts[4] == "boss";
            row.enemies.push_back(planned);
        }
    }
    row.hand = cells[13] == "-" ? "" : cells[13];
    return row;
}

std::vector<PlanRow> readPlan(const std::string& text, std::vector<std::string>& problems) {
    std::vector<PlanRow> rows;
    int number = 0;
    for (const std::string& line : split(text, '\n')) {
        // Counts skipped lines as well, so the number in a problem matches the line in the plan
        // file.
        ++number;
        if (line.empty() || line[0] == '#' || line.rfind("mode\t", 0) == 0)
            continue;
        std::string problem;
        if (std::optional<PlanRow> row = parseRow(line, problem))
            rows.push_back(std::move(*row));
        else
            problems.push_back(engine::format("line %d: %s", number, problem.c_str()));
    }
    return rows;
}

} // namespace levelgen
