// Skill blasts in a link: what they reach and when, chains between skill elements, and what a blast pays.

#include "tests/board/FightFixture.h"

using namespace ElementId;

namespace {

using Squares = std::vector<GridPos>;

class FightBlastTest : public FightFixture {
protected:
    /// A board of reds with one red skill element of that type on `square`.
    LevelData boardWithSkill(GridPos square, int type) const {
        std::vector<int> cells(grid::kCellCount, Red);
        cells[static_cast<size_t>(grid::indexOf(square))] = RedSkill;
        LevelData level = levelOf(cells);
        level.board.skillTypes = {type};
        return level;
    }

    /// The next enemy walks in at once, as the level's next-enemy state brings it.
    void enemyKilledWithOthersWaiting() override {
        RecordingOwner::enemyKilledWithOthersWaiting();
        target.blood = nextEnemyBlood;
        target.waiting = 0;
    }

    [[nodiscard]] static std::vector<std::pair<GridPos, int>> areaOf(const MapElement* skill) {
        std::vector<std::pair<GridPos, int>> area;
        for (const MapElement* cell : skill->m_skillArea)
            area.emplace_back(cell->getSquare(), cell->m_explodeDelay);
        return area;
    }

    int nextEnemyBlood = 0;
};

TEST_F(FightBlastTest, ABlastReachesFartherWithTheHerosSkillLevel) {
    using Area = std::vector<std::pair<GridPos, int>>;
    const struct {
        const char* what;
        int level;
        int type;
        GridPos at;
        Area area;
    } cases[] = {
        {"a row at level 1", 1, SkillType::Row, {3, 0}, {{{2, 0}, 1}, {{4, 0}, 1}, {{1, 0}, 2}, {{5, 0}, 2}}},
        {"a row without a hero", 0, SkillType::Row, {3, 0}, {{{2, 0}, 1}, {{4, 0}, 1}}},
        {"a row at level 20 from the edge",
         20,
         SkillType::Row,
         {0, 0},
         {{{1, 0}, 1}, {{2, 0}, 2}, {{3, 0}, 3}, {{4, 0}, 4}, {{5, 0}, 5}, {{6, 0}, 6}}},
        {"a column at level 1", 1, SkillType::Column, {3, 3}, {{{3, 2}, 1}, {{3, 4}, 1}, {{3, 1}, 2}, {{3, 5}, 2}}},
        {"an area at level 7",
         7,
         SkillType::Area,
         {3, 3},
         {{{3, 2}, 0}, {{3, 4}, 0}, {{2, 3}, 0}, {{4, 3}, 0}, {{2, 2}, 1}, {{4, 4}, 1}, {{2, 4}, 1}, {{4, 2}, 1}}},
        {"an area without a hero", 0, SkillType::Area, {3, 3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        skillLevels[Red - 1] = c.level;
        startTurn(boardWithSkill(c.at, c.type));
        touchDown(at(c.at));
        MapElement* skill = cell(c.at.column, c.at.row);
        EXPECT_EQ(areaOf(skill), c.area);
        touchUp(at(c.at));
    }
}

TEST_F(FightBlastTest, ALineThatMeetsAParallelLineCrossesItUntilItLeavesTheLink) {
    skillLevels[Red - 1] = 1;
    std::vector<int> cells(grid::kCellCount, Red);
    cells[static_cast<size_t>(grid::indexOf({1, 0}))] = RedSkill;
    cells[static_cast<size_t>(grid::indexOf({3, 0}))] = RedSkill;
    LevelData level = levelOf(cells);
    level.board.skillTypes = {SkillType::Row, SkillType::Row};
    startTurn(level);
    MapElement* row = cell(1, 0);
    MapElement* crossed = cell(3, 0);

    touchDown(at({1, 0}));
    EXPECT_EQ(crossed->m_skillType, SkillType::Column);
    EXPECT_EQ(row->m_chainSkills, CellList{crossed});
    EXPECT_EQ(areaOf(crossed), (std::vector<std::pair<GridPos, int>>{{{3, 1}, 1}, {{3, 2}, 2}}));
    // The preview counts the linked cell and what both blasts reach: three in the row, the crossed element among
    // them, and two in its column.
    EXPECT_EQ(previewCounts[Red - 1], 6);

    touchUp(at({1, 0}));
    EXPECT_EQ(crossed->m_skillType, SkillType::Row);
}

TEST_F(FightBlastTest, ADiamondOrACageThatTheLinkAndABlastBothReachPaysOnce) {
    skillLevels[Red - 1] = 1;
    std::vector<int> cells(grid::kCellCount, Green);
    cells[0] = cells[1] = Red;
    cells[2] = RedSkill;
    cells[3] = Cage;
    cells[static_cast<size_t>(grid::indexOf({2, 1}))] = Diamond;
    LevelData level = levelOf(cells);
    level.board.skillTypes = {SkillType::Area};
    session.mTargetNeed[LinkSession::kBoxTarget - 1] = 5;
    startTurn(level);
    // The cage's last hit: the link's breaks it open.
    cell(3, 0)->m_life = CellState::kCageOpenLife + 1;
    const int diamonds = data()->getDiamond();
    const int yellow = GRD_YELLOW_MONEY;
    const int box = board->battle.mBoxReward;

    fire({{0, 0}, {1, 0}, {2, 0}});
    runFight();

    EXPECT_EQ(data()->getDiamond(), diamonds + 1);
    EXPECT_EQ(session.mDiamondWon, 1);
    EXPECT_EQ(session.mTargetHave[LinkSession::kDiamondTarget - 1], 1);
    EXPECT_EQ(session.mYellowWon, box);
    EXPECT_EQ(GRD_YELLOW_MONEY, yellow + box);
    EXPECT_EQ(session.mTargetHave[LinkSession::kBoxTarget - 1], 1);
    EXPECT_TRUE(cell(3, 0)->m_boxOpened);
}

TEST_F(FightBlastTest, AHitThatKillsWithOthersWaitingBringsTheNextOneInAndItsFirstHitBeatsIt) {
    target.blood = 150;
    target.waiting = 1;
    nextEnemyBlood = 1000;
    damage = 100;
    startTurn(levelOf({Red, Red, Red}));
    fire({{0, 0}, {1, 0}, {2, 0}});
    runFight();

    // The second hit kills; the third lands on the enemy that walked in, and beats it.
    ASSERT_EQ(count("cutEnemyBlood"), 3);
    EXPECT_EQ(count("enemyKilledWithOthersWaiting"), 1);
    EXPECT_EQ(count("hideEnemyHPBar"), 1);
    EXPECT_EQ(target.blood, 900);
    EXPECT_EQ(count("stillBeatenEnemy"), 1);
    EXPECT_GT(lastIndexOf("stillBeatenEnemy"), lastIndexOf("cutEnemyBlood"));
    EXPECT_EQ(session.mTargetHave[LinkSession::kEnemyTarget - 1], 1) << "the dead enemy is counted once";
    EXPECT_FALSE(board->stillHaveFlyElements()) << "every hit has landed";
}

// The item's id is no colour: taken as one it would ready a hero past the five, beyond the list of heroes.
TEST_F(FightBlastTest, APickOnAnItemReadiesNoHero) {
    std::vector<int> cells(grid::kCellCount, Green);
    cells[0] = Key;
    startTurn(levelOf(cells));
    session.mPickPropArmed = true;
    touchDown(at({0, 0}));
    // The shovel's movement, a stand-in here, ends and lets go.
    for (int frame = 0; frame < 120 && count("fight") == 0; ++frame)
        stepFrames(1);
    ASSERT_EQ(count("fight"), 1);
    board->enterFightState();
    board->checkFire();
    stepFrames(1);
    board->checkFire();
    for (const bool ready : board->battle.mHeroReady)
        EXPECT_FALSE(ready);
    runFight();
    EXPECT_EQ(count("fightFinish"), 1);
    EXPECT_EQ(count("cutEnemyBlood"), 0) << "the key is collected, not thrown";
}

} // namespace
