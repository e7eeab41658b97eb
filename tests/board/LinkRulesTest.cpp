// The link rules asked of a plain model: no director, no scene, no sprite.

#include "board/LinkRules.h"
#include "tests/board/LinkFixture.h"

#include <gmock/gmock.h>

using namespace ElementId;
using namespace LinkRules;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Squares = std::vector<GridPos>;

// The index counts as grid::edgeUnder does, seven edges to a row: the edge under (2, 1) is 1 × 7 +
// 2 = 9, so row(9) is the breakable wall of the link rules level.
constexpr EdgeRef row(int index) {
    return {EdgeRef::BetweenRows, index};
}

// The index counts as grid::edgeLeftOf does, so column(1) is the edge between (0, 0) and (1, 0).
constexpr EdgeRef column(int index) {
    return {EdgeRef::BetweenColumns, index};
}

/// The link rules level: a solid wall under (1, 1) and a breakable one under (2, 1).
BoardModel linkBoard() {
    return BoardModel::fromLayout(fixture::layoutOf(fixture::LinkRules));
}

// Builds a board from a few named cells, keyed by column and then row. The squares must lie on the
// board, because the result of cellAt is dereferenced without a check.
BoardModel boardOf(const std::map<std::pair<int, int>, int>& codes) {
    BoardModel model;
    // Ground links with nothing, not even with other ground, so any link found on such a board
    // comes from the cells listed.
    for (CellState& cell : model.cells)
        cell = CellState::ofCode(Ground);
    for (const auto& [square, code] : codes)
        *model.cellAt({square.first, square.second}) = CellState::ofCode(code);
    return model;
}

