// The turn between two links through the level scene: the refill, the charged heroes, the creatures, the dead board.

#include "data/PlayerRecord.h"
#include "engine/scene/Armature.h"
#include "level/heroes/HeroStage.h"
#include "tests/level/GameSceneFixture.h"

using namespace ElementId;

namespace {

enum TurnLevel : int {
    /// Three reds along the bottom, then no link: the repair swaps purples in.
    RepairAfterTheLink = 53,
    /// The same with no colour at three cells once the reds are gone.
    DeadAfterTheLink,
    /// Three greens along the bottom, and an octopus at (6, 3) that throws nothing.
    GreensAndAQuietOctopus,
};

class TurnSequenceTest : public GameSceneFixture {
protected:
    void drawAndRelease(const std::vector<GridPos>& path) {
        touchDown(cellCentre(path.front().column, path.front().row));
        for (size_t index = 1; index < path.size(); ++index)
            touchMove(cellCentre(path[index].column, path[index].row));
        touchUp(cellCentre(path.back().column, path.back().row));
    }

    void linkTheBottomThree() { drawAndRelease({{0, 0}, {1, 0}, {2, 0}}); }

    /// Some link of three that the board holds.
    void linkAnyThree(const GameScene* game) {
        const std::vector<LinkRules::PossibleLink> links = LinkRules::possibleLinks(game->board()->model());
        ASSERT_FALSE(links.empty());
        const LinkRules::PossibleLink& chosen = links.front();
        drawAndRelease({chosen.neighbours[0], chosen.middle, chosen.neighbours[1]});
    }

    /// Steps until the level is in that state, for at most the given time; whether it got there.
    bool stepUntilState(const GameScene* game, int state, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && stateOf(game) != state; ++frame)
            stepFrames();
        return stateOf(game) == state;
    }

    [[nodiscard]] static int skillElementsInTopRow(const Board* board) {
        int found = 0;
        for (int column = 0; column < grid::kSide; ++column)
            found += board->elementAt({column, grid::kSide - 1})->m_isSkill ? 1 : 0;
        return found;
    }
};

TEST_F(TurnSequenceTest, FullBarsFireAfterTheRefillAndTheFirstLandingMovesTheTurnOn) {
    loadConfigFiles();
    for (HeroID hero = 1; hero <= kHeroCount; ++hero) {
        data()->unlockFiend(hero, true);
        data()->addSkillLevel(hero, static_cast<unsigned>(4 - toReal(data()->getSkillLevel(hero))));
    }
    // The purple and the red hero go into the level.
    GRD_CURRENT_PURPLE = 1;
    GRD_CURRENT_RED = 2;
    GameScene* game = openToFirstTurn(GreensAndAQuietOctopus);
    Board* board = game->board();
    for (const int color : {Purple, Red}) {
        Skillbar* bar = game->parts.mHeroStage->getSkillbar(color);
        ASSERT_NE(bar, nullptr) << color;
        while (!bar->isFullEnergy())
            bar->addOne();
    }
    const int spawnerSteps = countLogged("spawnerTimer = ");

    linkTheBottomThree();
    for (int frame = 0; frame < 300 && !board->creatures.mSkillFlying; ++frame)
        stepFrames();
    ASSERT_TRUE(board->creatures.mSkillFlying);
    EXPECT_EQ(stateOf(game), STATE_REMAP);
    EXPECT_EQ(countLogged("spawnerTimer = "), spawnerSteps) << "the octopus waits for the skills";
    int flying = 0;
    for (int column = 0; column < grid::kSide; ++column)
        flying += isSkill(board->grid.mGrid[grid::indexOf({column, grid::kSide - 1})]) ? 1 : 0;
    EXPECT_EQ(flying, 2) << "two heroes, two of the new cells of the top row";
    EXPECT_FALSE(game->parts.mHeroStage->getSkillbar(Purple)->isFullEnergy());

    stepSeconds(0.97f);
    EXPECT_EQ(skillElementsInTopRow(board), 0);
    stepSeconds(0.05f);
    EXPECT_EQ(skillElementsInTopRow(board), 2);
    // Both landed, and the octopus had its one turn.
    EXPECT_EQ(countLogged("spawnerTimer = "), spawnerSteps + 1);
    EXPECT_TRUE(stepUntilState(game, STATE_LINK, 1));
    EXPECT_EQ(countLogged("spawnerTimer = "), spawnerSteps + 1);
}

