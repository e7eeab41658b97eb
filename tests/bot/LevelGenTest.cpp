// The level generator: reading plan rows, and a row that makes the same file byte for byte.

#include "bot/LevelRules.h"
#include "engine/base/Strings.h"
#include "tests/support/EngineTest.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Report.h"
#include "tools/levelgen/Tuner.h"
#include "tools/levelgen/WorkScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using levelgen::PlanRow;

namespace {

// Binary mode keeps the bytes as they are on disk, which the byte for byte comparison needs. A
// file that cannot be opened reads as an empty text instead of an error, so the callers notice it
// by the row count or the comparison that follows.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelPlan, ARowGivesEveryColumn) {
    std::string problem;
    // The row has fourteen columns split by tabs, with a different value in nearly every one, so
    // that two columns swapped by the reader show up. Inside a column a comma parts the items, a
    // colon parts a name or count from its number, and a slash parts an enemy's fields: 2/3/1/4
    // has skill 1 third and immune 4 fourth.
    const std::optional<PlanRow> row = levelgen::parseRow(
        "spring\t12\t5\t1\t4:3\tblock15,cage\tcage\tenemy:2,box:2\t2/3/1/4,3/0/0/0/boss\t600\t55\t2012\t9\t-", problem);
    ASSERT_TRUE(row) << problem;
    EXPECT_EQ(row->mode, PlayMode::SpringDungeon);
    EXPECT_EQ(row->fileName(), "levels_spring_festival/level012.json");
    // The fifth column, 4:3, carries two values: four colours, counted from colour 3.
    EXPECT_EQ(row->colors, 4);
    EXPECT_EQ(row->firstColor, 3);
    EXPECT_TRUE(row->has("cage"));
    EXPECT_FALSE(row->has("block14"));
    EXPECT_EQ(row->introduces, "cage");
    // Target kinds count from one and the array from zero, hence the minus one here and wherever
    // targets are indexed by kind.
    EXPECT_EQ(row->targets[TargetKind::Box - 1], 2);
    ASSERT_EQ(row->enemies.size(), 2u);
    EXPECT_EQ(row->enemies[0].immune, 4);
    EXPECT_EQ(row->enemies[0].skill, 1);
    EXPECT_TRUE(row->enemies[1].boss);
    // The plan writes the rate in per cent, 55, while the row holds it as a share.
    EXPECT_DOUBLE_EQ(row->rate, 0.55);
    EXPECT_EQ(row->seed, 2012u);
    EXPECT_EQ(row->shape, 9);
}

TEST(LevelPlan, ABadRowIsRefusedWithItsReason) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // Each line is the good row used further down with one thing spoilt, so the message can only
    // come from that. The first lacks the 0 before the last dash. In the third, 7 is a readable
    // number, yet a value the fifth column does not take gives the same message as one that cannot
    // be read.
    const Case cases[] = {
        {"world\t1\t1\t1\t5\t-\t-\tgreen:5\t-\t0\t90\t1\t-", "13 columns instead of 14"},
        {"moon\t1\t1\t1\t5\t-\t-\tgreen:5\t-\t0\t90\t1\t0\t-", "unknown mode moon"},
        {"world\t1\t1\t1\t7\t-\t-\tgreen:5\t-\t0\t90\t1\t0\t-", "a number column cannot be read"},
        {"world\t1\t1\t1\t5\t-\t-\tgold:5\t-\t0\t90\t1\t0\t-", "bad target gold:5"},
        {"world\t1\t1\t1\t5\t-\t-\tgreen:5\t2/x\t0\t90\t1\t0\t-", "bad enemy 2/x"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(levelgen::parseRow(c.line, problem)) << c.line;
        EXPECT_EQ(problem, c.problem) << c.line;
    }
    std::vector<std::string> problems;
    const std::vector<PlanRow> rows =
        levelgen::readPlan("# a comment\nworld\t1\t1\t1\t5\t-\t-\tgreen:5\t-\t0\t90\t1\t0\t-\nmoon\n", problems);
    EXPECT_EQ(rows.size(), 1u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "line 3: 1 columns instead of 14");
}