// Covers and glow worms have codes without a colour and are compared by their base colour instead.
// Cover with base red matches Red, while the same cover with base 0 does not. The mirrored rows
// check that the order of the two cells makes no difference.
TEST(LinkRulesTest, ColoursLinkWithTheirSkillsAndCoversAndGlowWormsByTheirBase) {
    const struct {
        int a, b, baseA, baseB;
        bool same;
    } cases[] = {
        {Red, Red, 0, 0, true},
        {Ground, Ground, 0, 0, false},
        {Red, Blue, 0, 0, false},
        {Red, RedSkill, 0, 0, true},
        {RedSkill, Red, 0, 0, true},
        {RedSkill, RedSkill, 0, 0, true},
        {PurpleSkill, RedSkill, 0, 0, false},
        {Red, Bomb, 0, 0, false},
        {Cover, Cover, Red, Red, true},
        {Cover, Cover, Red, Green, false},
        {GlowWorm, GlowWorm, Purple, Yellow, true},
        {Cover, Red, Red, 0, true},
        {Red, Cover, 0, Red, true},
        {Red, Cover, 0, 0, false},
        {GlowWorm, Green, Green, 0, true},
        {Cover, RedSkill, Red, 0, true},
        // Slime keeps its colour to itself.
        {Red, Slime, 0, Red, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSameColor(c.a, c.b, c.baseA, c.baseB), c.same)
            << c.a << " " << c.b << " " << c.baseA << " " << c.baseB;
}

// Having a link colour and being allowed to start are separate matters: the recolouring skill
// element reports purple and yet starts nothing. Slime, blocks and the like report 0, and a pick
// may still take them. Ground is refused both ways.
TEST(LinkRulesTest, TheFingerStartsOnLinkableCellsAndAPickTakesAnyElement) {
    const BoardModel model = linkBoard();
    const struct {
        const char* what;
        GridPos square;
        int linkColor;
        bool starts, picks;
    } cases[] = {
        {"colour", {0, 0}, Red, true, true},
        {"skill element", {2, 1}, Red, true, true},
        {"recolouring skill element", {4, 1}, Purple, false, true},
        {"cover", {1, 2}, Red, true, true},
        {"glow worm", {0, 2}, Red, true, true},
        {"slime", {2, 2}, 0, false, true},
        {"block", {1, 3}, 0, false, true},
        {"octopus", {0, 3}, 0, false, true},
        {"key", {3, 3}, 0, false, true},
        {"bomb", {2, 3}, 0, false, true},
        {"ground", {6, 6}, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CellState& cell = *model.cellAt(c.square);
        EXPECT_EQ(mayStartLink(cell), c.starts);
        // The second argument asks on behalf of an armed pick, which widens the choice from
        // linkable cells to any element.
        EXPECT_EQ(mayStartLink(cell, true), c.picks);
        EXPECT_EQ(linkColorOf(cell), c.linkColor);
        // With an empty link there is no colour to match yet, so 0 is passed and the cell alone
        // decides between Starts and Ignored.
        EXPECT_EQ(nextStep(model, {}, 0, c.square), c.starts ? LinkStep::Starts : LinkStep::Ignored);
    }
}

// A diagonal step needs one free way round its corner. From (1, 0) to (0, 1) the way over (1, 1)
// is walled but the way over (0, 0) is open, so the link extends. From (1, 0) to (2, 1) both ways
// meet a wall, one under (1, 1) and one under (2, 1), so the step is ignored. Stepping back works
// for the cell just before the end and for no earlier one.
TEST(LinkRulesTest, ALinkGrowsOntoOpenNeighboursOfItsColourAndStepsBackOntoTheCellBeforeItsEnd) {
    const BoardModel model = linkBoard();
    const struct {
        const char* what;
        Squares link;
        GridPos next;
        LinkStep step;
    } cases[] = {
        {"same colour beside", {{0, 0}, {1, 0}}, {2, 0}, LinkStep::Extends},
        {"same colour diagonally, round the free side of a wall corner", {{0, 0}, {1, 0}}, {0, 1}, LinkStep::Extends},
        {"diagonal with a wall on both ways round", {{0, 0}, {1, 0}}, {2, 1}, LinkStep::Ignored},
        {"behind a solid wall", {{0, 0}, {1, 0}}, {1, 1}, LinkStep::Ignored},
        {"behind a breakable wall", {{1, 0}, {2, 0}}, {2, 1}, LinkStep::Ignored},
        {"other colour", {{1, 0}, {2, 0}}, {3, 0}, LinkStep::Ignored},
        {"not a neighbour", {{0, 0}}, {2, 0}, LinkStep::Ignored},
        {"back onto the cell before", {{0, 0}, {1, 0}}, {0, 0}, LinkStep::StepsBack},
        {"back onto an earlier cell", {{0, 0}, {1, 0}, {0, 1}}, {0, 0}, LinkStep::Ignored},
        {"the end itself", {{0, 0}, {1, 0}}, {1, 0}, LinkStep::Ignored},
        {"a skill element of its colour", {{1, 1}}, {2, 1}, LinkStep::Extends},
        {"a cover over its colour", {{1, 1}}, {1, 2}, LinkStep::Extends},
        {"a cover over another colour", {{4, 2}}, {3, 2}, LinkStep::Ignored},
        {"a glow worm of its colour", {{1, 1}}, {0, 2}, LinkStep::Extends},
        {"a skill element of another colour", {{4, 2}}, {4, 1}, LinkStep::Ignored},
        {"slime over its colour", {{1, 1}}, {2, 2}, LinkStep::Ignored},
        {"an octopus", {{0, 1}, {0, 2}}, {0, 3}, LinkStep::Ignored},
        {"a block", {{0, 1}, {0, 2}}, {1, 3}, LinkStep::Ignored},
        {"a key", {{4, 2}, {4, 3}}, {3, 3}, LinkStep::Ignored},
        {"off the board", {{0, 0}}, {-1, 0}, LinkStep::Ignored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The link colour is passed in and not read from the linked cells, and it is red for the
        // whole table. A square off the board comes back as Ignored, so callers need not check the
        // range first.
        EXPECT_EQ(nextStep(model, c.link, Red, c.next), c.step);
    }
}

// The codes run 1 left, 2 up, 3 right, 4 down, then the diagonals 5 left-down, 6 left-up, 7
// right-up, 8 right-down, with up meaning a higher row. The same square and a square two columns
// away both give 0.
TEST(LinkRulesTest, StepsAreCodedByDirection) {
    const GridPos from{3, 3};
    std::vector<int> codes;
    for (const GridPos to : Squares{{2, 3}, {3, 4}, {4, 3}, {3, 2}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {3, 3}, {5, 3}})
        codes.push_back(directionOf(from, to));
    EXPECT_THAT(codes, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 0, 0));
}

// A link needs three cells, so the board has one as soon as some cell can serve as the middle
// between two neighbours of its colour. Two matching neighbours alone are not enough.
TEST(LinkRulesTest, ABoardHasALinkWhileSomeCellHasTwoReachableNeighboursOfItsColour) {
    EXPECT_TRUE(hasLink(linkBoard()));

    BoardModel model = BoardModel::fromLayout(fixture::layoutOf(fixture::DeadBoard));
    EXPECT_THAT(possibleLinks(model), IsEmpty());

    *model.cellAt({1, 0}) = *model.cellAt({2, 0}) = CellState::ofCode(Purple);
    const std::vector<PossibleLink> links = possibleLinks(model);
    // The two purple cells put in at (1, 0) and (2, 0) join purple cells already at (0, 0) and (3,
    // 1) into a chain of four. Its two inner cells are the possible middles.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].middle, (GridPos{1, 0}));
    EXPECT_EQ(links[0].neighbours, (Squares{{0, 0}, {2, 0}}));
    EXPECT_EQ(links[1].middle, (GridPos{2, 0}));
    EXPECT_EQ(links[1].neighbours, (Squares{{1, 0}, {3, 1}}));

    // A wall through the middle of the chain leaves each inner cell with a single neighbour, and
    // so no link remains.
    model.mGridH[grid::edgeLeftOf({2, 0})] = EdgeValue::Solid;
    EXPECT_FALSE(hasLink(model));
}

// Reachable and matching are two filters, one after the other. Slime can pass the first, but it is
// left out of the matching cells because a finger cannot take it.
TEST(LinkRulesTest, ANeighbourCountsTowardsALinkOnlyWhenTheFingerCanTakeIt) {
    const BoardModel model = linkBoard();
    const Neighbourhood cover = neighbourhoodOf(model, {1, 2});
    // The list of reachable squares opens with the square itself, which sameColor then leaves out.
    // The octopus, block and bomb in row 3 above do not appear.
    EXPECT_EQ(cover.reachable, (Squares{{1, 2}, {0, 2}, {2, 2}, {2, 1}, {1, 1}, {0, 1}}));
    EXPECT_EQ(cover.sameColor, (Squares{{0, 2}, {2, 1}, {1, 1}, {0, 1}}));
    EXPECT_TRUE(cover.isMiddle);

    // A glow worm changes colour after each link, so no hint leans on it.
    const Neighbourhood glowWorm = neighbourhoodOf(model, {0, 2});
    // Three matching neighbours would be plenty for a middle, so it is the glow worm itself that
    // is ruled out.
    EXPECT_EQ(glowWorm.sameColor.size(), 3u);
    EXPECT_FALSE(glowWorm.isMiddle);
    // For a block the list is empty and does not even hold the block's own square.
    EXPECT_THAT(neighbourhoodOf(model, {1, 3}).reachable, IsEmpty());

    // A cover shares its base colour with the slime beside it, which no finger can take.
    BoardModel stuck = boardOf({{{2, 3}, Red}, {{3, 3}, 202}, {{4, 3}, 102}});
    // Red, cover and slime lie side by side and share red as their colour. With the slime left
    // out, the cover has one usable neighbour. The red cell added at (3, 4) gives it a second one.
    EXPECT_FALSE(hasLink(stuck));
    *stuck.cellAt({3, 4}) = CellState::ofCode(Red);
    EXPECT_TRUE(hasLink(stuck));
}

// The answer holds one entry per linked cell, in link order, and each entry lists collected items,
// then cells that are hit, then walls. A thing within reach of two cells goes to the earlier one,
// so it is not collected or hit twice: the key at (3, 3) goes to (4, 3) and not to (3, 4).
TEST(LinkRulesTest, EachLinkedCellTakesWhatLiesOnItsOpenSidesUnlessAnEarlierCellTookIt) {
    const BoardModel model = linkBoard();
    const struct {
        const char* what;
        Squares link;
        std::vector<Takings> taken;
    } cases[] = {
        {"the breakable wall above, not the solid one", {{0, 0}, {1, 0}, {2, 0}}, {{}, {}, {{}, {}, {row(9)}}}},
        {"slime above, the breakable wall below", {{1, 1}, {2, 1}}, {{}, {{}, {{2, 2}}, {row(9)}}}},
        {"a key beside two cells goes to the first", {{4, 3}, {3, 4}}, {{{{3, 3}}, {}, {}}, {}}},
        {"a bomb is no item of a link", {{3, 4}, {2, 4}}, {{{{3, 3}}, {}, {}}, {}}},
        {"an octopus above a glow worm", {{0, 1}, {0, 2}}, {{}, {{}, {{0, 3}}, {}}}},
        {"a cover takes nothing", {{1, 1}, {1, 2}}, {{}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(takenBy(model, c.link), c.taken);
    }

    BoardModel walled = model;
    // Opening the wall under (1, 1) frees the way from (0, 1) round to (1, 0), so the link can
    // pass the new breakable wall. That wall now borders both the first and the last linked cell,
    // and the first cell takes it.
    walled.mGridW[grid::edgeUnder({1, 1})] = EdgeValue::Open;
    walled.mGridH[grid::edgeLeftOf({1, 0})] = EdgeValue::Breakable;
    const Squares roundTheWall = {{0, 0}, {0, 1}, {1, 0}};
    EXPECT_EQ(nextStep(walled, {{0, 0}, {0, 1}}, Red, {1, 0}), LinkStep::Extends);
    EXPECT_EQ(takenBy(walled, roundTheWall), (std::vector<Takings>{{{}, {}, {column(1)}}, {}, {}}));
}

// A pick may collect a bomb, which a link beside it may not. Besides its own cell it takes the
// breakable walls on that cell's sides.
TEST(LinkRulesTest, APickTakesTheCellItselfAndABlastBreaksTheWallsAcrossItsLine) {
    const BoardModel model = linkBoard();
    const struct {
        const char* what;
        GridPos square;
        Takings taken;
    } picks[] = {
        {"key", {3, 3}, {{{3, 3}}, {}, {}}},
        {"bomb", {2, 3}, {{{2, 3}}, {}, {}}},
        {"block", {1, 3}, {{}, {{1, 3}}, {}}},
        {"slime", {2, 2}, {{}, {{2, 2}}, {}}},
        {"colour under a breakable wall", {2, 0}, {{}, {}, {row(9)}}},
        {"colour", {0, 0}, {}},
        {"cover", {1, 2}, {}},
    };
    for (const auto& c : picks) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(takenByPick(model, c.square), c.taken);
    }

    // The breakable wall under (2, 1) runs along the row, so a blast along the row does not cross
    // it, while one along the column does. An area blast reaches it too, and so does
    // SkillType::None from the cell below.
    EXPECT_THAT(wallsInBlast(model, {2, 1}, SkillType::Row), IsEmpty());
    EXPECT_THAT(wallsInBlast(model, {2, 1}, SkillType::Column), ElementsAre(row(9)));
    EXPECT_THAT(wallsInBlast(model, {2, 1}, SkillType::Area), ElementsAre(row(9)));
    EXPECT_THAT(wallsInBlast(model, {2, 0}, SkillType::None), ElementsAre(row(9)));
    // A solid wall outlasts every blast.
    EXPECT_THAT(wallsInBlast(model, {1, 1}, SkillType::Column), IsEmpty());
}

} // namespace
