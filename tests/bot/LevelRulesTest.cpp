// The rules every level keeps: a table of small breaks of one good level, each caught with its reason, and every
// shipped level held to all of them; and the rules of a run of levels, on a table of small runs.

#include "bot/LevelRules.h"
#include "level/LevelFile.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using bot::LevelRules::check;

namespace {

/// Five colours at even odds on a full board left to chance, ten greens to collect.
LevelData goodLevel() {
    LevelData level;
    level.energy = 5;
    level.style = 1;
    level.substyle = 1;
    level.moves = 20;
    // Target kinds count from 1, so each one sits at its number less one. Having exactly one
    // target leaves room for the cases below to go past either end of the allowed number: clearing
    // it gives 0, adding three gives 4.
    level.targets[TargetKind::Green - 1] = 10;
    // The five colour shares add up to 1, as the rules demand. The slots after them stay 0, and
    // the one at kColorCount + 1 is the key threshold that levelOf raises.
    level.odds = {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0, 0, 0};
    level.caps.fill(kNoColorCap);
    level.board.cells.fill(GridCode::AnyColor);
    level.board.horizontalEdges.fill(EdgeValue::Open);
    level.board.verticalEdges.fill(EdgeValue::Open);
    return level;
}

// Writes the code just as given, so a wrapped cell is passed as a sum such as UnderThinSlime +
// AnyColor. Nothing checks the square: column and row must both lie in 0 to kSide - 1, with row 0
// at the bottom.
void setCell(LevelData& level, int column, int row, int code) {
    level.board.cells[grid::indexOf({column, row})] = code;
}

// Looks for a fragment rather than the whole text, since one edit may break several rules at once
// and the table only cares that the expected reason is among them.
bool mentions(const std::vector<std::string>& faults, const std::string& words) {
    for (const std::string& fault : faults) {
        if (fault.find(words) != std::string::npos)
            return true;
    }
    return false;
}

// Ends each fault with "; ", so a list without faults gives an empty string. Comparing the result
// with a text therefore pins the number, the order and the wording of the faults together, and a
// failure prints them.
std::string joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "; ";
    return text;
}

TEST(LevelRules, AGoodLevelKeepsThemAll) {
    // The table of breaks rests on this: if the good level already had a fault, a case could find
    // its words there without its edit having done anything.
    EXPECT_EQ(joined(check(goodLevel(), PlayMode::Normal)), "");
}

