// The refill after a fight: passes of falls and slides from what the booking left, and the kind of each new element.

#include "tests/board/BoardFixture.h"

#include <map>

using namespace ElementId;

namespace {

// The values are the level numbers handed to readLevel. WalledTop follows on as 52, so a name
// inserted before it would shift it to another level.
enum RefillLevel : int {
    /// Plant style, every cell a colour, a one-hit block at (3, 1); only yellow drops.
    BlockOverHole = 51,
    /// The same colours without the block, and a solid wall over the top of column 3.
    WalledTop,
};

// Drives the refill by hand: a test writes Empty into the codes of mGrid, starts the refill and
// then reads both the codes and the element objects.
class RefillTest : public BoardFixture {
protected:
    /// Empties the squares as a released link books them, and runs the refill to its end.
    void refillAfter(const std::vector<GridPos>& holes) {
        // Only the code is emptied. The element object stays in its slot, and remap brings it into
        // line with the code.
        for (const GridPos square : holes)
            board->grid.mGrid[grid::indexOf(square)] = Empty;
        board->remap();
        // The checkSkillFull entry marks the end of the refill, so an old one in the log would
        // keep this loop from running at all. The limit of 600 frames turns a refill that never
        // ends into a failed count in the caller instead of a hang.
        for (int frame = 0; frame < 600 && count("checkSkillFull") == 0; ++frame) {
            board->updateRemap(kFrameSeconds);
            stepFrames();
        }
    }

    [[nodiscard]] std::map<const MapElement*, GridPos> squaresOfCells() const {
        std::map<const MapElement*, GridPos> squares;
        for (const MapElement* cell : board->grid.mElements)
            squares[cell] = cell->getSquare();
        return squares;
    }

