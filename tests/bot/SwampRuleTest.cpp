// Swamps that spread without roofing a cell the refill needs: the reach rule on small boards, the generator holding
// its swamps to it where the board allows, and the bot's plays of a held board against a free one.

#include "bot/LevelRunner.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"
#include "level/LevelFile.h"
#include "tests/support/EngineTest.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/SwampReach.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using levelgen::PlanRow;

namespace {

/// A board drawn top row first: 'x' a colour, '.' ground, 's' a swamp, 'l' a colour with a fixed wall on its left,
/// 'u' one with a wall under it, 'b' both, 'k' a block of one life.
BoardLayout boardOf(const std::array<const char*, grid::kSide>& lines) {
    BoardLayout board;
    board.horizontalEdges.fill(EdgeValue::Open);
    board.verticalEdges.fill(EdgeValue::Open);
    for (int line = 0; line < grid::kSide; ++line) {
        for (int column = 0; column < grid::kSide; ++column) {
            const GridPos square{column, grid::kSide - 1 - line};
            const char cell = lines[static_cast<size_t>(line)][column];
            int code = GridCode::AnyColor;
            if (cell == '.')
                code = ElementId::Ground;
            else if (cell == 's')
                code = ElementId::Swamp;
            else if (cell == 'k')
                code = ElementId::Block1;
            board.cells[grid::indexOf(square)] = code;
            if (cell == 'l' || cell == 'b')
                board.verticalEdges[grid::edgeLeftOf(square)] = EdgeValue::Solid;
            if (cell == 'u' || cell == 'b')
                board.horizontalEdges[grid::edgeUnder(square)] = EdgeValue::Solid;
        }
    }
    return board;
}

PlanRow rowOf(const std::string& line) {
    std::string problem;
    const std::optional<PlanRow> row = levelgen::parseRow(line, problem);
    EXPECT_TRUE(row) << problem;
    return row.value_or(PlanRow{});
}

std::vector<int> swampsOn(const LevelData& level) {
    std::vector<int> swamps;
    for (int index = 0; index < grid::kCellCount; ++index) {
        if (level.board.cells[index] == ElementId::Swamp)
            swamps.push_back(index);
    }
    return swamps;
}

TEST(SwampRule, ABoardKeepsTheReachOnlyWhereNoSpreadCanRoofACellTheRefillNeeds) {
    struct Case {
        const char* name;
        std::array<const char*, grid::kSide> lines;
        /// The first cell left without a refill, or none.
        const char* fault;
    };
    const Case cases[] = {
        {"no swamp", {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, nullptr},
        // Free to spread, a swamp can take an edge column's cell and its one diagonal: the cell under them empties.
        {"free swamp", {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxsxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"},
         "cell (0, 0) is left without a refill where the swamps spread"},
        // Walled at its ends over ground, the bar holds the spread; the board below fills past the ground.
        {"bar", {"xxlsxlx", "xx...xx", "xxx.xxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"}, nullptr},
        {"bar open at one end", {"xxxsxlx", "xx...xx", "xxx.xxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"},
         "cell (0, 0) is left without a refill where the swamps spread"},
        // Over a cell of play rather than ground the bar spreads down into it, and roofs it whole.
        {"bar over play", {"xxlsxlx", "xx.x.xx", "xxx.xxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"},
         "cell (3, 5) is left without a refill where the swamps spread"},
        // Walls that hold a spread also hold the refill: a pen walled underneath starves the cells below it.
        {"walled pen", {"xxlsxlx", "xxbuulx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"},
         "cell (3, 4) is left without a refill where the swamps spread"},
        // What stands beside the ground may block the one way round it.
        {"blocked way round", {"xxlsxlx", "xk...xx", "xxx.xxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx"},
         "cell (2, 4) is left without a refill where the swamps spread"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = levelgen::SwampReach::check(boardOf(c.lines));
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << c.name << ": " << faults.front();
            continue;
        }
        ASSERT_FALSE(faults.empty()) << c.name;
        EXPECT_EQ(faults.front(), c.fault) << c.name;
    }
}

TEST(SwampRule, TheGeneratorPutsSwampsWhereTheirSpreadKeepsEveryRefillWhereTheBoardAllowsIt) {
    // Two swamps of a row on the bar shape both stand in the bar, on every candidate.
    for (const int shape : {36, 37, 38}) {
        const PlanRow row = rowOf(engine::format(
            "world\t111\t2\t2\t5\tswamp,skill,diamond\t-\tred:21,yellow:21\t-\t0\t65\t%d\t%d\t-", 5000 + shape, shape));
        for (int skip = 0; skip < 6; ++skip) {
            int candidate = 0;
            std::vector<std::string> faults;
            const std::optional<LevelData> level = levelgen::buildLevel(row, "", skip, candidate, faults);
            ASSERT_TRUE(level) << "shape " << shape << ": " << (faults.empty() ? "" : faults.front());
            const std::vector<int> swamps = swampsOn(*level);
            EXPECT_FALSE(swamps.empty()) << "shape " << shape;
            for (const int swamp : swamps)
                EXPECT_EQ(grid::squareAt(swamp).row, grid::kSide - 1) << "shape " << shape;
            EXPECT_TRUE(levelgen::SwampReach::check(level->board).empty()) << "shape " << shape;
        }
    }
    // A board with no such square keeps its swamps low, as the levels that teach them have them.
    const PlanRow free = rowOf("world\t58\t3\t1\t5\tswamp,diamond\t-\tpurple:22\t-\t0\t77\t1057\t0\t-");
    int candidate = 0;
    std::vector<std::string> faults;
    const std::optional<LevelData> level = levelgen::buildLevel(free, "", 0, candidate, faults);
    ASSERT_TRUE(level);
    ASSERT_FALSE(swampsOn(*level).empty());
    for (const int swamp : swampsOn(*level))
        EXPECT_LE(grid::squareAt(swamp).row, 3);
    EXPECT_FALSE(levelgen::SwampReach::check(level->board).empty());
}

TEST(SwampRule, EverySwampRowOfThePlanAfterTheLessonsHoldsItsSwamps) {
    std::vector<std::string> problems;
    const std::vector<PlanRow> rows =
        levelgen::readPlan(engine::FileUtils::readFile(EngineTest::projectPath("tools/levelgen/plan.tsv")), problems);
    int taught = 0;
    int held = 0;
    for (const PlanRow& row : rows) {
        if (row.introduces == "swamp")
            taught = row.number;
        // The level that shows them and the four after it let them spread over the whole board.
        if (!row.has("swamp") || row.mode != PlayMode::Normal || row.number < taught + 5)
            continue;
        int candidate = 0;
        std::vector<std::string> faults;
        const std::optional<LevelData> level = levelgen::buildLevel(row, "", 0, candidate, faults);
        ASSERT_TRUE(level) << row.fileName();
        EXPECT_FALSE(swampsOn(*level).empty()) << row.fileName();
        EXPECT_TRUE(levelgen::SwampReach::check(level->board).empty()) << row.fileName();
        ++held;
    }
    EXPECT_GT(held, 0);
}

class ShippedSwamps : public EngineTest {};

TEST_F(ShippedSwamps, EveryWorldLevelAfterTheLessonsKeepsItsSwampsReachOnTheBoardItsRowBuilds) {
    for (int number = 62; number <= 140; ++number) {
        const std::optional<LevelData> level = LevelFile::load(PlayMode::Normal, number);
        ASSERT_TRUE(level) << LevelFile::pathFor(PlayMode::Normal, number);
        const std::vector<std::string> faults = levelgen::SwampReach::check(level->board);
        EXPECT_TRUE(faults.empty()) << LevelFile::pathFor(PlayMode::Normal, number) << ": " << faults.front();
        if (swampsOn(*level).empty())
            continue;
        // The plan row it was made from still builds that board, among the first candidates that keep the rules.
        const engine::JsonDocument file(engine::FileUtils::readFile(projectPath("resources/" + LevelFile::pathFor(PlayMode::Normal, number))));
        const PlanRow row = rowOf(file["generator"]["plan"].valueOr<std::string>(""));
        const int made = file["generator"]["candidate"].valueOr(-1);
        bool built = false;
        for (int skip = 0; skip < 12 && !built; ++skip) {
            int candidate = 0;
            std::vector<std::string> unused;
            const std::optional<LevelData> again = levelgen::buildLevel(row, "", skip, candidate, unused);
            built = again && candidate == made && again->board.cells == level->board.cells &&
                    again->board.horizontalEdges == level->board.horizontalEdges &&
                    again->board.verticalEdges == level->board.verticalEdges;
        }
        EXPECT_TRUE(built) << LevelFile::pathFor(PlayMode::Normal, number);
    }
}

class SwampPlays : public EngineTest {
protected:
    /// The bot's plays of the row's first candidate with forty moves, from seed 1: the first that met a stuck hole,
    /// or 0 when none did.
    std::uint32_t firstStuckPlay(const std::string& line, int plays) const {
        const PlanRow row = rowOf(line);
        int candidate = 0;
        std::vector<std::string> faults;
        std::optional<LevelData> level = levelgen::buildLevel(row, "", 0, candidate, faults);
        EXPECT_TRUE(level);
        if (!level)
            return 0;
        level->moves = 40;
        const std::string folder = tempPath("levels-" + std::to_string(row.shape));
        std::filesystem::create_directories(folder + "/levels");
        std::ofstream(folder + "/" + row.fileName(), std::ios::binary) << levelgen::writeLevel(*level, {});
        bot::LevelRunner runner(projectPath("resources"), {folder});
        const bot::PlayerProfile profile = bot::PlayerProfile::forLevel(row.mode, row.number);
        for (int play = 1; play <= plays; ++play) {
            bot::LevelBot::Options options;
            options.seed = static_cast<std::uint32_t>(play);
            if (runner.play(row.mode, row.number, profile, options).cause == bot::LossCause::StuckHole)
                return options.seed;
        }
        return 0;
    }
};

TEST_F(SwampPlays, ASwampHeldInTheBarLeavesNoHoleWhereAFreeOneDoes) {
    // The same row, on the whole board and on the bar: the free swamps soon roof a cell for good.
    const char* row = "world\t111\t2\t2\t5\tswamp,skill,diamond\t-\tred:21,yellow:21\t-\t0\t65\t1211\t%d\t-";
    EXPECT_NE(firstStuckPlay(engine::format(row, 0), 40), 0u);
    EXPECT_EQ(firstStuckPlay(engine::format(row, 36), 40), 0u);
}

} // namespace