TEST(LevelRules, EachBreakIsCaughtWithItsReason) {
    // One break: the edit made to a fresh good level, the mode it is checked in, and a fragment of
    // the fault it must raise.
    struct Case {
        const char* name;
        std::function<void(LevelData&)> edit;
        PlayMode mode;
        const char* fault;
    };
    const Case cases[] = {
        {"no target", [](LevelData& l) { l.targets.fill(0); }, PlayMode::Normal, "0 targets"},
        {"four targets",
         [](LevelData& l) {
             // With the ten greens already asked for, these three make four targets.
             l.targets[TargetKind::Red - 1] = 5;
             l.targets[TargetKind::Blue - 1] = 5;
             l.targets[TargetKind::Yellow - 1] = 5;
         },
         PlayMode::Normal, "4 targets"},
        {"a target colour that never drops", [](LevelData& l) { l.odds = {0.25f, 0.25f, 0, 0.25f, 0.25f, 0, 0, 0}; },
         PlayMode::Normal, "never drops"},
        {"a target colour tightly capped", [](LevelData& l) { l.caps[ElementId::Green - 1] = 3; }, PlayMode::Normal,
         "capped at 3"},
        {"diamonds asked, none to be had", [](LevelData& l) { l.targets[TargetKind::Diamond - 1] = 2; },
         PlayMode::Normal, "diamonds are a target"},
        {"more boxes than cages",
         [](LevelData& l) {
             // Two boxes are asked for and a single cage is placed, which gives the "2 boxes" and
             // "1 cages" of the fault.
             l.targets[TargetKind::Box - 1] = 2;
             setCell(l, 3, 0, ElementId::Cage);
         },
         PlayMode::Normal, "2 boxes to open but 1 cages"},
        {"more enemies asked than stand", [](LevelData& l) { l.targets[TargetKind::Enemy - 1] = 1; }, PlayMode::Normal,
         "1 enemies to beat but 0"},
        {"odds short of one", [](LevelData& l) { l.odds[0] = 0.1f; }, PlayMode::Normal, "add up to 0.900"},
        {"two colours", [](LevelData& l) { l.odds = {0, 0.5f, 0.5f, 0, 0, 0, 0, 0}; }, PlayMode::Normal,
         "2 colours drop"},
        {"glow worms on four colours",
         [](LevelData& l) {
             // Four quarters still add up to 1 and green still drops, so the missing fifth colour
             // matters only because of the glow worm.
             l.odds = {0.25f, 0.25f, 0.25f, 0.25f, 0, 0, 0, 0};
             setCell(l, 3, 0, ElementId::GlowWorm);
             l.board.glowWormColors = {1};
         },
         PlayMode::Normal, "need all five"},
        {"a closed top",
         [](LevelData& l) {
             // Row kSide lies just above the board, so the edge under it is the top edge of cell
             // (4, 6), where new pieces would come in.
             l.board.horizontalEdges[grid::edgeUnder({4, grid::kSide})] = EdgeValue::Solid;
         },
         PlayMode::Normal, "cell (4, 6) can never be refilled"},
        {"a block over a column walled at its sides",
         [](LevelData& l) {
             // Cell (0, 2) can be fed from straight above or from its upper diagonals. Column 0
             // has just one of those, (1, 3), so these two blocks shut off both ways in.
             setCell(l, 0, 3, ElementId::Block1);
             setCell(l, 1, 3, ElementId::Block1);
         },
         PlayMode::Normal, "cell (0, 2) can never be refilled"},
        {"too few cells to link",
         [](LevelData& l) {
             // The board has 7 x 7 = 49 cells; blocking 21 of them leaves the 28 that the fault
             // names.
             for (int index = 0; index < 21; ++index)
                 l.board.cells[static_cast<size_t>(index)] = ElementId::Block1;
         },
         PlayMode::Normal, "28 cells can be linked"},
        {"a pocket of two",
         [](LevelData& l) {
             // These four squares surround (0, 6) and (1, 6) in the top left corner. The diagonal
             // neighbour (2, 5) has to be among them, because links also run diagonally and would
             // otherwise join the pocket to the rest.
             for (const GridPos square : {GridPos{2, 6}, GridPos{2, 5}, GridPos{1, 5}, GridPos{0, 5}})
                 setCell(l, square.column, square.row, ElementId::Ground);
         },
         PlayMode::Normal, "a pocket of 2 cells"},
        {"an opening without a link",
         [](LevelData& l) {
             // Colour (column + 2 row) mod 5: no two neighbours alike.
             for (int index = 0; index < grid::kCellCount; ++index) {
                 const GridPos square = grid::squareAt(index);
                 // A step sideways changes the sum by 1, a step up by 2 and a diagonal step by 1
                 // or 3, none of them a multiple of 5, so neighbours always differ. The + 1 turns
                 // 0 to 4 into the colour codes 1 to 5: square (2, 1) gives 4 % 5 + 1 = 5.
                 l.board.cells[static_cast<size_t>(index)] = (square.column + 2 * square.row) % 5 + 1;
             }
         },
         PlayMode::Normal, "opens without a link"},
        {"a tutorial of two colours",
         [](LevelData& l) {
             // All three cells have a fixed colour, but the last one differs, so the path is no
             // link of one colour.
             setCell(l, 0, 0, ElementId::Green);
             setCell(l, 1, 0, ElementId::Green);
             setCell(l, 2, 0, ElementId::Red);
             l.tutorialPaths = {{{0, 0}, {1, 0}, {2, 0}}};
         },
         PlayMode::Normal, "not of one fixed colour"},
        {"a tutorial over chance colours",
         [](LevelData& l) {
             // The same path over the untouched board: its cells are AnyColor, so nobody can tell
             // beforehand whether they will match.
             l.tutorialPaths = {{{0, 0}, {1, 0}, {2, 0}}};
         },
         PlayMode::Normal, "not of one fixed colour"},
        {"a second tutorial step that falls",
         [](LevelData& l) {
             // Each step is a proper link of one fixed colour by itself. But the red row stands
             // right on the green one, so once the first step is taken the reds drop to row 0 and
             // the second path no longer points at them.
             for (int column = 0; column < 3; ++column) {
                 setCell(l, column, 0, ElementId::Green);
                 setCell(l, column, 1, ElementId::Red);
             }
             l.tutorialPaths = {{{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}};
         },
         PlayMode::Normal, "falls after the first link"},
        {"sewers on the world map", [](LevelData& l) { l.style = 5; }, PlayMode::Normal, "style 5"},
        {"a spring enemy immune to the lent green",
         [](LevelData& l) {
             // The 3 in the expected fault is the number of ElementId::Green. This is the one case
             // checked in a dungeon mode, as the rule concerns the dungeon's own hero.
             l.enemies.push_back({});
             l.enemies.back().immune = ElementId::Green;
         },
         PlayMode::SpringDungeon, "shrugs off the dungeon hero's colour 3"},
    };
    for (const Case& c : cases) {
        // A fresh level for each case, so that edits never add up from one case to the next.
        LevelData level = goodLevel();
        c.edit(level);
        const std::vector<std::string> faults = check(level, c.mode);
        EXPECT_TRUE(mentions(faults, c.fault)) << c.name << ": " << joined(faults);
    }
}

TEST(LevelRules, ACellFedOnlyThroughSlimeOrACoverIsAHoleWhileTheyStand) {
    // Column 0, row 1: above it and beside its upper diagonal stand slime (then a cover); the refill reaches it only
    // once they are gone, so a play meets a stuck hole there meanwhile.
    for (const int wrap : {int{GridCode::UnderThinSlime}, int{GridCode::UnderCover}}) {
        LevelData level = goodLevel();
        // The wrap is added to the code of the cell beneath, so what lies under the slime or cover
        // is still a colour left to chance.
        setCell(level, 0, 2, wrap + GridCode::AnyColor);
        setCell(level, 1, 2, wrap + GridCode::AnyColor);
        // The hole is temporary, so the lasting rules find nothing wrong; only checkHeldRefill,
        // which takes slime and covers as standing, reports it. Exactly one cell is named: (1, 1)
        // is under a wrapped cell too, but (2, 2) still feeds it from the diagonal.
        EXPECT_EQ(joined(check(level, PlayMode::Normal)), "") << wrap;
        EXPECT_EQ(joined(bot::LevelRules::checkHeldRefill(level)),
                  "cell (0, 1) cannot be refilled while slime or covers stand; ")
            << wrap;
        // One of them gone, the diagonal feeds it.
        setCell(level, 1, 2, GridCode::AnyColor);
        EXPECT_EQ(joined(bot::LevelRules::checkHeldRefill(level)), "") << wrap;
    }
}

/// A good level with the elements named ("wall", "key", "cage", "slime1", "octopus1"), asking for `target`, with
/// ground in the bottom left corner when `ground`.
LevelData levelOf(const std::string& elements, int target, bool ground) {
    LevelData level = goodLevel();
    // Drops the green target of the good level, so that the level asks for `target` and nothing
    // else.
    level.targets.fill(0);
    level.targets[static_cast<size_t>(target - 1)] = 10;
    if (ground)
        setCell(level, 0, 0, ElementId::Ground);
    // Elements are laid out along row 3 from column 1. Starting at 0 would put a wall on the
    // outline, where it does not count as one. With seven columns there is room for six names.
    int column = 1;
    const auto next = [&column] { return GridPos{column++, 3}; };
    std::stringstream names(elements);
    std::string name;
    while (std::getline(names, name, ',')) {
        // Each name uses up a column, even a key, which changes only the odds, or an unknown name,
        // which adds nothing at all. In "key,wall" the wall thus stands left of column 2.
        const GridPos square = next();
        if (name == "key")
            level.odds[kColorCount + 1] = 0.02f;
        else if (name == "wall")
            level.board.verticalEdges[grid::edgeLeftOf(square)] = EdgeValue::Solid;
        else if (name == "twig")
            level.board.verticalEdges[grid::edgeLeftOf(square)] = EdgeValue::Breakable;
        else if (name == "cage")
            setCell(level, square.column, square.row, ElementId::Cage);
        else if (name == "slime1")
            setCell(level, square.column, square.row, GridCode::UnderThinSlime + GridCode::AnyColor);
        else if (name == "octopus1") {
            // An octopus takes two entries: its cell on the board and a hostile spawner to go with
            // it.
            setCell(level, square.column, square.row, ElementId::Octopus);
            level.board.spawners.push_back({SpawnerType::Hostile, 8, {1, ElementId::Tooth, 100}});
        }
    }
    return level;
}

TEST(LevelRules, ElementsAreNamedAsThePlanNamesThem) {
    // The names come in an order of their own, not that of the board: the wall stands in column 2
    // and the twig in column 3, yet the twig is named first.
    EXPECT_EQ(
        joined(bot::LevelRules::elementsOf(levelOf("key,wall,twig,cage,slime1,octopus1", TargetKind::Red, false))),
        "key; twig; wall; cage; slime1; octopus1; ");
    // The outline is no wall, and a key threshold at 0 no key.
    LevelData outline = goodLevel();
    // Nothing lies left of column 0 or above the top row, so both of these solid edges belong to
    // the rim of the board.
    outline.board.verticalEdges[grid::edgeLeftOf({0, 2})] = EdgeValue::Solid;
    outline.board.horizontalEdges[grid::edgeUnder({4, grid::kSide})] = EdgeValue::Solid;
    EXPECT_EQ(joined(bot::LevelRules::elementsOf(outline)), "");
}

TEST(LevelRules, ARunOfLevelsVariesAndBringsBackWhatWasTaught) {
    using TargetKind::Green;
    using TargetKind::Red;
    // What levelOf needs to build one level of a run; `ground` changes the shape of the board
    // without adding a named element.
    struct Level {
        const char* elements;
        int target;
        bool ground;
    };
    // An empty fault means the run must pass. Otherwise it is the only fault expected, without the
    // closing "; " that joined adds.
    struct Case {
        const char* name;
        std::vector<Level> run;
        const char* fault;
    };
    // Five levels of keys, the target colour changing each level, to follow one asking for green or red.
    const std::vector<Level> keys = {
        {"key", Red, false}, {"key", Green, false}, {"key", Red, false}, {"key", Green, false}, {"key", Red, false}};
    const std::vector<Level> moreKeys = {
        {"key", Green, false}, {"key", Red, false}, {"key", Green, false}, {"key", Red, false}, {"key", Green, false}};
    // Takes the first run by value and appends to that copy, so that wallCage and the key runs can
    // be used again in several cases.
    const auto after = [](std::vector<Level> first, const std::vector<Level>& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    // A wall taught, then a cage: from level 6 the wall is old enough to come back.
    const std::vector<Level> wallCage = {{"wall", Green, false}, {"cage", Red, false}};
    // The target colour alternates so that no two neighbours are alike and only the rule on
    // returning elements can speak. The five begin and end with `first`; a second five of the same
    // elements must start with the other colour.
    const auto fives = [](const char* elements, int first = Green) {
        const int other = first == Green ? Red : Green;
        return std::vector<Level>{{elements, first, false},
                                  {elements, other, false},
                                  {elements, first, false},
                                  {elements, other, false},
                                  {elements, first, false}};
    };
    // In the runs that open with wallCage and moreKeys, the wall is taught on level 1, the cage on
    // level 2, and keys fill levels 3 to 7. Levels 6 to 10 are then the first five that owe a
    // return. A wall on level 9 pays it; five more levels of keys or twigs do not. Later stretches
    // such as 7 to 11 lack a return as well, yet just the first is reported. In the run with
    // "wall,cage" on level 6, that level still shows the wall, so the fault starts at 7.
    const Case cases[] = {
        {"the same level twice",
         {{"key,cage", Green, true}, {"key,cage", Green, true}},
         "levels 1 and 2 have the same elements, targets and shape"},
        {"another target colour", {{"key,cage", Green, true}, {"key,cage", Red, true}}, ""},
        {"another shape", {{"key,cage", Green, true}, {"key,cage", Green, false}}, ""},
        {"another element", {{"key,cage", Green, true}, {"key,slime1", Green, true}}, ""},
        {"taught, then five levels without a special", after(after(wallCage, moreKeys), keys),
         "levels 6 to 10 bring back no element taught earlier"},
        {"the wall back within five",
         after(after(wallCage, moreKeys), {{"key", Red, false},
                                           {"wall,key", Green, false},
                                           {"key", Red, false},
                                           {"key", Green, false},
                                           {"key", Red, false}}),
         ""},
        {"the wall beside the cage", after(wallCage, after(fives("cage,wall"), fives("cage,wall", Red))), ""},
        {"the cage back after a gap",
         after(wallCage, after(moreKeys, {{"cage", Red, false},
                                          {"key", Green, false},
                                          {"key", Red, false},
                                          {"key", Green, false},
                                          {"cage", Red, false}})),
         ""},
        {"the newest special on every level is no return",
         after({{"wall", Green, false},
                {"key", Red, false},
                {"key", Green, false},
                {"key", Red, false},
                {"key", Green, false},
                {"wall,cage", Red, false}},
               after(fives("cage"), {{"cage", Red, false}})),
         "levels 7 to 11 bring back no element taught earlier"},
        {"one special alone: nothing older to bring back", after(fives("wall"), fives("wall,key")), ""},
        {"only everyday elements: nothing to bring back", after(keys, moreKeys), ""},
        {"the breakable wall is everyday", after(after(wallCage, moreKeys), fives("twig")),
         "levels 6 to 10 bring back no element taught earlier"},
    };
    for (const Case& c : cases) {
        std::vector<LevelData> levels;
        for (const Level& level : c.run)
            levels.push_back(levelOf(level.elements, level.target, level.ground));
        // Compares the whole text, unlike the table of single breaks, so a second fault or a wrong
        // level number fails the case too.
        EXPECT_EQ(joined(bot::LevelRules::checkRun(levels)), *c.fault ? std::string(c.fault) + "; " : "") << c.name;
    }
    // Numbered as the caller numbers them.
    const std::vector<LevelData> twice = {levelOf("key", Green, false), levelOf("key", Green, false)};
    // The 41 is the number of the first level in the list; without it the count starts at 1, as in
    // the cases above.
    EXPECT_EQ(joined(bot::LevelRules::checkRun(twice, 41)),
              "levels 41 and 42 have the same elements, targets and shape; ");
}

class ShippedLevels : public EngineTest {};

TEST_F(ShippedLevels, EveryOneLoadsAndKeepsTheRules) {
    // The counts are exact: every number up to `count` must load and the next one must not, so
    // adding or removing a level means changing them here.
    struct Folder {
        PlayMode mode;
        int count;
    };
    for (const Folder folder :
         {Folder{PlayMode::Normal, 140}, Folder{PlayMode::SpringDungeon, 20}, Folder{PlayMode::LanternDungeon, 20}}) {
        std::vector<LevelData> levels;
        for (int number = 1; number <= folder.count; ++number) {
            const std::optional<LevelData> level = LevelFile::load(folder.mode, number);
            // Stops the test here, because the lines below read the level and an empty optional
            // holds none. The checks after it only note a failure and go on, so one run lists
            // every level at fault.
            ASSERT_TRUE(level) << LevelFile::pathFor(folder.mode, number);
            EXPECT_EQ(joined(check(*level, folder.mode)), "") << LevelFile::pathFor(folder.mode, number);
            EXPECT_EQ(joined(bot::LevelRules::checkHeldRefill(*level)), "") << LevelFile::pathFor(folder.mode, number);
            // Kept in number order from 1, so the level numbers in the faults of checkRun are
            // those of the files.
            levels.push_back(*level);
        }
        EXPECT_FALSE(LevelFile::load(folder.mode, folder.count + 1)) << "one level past the last";
        // As a run: no two alike in a row, and what was taught keeps coming back.
        EXPECT_EQ(joined(bot::LevelRules::checkRun(levels)), "") << static_cast<int>(folder.mode);
    }
}

} // namespace
