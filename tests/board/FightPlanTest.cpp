// When the fight's steps happen: the flights of a released link by where its heroes and enemy stand, and the end.

#include "data/Tunables.h"
#include "tests/board/FightFixture.h"

using namespace ElementId;

namespace {

using FightPlanTest = FightFixture;
using Squares = std::vector<GridPos>;

constexpr int kCoverRed = GridCode::UnderCover + Red;

TEST_F(FightPlanTest, EachFlightLandsOnTimeAndTheFightEndsWithItsLastStep) {
    const struct Case {
        const char* what;
        std::vector<int> cells;
        Squares path;
        bool hero;
        bool enemy;
        /// Seconds after the fire step.
        float firstHit;
        float lastHit;
        float end;
    } cases[] = {
        // All three reach the top of their rise at 0.3 s, the hero at 0.52 s, wait 0.5 s and fly 0.2 s.
        {"three cells, hero and enemy", {Red, Red, Red}, {{0, 0}, {1, 0}, {2, 0}}, true, true, 1.22f, 1.22f, 1.22f},
        // Seven cells wait 0.9 s at the hero; the last one starts at 0.6 s.
        {"seven cells",
         {Red, Red, Red, Red, Red, Red, Red},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}},
         true,
         true,
         1.62f,
         2.02f,
         2.02f},
        // Covers only peel: the last at 0.2 s, and half a second later the end.
        {"three covers", {kCoverRed, kCoverRed, kCoverRed}, {{0, 0}, {1, 0}, {2, 0}}, true, true, -1, -1, 0.7f},
        // Straight to the enemy: up for 0.1 s and across in 0.22 s; the end waits half a second after the last
        // landing the plan counts (0.2 + 0.22 s).
        {"no hero", {Red, Red, Red}, {{0, 0}, {1, 0}, {2, 0}}, false, true, 0.32f, 0.52f, 0.92f},
        // Bursting in place, the last at 0.2 s.
        {"no hero and no enemy", {Red, Red, Red}, {{0, 0}, {1, 0}, {2, 0}}, false, false, -1, -1, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        framesOfCalls.clear();
        heroPoints.fill(c.hero ? kHero : engine::Vec2());
        target.present = c.enemy;
        startTurn(levelOf(c.cells));
        fire(c.path);
        runFight();

        const int hits = static_cast<int>(c.path.size());
        EXPECT_EQ(count("cutEnemyBlood"), c.enemy && c.firstHit >= 0 ? hits : 0);
        if (c.firstHit >= 0) {
            EXPECT_EQ(frameOf("cutEnemyBlood"), frameAt(c.firstHit));
            EXPECT_EQ(frameOf("cutEnemyBlood", hits), frameAt(c.lastHit));
            // The last hit lands before the end, even in the same frame.
            EXPECT_LT(lastIndexOf("cutEnemyBlood"), lastIndexOf("fightFinish"));
        }
        EXPECT_EQ(frameOf("fightFinish"), frameAt(c.end));
        EXPECT_EQ(count("fightFinish"), 1);
        EXPECT_FALSE(board->battle.mFightRunning);
        EXPECT_TRUE(board->battle.mFightList.empty());
    }
}

