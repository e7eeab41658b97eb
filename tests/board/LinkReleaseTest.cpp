// What a released link books at once, and what a dropped one leaves behind: nothing.

#include "features/boss_rush/BossActivityManager.h"
#include "tests/board/LinkInputFixture.h"

#include <algorithm>

using namespace ElementId;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Squares = std::vector<GridPos>;
using LinkReleaseTest = LinkInputFixture;

// Four cells are drawn from right to left, so that link order differs from grid order and a fight
// list sorted by square would fail. The effects are checked right after the lift, with no time
// stepped in between.
TEST_F(LinkReleaseTest, AReleasedLinkBooksWhatItTakesInLinkOrderAndSpendsAMove) {
    startTurn(readLevel(fixture::Booking));
    // The target arrays start at zero while target numbers start at one, hence the minus one. A
    // need of 1 is met by the single diamond on this board, which sets mTargetCollected.
    session.mTargetNeed[LinkSession::kDiamondTarget - 1] = 1;
    const int diamonds = data()->getDiamond();
    const Squares path = {{3, 0}, {2, 0}, {1, 0}, {0, 0}};
    // The elements are noted before the release because it empties their squares in the grid.
    const CellList expectedFight = {cell(3, 0), cell(2, 0), cell(1, 0), cell(0, 0)};
    const std::vector<int> edgesBefore = board->grid.mGridW;

    drawPath(path);
    release(path);

    const std::vector<int>& cells = board->grid.mGrid;
    EXPECT_THAT((std::vector<int>(cells.begin(), cells.begin() + 7)),
                ElementsAre(Empty, Empty, Empty, Empty, Green, Blue, Yellow));
    // The diamond is collected and the one-hit block broken; the two-hit block stands with a life left.
    EXPECT_THAT((std::vector<int>(cells.begin() + 7, cells.begin() + 11)), ElementsAre(Empty, Empty, Green, Block2));
    // A Block2 starts with two lives, so one hit leaves one and the grid keeps its code. Indices 7
    // to 10 are columns 0 to 3 of row 1, which puts this block at index 10.
    EXPECT_EQ(cell(3, 1)->m_life, 1);
    EXPECT_EQ(data()->getDiamond(), diamonds + 1);
    EXPECT_EQ(session.mDiamondWon, 1);
    EXPECT_EQ(session.mTargetHave[LinkSession::kDiamondTarget - 1], 1);
    EXPECT_TRUE(session.mTargetCollected);
    // The wall over (2, 0) broke at its one hit.
    std::vector<int> edgesAfter = edgesBefore;
    // Only this edge is changed in the copy. Comparing the whole vector then also proves that no
    // other wall between rows was touched.
    edgesAfter[grid::edgeUnder({2, 1})] = EdgeValue::Open;
    EXPECT_EQ(board->grid.mGridW, edgesAfter);
    // The fight list holds the very elements that were linked, in the order the finger took them.
    EXPECT_EQ(board->battle.mFightList, expectedFight);
    for (const MapElement* fighter : expectedFight)
        EXPECT_EQ(fighter->getLocalZOrder(), 15);
    EXPECT_THAT(calls, testing::IsSupersetOf({"noticeHeroReadyFight 2", "changeStepAndUI", "fight"}));
    EXPECT_EQ(count("changeStepAndUI"), 1);
    EXPECT_EQ(calls.back(), "fight");
    // The move must be spent before the fight begins, so the order of the last two calls matters
    // as much as their presence.
    EXPECT_EQ(calls[calls.size() - 2], "changeStepAndUI");
    EXPECT_THAT(board->link.mLinkList, IsEmpty());
    EXPECT_THAT(lines(), IsEmpty());
}

// The tooth and the piranha have indices 7 and 8, the squares directly above the first two linked
// cells, so the link takes both. In the boss rush they still leave the board but pay nothing.
TEST_F(LinkReleaseTest, TeethAndPiranhasPayCoinsExceptInTheBossRush) {
    for (const bool bossRush : {false, true}) {
        SCOPED_TRACE(bossRush);
        BossActivityManager::getInstance()->m_inBossRush = bossRush;
        startTurn(levelOf({Red, Red, Red, 0, 0, 0, 0, Tooth, Piranha}));
        const int coins = data()->getCoinYellow();
        drawPath({{0, 0}, {1, 0}, {2, 0}});
        // release looks at the last square of its path alone, so one square is enough here.
        release({{2, 0}});
        // The expected sum is built from the game's own reward constants, so the test still holds
        // when the rewards are tuned.
        const int paid = bossRush ? 0 : GD_TOOTH_REWARD + GD_PIRANHA_REWARD;
        EXPECT_EQ(data()->getCoinYellow(), coins + paid);
        EXPECT_EQ(session.mYellowWon, paid);
        EXPECT_EQ(board->grid.mGrid[7], Empty);
        EXPECT_EQ(board->grid.mGrid[8], Empty);
        session = {};
    }
    // The manager is a singleton that outlives the fixture's board, so the flag is put back for
    // the tests that follow.
    BossActivityManager::getInstance()->m_inBossRush = false;
}