TEST(LevelPlan, EveryRowOfTheShippedPlanBuildsALevelThatKeepsTheRules) {
    std::vector<std::string> problems;
    const std::vector<PlanRow> rows =
        levelgen::readPlan(readText(EngineTest::projectPath("tools/levelgen/plan.tsv")), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(rows.size(), 180u);
    // The levels are gathered by mode in plan order, since the last check needs each mode's levels
    // as one sequence.
    std::map<PlayMode, std::vector<LevelData>> runs;
    for (const PlanRow& row : rows) {
        int candidate = 0;
        std::vector<std::string> faults;
        const std::optional<LevelData> level =
            levelgen::buildLevel(row, EngineTest::projectPath("tools/levelgen/hand"), 0, candidate, faults);
        // This has to stop the test, because the level is dereferenced right below; the other
        // checks only record a failure and let the remaining rows be tried.
        ASSERT_TRUE(level) << row.fileName() << ": " << (faults.empty() ? "" : faults.front());
        EXPECT_TRUE(bot::LevelRules::check(*level, row.mode).empty()) << row.fileName();
        // Compared before the level is added: the first row of a mode must be number 1, the next
        // 2, and so on. A gap, a repeat or a row out of order in the plan fails here.
        EXPECT_EQ(row.number, static_cast<int>(runs[row.mode].size()) + 1) << row.fileName();
        runs[row.mode].push_back(*level);
    }
    // The road varies from level to level and keeps bringing back what it taught.
    for (const auto& [mode, levels] : runs) {
        for (const std::string& fault : bot::LevelRules::checkRun(levels))
            ADD_FAILURE() << levelgen::modeName(mode) << ": " << fault;
    }
}

TEST(LevelPlan, EveryShapeBuildsABoardThatKeepsTheRulesAndAnUnknownOneIsRefused) {
    // The loop runs one past the last shape on purpose. Shapes are numbered from 0, so the count
    // itself is the first number that does not exist, and a shape added later is tried without
    // touching this test.
    for (int shape = 0; shape <= levelgen::shapeCount(); ++shape) {
        std::string problem;
        const std::optional<PlanRow> row = levelgen::parseRow(
            engine::format("world\t50\t3\t1\t5\twall\t-\tred:20\t-\t0\t70\t%d\t%d\t-", 4000 + shape, shape), problem);
        ASSERT_TRUE(row) << problem;
        int candidate = 0;
        std::vector<std::string> faults;
        const std::optional<LevelData> level = levelgen::buildLevel(*row, "", 0, candidate, faults);
        // The plan reader accepts the unknown number, and only the building refuses it. The shape
        // stands twice in the expected message because here it equals the count.
        if (shape == levelgen::shapeCount()) {
            EXPECT_FALSE(level);
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults[0], engine::format("shape %d does not exist; there are %d", shape, shape));
            continue;
        }
        ASSERT_TRUE(level) << "shape " << shape << ": " << (faults.empty() ? "" : faults.front());
        // A shape that breaks a rule whatever stands on it would cost every one of the candidates.
        EXPECT_LT(candidate, 20) << "shape " << shape;
    }
}

class LevelGen : public EngineTest {};

TEST_F(LevelGen, APlanRowMakesTheSameFileByteForByte) {
    std::vector<std::string> problems;
    const std::vector<PlanRow> rows =
        levelgen::readPlan(readText(projectPath("tests/fixtures/levelgen/plan.tsv")), problems);
    ASSERT_EQ(rows.size(), 1u);
    // The plays are few to keep the test short. The expected file belongs to these settings: other
    // counts may lead to other moves or another record in the file, so change them together with
    // the fixture.
    levelgen::TuneSettings settings;
    settings.tunePlays = 3;
    settings.finalPlays = 6;
    settings.expertPlays = 3;
    settings.reportExpertPlays = 3;
    settings.shipped = projectPath("resources");
    settings.scratch = tempPath("scratch");
    settings.handFolder = projectPath("tests/fixtures/levelgen/hand");
    const auto quiet = [](const std::string&) {};
    const std::optional<levelgen::Generated> made = levelgen::generate(rows[0], settings, quiet);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->text, readText(projectPath("tests/fixtures/levelgen/level901.json")));
    EXPECT_EQ(made->level.targets[TargetKind::Enemy - 1], 1);
    // With so few plays this asks that every one was won: a single loss in six would already give
    // 0.83.
    EXPECT_GE(made->provenance.rate, 0.99);
    // Tuned on one block of seeds, measured on another.
    EXPECT_EQ(made->provenance.tuningSeed, levelgen::kTuningSeed);
    EXPECT_EQ(made->provenance.reportSeed, levelgen::kReportSeed);
}