TEST_F(FightPlanTest, AViaHeroFlightWaitsAtItsHeroLongerForALongerLink) {
    startTurn(levelOf({Red, Red, Red, Red, Red, Red, Red}));
    fire({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
    runFight();
    // The first element reaches its hero at 0.52 s and leaves it 0.9 s later, 0.2 s before its hit.
    EXPECT_EQ(frameOf("reachHeroAddEnergy"), frameAt(0.52f));
    EXPECT_EQ(frameOf("noticeHeroFight"), frameAt(0.52f + 0.9f));
    EXPECT_EQ(frameOf("cutEnemyBlood") - frameOf("noticeHeroFight"), frameAt(0.2f));
    EXPECT_EQ(count("noticeHeroFight"), 1) << "the hero attacks once, for the first element";
}

TEST_F(FightPlanTest, TunablesAtZeroEndTheFightAtOnceWithEveryHitLanded) {
    for (float* tunable : {&FIGHT_INTERVAL, &SKILL_EXPLODE_INTERVAL, &SCALEBIG_DURATION, &SCALEMINI_DURATION,
                           &SCALEMINIAGAIN_DURATION, &SCALEMINIAGAIN_DURATION2})
        *tunable = 0;
    startTurn(levelOf({Red, Red, Red, Red}));
    fire({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    runFight(120);
    EXPECT_EQ(count("cutEnemyBlood"), 4);
    // Only the wait at the hero is left: half a second, and a tenth for each cell beyond three, now 0. The last
    // hit and the timer it starts come in that frame; the timer counts from the next.
    EXPECT_EQ(frameOf("cutEnemyBlood", 4), frameAt(0.5f));
    EXPECT_EQ(frameOf("fightFinish"), frameAt(0.5f) + 1);
}

TEST_F(FightPlanTest, AnEnemyWithoutBloodTakesNoHitAndTheFightStillEnds) {
    target.blood = 0;
    startTurn(levelOf({Red, Red, Red}));
    fire({{0, 0}, {1, 0}, {2, 0}});
    runFight();
    EXPECT_EQ(count("cutEnemyBlood"), 0);
    EXPECT_EQ(frameOf("fightFinish"), frameAt(1.22f));
}

TEST_F(FightPlanTest, AStraightFlightOfABlastHoldsTheEndUntilItHits) {
    // A red row blast at level 15 reaches five cells to the right; the blue at the end has no hero, so it flies
    // straight at the enemy and hits at 1.77 s, long after the link's own hits at 1.22 s.
    heroPoints[Blue - 1] = {};
    skillLevels[Red - 1] = 15;
    LevelData level = levelOf({RedSkill, Green, Green, Green, Green, Blue, Green, Red, 0, 0, 0, 0, 0, 0, Red});
    level.board.skillTypes = {SkillType::Row};
    startTurn(level);
    // The skill element joins last, so it stays where it is and blasts from link position 2.
    fire({{0, 2}, {0, 1}, {0, 0}});
    runFight();
    // The link's three, the four greens by way of their hero, and the blue.
    EXPECT_EQ(count("cutEnemyBlood"), 8);
    const float blueHit = 5 * SKILL_EXPLODE_INTERVAL + 2 * FIGHT_INTERVAL + SCALEBIG_DURATION + SCALEMINI_DURATION;
    EXPECT_EQ(frameOf("cutEnemyBlood", 8), frameAt(blueHit));
    EXPECT_LT(lastIndexOf("cutEnemyBlood"), lastIndexOf("fightFinish"));
    EXPECT_GE(frameOf("fightFinish"), frameAt(blueHit));
}

TEST_F(FightPlanTest, TheFirstFightOfAnAttemptTakesTheLevelsEnergyOnce) {
    const struct {
        const char* what;
        int heldBefore;
        int heldAfter;
    } cases[] = {
        {"ten left, twelve to pay", toHeld(10), toHeld(0)},
        {"fifty left", toHeld(50), toHeld(38)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data();
        GD_CURRENTLEVEL_ENERGY = 12;
        GRD_ENERGY = c.heldBefore;
        startTurn(levelOf({Red, Red, Red, Red, Red, Red}));
        fire({{0, 0}, {1, 0}, {2, 0}});
        EXPECT_EQ(GRD_ENERGY, c.heldAfter);
        EXPECT_EQ(GlobalData::getSafeIntForKey("GRD_ENERGY", 1), c.heldAfter);
        EXPECT_EQ(GD_COST_ENERGY, 12);
        EXPECT_TRUE(board->battle.mEnergyTaken);
        runFight();

        // The next fight of the same attempt is free.
        board->enterLinkState();
        fire({{3, 0}, {4, 0}, {5, 0}});
        EXPECT_EQ(GRD_ENERGY, c.heldAfter);
    }
}

} // namespace
