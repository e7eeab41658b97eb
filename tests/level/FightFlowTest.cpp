// A fight through the level scene: its states, its end on time, the energy it costs, and an enemy that dies in it.

#include "data/PlayerRecord.h"
#include "engine/scene/Armature.h"
#include "level/heroes/HeroStage.h"
#include "level/stage/PlantStage.h"
#include "tests/level/GameSceneFixture.h"

#include <algorithm>
#include <cmath>

namespace {

namespace fixture_fight {
enum Level : int {
    /// A green link of three along the bottom row against one enemy of 900 blood; the level costs 5 energy.
    GreenLink = 40,
    /// The same link against three enemies, the first with 1 blood.
    WeakFirstEnemy,
};
} // namespace fixture_fight

constexpr const char* kFightOver = "Gstate = STATE_FIGHT , GEvent = EVENT_FIGHTOVER";

class FightFlowTest : public GameSceneFixture {
protected:
    FightFlowTest() { loadConfigFiles(); }

    /// Draws the bottom link and counts the frames from the release until the log holds `line`; -1 when it never
    /// does within the limit.
    int framesUntil(const std::string& line, int limit = 240) {
        touchDown(cellCentre(0, 0));
        touchMove(cellCentre(1, 0));
        touchMove(cellCentre(2, 0));
        touchUp(cellCentre(2, 0));
        for (int frame = 0; frame <= limit; ++frame) {
            if (countLogged(line) > 0)
                return frame;
            stepFrames(1);
        }
        return -1;
    }

    [[nodiscard]] static int frameAt(float seconds) {
        return static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-3f));
    }
};

TEST_F(FightFlowTest, AFightEndsWithItsLastHitAndGoesToTheRefill) {
    GameScene* game = openToFirstTurn(fixture_fight::GreenLink);
    ASSERT_EQ(stateOf(game), STATE_LINK);
    Enemy* enemy = game->parts.mFightStage->getCurEnemy();
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(game->parts.mHeroStage->getHero(ElementId::Green), nullptr) << "a new player has the green hero";
    const int attack = game->parts.mHeroStage->calcHeroAttack(ElementId::Green, 0);
    ASSERT_GT(attack, 0);

    // The release enters the fight; its fire step comes on the second frame of the state, one frame later.
    const int frames = framesUntil(kFightOver);
    EXPECT_EQ(frames, 1 + frameAt(1.22f));
    EXPECT_EQ(stateOf(game), STATE_REMAP);
    EXPECT_EQ(enemy->mBlood, 900 - 3 * attack);
    EXPECT_EQ(game->session.mTargetHave[0], 0);
    EXPECT_EQ(countLogged("Gstate = STATE_LINK , GEvent = EVENT_FIGHT"), 1);
}

TEST_F(FightFlowTest, TheFirstFightStoresTheEnergyItTookForTheNextLaunch) {
    data();
    GRD_ENERGY = toHeld(20);
    GameScene* game = openToFirstTurn(fixture_fight::GreenLink);
    ASSERT_EQ(stateOf(game), STATE_LINK);
    framesUntil(kFightOver);
    EXPECT_EQ(GRD_ENERGY, toHeld(15));
    EXPECT_EQ(game->getFinishData()[FinishData::kEnergyTaken], 1);

    relaunch();
    EXPECT_EQ(GlobalData::getSafeIntForKey("GRD_ENERGY", 0), toHeld(15));
    EXPECT_EQ(GRD_ENERGY, toHeld(15));
}

TEST_F(FightFlowTest, AnEnemyKilledMidFightBringsTheNextOneInToTakeTheRemainingHits) {
    GameScene* game = openToFirstTurn(fixture_fight::WeakFirstEnemy);
    ASSERT_EQ(stateOf(game), STATE_LINK);
    PlantStage* stage = game->parts.mFightStage;
    Enemy* first = stage->getCurEnemy();
    ASSERT_NE(first, nullptr);
    const int attack = game->parts.mHeroStage->calcHeroAttack(ElementId::Green, 0);

    const int killed = framesUntil("Gstate = STATE_FIGHT , GEvent = EVENT_BOSSKILLED");
    // The first hit kills, in the frame of the link's hits.
    EXPECT_EQ(killed, 1 + frameAt(1.22f));
    EXPECT_EQ(stateOf(game), STATE_REMAP) << "the fight's end sent the refill after the hits";
    EXPECT_EQ(countLogged("Gstate = STATE_NEXTBOSS , GEvent = EVENT_FIGHTOVER"), 1);
    Enemy* second = stage->getCurEnemy();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->mBlood, 900 - 2 * attack);
    EXPECT_EQ(second->getCurrentMovement(), "beaten");
    EXPECT_EQ(stage->getWaitingCount(), 1);
    EXPECT_EQ(game->session.mTargetHave[0], 1);
}

TEST_F(FightFlowTest, TheLastEnemyIsCountedOnceAndItsDeathRefillsWithoutAFightOver) {
    GameScene* game = openToFirstTurn(
        fixture_fight::GreenLink,
        {{"enemy1", R"({"type": 1, "blood": 1, "lengthtype": 1, "immune": 0, "skill": 0, "freq": 0, "rewardh": 0,
                        "rewardb": 0, "attackRandom": 0})"}});
    ASSERT_EQ(stateOf(game), STATE_LINK);
    EXPECT_GE(framesUntil("Gstate = STATE_FIGHT , GEvent = EVENT_BOSSKILLED"), 0);
    stepFrames(5);
    EXPECT_EQ(stateOf(game), STATE_NEXTBOSS);
    EXPECT_EQ(game->parts.mFightStage->getCurEnemy(), nullptr);
    EXPECT_EQ(game->session.mTargetHave[0], 1);
    EXPECT_EQ(game->getFinishData()[FinishData::kEnemiesShort], 0);
    EXPECT_EQ(countLogged("GEvent = EVENT_FIGHTOVER"), 0);
}

} // namespace
