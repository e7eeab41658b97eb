/*
 * Feeds level JSON to the reader and checks that it yields the full data or refuses the file and
 * logs why. Most tests take a fixture's text, replace a few top-level members through Edits, and
 * load the result as level 1. The log is cleared before such a load, so the lines counted
 * afterwards belong to it alone. The remaining tests write files of their own to check folders,
 * unreadable files and the short summary.
 */
#include "level/LevelFile.h"

#include "tests/level/LevelFixture.h"

#include <set>

using fixture::arrayText;
using fixture::Edits;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

namespace {

// The general line, logged once for a refused read. The line that names the file and the member is
// separate.
constexpr const char* kErrorLine = "get level json data err!";

class LevelFileTest : public EngineTest {
protected:
    // Hides the game's own levels, so that a number no test has written is really missing.
    LevelFileTest() { hideShippedResources(); }

    // The level argument picks the fixture text only. Whatever it is, the text is written as level
    // 1 and read as level 1, so the log always names level001.json.
    std::optional<LevelData> load(int level, const Edits& edits = {}, PlayMode mode = PlayMode::Normal) {
        clearLog();
        writeResource("levels/level001.json", fixture::levelText(level, edits));
        return LevelFile::load(mode, 1);
    }

    // Showcase loads without a log line when unedited, so the one member changed here must be the
    // cause of the refusal. The log has to name that member, since a refusal for some other reason
    // would otherwise pass.
    void expectRefused(const std::string& member, const std::string& text) {
        SCOPED_TRACE(member + " = " + text);
        EXPECT_FALSE(load(fixture::Showcase, {{member, text}}));
        EXPECT_EQ(countLogged(kErrorLine), 1);
        EXPECT_GE(countLogged("levels/level001.json: " + member), 1);
    }
};

// Only the three varied values can make the enemy invalid. The rest are fixed at values that are
// accepted.
std::string enemyText(int type, int blood, int immune) {
    return engine::format(R"({"type":%d,"blood":%d,"lengthtype":1,"immune":%d,"skill":0,"freq":0,"rewardh":0,
                              "rewardb":0,"attackRandom":0})",
                          type, blood, immune);
}

TEST_F(LevelFileTest, ReadsEveryMember) {
    const auto level = load(fixture::Showcase);
    ASSERT_TRUE(level);
    // A good file must be read in silence, so even a warning fails here.
    EXPECT_THAT(logLines(), IsEmpty());
    EXPECT_THAT((std::array{level->energy, level->style, level->substyle, level->moves, level->boxReward}),
                ElementsAre(5, 1, 1, 20, 7));
    // Ordered by TargetKind, whose values start at 1: the enemy comes first, then purple, then
    // red.
    EXPECT_THAT(level->targets, ElementsAre(2, 11, 12, 13, 14, 15, 3, 1, 4, 5));
    EXPECT_THAT(level->odds, ElementsAre(1, 2, 3, 4, 5, 0.5f, 0.25f, 0.75f));
    EXPECT_THAT(level->caps, ElementsAre(-1, 12, -1, 0, 9));
    // FieldsAre matches members in the order they are declared, so reordering the struct breaks
    // these lines even if the reader is right.
    EXPECT_THAT(level->enemies,
                ElementsAre(FieldsAre(8, 900, 2, 3, 4, 5, 6, 7, 50), FieldsAre(1, 1, 1, 0, 0, 0, 0, 0, 0)));
    EXPECT_THAT(level->tutorialPaths, ElementsAre(ElementsAre(GridPos{0, 5}, GridPos{1, 5}, GridPos{2, 5}),
                                                  ElementsAre(GridPos{3, 5}, GridPos{4, 5}, GridPos{5, 5})));

    const BoardLayout& board = level->board;
    EXPECT_EQ(board.cells[grid::indexOf({1, 4})], 203);
    EXPECT_EQ(board.horizontalEdges[grid::edgeUnder({1, 3})], EdgeValue::Breakable);
    EXPECT_EQ(board.verticalEdges[grid::edgeLeftOf({5, 2})], EdgeValue::Solid);
    EXPECT_THAT(board.skillTypes, ElementsAre(1, 2, 3, 4, 1, 2));
    EXPECT_THAT(board.glowWormColors, ElementsAre(4, 2));
    // The first number of a list counts its entries. In the first list, 3 is followed by three
    // pairs whose second numbers add up to 100 (50 + 30 + 20). In the third, 2 is followed by two
    // groups of five that end in 60 and 40.
    EXPECT_THAT(board.spawners, ElementsAre(FieldsAre(1, 8, ElementsAre(3, 18, 50, 20, 30, 8, 20)),
                                            FieldsAre(2, 1, ElementsAre(1, 19, 30)),
                                            FieldsAre(3, 3, ElementsAre(2, 9, 2, 5, 1, 60, 13, 4, 20, 2, 40))));
}