// Drawing a link changes the board before anything is decided: a leading skill element swaps
// cells, and cells are marked as selected. The cases end the touch in three ways that must undo
// all of it, including swaps made by a skill element that later parked at a cover.
TEST_F(LinkReleaseTest, ADroppedLinkLeavesTheBoardAsItWas) {
    const LevelData booking = readLevel(fixture::Booking);
    const LevelData skillLead = readLevel(fixture::SkillLead);
    // Release and WrongTutorial both lift the finger and differ in the tutorial setup. Cancel
    // sends a TouchCancelled event, which drops even a link long enough to release.
    enum class End { Release, Cancel, WrongTutorial };
    const struct Case {
        const char* what;
        // A reference, so the two levels read above have to stay alive for as long as the table.
        const LevelData& level;
        Squares path;
        End end;
    } cases[] = {
        {"a short release", booking, {{0, 0}, {1, 0}}, End::Release},
        {"a short release after the skill element jumped", skillLead, {{0, 0}, {1, 0}}, End::Release},
        {"a short release after it jumped and came back", skillLead, {{0, 0}, {1, 0}, {2, 0}, {1, 0}}, End::Release},
        {"a cancel of a long link", booking, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}, End::Cancel},
        {"a cancel after the skill element jumped twice and parked",
         skillLead,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
         End::Cancel},
        {"a link off the tutorial's path", booking, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}, End::WrongTutorial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tutorialCount = c.end == End::WrongTutorial ? 1 : 0;
        session.mTutorialPath1 = c.level.tutorialPaths.empty() ? Squares{} : c.level.tutorialPaths[0];
        startTurn(c.level);
        // The start is set to the first square of the drawn path so that the link can begin at
        // all. It is then turned down for its path and not for its first cell.
        if (c.end == End::WrongTutorial)
            board->setTutorialStartElement(3, 0);
        // Copies taken after the turn has started and before the first touch. The codes and the
        // element pointers are kept apart because a jump moves both.
        const std::vector<int> before = board->grid.mGrid;
        const CellList cellsBefore = board->grid.mElements;

        drawPath(c.path);
        // Guards against an empty pass: if no link had formed, a board left unchanged would prove
        // nothing.
        ASSERT_FALSE(board->link.mLinkList.empty());
        // Throws away the sounds made while drawing, so that what is gathered later belongs to the
        // end of the touch.
        takeSounds();
        if (c.end == End::Cancel)
            send(engine::InputEvent::touch(engine::InputEvent::Type::TouchCancelled, at(c.path.back())));
        else
            release(c.path);
        // The combo notes of a link that shrinks as it is taken back are not what this is about.
        std::vector<std::string> soundsAtEnd = takeSounds();
        soundsAtEnd.erase(std::remove_if(soundsAtEnd.begin(), soundsAtEnd.end(),
                                         [](const std::string& name) { return name.find("/combo") != name.npos; }),
                          soundsAtEnd.end());
        // Gives cells that move back to their squares time to arrive before positions and scales
        // are compared.
        stepSeconds(1);

        EXPECT_EQ(board->grid.mGrid, before);
        EXPECT_EQ(board->grid.mElements, cellsBefore);
        for (int index = 0; index < grid::kCellCount; ++index) {
            const MapElement* element = board->grid.mElements[index];
            SCOPED_TRACE(index);
            EXPECT_EQ(element->m_color, board->grid.mGrid[index]);
            // The element's own idea of its square must agree with its index in the grid, since a
            // swap updates the two separately.
            EXPECT_EQ(element->getSquare(), grid::squareAt(index));
            EXPECT_THAT(element->getPosition(), IsNear(MapElement::calcPos(element->m_x, element->m_y)));
            EXPECT_FALSE(element->m_isSelected);
            EXPECT_FLOAT_EQ(element->getScale(), 1);
            EXPECT_THAT(element->m_getItems, IsEmpty());
            EXPECT_THAT(element->m_hitDisorders, IsEmpty());
            EXPECT_THAT(element->m_hitBranches, IsEmpty());
            // The tutorial keeps the board grey but for its path.
            if (c.end != End::WrongTutorial) {
                EXPECT_EQ(element->getOpacity(), 255);
            }
        }
        EXPECT_THAT(board->link.mLinkList, IsEmpty());
        EXPECT_THAT(board->link.mGetItems, IsEmpty());
        EXPECT_THAT(board->link.mDestroyDisorders, IsEmpty());
        EXPECT_THAT(board->link.mDestroyBranches, IsEmpty());
        EXPECT_FALSE(board->link.mHasSkillInLink);
        EXPECT_THAT(lines(), IsEmpty());
        // The hero readied while the link was being drawn is stood down exactly once, even where
        // the link shrank before the end.
        EXPECT_EQ(count("cancelHeroReadyFight"), 1);
        // A dropped link costs the player no move and starts no fight.
        EXPECT_EQ(count("fight") + count("changeStepAndUI"), 0);
        // Only a link too short to release says so.
        const std::vector<std::string> release = {"sound/ogg/SFX_MatchRelease.ogg"};
        EXPECT_EQ(soundsAtEnd, c.end == End::Release ? release : std::vector<std::string>{});

        // The board takes the next finger.
        touchDown(at({0, 0}));
        // In the tutorial case the start is still (3, 0), so a finger on (0, 0) links nothing. In
        // the other cases the cell there begins a new link, which shows that the old touch is no
        // longer held.
        EXPECT_EQ(board->link.mLinkList.size(), c.end == End::WrongTutorial ? 0u : 1u);
        touchUp(at({0, 0}));
        session = {};
    }
}

} // namespace
