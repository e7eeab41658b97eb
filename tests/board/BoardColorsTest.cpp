/*
 * Checks how the board counts its contents, fills cells left to chance and draws colours for the
 * refill. Odds and caps are static members of Board, so they outlive a single board and can be
 * changed on an open one; buildBoard sets them from the level before it creates the board. Cell
 * counts are a snapshot: calcElementLeftCount takes it, and the cap checks and the lottery work
 * from it, so a test recounts after building or changing a grid and before it reads a result.
 */
#include "tests/board/BoardFixture.h"

#include <set>

using namespace ElementId;
using testing::ElementsAre;

namespace {

class BoardColorsTest : public BoardFixture {
protected:
    /// The share of each colour in many draws of the lottery.
    std::array<double, kColorCount> lotteryShares() {
        constexpr int kDraws = 4000;
        std::array<double, kColorCount> shares{};
        // The caps are compared with the last count, so it has to be taken before the first draw.
        // One count serves the whole loop, which places nothing on the grid.
        board->calcElementLeftCount();
        // Colour ids start at 1 and the array at 0, so purple's id 1 adds to shares[0]. An id
        // outside 1 to kColorCount makes at() throw instead of writing past the array.
        for (int draw = 0; draw < kDraws; ++draw)
            shares.at(board->getRandElementID() - 1) += 1.0 / kDraws;
        return shares;
    }