/// A whole board of chance colours, all five dropping evenly.
LevelData openBoard(const TargetCounts& targets) {
    LevelData level;
    level.targets = targets;
    level.style = 1;
    // Every cell starts bare, which leaves room for added worms anywhere and lets the test below
    // recognise a cell that was changed.
    level.board.cells.fill(GridCode::AnyColor);
    // Of the eight odds only the first five are set, and five times 0.2 makes the whole chance.
    level.odds = {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0, 0, 0};
    level.caps.fill(kNoColorCap);
    level.board.horizontalEdges.fill(EdgeValue::Open);
    level.board.verticalEdges.fill(EdgeValue::Open);
    return level;
}

int countKind(const LevelData& level, int kind) {
    // Cells are compared by kind, not by raw code, so a cage stored as a code under thin slime is
    // counted too.
    return static_cast<int>(std::count_if(level.board.cells.begin(), level.board.cells.end(),
                                          [kind](int code) { return GridCode::kindOf(code) == kind; }));
}

// A level made longer asks more of what takes skill, placing the glow worms that takes, but no more luck.
TEST(LevelWork, ALongerLevelAsksMoreOfWhatTakesSkill) {
    const struct {
        const char* name;
        TargetCounts targets;
        int worms;
        int cages;
        int blood;
        double factor;
        TargetCounts longer;
        int longerWorms;
        int longerBlood;
        bool hasWork;
    } cases[] = {
        // Colours grow with the factor; diamonds drop by chance and stay.
        {"colours", {0, 0, 0, 20, 0, 0, 5, 0, 0, 0}, 0, 0, 0, 1.5, {0, 0, 0, 30, 0, 0, 5, 0, 0, 0}, 0, 0, true},
        // About three lightings a worm: a fourth worm for ten lanterns.
        {"lanterns", {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, 3, 0, 0, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 10}, 4, 0, true},
        {"lanterns, worms enough",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 5},
         4,
         0,
         0,
         2,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 10},
         4,
         0,
         true},
        // A box a cage, and no cage more.
        {"boxes", {0, 0, 0, 0, 0, 0, 0, 2, 0, 0}, 0, 3, 0, 2, {0, 0, 0, 0, 0, 0, 0, 3, 0, 0}, 0, 0, true},
        {"boxes, no cage to spare",
         {0, 0, 0, 0, 0, 0, 0, 2, 0, 0},
         0,
         2,
         0,
         2,
         {0, 0, 0, 0, 0, 0, 0, 2, 0, 0},
         0,
         0,
         false},
        // Worms standing on a level without lanterns to light are no work: none are added.
        {"enemies", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 0, 1000, 1.5, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 1500, true},
        // Beside a colour the blood stays: the colour is the work that takes skill.
        {"a colour", {1, 0, 20, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 1000, 2, {1, 0, 40, 0, 0, 0, 0, 0, 0, 0}, 0, 1000, true},
        {"diamonds alone", {0, 0, 0, 0, 0, 0, 5, 0, 0, 0}, 0, 0, 0, 2, {0, 0, 0, 0, 0, 0, 5, 0, 0, 0}, 0, 0, false},
    };
    for (const auto& c : cases) {
        LevelData level = openBoard(c.targets);
        // Worms apart in the fifth row, so that one added below them comes first in their list.
        for (int worm = 0; worm < c.worms; ++worm) {
            level.board.cells[static_cast<size_t>(4 * grid::kSide + 2 * worm)] = ElementId::GlowWorm;
            // The colours run 1, 2, 3 and on, all different, so a colour lost or moved in the list
            // can be seen. The list follows the worms in cell order.
            level.board.glowWormColors.push_back(1 + worm);
        }
        // A cage under slime is a cage all the same.
        for (int cage = 0; cage < c.cages; ++cage)
            level.board.cells[static_cast<size_t>(10 + cage)] = GridCode::UnderThinSlime + ElementId::Cage;
        if (c.blood > 0) {
            level.enemies.emplace_back();
            level.enemies.back().blood = c.blood;
        }
        // The 7 is the seed that decides where additions go. In the first boxes case, 2 times 2
        // asks for 4 boxes, but 3 cages hold the target at 3.
        const LevelData longer = levelgen::withWork(level, c.factor, PlayMode::Normal, 7);
        EXPECT_EQ(longer.targets, c.longer) << c.name;
        EXPECT_EQ(countKind(longer, ElementId::GlowWorm), c.longerWorms) << c.name;
        EXPECT_EQ(countKind(longer, ElementId::Cage), c.cages) << c.name;
        // A case without blood has no enemy at all, so front() must not be reached for it.
        if (c.blood > 0) {
            EXPECT_EQ(longer.enemies.front().blood, c.longerBlood) << c.name;
        }
        EXPECT_EQ(levelgen::hasWork(level, PlayMode::Normal, 7), c.hasWork) << c.name;
        if (c.longerWorms != c.worms) {
            for (const std::string& fault : bot::LevelRules::check(longer, PlayMode::Normal))
                ADD_FAILURE() << c.name << ": " << fault;
        }
        // What was added stands on bare cells of the lower five rows, each worm with a colour, the old ones' in order.
        std::vector<int> oldColors = longer.board.glowWormColors;
        // The walk below indexes and erases in this list, so a wrong length has to stop the test
        // first.
        ASSERT_EQ(oldColors.size(), static_cast<size_t>(c.longerWorms)) << c.name;
        // The place in the colour list of the next worm met. An added worm's colour is erased and
        // the rank stepped back, which the increment at the end of the loop undoes. With an added
        // worm of colour c met first, {c, 1, 2, 3} becomes {1, 2, 3} and the rank is 0 again for
        // the next worm.
        int rank = 0;
        for (int index = 0; index < grid::kCellCount; ++index) {
            const int code = longer.board.cells[static_cast<size_t>(index)];
            const bool worm = GridCode::kindOf(code) == ElementId::GlowWorm;
            if (code != level.board.cells[static_cast<size_t>(index)]) {
                EXPECT_TRUE(worm) << c.name;
                EXPECT_EQ(level.board.cells[static_cast<size_t>(index)], GridCode::AnyColor) << c.name;
                EXPECT_LT(index / grid::kSide, 5) << c.name;
                EXPECT_GE(oldColors[static_cast<size_t>(rank)], 1) << c.name;
                oldColors.erase(oldColors.begin() + rank--);
            }
            rank += worm ? 1 : 0;
        }
        // With the added colours taken out, exactly the original list must remain, in its order.
        EXPECT_EQ(oldColors, level.board.glowWormColors) << c.name;
        // The same seed gives the same board.
        EXPECT_EQ(levelgen::withWork(level, c.factor, PlayMode::Normal, 7).board.cells, longer.board.cells) << c.name;
    }
}