TEST_F(TurnSequenceTest, APropsTurnSkipsTheCreaturesAndARemapFinishOutsideTheRefillDoesNothing) {
    GameScene* game = openToFirstTurn(GreensAndAQuietOctopus);
    const int spawnerSteps = countLogged("spawnerTimer = ");
    linkTheBottomThree();
    ASSERT_EQ(stateOf(game), STATE_FIGHT);
    game->session.mPropMoveRunning = true;
    ASSERT_TRUE(stepUntilState(game, STATE_LINK, 3));
    EXPECT_EQ(countLogged("spawnerTimer = "), spawnerSteps);

    const int inputs = countLogged("GEvent = EVENT_INPUT");
    game->remapFinish();
    EXPECT_EQ(stateOf(game), STATE_LINK);
    EXPECT_EQ(countLogged("GEvent = EVENT_INPUT"), inputs);

    // The next turn is a normal one.
    stepSeconds(0.5f);
    linkAnyThree(game);
    ASSERT_EQ(stateOf(game), STATE_FIGHT);
    ASSERT_TRUE(stepUntilState(game, STATE_LINK, 3));
    EXPECT_EQ(countLogged("spawnerTimer = "), spawnerSteps + 1);
}

TEST_F(TurnSequenceTest, ABoardLeftWithoutALinkIsRepairedUnderTheBannerAndThePlayersTurnFollows) {
    GameScene* game = openToFirstTurn(RepairAfterTheLink);
    linkTheBottomThree();
    ASSERT_TRUE(stepUntilState(game, STATE_REMAP, 1));
    bool bannerShown = false;
    for (int frame = 0; frame < 120 && stateOf(game) == STATE_REMAP; ++frame) {
        stepFrames();
        bannerShown = bannerShown || game->board()->getChildByTag(0) ||
                      std::any_of(game->board()->getChildren().begin(), game->board()->getChildren().end(),
                                  [](const auto& child) {
                                      auto* armature = dynamic_cast<engine::Armature*>(child.get());
                                      return armature && armature->getArmatureName() == "congzhiziti";
                                  });
    }
    EXPECT_TRUE(bannerShown);
    EXPECT_EQ(stateOf(game), STATE_LINK);
    EXPECT_EQ(game->attempt.mDeadLockLose, 0);
    EXPECT_TRUE(LinkRules::hasLink(game->board()->model()));
}

TEST_F(TurnSequenceTest, ABoardThatCannotBeRepairedLosesTheLevelByDeadLock) {
    GameScene* game = openToFirstTurn(DeadAfterTheLink);
    linkTheBottomThree();
    ASSERT_TRUE(stepUntilState(game, STATE_LOSE, 3));
    EXPECT_EQ(game->attempt.mDeadLockLose, 1);
    EXPECT_EQ(game->getFinishData()[FinishData::kDeadLock], 1);
    EXPECT_EQ(countLogged("Gstate = STATE_REMAP , GEvent = EVENT_LOSE"), 1);
}

// The only link left after the reds runs through the cell the swamp spreads to. The swamp takes it a moment into
// the turn; judged before that, the board would hand over a turn whose only link is gone and lose the level.
TEST_F(TurnSequenceTest, TheSwampsNewCellIsJudgedAfterItLandsAndTheBoardIsRepaired) {
    using fixture::arrayText;
    const auto at = [](int column, int row) { return grid::indexOf({column, row}); };
    // Greens at (2..4, 3) with the swamp right of them, a purple above the middle and a green far off.
    const std::string cells = arrayText(grid::kCellCount, Ground,
                                        {{at(0, 0), Red},
                                         {at(1, 0), Red},
                                         {at(2, 0), Red},
                                         {at(2, 3), Green},
                                         {at(3, 3), Green},
                                         {at(4, 3), Green},
                                         {at(5, 3), Swamp},
                                         {at(3, 4), Purple},
                                         {at(0, 6), Green}});
    GameScene* game = openToFirstTurn(RepairAfterTheLink, {{"grid", cells}});
    Board* board = game->board();
    linkTheBottomThree();
    ASSERT_TRUE(stepUntilState(game, STATE_REMAP, 1));
    ASSERT_TRUE(stepUntilState(game, STATE_LINK, 3));
    stepSeconds(1);

    EXPECT_EQ(board->elementAt({4, 3})->m_color, Swamp) << "the swamp spread";
    EXPECT_EQ(stateOf(game), STATE_LINK);
    EXPECT_EQ(game->attempt.mDeadLockLose, 0);
    EXPECT_GT(countLogged("teplist"), 0) << "the board was reshuffled";
    EXPECT_TRUE(LinkRules::hasLink(board->model()));
}

} // namespace