    // Reads the code table, not the element's m_color; the two may differ until a refill has
    // ended.
    [[nodiscard]] int idAt(GridPos square) const { return board->grid.mGrid[grid::indexOf(square)]; }
};

// Follows element objects, not just codes: each case notes which object stands on a square, runs
// the refill and checks where that same object ended up.
TEST_F(RefillTest, APassTableOfHolesFallsAndSlides) {
    struct Case {
        const char* name;
        int level;
        std::vector<GridPos> holes;
        /// The cell that stood on the first square now stands on the second.
        std::vector<std::pair<GridPos, GridPos>> moves;
        // Codes expected in mGrid after the refill.
        std::vector<std::pair<GridPos, int>> ids;
        // Squares that nothing can reach: their code stays Empty and their element stays hidden.
        std::vector<GridPos> empty;
        /// Squares of the level given other codes before it opens.
        std::vector<std::pair<GridPos, int>> codes;
    };
    // Elements are reused, not replaced: with a hole at (0, 0) the column falls one row and the
    // emptied object comes back at (0, 6) as the new yellow. A move from a square to itself says
    // that the cell must stay put. In the swamp case (2, 1) has swamps up-left, above and
    // up-right, so taking it would open a hole that nothing could fill; (4, 1) goes instead.
    const std::vector<Case> cases = {
        {"a column falls a row and a new element enters at the top",
         BlockOverHole,
         {{0, 0}},
         {{{0, 1}, {0, 0}}, {{0, 6}, {0, 5}}, {{0, 0}, {0, 6}}},
         {{{0, 0}, Purple}, {{0, 6}, Yellow}},
         {},
         {}},
        {"a hole under a block takes the up-left cell, and nothing passes the block",
         BlockOverHole,
         {{3, 0}},
         {{{2, 1}, {3, 0}}, {{2, 2}, {2, 1}}, {{3, 2}, {3, 2}}, {{3, 1}, {3, 1}}},
         {{{3, 0}, Green}, {{3, 1}, Block1}, {{2, 6}, Yellow}},
         {},
         {}},
        {"with the up-left a hole too, the up-right cell slides in on the way back",
         BlockOverHole,
         {{3, 0}, {2, 1}},
         {{{4, 1}, {3, 0}}, {{2, 2}, {2, 1}}, {{4, 2}, {4, 1}}, {{3, 2}, {3, 2}}},
         {{{3, 0}, Yellow}, {{4, 6}, Yellow}, {{2, 6}, Yellow}},
         {},
         {}},
        {"a cell under a roof of swamps is not taken: the up-right cell slides in, and no hole is left",
         BlockOverHole,
         {{3, 0}},
         {{{4, 1}, {3, 0}}, {{2, 1}, {2, 1}}, {{4, 2}, {4, 1}}},
         {{{3, 0}, Yellow}, {{2, 1}, Green}, {{4, 6}, Yellow}},
         {},
         {{{1, 2}, Swamp}, {{2, 2}, Swamp}, {{3, 2}, Swamp}}},
        {"under a walled top the column falls, and its top square stays empty",
         WalledTop,
         {{3, 3}},
         {{{3, 4}, {3, 3}}, {{3, 6}, {3, 5}}},
         {{{3, 3}, Green}},
         {{3, 6}},
         {}},
        {"a hole in a walled top row stays empty",
         WalledTop,
         {{3, 6}, {2, 6}},
         {{{3, 5}, {3, 5}}},
         {{{2, 6}, Yellow}, {{3, 5}, Purple}},
         {{3, 6}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries of the case before would end the refill loop at once and spoil the count below.
        calls.clear();
        LevelData level = readLevel(c.level);
        // The codes go into the level data, before the board is opened, so that the elements are
        // built from them too.
        for (const auto& [square, code] : c.codes)
            level.board.cells[static_cast<size_t>(grid::indexOf(square))] = code;
        openBoard(level);
        stepSeconds(0.5f);
        // The keys are ordered by their board index; the lambda captures nothing and so converts
        // to the function pointer the map expects.
        std::map<GridPos, const MapElement*, bool (*)(GridPos, GridPos)> before(
            [](GridPos a, GridPos b) { return grid::indexOf(a) < grid::indexOf(b); });
        // The pointers must be taken now, because after the refill cell() finds whichever element
        // has moved onto the square.
        for (const auto& [from, to] : c.moves)
            before[from] = cell(from.column, from.row);

        refillAfter(c.holes);

        // Stops the test here, since the checks below mean nothing on a board that is still
        // falling.
        ASSERT_EQ(count("checkSkillFull"), 1);
        for (const auto& [from, to] : c.moves)
            EXPECT_EQ(before[from]->getSquare(), to) << from.column << ", " << from.row;
        for (const auto& [square, id] : c.ids)
            EXPECT_EQ(idAt(square), id) << square.column << ", " << square.row;
        for (const GridPos square : c.empty) {
            EXPECT_EQ(idAt(square), Empty);
            EXPECT_FALSE(cell(square.column, square.row)->isVisible());
        }
        // Apart from the holes that nothing can fill, the refill leaves the two forms of the board alike.
        for (int index = 0; index < grid::kCellCount; ++index) {
            // Slot, own coordinates, colour code and drawn position must all agree, so an element
            // that stopped short of its square fails here even when its code is right.
            const MapElement* at = board->grid.mElements[index];
            EXPECT_EQ(at->getSquare(), grid::squareAt(index));
            EXPECT_EQ(at->m_color, board->grid.mGrid[index]) << index;
            EXPECT_EQ(at->getPosition(), MapElement::calcPos(at->m_x, at->m_y)) << index;
        }
    }
}

TEST_F(RefillTest, NewElementsAreMarkedAndTheRefillWaitsAQuarterSecondAfterItsLastPass) {
    openBoard(readLevel(BlockOverHole));
    stepSeconds(0.5f);
    // With only the top square of the column empty, no standing cell has to fall; one new element
    // enters and that is all.
    board->grid.mGrid[grid::indexOf({5, 6})] = Empty;
    board->remap();
    board->updateRemap(kFrameSeconds);
    board->updateRemap(kFrameSeconds);
    // One fall step of 0.1 s, then a quiet pass, then a quarter of a second.
    stepSeconds(0.1f + 0.25f - 0.02f);
    // 0.33 s have been stepped so far and the end is due at 0.35 s. The next 0.04 s lead to 0.37
    // s, so the two checks enclose the moment from both sides.
    EXPECT_EQ(count("checkSkillFull"), 0);
    stepSeconds(0.04f);
    EXPECT_EQ(count("checkSkillFull"), 1);
    EXPECT_TRUE(cell(5, 6)->m_isFirstDrop);
    EXPECT_FALSE(cell(5, 5)->m_isFirstDrop);
    // The test never calls updateAIData, so it is the refill that has listed the new element as a
    // landing place.
    EXPECT_EQ(board->creatures.mSkillCandidates, CellList{cell(5, 6)});
}

TEST_F(RefillTest, TheSecondRefillEndsWithTheDeadBoardTestAndKeepsTheSpecialDropOfTheFirst) {
    openBoard(readLevel(BlockOverHole));
    // Raised by hand so that its clearing by remap, and later its survival through remapAgain, can
    // be seen.
    board->refill.mSpecialDropped = true;
    board->remap();
    // Runs on for a fixed number of frames instead of stopping at the first checkSkillFull, so a
    // second report would show in the count.
    for (int frame = 0; frame < 60; ++frame) {
        board->updateRemap(kFrameSeconds);
        stepFrames();
    }
    EXPECT_EQ(count("checkSkillFull"), 1);
    EXPECT_FALSE(board->refill.mSpecialDropped);

    board->refill.mSpecialDropped = true;
    board->remapAgain();
    for (int frame = 0; frame < 60; ++frame) {
        board->updateRemap(kFrameSeconds);
        stepFrames();
    }
    EXPECT_EQ(count("checkBoardDeadlock"), 1);
    // The log is not cleared between the two refills, so this 1 is still the first one's entry.
    EXPECT_EQ(count("checkSkillFull"), 1);
    EXPECT_TRUE(board->refill.mSpecialDropped);
}

// A special element is tried first, unless one has already dropped this turn; a key also needs
// none on the board and fewer than three dropped. Otherwise a colour with exactly two cells, and
// below its cap, is completed to three, and failing that the lottery decides.
TEST_F(RefillTest, TheDropDecisionFollowsTheCountsTheOddsAndTheSpecialRules) {
    struct Case {
        const char* name;
        /// Colours on the board besides ground.
        std::vector<int> cells;
        DropOdds odds;
        ColorCaps caps;
        int keysDropped = 0;
        bool specialDropped = false;
        int expected;
    };
    constexpr ColorCaps kNoCaps{kNoColorCap, kNoColorCap, kNoColorCap, kNoColorCap, kNoColorCap};
    constexpr DropOdds kYellow{0, 0, 0, 0, 1, 0, 0, 0};
    // The odds are all 0 or 1, which leaves each draw one possible result and needs no seed. Red,
    // Red, Blue gives Red although only yellow has odds; a cap of 2 on red sends the same board to
    // the lottery, which gives Yellow.
    const std::vector<Case> cases = {
        {"three of a colour: the lottery", {Red, Red, Red}, kYellow, kNoCaps, 0, false, Yellow},
        {"only two of a colour: that colour", {Red, Red, Blue}, kYellow, kNoCaps, 0, false, Red},
        {"two of a colour at its cap: the lottery", {Red, Red, Blue}, kYellow, {-1, 2, -1, -1, -1}, 0, false, Yellow},
        {"no two of any colour: the lottery", {Red, Blue, Green}, kYellow, kNoCaps, 0, false, Yellow},
        {"a key below its odds", {Red, Red, Red}, {0, 0, 0, 0, 1, 0, 1, 0}, kNoCaps, 0, false, Key},
        {"no key once a key is on the board",
         {Red, Red, Red, Key},
         {0, 0, 0, 0, 1, 0, 1, 0},
         kNoCaps,
         0,
         false,
         Yellow},
        {"no key once three have dropped", {Red, Red, Red}, {0, 0, 0, 0, 1, 0, 1, 0}, kNoCaps, 3, false, Yellow},
        {"a diamond between the key's odds and its own",
         {Red, Red, Red},
         {0, 0, 0, 0, 1, 1, 0, 0},
         kNoCaps,
         0,
         false,
         Diamond},
        {"a bomb above both", {Red, Red, Red}, {0, 0, 0, 0, 1, 0, 0, 1}, kNoCaps, 0, false, Bomb},
        {"one special a turn", {Red, Red, Red}, {0, 0, 0, 0, 1, 1, 1, 1}, kNoCaps, 0, true, Yellow},
        {"every colour at its cap still fills the hole",
         {Red, Red, Red, Yellow},
         kYellow,
         {0, 3, 0, 0, 1},
         0,
         false,
         Yellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData level = levelOf(c.cells);
        level.odds = c.odds;
        level.caps = c.caps;
        openBoard(level);
        // Both belong to the board, so they are set after openBoard.
        board->refill.mKeyDropCount = c.keysDropped;
        board->refill.mSpecialDropped = c.specialDropped;
        const int id = board->getDropElementID();
        EXPECT_EQ(id, c.expected);
        const bool special = id == Key || id == Diamond || id == Bomb;
        // A special drop raises the flag, and an ordinary one leaves it as it was.
        EXPECT_EQ(board->refill.mSpecialDropped, c.specialDropped || special);
        EXPECT_EQ(board->refill.mKeyDropCount, c.keysDropped + (id == Key ? 1 : 0));
    }
}

TEST_F(RefillTest, AColourWithoutOddsStillDropsByTheTwoCellRule) {
    LevelData level = levelOf({Purple, Purple, Blue});
    level.odds = {0, 0, 0, 0, 1, 0, 0, 0};
    openBoard(level);
    // The drawn element is not placed, so the board keeps its two purples and each draw meets the
    // same rule; a lottery would give Yellow.
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_EQ(board->getDropElementID(), Purple);
}

TEST_F(RefillTest, RemapClearsWhatTheFightEmptiedAndReportsCellsThatDisagree) {
    openBoard(readLevel(fixture::Showcase));
    const int octopus = grid::indexOf({0, 3});
    // Code and element now disagree without the code being Empty: remap reports this square but
    // leaves its element alone, while the emptied square 0 is cleared.
    board->grid.mGrid[octopus] = Ground;
    board->grid.mGrid[0] = Empty;
    board->remap();
    EXPECT_EQ(cell(0, 0)->m_color, Empty);
    EXPECT_FALSE(cell(0, 0)->isVisible());
    EXPECT_EQ(countLogged("Warnning!!!!!!node color: 23 , mGrid[]:0   node m_x : 0   node m_y: 3"), 1);
    EXPECT_EQ(cell(0, 3)->m_color, Octopus) << "a blasted octopus stays on show";
}

} // namespace
