// Links drawn by a finger on the board, through touches posted to the director.

#include "engine/scene/Armature.h"
#include "tests/board/LinkInputFixture.h"

using namespace ElementId;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Squares = std::vector<GridPos>;
using LinkInputTest = LinkInputFixture;

// Each case runs on a newly opened board, so a link or wall from one row of the table cannot leak
// into the next. The path is drawn without lifting the finger, the link is compared square by
// square and in order, and then the lift must empty it whether or not it was long enough to count.
TEST_F(LinkInputTest, TheFingerLinksByTheRules) {
    struct Edge {
        // Picks the edge table. An index from grid::edgeUnder belongs with true and one from
        // grid::edgeLeftOf with false, since the two tables number their edges separately.
        bool betweenRows;
        int index;
        int value;
    };
    // The codes fill the board row by row, seven to a row, starting at (0, 0). In the diagonal
    // cases the ninth code, index 8, therefore lands on (1, 1), and the Ground codes between keep
    // any other red cell out of reach.
    const struct Case {
        const char* what;
        std::vector<int> codes;
        std::vector<Edge> walls;
        Squares path;
        Squares linked;
    } cases[] = {
        {"three in a row", {Red, Red, Red}, {}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
        {"another colour is passed over", {Red, Green, Red}, {}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}}},
        {"a square that is no neighbour", {Red, Ground, Red}, {}, {{0, 0}, {2, 0}}, {{0, 0}}},
        {"a wall between",
         {Red, Red},
         {{false, grid::edgeLeftOf({1, 0}), EdgeValue::Solid}},
         {{0, 0}, {1, 0}},
         {{0, 0}}},
        {"a diagonal with one way round free",
         {Red, Ground, Ground, Ground, Ground, Ground, Ground, Ground, Red},
         {{false, grid::edgeLeftOf({1, 0}), EdgeValue::Solid}},
         {{0, 0}, {1, 1}},
         {{0, 0}, {1, 1}}},
        {"a diagonal walled both ways",
         {Red, Ground, Ground, Ground, Ground, Ground, Ground, Ground, Red},
         {{false, grid::edgeLeftOf({1, 0}), EdgeValue::Solid}, {true, grid::edgeUnder({0, 1}), EdgeValue::Breakable}},
         {{0, 0}, {1, 1}},
         {{0, 0}}},
        {"back onto the cell before undoes a step",
         {Red, Red, Red},
         {},
         {{0, 0}, {1, 0}, {2, 0}, {1, 0}},
         {{0, 0}, {1, 0}}},
        {"back onto an earlier cell does nothing",
         {Red, Red, 0, 0, 0, 0, 0, Red, Red},
         {},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"a recolouring skill element starts nothing", {RedSkill, Red, Red}, {}, {{0, 0}, {1, 0}, {2, 0}}, {}},
        {"a recolouring skill element joins",
         {Red, RedSkill, Red},
         {},
         {{0, 0}, {1, 0}, {2, 0}},
         {{0, 0}, {1, 0}, {2, 0}}},
        {"a cover of the colour joins", {Red, 202, Red}, {}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
        {"a glow worm of the colour joins",
         {Red, GlowWorm, Red},
         {},
         {{0, 0}, {1, 0}, {2, 0}},
         {{0, 0}, {1, 0}, {2, 0}}},
        {"slime is never taken", {Red, 402, Red}, {}, {{0, 0}, {1, 0}}, {{0, 0}}},
        {"nor is a block", {Red, Block1, Red}, {}, {{0, 0}, {1, 0}}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelData level = levelOf(c.codes);
        // Walls go into the level data before startTurn, because the board is built from that
        // data.
        for (const Edge& wall : c.walls)
            (wall.betweenRows ? level.board.horizontalEdges : level.board.verticalEdges)[wall.index] = wall.value;
        // The code RedSkill does not say which skill the cell carries, so the level has to supply
        // it. With Recolor the cell may join a link but not begin one, which is what two of the
        // cases tell apart.
        level.board.skillTypes.assign(3, SkillType::Recolor);
        // A glow worm's code names no colour either. Giving it red here is what lets it join the
        // red link in its case.
        level.board.glowWormColors = {Red};
        startTurn(level);
        drawPath(c.path);
        EXPECT_EQ(linked(), c.linked);
        // The lift happens at the last square drawn, so it adds no further step to the link.
        touchUp(at(c.path.back()));
        EXPECT_THAT(linked(), IsEmpty());
    }
}

// When a skill element starts the link it trades places with each plain cell the finger reaches.
// From (0, 0) it swaps with the second cell, then with the third, which leaves second on (0, 0),
// third on (1, 0) and the skill element on (2, 0). The link list is reordered to match, so its
// squares still read from start to finger.
TEST_F(LinkInputTest, ALeadingSkillElementJumpsAlongAndParksAtACover) {
    startTurn(readLevel(fixture::SkillLead));
    // The pointers are taken before drawing because cell() looks up by square, and the jumps
    // change which element stands on a square.
    MapElement* skill = cell(0, 0);
    MapElement* second = cell(1, 0);
    MapElement* third = cell(2, 0);
    drawPath({{0, 0}, {1, 0}, {2, 0}});
    // The skill element sits under the finger, and the cells it passed fill in behind it.
    EXPECT_EQ(board->link.mLinkList, (CellList{second, third, skill}));
    EXPECT_EQ(skill->getSquare(), (GridPos{2, 0}));
    EXPECT_EQ(second->getSquare(), (GridPos{0, 0}));
    EXPECT_THAT(skill->getPosition(), IsNear(MapElement::calcPos(2, 0)));
    // The board holds the code and the element pointer of a square separately. A jump has to move
    // both, or later lookups by code and by element would disagree.
    EXPECT_EQ(board->grid.mGrid[2], RedSkill);
    EXPECT_EQ(board->elementAt({2, 0}), skill);

    // The cell at (3, 0) is the cover. The skill element does not trade places with it, so the
    // link grows past it from here on in the ordinary way.
    touchMove(at({3, 0}));
    touchMove(at({4, 0}));
    // It stays at the cover, and the cell beyond joins behind the cover.
    EXPECT_EQ(skill->getSquare(), (GridPos{2, 0}));
    EXPECT_EQ(linked(), (Squares{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));

    // Stepping back over the cover lets it lead again, and then it walks back.
    touchMove(at({3, 0}));
    // The move to (3, 0) dropped the last cell and this one drops the cover, which puts the skill
    // element at the end of the link again. The next move to (1, 0) swaps it back with third,
    // which returns to (2, 0) and leaves the link.
    touchMove(at({2, 0}));
    touchMove(at({1, 0}));
    EXPECT_EQ(board->link.mLinkList, (CellList{second, skill}));
    EXPECT_EQ(skill->getSquare(), (GridPos{1, 0}));
    EXPECT_TRUE(board->link.mSkillLeads);
}

// A link of two cells shows no line. From three cells on there is one segment fewer than there are
// cells, so three cells give two segments and six give five.
TEST_F(LinkInputTest, TheLineFollowsTheLinkAndItsMovementGrowsWithIt) {
    startTurn(levelOf({Red, Red, Red, Red, Red, Red, Red}));
    drawPath({{0, 0}, {1, 0}});
    EXPECT_THAT(lines(), IsEmpty());
    touchMove(at({2, 0}));
    // A fatal check, since the next lines index into the list.
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0]->getLocalZOrder(), Board::kLineZ);
    // The first segment is placed at the second cell of the link, not at its start.
    EXPECT_THAT(lines()[0]->getPosition(), IsNear(MapElement::calcPos(1, 0)));
    // Each cell sounds the combo note of the link's new length.
    EXPECT_THAT(takeSounds(), ElementsAre("sound/ogg/combo1.ogg", "sound/ogg/combo2.ogg", "sound/ogg/combo3.ogg",
                                          "sound/ogg/SFX_Match3_Ready.ogg"));

    // Columns 3 to 5 bring the link to six cells. The sounds checked below are just those of these
    // three steps, because the earlier takeSounds call already emptied the record.
    for (int column = 3; column < 6; ++column)
        touchMove(at({column, 0}));
    ASSERT_EQ(lines().size(), 5u);
    auto* armature = dynamic_cast<engine::Armature*>(lines().back()->getChildByTag(LinkLine::kArmatureTag));
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getArmatureName(), "lianxian");
    // The newest segment plays the stronger movement while the first one, checked next, keeps the
    // movement it was created with.
    EXPECT_EQ(armature->getCurrentMovement(), "lianxian_2");
    EXPECT_EQ(
        dynamic_cast<engine::Armature*>(lines().front()->getChildByTag(LinkLine::kArmatureTag))->getCurrentMovement(),
        "lianxian");
    // Six cells make a combo, which sounds again.
    EXPECT_THAT(takeSounds(), ElementsAre("sound/ogg/combo4.ogg", "sound/ogg/combo5.ogg", "sound/ogg/combo6.ogg",
                                          "sound/ogg/SFX_Match3_Ready.ogg"));

    EXPECT_FALSE(lines().back()->isLoopFinished());
    // The extra tenth of a second carries the clock clearly past the end of the movement, so the
    // check does not hang on the exact last frame.
    stepSeconds(engine::Armature::kStandInSeconds + 0.1f);
    EXPECT_TRUE(lines().back()->isLoopFinished());

    // Each move lands on the cell before the end and so undoes one step. Four moves take six cells
    // down to two, below the length at which the line shows, and the segments must go with it.
    for (int column = 4; column >= 1; --column)
        touchMove(at({column, 0}));
    EXPECT_EQ(linked().size(), 2u);
    EXPECT_THAT(lines(), IsEmpty());
    EXPECT_FALSE(board->link.mLineShown);
}

