// Skill elements coming onto the board: a hero's, from the cells just dropped; the bomb prop's, anywhere.

#include "data/GlobalData.h"
#include "tests/board/BoardFixture.h"

#include <cstdlib>
#include <set>

using namespace ElementId;

namespace {

enum SkillLevel : int {
    /// Three purple blasting skill elements along the bottom; the rest ground but for a tooth, a piranha and a swamp.
    BombPropOnCreatures = 56,
};

class SkillLandingTest : public BoardFixture {};

TEST_F(SkillLandingTest, AHerosSkillFlysFromItsBarForASecondOntoADroppedCellOfItsColour) {
    openBoard(levelOf({Red, Blue, Red, Blue, Red, Red, Red}));
    // Only the first three cells count as dropped. The blue at index 3 does not, which leaves
    // index 1 as the one landing place for blue.
    for (MapElement* dropped : {cell(0, 0), cell(1, 0), cell(2, 0)})
        dropped->m_isFirstDrop = true;
    // Rebuilds the candidates from the flags just set, so it has to come after them.
    board->updateAIData();
    heroSkillType = SkillType::Row;

    board->showSkillAction(Blue);

    MapElement* landing = cell(1, 0);
    // The code changes at take-off and the element only on landing, so for the length of the
    // flight the two differ.
    EXPECT_EQ(board->grid.mGrid[1], BlueSkill);
    // The chosen cell leaves the list at once, and no second skill can pick it.
    EXPECT_EQ(board->creatures.mSkillCandidates, (CellList{cell(0, 0), cell(2, 0)}));
    EXPECT_TRUE(board->creatures.mSkillFlying);
    EXPECT_EQ(count("resetEnergyBar 12"), 1);
    EXPECT_EQ(landing->m_color, Blue) << "it keeps its look until the landing";
    // 0.98 s and then 1.02 s enclose the one-second flight.
    stepSeconds(0.98f);
    EXPECT_EQ(count("layoutSkillFinish"), 0);
    stepSeconds(0.04f);
    EXPECT_EQ(count("layoutSkillFinish"), 1);
    EXPECT_EQ(landing->m_color, BlueSkill);
    EXPECT_EQ(landing->m_skillType, SkillType::Row);
    EXPECT_TRUE(landing->m_isSkill);
    EXPECT_TRUE(landing->m_isJustBorn);
    EXPECT_FALSE(board->creatures.mSkillFlying);

    // Without a landing place no skill fires.
    board->creatures.mSkillCandidates.clear();
    board->showSkillAction(Red);
    EXPECT_EQ(count("resetEnergyBar"), 1);
}

TEST_F(SkillLandingTest, TheBombPropsElementIsNothingButASkillElementAndStartsItsOneCellLink) {
    std::set<int> landedOn;
    // Tries seeds until all three creature kinds have been hit, with 30 as the limit; each seed
    // gets a freshly opened board.
    for (long seed = 1; seed <= 30 && landedOn.size() < 3; ++seed) {
        SCOPED_TRACE(seed);
        calls.clear();
        openBoard(readLevel(BombPropOnCreatures));
        board->enterLinkState();
        session.mBombPropPending = true;
        // Seeded right before the choice, so that random numbers drawn while opening the board
        // cannot shift it.
        srand48(seed);
        board->findElementChangeToSkill(Purple, SkillType::Area, true);
        MapElement* chosen = nullptr;
        for (MapElement* candidate : board->grid.mElements) {
            // The chosen cell already has the skill's code but still its old look. The three skill
            // elements of the level match in both and are passed over.
            if (candidate->m_color != PurpleSkill &&
                board->grid.mGrid[grid::indexOf(candidate->getSquare())] == PurpleSkill)
                chosen = candidate;
        }
        ASSERT_NE(chosen, nullptr);
        // Read before the landing, while m_color still tells what the cell was.
        landedOn.insert(chosen->m_color);

        stepSeconds(1.62f);

        EXPECT_EQ(chosen->m_color, PurpleSkill);
        EXPECT_TRUE(chosen->m_isSkill);
        EXPECT_TRUE(chosen->m_fromBombProp);
        // Compares the whole state with a newly made skill cell, so any flag left over from the
        // tooth, piranha or swamp fails here.
        EXPECT_EQ(chosen->state(), ([] {
                      CellState skill = CellState::ofCode(PurpleSkill);
                      skill.skillType = SkillType::Area;
                      return skill;
                  }()))
            << "no flag of what it was stays";
        EXPECT_TRUE(chosen->isVisible());
        // The one-cell link went off at once and spent no move.
        EXPECT_EQ(count("fight"), 1);
        EXPECT_EQ(count("changeStepAndUI"), 1);
        EXPECT_TRUE(session.mPropMoveRunning);
        EXPECT_FALSE(session.mPickPropArmed);
        // The link has emptied the code, while the element keeps its skill colour because no
        // refill has run yet.
        EXPECT_EQ(board->grid.mGrid[grid::indexOf(chosen->getSquare())], Empty);
    }
    EXPECT_EQ(landedOn, (std::set<int>{Tooth, Piranha, Swamp}));
}

TEST_F(SkillLandingTest, TheBombPropIsGivenBackWhenNoCellCanTakeIt) {
    LevelData level = levelOf({Block1, PurpleSkill, Cage});
    level.board.skillTypes = {SkillType::Area};
    openBoard(level);
    // Compared relative to this count, because the GlobalData instance is shared and may already
    // hold bombs.
    const int props = GlobalData::getInstance()->getPropNum(PROP_BOMB);
    board->findElementChangeToSkill(Purple, SkillType::Area, true);
    EXPECT_EQ(GlobalData::getInstance()->getPropNum(PROP_BOMB), props + 1);
    EXPECT_FALSE(board->creatures.mSkillFlying);
}

} // namespace