    // With 4000 draws a share of 0.5 has a standard deviation of about 0.008, so 0.03 leaves room
    // for chance while still telling 0.125 from 0.25. Colours that must not come up are compared
    // with an exact 0 instead.
    static auto about(double share) { return testing::DoubleNear(share, 0.03); }
};

TEST_F(BoardColorsTest, OddsAndCapsAreTakenAsGivenAndForgottenAtARestart) {
    const LevelData level = readLevel(fixture::Showcase);
    Board::initProbabilitys(level.odds);
    Board::initNumbers(level.caps);
    EXPECT_THAT((std::array{Board::purbility, Board::redbility, Board::greenbility, Board::bluebility,
                            Board::yellowbility, Board::diamondbility, Board::keybility, Board::bombbility}),
                testing::ElementsAreArray(level.odds));
    // These are running sums: they rise by 1, 2, 3, 4 and 5, and a draw is matched against them in
    // colour order.
    EXPECT_THAT((std::array{Board::probability1, Board::probability2, Board::probability3, Board::probability4,
                            Board::probability5}),
                ElementsAre(1, 3, 6, 10, 15));
    // A cap of -1 means no limit, while 0 keeps the colour out altogether.
    EXPECT_THAT((std::array{Board::maxNumberPurple, Board::maxNumberRed, Board::maxNumberGreen, Board::maxNumberBlue,
                            Board::maxNumberYellow}),
                ElementsAre(-1, 12, -1, 0, 9));

    restartEngine();
    // The level had set this sum to 15 and blue's cap to 0, so both checks would fail if the
    // statics survived the restart.
    EXPECT_EQ(Board::probability5, 0);
    EXPECT_EQ(Board::maxNumberBlue, -1);
}

TEST_F(BoardColorsTest, CountsIncludeSkillsWrappedCellsAndGlowWorms) {
    LevelData level =
        levelOf({Purple, PurpleSkill, 101, 209, Red, GlowWorm, Diamond, 306, Key, Bomb, 408, Block1, Tooth, Green});
    // One type for each of the two skill cells, the wrapped 209 included, and one colour for the
    // glow worm, which makes up yellow's count of 1.
    level.board.skillTypes = {1, 2};
    level.board.glowWormColors = {Yellow};
    openBoard(level);
    // Emptied by a fight, though its cell still shows green.
    board->grid.mGrid[13] = Empty;

    board->calcElementLeftCount();
    // Purple reaches 4 through the plain cell, the skill, 101 and 209, and 306 and 408 supply the
    // second diamond and the second bomb. The block and the tooth fall into none of these counts,
    // and green is 0 because the count goes by the grid.
    EXPECT_THAT(board->refill.mColorCount, ElementsAre(4, 1, 0, 0, 1));
    EXPECT_THAT((std::array{board->refill.mDiamondCount, board->refill.mKeyCount, board->refill.mBombCount}),
                ElementsAre(2, 1, 2));
}

TEST_F(BoardColorsTest, LayoutHasRecountsTheCommonestColour) {
    openBoard(levelOf({Key, Key, Key, Key}));
    // The first pass has four keys and no blue, and all four answers must be false: keys are not a
    // colour. No count is taken here, so each answer must come from the grid as it stands.
    for (int blues = 0; blues <= 4; ++blues) {
        EXPECT_THAT((std::array{board->layoutHas1(), board->layoutHas2(), board->layoutHas3(), board->layoutHas4()}),
                    ElementsAre(blues >= 1, blues >= 2, blues >= 3, blues >= 4));
        board->grid.mGrid[10 + blues] = Blue;
    }
}

TEST_F(BoardColorsTest, CapsCompareWithTheLastCount) {
    LevelData level = levelOf({Purple, Red, Red, Green, Yellow, Yellow});
    level.caps = {-1, 2, 2, 0, 1};
    openBoard(level);
    const auto atCap = [&] {
        return std::array{board->isPurpleOutMax(), board->isRedOutMax(), board->isGreenOutMax(), board->isBlueOutMax(),
                          board->isYellowOutMax()};
    };
    // No count has been taken yet, so every colour stands at 0 and only blue, capped at 0, has
    // reached its cap. After the count red (2 of 2) and yellow (2 of 1) join it, green (1 of 2)
    // does not, and purple has no cap.
    EXPECT_THAT(atCap(), ElementsAre(false, false, false, true, false));
    board->calcElementLeftCount();
    EXPECT_THAT(atCap(), ElementsAre(false, true, false, true, true));
}

TEST_F(BoardColorsTest, ChanceCellsSeeOnlyTheBareCellsBeforeThem) {
    // With odds like these every draw falls below the first sum, so the first colour short of three cells wins.
    LevelData level = levelOf({199, 299, Purple, 99, 99, 99, 399, 99, 99, 499, 99, Blue, Blue, Blue});
    level.odds = {1, 1, 1, 1, 1};
    level.caps = {-1, -1, 0, -1, -1};
    buildBoard(level);
    // Wrapped cells are not counted, so 199 and 299 both become purple and the bare purples still
    // run up to three. Red follows in the same way, with 302 left out of its three. Green is
    // capped at 0, so 499 turns blue, and so does the last 99, because neither 404 nor the three
    // blues after it are seen.
    EXPECT_THAT(std::vector(board->grid.mGrid.begin(), board->grid.mGrid.begin() + 11),
                ElementsAre(101, 201, Purple, Purple, Purple, Red, 302, Red, Red, 404, Blue));
}

TEST_F(BoardColorsTest, AChanceBoardHoldsOnlyTheColoursTheLevelDrops) {
    // Three colours, as the first levels: once each holds three cells the draw must not fall to blue or yellow.
    LevelData level = levelOf(std::vector(49, 99));
    level.odds = {0.333f, 0.333f, 0.334f, 0, 0};
    for (int attempt = 0; attempt < 5; ++attempt) {
        buildBoard(level);
        board->calcElementLeftCount();
        EXPECT_THAT(board->refill.mColorCount, ElementsAre(testing::Gt(5), testing::Gt(5), testing::Gt(5), 0, 0));
    }
    // Two colours that are not neighbours in the order, so the draw has to pass over the zero odds
    // before, between and after them.
    level.odds = {0, 0.5f, 0, 0, 0.5f};
    buildBoard(level);
    board->calcElementLeftCount();
    EXPECT_THAT(board->refill.mColorCount, ElementsAre(0, testing::Gt(10), 0, 0, testing::Gt(10)));
}

TEST_F(BoardColorsTest, AChanceBoardKeepsItsCapsAndDiffersEachTime) {
    LevelData level = levelOf(std::vector(49, 99));
    level.caps = {2, -1, 5, 0, -1};
    std::set<std::vector<int>> grids;
    for (int attempt = 0; attempt < 5; ++attempt) {
        buildBoard(level);
        board->calcElementLeftCount();
        // On 49 cells the capped colours end exactly at their caps, 2 and 5, and the two without a
        // cap share the other 42.
        EXPECT_THAT(board->refill.mColorCount, ElementsAre(2, testing::Gt(5), 5, 0, testing::Gt(5)));
        grids.insert(board->grid.mGrid);
    }
    // The set keeps one copy of equal grids, so a size of 5 means that no two boards were the
    // same.
    EXPECT_EQ(grids.size(), 5u);
}

TEST_F(BoardColorsTest, LotteryFollowsTheOddsOfTheColoursBelowTheirCaps) {
    LevelData level = levelOf({Red});
    level.odds = {1, 4, 0, 3, 0};
    openBoard(level);
    // The odds add up to 8, which gives 1/8, 4/8 and 3/8.
    EXPECT_THAT(lotteryShares(), ElementsAre(about(0.125), about(0.5), 0, about(0.375), 0));

    Board::initNumbers({-1, 1, -1, -1, -1});
    // The single red cell has reached its cap of 1, so red drops out and the remaining odds, 1 and
    // 3, are shared out of 4.
    EXPECT_THAT(lotteryShares(), ElementsAre(about(0.25), 0, 0, about(0.75), 0));

    // Nothing is left below its cap, and the level's own colours must still fill the board.
    Board::initNumbers({0, 1, -1, 0, 0});
    // Green alone is below its cap, but its odds are 0, so no colour can be drawn by the rules.
    // The caps are then ignored and the first shares return.
    EXPECT_THAT(lotteryShares(), ElementsAre(about(0.125), about(0.5), 0, about(0.375), 0));
}

} // namespace