// Where the lower rows have no bare cell left, the lanterns stay as far as the worms give them.
TEST(LevelWork, ABoardWithNoRoomKeepsItsWorms) {
    LevelData level = openBoard({0, 0, 0, 0, 0, 0, 0, 0, 0, 5});
    // Cells 0, 2 and 4 get the three worms, and the rest of the lower five rows lies under slime,
    // so none of it is bare. The rows above stay bare, and the unchanged cells show that they are
    // not used instead.
    for (int index = 0; index < 5 * grid::kSide; ++index)
        level.board.cells[static_cast<size_t>(index)] =
            index % 2 == 0 && index < 6 ? int{ElementId::GlowWorm} : GridCode::UnderThinSlime + GridCode::AnyColor;
    level.board.glowWormColors = {1, 2, 3};
    const LevelData longer = levelgen::withWork(level, 2, PlayMode::Normal, 7);
    EXPECT_EQ(longer.board.cells, level.board.cells);
    EXPECT_EQ(longer.board.glowWormColors, level.board.glowWormColors);
    // Doubling asks for 10 lanterns, but three worms at three lightings each give 9.
    EXPECT_EQ(longer.targets[TargetKind::Lantern - 1], 9);
}

// One measure with every move shows the rate at any fewer: the share of plays won within them.
TEST(LevelWork, TheMovesForAShareOfWinsComeFromTheMovesEachPlayNeeded) {
    // The needs are out of order on purpose, and the play never won still counts among the five.
    // Within 7 moves lie 5, 7 and 6, so the share is 3 of 5.
    const std::vector<int> needs{8, 5, levelgen::kNeverWon, 7, 6};
    EXPECT_DOUBLE_EQ(levelgen::shareWithin(needs, 7), 0.6);
    EXPECT_DOUBLE_EQ(levelgen::shareWithin(needs, 4), 0.0);
    EXPECT_EQ(levelgen::movesForShare(needs, 0.6), 7);
    // A share between two steps rounds up: 0.61 of five plays is 3.05, so a fourth win is needed,
    // and that play took 8 moves.
    EXPECT_EQ(levelgen::movesForShare(needs, 0.61), 8);
    // Even a share of nothing gives the fewest moves that won a play, not zero.
    EXPECT_EQ(levelgen::movesForShare(needs, 0), 5);
    // More than the plays ever won: no number of moves gives it.
    EXPECT_EQ(levelgen::movesForShare(needs, 1.0), levelgen::kNeverWon);
    EXPECT_EQ(levelgen::movesForShare({}, 0.5), levelgen::kNeverWon);
}