// With a tutorial running, a link is let go into a fight only when it holds to the tutorial's
// path, though it may run on past the end of it. In the last case the finger lands on (1, 0),
// which is not the start. Had that cell been linked on landing, the third touch would have stepped
// back onto it and the path could not have been completed.
TEST_F(LinkInputTest, TheTutorialTakesOnlyItsPath) {
    const LevelData level = readLevel(fixture::Booking);
    const Squares path = level.tutorialPaths.at(0);
    const struct {
        const char* what;
        Squares drawn;
        bool released;
    } cases[] = {
        {"the path", path, true},
        {"the path and more", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true},
        {"another link", {{3, 0}, {2, 0}, {1, 0}}, false},
        // The finger lands off the start, which claims the touch, and slides onto it.
        {"from beside the start", {{1, 0}, {0, 0}, {1, 0}, {2, 0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tutorialCount = 1;
        // Reset for each case, because a released link moves the step on to 2.
        session.mTutorialStep = 1;
        session.mTutorialPath1 = path;
        startTurn(level);
        // The greying and the start square act on the cells of the open board, so both come after
        // startTurn.
        board->greyElementForTutorial();
        board->setTutorialStartElement(0, 0);
        drawPath(c.drawn);
        release(c.drawn);
        // startTurn cleared the recorded calls, so the count covers this case alone.
        EXPECT_EQ(count("fight"), c.released ? 1 : 0);
        EXPECT_EQ(session.mTutorialStep, c.released ? 2 : 1);
        // A wrong link is dropped without the sound of a short one.
        EXPECT_THAT(takeSounds(), testing::Not(testing::Contains("sound/ogg/SFX_MatchRelease.ogg")));
    }
}

// An armed pick acts on touch down, without a link and without waiting for the finger to lift. The
// plain pick holds the fight back until its animation has run. With the bomb prop pending there is
// no such wait, which is why that case allows no time before the checks.
TEST_F(LinkInputTest, APickTakesOneCellWithTheShovelAndTheBombPropAtOnce) {
    const struct {
        const char* what;
        bool bombProp;
        float secondsToRelease;
    } cases[] = {
        {"pick", false, engine::Armature::kStandInSeconds + 0.1f},
        {"bomb prop", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startTurn(readLevel(fixture::Booking));
        const int keys = data()->getKeyNumber();
        session.mPickPropArmed = true;
        session.mBombPropPending = c.bombProp;
        // The key is planted by hand on a board that is already open. The element's colour, its
        // picture and the grid code at index 7, which is square (0, 1), must be changed together
        // to stay in agreement.
        cell(0, 1)->m_color = Key;
        cell(0, 1)->calcColor(false);
        board->grid.mGrid[7] = Key;
        touchDown(at({0, 1}));
        EXPECT_FALSE(session.mPickPropArmed);
        EXPECT_TRUE(session.mPropMoveRunning);
        stepSeconds(c.secondsToRelease);
        EXPECT_EQ(count("fight"), 1);
        EXPECT_EQ(data()->getKeyNumber(), keys + 1);
        EXPECT_EQ(session.mKeyWon, 1);
        EXPECT_EQ(board->grid.mGrid[7], Empty);
        // Taking a cell with the pick does not ready a hero the way a released link does.
        EXPECT_EQ(count("noticeHeroReadyFight"), 0);
        touchUp(at({0, 1}));
        // The prop move stays marked as running until the link state is left and entered again, as
        // the start of the next turn would do.
        board->exitLinkState();
        board->enterLinkState();
        EXPECT_FALSE(session.mPropMoveRunning);
        // The fixture's session and call record outlast the loop body, so both are emptied before
        // the next case.
        session = {};
        calls.clear();
    }
}

} // namespace
