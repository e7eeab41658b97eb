/*
 * Turns a generated level and its measures into the JSON text of a level file, and reads the
 * measures back out of such a file. writeLevel appends member after member to one string through
 * the small list, table and path helpers, so the order of the statements is the order in the file.
 * readProvenance is its counterpart for the "generator" object: what the writer leaves out at its
 * default value, the reader fills in with that same default, so the two must change together.
 */
#include "tools/levelgen/LevelWriter.h"

#include "engine/base/Strings.h"

using engine::format;

namespace levelgen {
namespace {

std::string numberText(float value) {
    // Short and exact for the odds the generator makes, which are multiples of a thousandth.
    std::string text = format("%.3f", static_cast<double>(value));
    // Zeros go first and the point after them: 0.250 becomes 0.25, and 1.000 becomes "1." and then
    // 1. The loop stops at the point, which "%.3f" puts in every finite number, so 10.000 ends as
    // 10 and keeps its own zero.
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Takes any indexable container of numbers with a size(), so arrays and vectors share it; an empty
// one gives "[]".
template <class List>
std::string listText(const List& values) {
    std::string text = "[";
    for (size_t index = 0; index < values.size(); ++index)
        text += (index ? ", " : "") + std::to_string(values[index]);
    return text + "]";
}

// Writes the cells in array order without turning the board round; perRow only decides where the
// lines break.
template <size_t N>
std::string tableText(const std::array<int, N>& values, int perRow) {
    std::string text = "[\n";
    for (size_t index = 0; index < N; ++index) {
        if (index % static_cast<size_t>(perRow) == 0)
            text += "    ";
        text += format("%4d", values[index]);
        // JSON allows no comma after the last element, so the final cell goes without one.
        if (index + 1 < N)
            text += ",";
        text += (index + 1) % static_cast<size_t>(perRow) == 0 ? "\n" : "";
    }
    return text + "  ]";
}

// The list opens with how many numbers follow, not how many squares: the path (2,3), (2,4) is
// written as [4, 2, 3, 2, 4].
std::string pathText(const std::vector<GridPos>& path) {
    std::vector<int> values{static_cast<int>(path.size() * 2)};
    for (const GridPos square : path) {
        values.push_back(square.column);
        values.push_back(square.row);
    }
    return listText(values);
}

} // namespace

std::optional<Provenance> readProvenance(const engine::JsonValue& generator) {
    // Tests that the two members are there, not what they hold, so a measured rate of 0 still
    // counts as a measure. Everything below falls back to a default when it is absent.
    if (!generator["rate"].as<double>() || !generator["reportSeed"].as<int>())
        return std::nullopt;
    Provenance read;
    read.seed = static_cast<std::uint32_t>(generator["seed"].as<int>().value_or(0));
    read.candidate = generator["candidate"].as<int>().value_or(0);
    read.reportSeed = static_cast<std::uint32_t>(generator["reportSeed"].as<int>().value_or(0));
    read.plays = generator["plays"].as<int>().value_or(0);
    read.rate = generator["rate"].as<double>().value_or(0);
    read.expertRate = generator["expertRate"].as<double>().value_or(0);
    read.expertPlays = generator["expertPlays"].as<int>().value_or(0);
    read.deadBoards = generator["deadBoards"].as<int>().value_or(0);
    read.tuningSeed = static_cast<std::uint32_t>(generator["tuningSeed"].as<int>().value_or(0));
    read.tunedPlays = generator["tunedPlays"].as<int>().value_or(0);
    read.tunedRate = generator["tunedRate"].as<double>().value_or(0);
    read.retunes = generator["retunes"].as<int>().value_or(0);
    read.without = generator["without"].as<std::string>().value_or("");
    // The writer omits "work" when it is 1, so a missing member has to read as 1 and not as 0.
    read.work = generator["work"].as<double>().value_or(1);
    read.profile = generator["profile"].as<std::string>().value_or("?");
    read.planRow = generator["plan"].as<std::string>().value_or("");
    return read;
}

std::string writeLevel(const LevelData& level, const Provenance& provenance) {
    const TargetCounts& t = level.targets;
    std::string text = "{\n";
    text += format("  \"energy\": %d,\n  \"style\": %d,\n  \"substyle\": %d,\n  \"moves\": %d,\n", level.energy,
                   level.style, level.substyle, level.moves);
    // The slots follow the same order as kTargetNames in Plan.cpp, which fills them by index; a
    // target added or moved in one place has to be changed in the other.
    text += format("  \"target\": {\"enemy\": %d, \"purple\": %d, \"red\": %d, \"green\": %d, \"blue\": %d, "
                   "\"yellow\": %d, \"diamond\": %d, \"box\": %d, \"bomb\": %d, \"lantern\": %d},\n",
                   t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]);
    text += "  \"probability\": [";
    for (size_t index = 0; index < level.odds.size(); ++index)
        text += (index ? ", " : "") + numberText(level.odds[index]);
    text += "],\n";
    text += "  \"numbers\": " + listText(level.caps) + ",\n";
    text += format("  \"enemycount\": %zu,\n", level.enemies.size());
    // Enemy members are numbered from 1, so index 0 becomes "enemy1"; spawners and tutorial steps
    // below count the same way.
    for (size_t index = 0; index < level.enemies.size(); ++index) {
        const EnemyData& e = level.enemies[index];
        text += format(
            "  \"enemy%zu\": {\"type\": %d, \"blood\": %d, \"lengthtype\": %d, \"immune\": %d, \"skill\": %d, "
            "\"freq\": %d, \"rewardh\": %d, \"rewardb\": %d, \"attackRandom\": %d},\n",
            index + 1, e.type, e.blood, e.lengthtype, e.immune, e.skill, e.freq, e.rewardh, e.rewardb, e.attackRandom);
    }
    text += "  \"grid\": " + tableText(level.board.cells, grid::kSide) + ",\n";
    text += "  \"gridw\": " + tableText(level.board.horizontalEdges, grid::kSide) + ",\n";
    text += "  \"gridh\": " + tableText(level.board.verticalEdges, grid::kSide + 1) + ",\n";
    text += format("  \"gridskillcount\": %zu,\n", level.board.skillTypes.size());
    if (!level.board.skillTypes.empty())
        text += "  \"gridskill\": " + listText(level.board.skillTypes) + ",\n";
    // One spawner is spread over three places: entry i of both lists and the member "spawner" with
    // number i + 1 belong together, so all three keep the vector's order.
    if (!level.board.spawners.empty()) {
        std::vector<int> types;
        std::vector<int> ranges;
        for (const BoardLayout::Spawner& spawner : level.board.spawners) {
            types.push_back(spawner.type);
            ranges.push_back(spawner.range);
        }
        text += "  \"spawnerType\": " + listText(types) + ",\n";
        text += "  \"spawnerRange\": " + listText(ranges) + ",\n";
        for (size_t index = 0; index < level.board.spawners.size(); ++index)
            text += format("  \"spawner%zu\": ", index + 1) + listText(level.board.spawners[index].table) + ",\n";
    }
    if (!level.board.glowWormColors.empty())
        text += "  \"lanternsFirst\": " + listText(level.board.glowWormColors) + ",\n";
    text += format("  \"tutorial\": %zu,\n", level.tutorialPaths.size());
    for (size_t step = 0; step < level.tutorialPaths.size(); ++step)
        text += format("  \"tutorialstep%zu\": ", step + 1) + pathText(level.tutorialPaths[step]) + ",\n";
    if (level.boxReward > 0)
        text += format("  \"boxReward\": %d,\n", level.boxReward);
    // Plan rows are tab-separated, and JSON forbids a raw tab inside a string, so tabs become \t;
    // quotes and backslashes get a backslash in front.
    const auto escaped = [](const std::string& value) {
        std::string out;
        for (const char c : value)
            out += c == '\t' ? std::string("\\t") : c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        return out;
    };
    text += format("  \"generator\": {\"seed\": %u, \"candidate\": %d, \"profile\": \"%s\",\n", provenance.seed,
                   provenance.candidate, escaped(provenance.profile).c_str());
    // Rates keep three decimals, so 0.6137 is stored as 0.614, and that rounded figure is what the
    // report later compares with the plan.
    text += format("    \"tuningSeed\": %u, \"tunedPlays\": %d, \"tunedRate\": %.3f, \"retunes\": %d,\n",
                   provenance.tuningSeed, provenance.tunedPlays, provenance.tunedRate, provenance.retunes);
    text += format("    \"reportSeed\": %u, \"plays\": %d, \"rate\": %.3f, \"expertPlays\": %d, \"expertRate\": %.3f, "
                   "\"deadBoards\": %d,\n",
                   provenance.reportSeed, provenance.plays, provenance.rate, provenance.expertPlays,
                   provenance.expertRate, provenance.deadBoards);
    if (!provenance.without.empty())
        text += format("    \"without\": \"%s\",\n", escaped(provenance.without).c_str());
    if (provenance.work != 1)
        text += format("    \"work\": %.2f,\n", provenance.work);
    // The generator object is written for every level and comes last. That lets each member before
    // it, optional or not, end in a comma.
    text += format("    \"plan\": \"%s\"}\n", escaped(provenance.planRow).c_str());
    return text + "}\n";
}

} // namespace levelgen