TEST(LevelReport, TheIntervalIsWilsonsAtNinetyFivePerCent) {
    // At the ends the interval keeps a width on one side: 200 wins of 200 give a low end of 200 /
    // (200 + 1.96²), about 0.9812. No plays at all give the whole range from 0 to 1, as nothing is
    // known.
    const struct {
        double rate;
        int plays;
        double low;
        double high;
    } cases[] = {{0.5, 200, 0.4313, 0.5687}, {1.0, 200, 0.9812, 1.0}, {0.0, 40, 0.0, 0.0876}, {0.8, 0, 0.0, 1.0}};
    for (const auto& c : cases) {
        const levelgen::Interval interval = levelgen::intervalOf(c.rate, c.plays);
        EXPECT_NEAR(interval.low, c.low, 1e-3) << c.rate << " over " << c.plays;
        EXPECT_NEAR(interval.high, c.high, 1e-3) << c.rate << " over " << c.plays;
    }
}

class LevelReportTest : public EngineTest {};

// The report judges a level by its held-out rate against its plan, with the interval beside it.
TEST_F(LevelReportTest, TheHeldOutRateIsTestedAgainstThePlanWithinSevenPoints) {
    // All three were tuned to the planned 80, so only the held-out rate can part them. 73.5 is 6.5
    // points off and passes; 72.0 is 8 off and fails. The interval of the second, 65–78, still
    // reaches into the band from 73 to 87, while that of the third, 53–67, lies wholly below it.
    // The third's expert rate of 85 also falls short of 90.
    const struct {
        int number;
        double held;
        double tuned;
        double expert;
        /// The row's cells: test, then the table's held-out figure.
        const char* cells;
    } cases[] = {
        {1, 0.735, 0.80, 0.95,
         "| 1 | 80 | 80.0 | 73.5 | 67–79 | pass | 95.0 | 89–98 | 20 | 3,3,1,1,1 | 1000001–1000200 |"},
        {2, 0.720, 0.80, 0.95, "| 2 | 80 | 80.0 | 72.0 | 65–78 | **off** | 95.0 |"},
        {3, 0.600, 0.80, 0.85, "| 3 | 80 | 80.0 | 60.0 | 53–67 | **off** | 85.0 |"},
    };
    std::string plan;
    const std::string resources = tempPath("resources");
    for (const auto& c : cases) {
        plan += engine::format("world\t%d\t1\t1\t5\t-\t-\tgreen:5\t-\t0\t80\t1\t0\t-\n", c.number);
        levelgen::Provenance provenance;
        provenance.profile = "3,3,1,1,1";
        provenance.reportSeed = levelgen::kReportSeed;
        provenance.plays = 200;
        provenance.rate = c.held;
        provenance.tunedPlays = 200;
        provenance.tunedRate = c.tuned;
        provenance.expertPlays = 100;
        provenance.expertRate = c.expert;
        provenance.without = c.number == 1 ? "swamp" : "";
        provenance.work = c.number == 2 ? 1.5 : 1;
        LevelData level;
        level.moves = 20;
        // The report is given only the rows and this folder, so the path must be the one a world
        // row names.
        const std::string path = resources + engine::format("/levels/level%03d.json", c.number);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the report reads it.
        std::ofstream(path) << levelgen::writeLevel(level, provenance);
    }
    // Level 4 is planned but gets no file: it must be listed as not measured and left out of the
    // "1 of 3".
    plan += "world\t4\t1\t1\t5\t-\t-\tgreen:5\t-\t0\t80\t1\t0\t-\n";
    std::vector<std::string> problems;
    const std::string report = levelgen::levelReport(levelgen::readPlan(plan, problems), resources);
    ASSERT_TRUE(problems.empty());
    for (const auto& c : cases)
        EXPECT_NE(report.find(c.cells), std::string::npos) << c.cells << "\n" << report;
    // The line break after 2 (1.50) makes sure that no other level is listed there: a work of 1 is
    // the row's own and is not reported.
    for (const char* line :
         {"1 of 3 levels pass; off their plan: 2, 3", "the whole 95 % interval outside the ±7 band): 3",
          "less than 90 % of on the held-out seeds: 3", "(times the row's work): 2 (1.50)\n", "levels not measured: 4"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

} // namespace