TEST_F(LevelFileTest, FixturesUseEveryCodeTheReaderAccepts) {
    std::set<int> codes, edges;
    for (int number = fixture::Showcase; number <= fixture::NightRandom; ++number) {
        const auto level = load(number);
        ASSERT_TRUE(level) << number;
        codes.insert(level->board.cells.begin(), level->board.cells.end());
        edges.insert(level->board.horizontalEdges.begin(), level->board.horizontalEdges.end());
        edges.insert(level->board.verticalEdges.begin(), level->board.verticalEdges.end());
    }
    // Works in both directions: a valid code that no fixture uses fails, and so does a used code
    // that isValid rejects. A new grid code therefore needs a place in one of the six fixtures.
    for (int code = -200; code < 700; ++code)
        EXPECT_EQ(GridCode::isValid(code), codes.count(code) == 1) << code;
    EXPECT_THAT(edges, ElementsAre(-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
}

// The same number is written to three folders with three styles, so the style read back tells
// which folder was used. Boss rush shares the normal folder.
TEST_F(LevelFileTest, PlayModeChoosesTheFolder) {
    writeResource("levels/level007.json", fixture::levelText(fixture::IceThickSlime));
    writeResource("levels_spring_festival/level007.json", fixture::levelText(fixture::DesertCovers));
    writeResource("levels_lantern/level007.json", fixture::levelText(fixture::SeaMediumSlime));
    const std::pair<PlayMode, int> styles[] = {
        {PlayMode::Normal, 2}, {PlayMode::BossRush, 2}, {PlayMode::SpringDungeon, 3}, {PlayMode::LanternDungeon, 4}};
    for (const auto& [mode, style] : styles) {
        EXPECT_EQ(LevelFile::load(mode, 7).value().style, style);
        EXPECT_EQ(LevelFile::loadSummary(mode, 7).value().style, style);
    }
}

TEST_F(LevelFileTest, OptionalAndSurplusDataIsTolerated) {
    // Tolerated here are a null reward, extra array entries and wrong types where the data isn't
    // needed. The path starts with 6, the count of numbers to read, so 3,0 3,1 3,2 make three
    // cells and the 99 is ignored. With one tutorial path declared, tutorialstep2 is never read.
    const auto level = load(fixture::NightRandom,
                            {{"boxReward", "null"},
                             {"style", "9"},
                             {"target", R"({"enemy":0,"purple":0,"red":-1,"green":0,"blue":0,"yellow":0,"diamond":0,
                                            "box":0,"bomb":0,"lantern":"3"})"},
                             {"numbers", R"([1,2,3,4,5,"surplus"])"},
                             {"spawnerType", "0"},
                             {"spawnerRange", "false"},
                             {"lanternsFirst", "0"},
                             {"tutorial", "1"},
                             {"tutorialstep1", "[6,3,0,3,1,3,2,99]"},
                             {"tutorialstep2", "\"unread\""}});
    ASSERT_TRUE(level) << testing::PrintToString(logLines());
    EXPECT_EQ(level->boxReward, 0);
    EXPECT_EQ(level->targets[TargetKind::Lantern - 1], 0);
    EXPECT_THAT(level->board.spawners, IsEmpty());
    EXPECT_THAT(level->tutorialPaths, ElementsAre(ElementsAre(GridPos{3, 0}, GridPos{3, 1}, GridPos{3, 2})));

    // Two entries with 60 + 40 = 100 are accepted. The same list with 50 and 30 is refused further
    // down.
    EXPECT_TRUE(load(fixture::Showcase, {{"spawner1", "[2,18,60,20,40]"}}));
}

TEST_F(LevelFileTest, BossRushNeedsNeitherOddsNorEnemies) {
    // Showcase holds two enemies, so a count of 4 points at enemies that aren't there. A rush
    // takes odds and enemies from its map, so neither gap matters to it.
    const Edits bossMap = {{"probability", ""}, {"enemycount", "4"}};
    EXPECT_FALSE(load(fixture::Showcase, bossMap));
    EXPECT_THAT(load(fixture::Showcase, bossMap, PlayMode::BossRush).value().enemies, IsEmpty());
}

TEST_F(LevelFileTest, RefusesARequiredMemberThatIsMissingOrMistyped) {
    // Numbered members are required because Showcase's own counts ask for them: two enemies, three
    // spawners and two tutorial paths.
    for (const char* member :
         {"energy",     "style",    "substyle",      "moves",       "target",       "probability",  "numbers",
          "enemycount", "enemy2",   "grid",          "gridw",       "gridh",        "gridskill",    "gridskillcount",
          "tutorial",   "spawner3", "tutorialstep2", "spawnerType", "spawnerRange", "lanternsFirst"}) {
        expectRefused(member, "");
        expectRefused(member, "\"7\"");
    }
}

TEST_F(LevelFileTest, RefusesValuesTheGameCannotPlay) {
    // Many cases sit just past a limit. 4294967297 is 2^32 + 1, which would pass as 1 move if cut
    // to 32 bits. The grid needs 49 cells, so 48 is short, and edge values end at 11, so 12 fails.
    // The count 2147483647 would overflow an int when multiplied by the five numbers of an entry.
    // A tutorial path fails when it is shorter than its count, when the count is odd, or when a
    // cell lies off the board, as row 7 does.
    const std::pair<std::string, std::string> cases[] = {
        {"energy", "-1"},
        {"moves", "0"},
        {"moves", "4294967297"},
        {"boxReward", "\"7\""},
        {"target", R"({"enemy":1})"},
        {"probability", "[1,1,1,1,1,0,0]"},
        {"probability", "[0,0,0,0,0,1,1,1]"},
        {"probability", "[1,-1,1,1,1,0,0,0]"},
        {"numbers", "[-1,-1,-2,-1,-1]"},
        {"enemycount", "10"},
        {"enemycount", "-1"},
        {"enemy1", enemyText(1, 0, 0)},
        {"enemy1", enemyText(9, 1, 0)},
        {"enemy1", enemyText(1, 1, 6)},
        {"grid", arrayText(48, 1)},
        {"grid", arrayText(49, 1, {{48, 21}})},
        {"gridw", arrayText(55, -1)},
        {"gridh", arrayText(56, -1, {{55, 12}})},
        {"gridh", arrayText(56, -1, {{0, -2}})},
        {"gridskillcount", "5"},
        {"gridskillcount", "2000000000"},
        {"gridskill", "[1,2,3,4,1]"},
        {"gridskill", "[1,2,3,4,1,5]"},
        {"spawnerType", "[1,2]"},
        {"spawnerType", "[1,4,3]"},
        {"spawnerRange", "[8,1]"},
        {"spawner1", "[2,18,50,20,30]"},
        {"spawner2", "[0]"},
        {"spawner2", "[1,14,30]"},
        {"spawner3", "[2147483647,9,1,1,1,100]"},
        {"spawner3", "[1,8,1,1,1,100]"},
        {"spawner3", "[1,9,0,1,1,100]"},
        {"lanternsFirst", "[4,2,1]"},
        {"lanternsFirst", "[4,6]"},
        {"tutorial", "3"},
        {"tutorialstep1", "[6,0,5,1,5]"},
        {"tutorialstep1", "[5,0,5,1,5,2,5]"},
        {"tutorialstep1", "[6,0,5,1,5,2,7]"},
    };
    for (const auto& [member, text] : cases)
        expectRefused(member, text);
}

TEST_F(LevelFileTest, RefusesMissingAndUnreadableFiles) {
    writeResource("levels/level002.json", "{\"energy\": 5,");
    writeResource("levels/level003.json", "[]");
    // Level 1 was never written, level 2 breaks off in the middle, and level 3 is valid JSON but
    // an array where an object is needed.
    for (const int number : {1, 2, 3}) {
        clearLog();
        EXPECT_FALSE(LevelFile::load(PlayMode::Normal, number));
        EXPECT_FALSE(LevelFile::loadSummary(PlayMode::Normal, number));
        // One line from load and one from loadSummary.
        EXPECT_EQ(countLogged(kErrorLine), 2);
    }
}

TEST_F(LevelFileTest, SummaryNeedsOnlyItsOwnMembers) {
    // No grid, odds or enemies are given, and load would refuse that. Target kinds left out are
    // read as 0, so only red's 12 appears, in third place.
    writeResource("levels/level140.json", R"({"energy":3,"style":4,"moves":25,"target":{"enemy":0,"red":12}})");
    EXPECT_THAT(LevelFile::loadSummary(PlayMode::Normal, 140).value(),
                FieldsAre(3, 4, 25, ElementsAre(0, 0, 12, 0, 0, 0, 0, 0, 0, 0)));
}

} // namespace
