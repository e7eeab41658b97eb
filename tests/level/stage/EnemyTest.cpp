/*
 * Checks a single enemy: on which turns it acts, how its HP bars, damage text and shield follow
 * its blood and immunity, and which variant of a movement is chosen. Several tests write mBlood,
 * mTurnCounter or the static mLastAttack and mLastComboLevel directly and then call the method
 * that reads them. Timed effects are checked by stepping the clock while the enemy stands in the
 * scene. The last test calls chooseMovement() alone and needs no fixture.
 */
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "level/stage/EnemyMovements.h"
#include "tests/level/stage/StageFixture.h"

#include <set>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class EnemyTest : public StageFixture {
protected:
    /// An enemy with its HP bar, standing in the scene.
    Enemy* standing(int blood, int immune = 0, int freq = 2) {
        // The record is set before addBloodSlot(), so the HP bar is built for an enemy that
        // already has its blood and immunity.
        Enemy* enemy = Enemy::create("pawn");
        EnemyData record = StageFixture::enemy(3, blood);
        record.immune = immune;
        record.freq = freq;
        enemy->setRecord(record);
        addToScene(enemy);
        enemy->addBloodSlot();
        return enemy;
    }
};

// With the counter set to 0, freq 2 acts on turns 2 and 4. A later enemy keeps the counter it was
// created with and runs one turn behind, so freq 2 acts on turn 3 and freq 1 skips only the first
// turn. A freq of zero or below gives no acting turn.
TEST_F(EnemyTest, CountsTurnsAndActsOnEveryFreqthOne) {
    const struct Case {
        int freq;
        bool firstOfLevel;
        std::vector<bool> acts;
    } cases[] = {
        {0, true, {false, false, false, false}},
        {0, false, {false, false, false, false}},
        {-3, true, {false, false, false, false}},
        {1, true, {true, true, true, true}},
        {1, false, {false, true, true, true}},
        {2, true, {false, true, false, true}},
        {2, false, {false, false, true, false}},
        {3, false, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        Enemy* enemy = standing(100, 0, c.freq);
        if (c.firstOfLevel)
            enemy->mTurnCounter = 0;
        std::vector<bool> acts;
        for (size_t turn = 0; turn < c.acts.size(); ++turn)
            acts.push_back(enemy->thinkAboutFight());
        EXPECT_EQ(acts, c.acts) << "freq " << c.freq << (c.firstOfLevel ? ", first enemy" : ", later enemy");
    }
}

TEST_F(EnemyTest, AnEnemyThatNeverActsPlaysNoAttack) {
    Enemy* enemy = standing(100, 0, 0);
    enemy->play("idle");
    // A counter of 4 would be an acting turn for freq 2, but with freq 0 showFightAction() has to
    // leave the idle movement running.
    enemy->mTurnCounter = 4;
    enemy->showFightAction();
    EXPECT_EQ(enemy->getCurrentMovement(), "idle");
}

TEST_F(EnemyTest, AttacksOnceAndReturnsToIdleWhenTheAttackEnds) {
    Enemy* enemy = standing(100, 0, 2);
    // From 0 with freq 2, the first call reaches turn 1 and declines, and the second reaches turn
    // 2 and acts.
    enemy->mTurnCounter = 0;
    ASSERT_FALSE(enemy->thinkAboutFight());
    ASSERT_TRUE(enemy->thinkAboutFight());
    enemy->showFightAction();
    stepFrames();
    EXPECT_EQ(enemy->getCurrentMovement(), "fight");
    stepSeconds(1.0f);
    EXPECT_EQ(enemy->getCurrentMovement(), "idle");
    EXPECT_TRUE(enemy->isPlaying());
}

TEST_F(EnemyTest, BarsShowThePreviewAndNeverStandAboveTheBlood) {
    Enemy* enemy = standing(200);
    // The preview shows what would be left, (200 - 50) / 200 = 75 percent, while the blood bar
    // stays at 100 because nothing has been cut yet.
    enemy->noticePrecutBlood(50);
    EXPECT_FLOAT_EQ(enemy->getPreviewBar()->getPercentage(), 75);
    EXPECT_FLOAT_EQ(enemy->getBloodBar()->getPercentage(), 100);
    EXPECT_EQ(enemy->getBloodLabel()->getString(), "50/200");
    EXPECT_TRUE(enemy->getBloodLabel()->isVisible());

    // More than it has left: an empty preview and the whole damage over the blood.
    enemy->noticePrecutBlood(500);
    EXPECT_FLOAT_EQ(enemy->getPreviewBar()->getPercentage(), 0);
    EXPECT_EQ(enemy->getBloodLabel()->getString(), "500/200");

    enemy->cancelPrecutBlood();
    EXPECT_FLOAT_EQ(enemy->getPreviewBar()->getPercentage(), 100);
    EXPECT_FALSE(enemy->getBloodLabel()->isVisible());
    EXPECT_EQ(enemy->mPrecut, 0);

    // cutBlood() takes no amount: it brings both bars to the blood stored beforehand, here 120 /
    // 200 = 60 percent. Blood below zero is drawn as an empty bar.
    enemy->mBlood = 120;
    enemy->cutBlood();
    EXPECT_FLOAT_EQ(enemy->getBloodBar()->getPercentage(), 60);
    EXPECT_FLOAT_EQ(enemy->getPreviewBar()->getPercentage(), 60);
    enemy->mBlood = -30;
    enemy->cutBlood();
    EXPECT_FLOAT_EQ(enemy->getBloodBar()->getPercentage(), 0);
}

TEST_F(EnemyTest, AnEnemyBornWithoutBloodDrawsEmptyBarsInsteadOfDividingByZero) {
    // The blood at birth is the divisor of the percentages, so the preview, the cut and the
    // adjustment all have to cope with 0 and with a negative value.
    for (int blood : {0, -5}) {
        Enemy* enemy = standing(blood);
        enemy->noticePrecutBlood(10);
        enemy->cutBlood();
        enemy->adjustBlood();
        EXPECT_FLOAT_EQ(enemy->getBloodBar()->getPercentage(), 0) << blood;
        EXPECT_FLOAT_EQ(enemy->getPreviewBar()->getPercentage(), 0) << blood;
    }
}

TEST_F(EnemyTest, ComboLevelsBeyondThreeAreStoredButChangeNoLook) {
    Enemy* enemy = standing(100);
    enemy->setComboLevel(2);
    EXPECT_FLOAT_EQ(enemy->getBloodTextScale(), COMBO_BLOOD_2_SCALE);
    // Level 5 is kept in mComboLevel, but the text keeps the scale that level 2 gave it.
    enemy->setComboLevel(5);
    EXPECT_EQ(enemy->mComboLevel, 5);
    EXPECT_FLOAT_EQ(enemy->getBloodTextScale(), COMBO_BLOOD_2_SCALE);
}

TEST_F(EnemyTest, TheFightTextLeavesAVisibleTextAlone) {
    Enemy* enemy = standing(300);
    Enemy::mLastAttack = 80;
    Enemy::mLastComboLevel = 1;
    enemy->showEnemyBloodText();
    EXPECT_EQ(enemy->getBloodLabel()->getString(), "80/300");
    EXPECT_EQ(enemy->mComboLevel, 1);

    // The text of the first call is still visible, so the newer attack of 10 and combo level 3 are
    // both ignored.
    Enemy::mLastAttack = 10;
    Enemy::mLastComboLevel = 3;
    enemy->showEnemyBloodText();
    EXPECT_EQ(enemy->getBloodLabel()->getString(), "80/300");
    EXPECT_EQ(enemy->mComboLevel, 1);
}

TEST_F(EnemyTest, TheTextPulsesForAQuarterSecond) {
    Enemy* enemy = standing(300);
    enemy->noticePrecutBlood(10);
    // The scale peaks halfway, at 0.125 seconds. At 0.2 seconds the tagged action still runs, and
    // one frame past 0.25 it is gone and the scale is back where it began.
    stepSeconds(0.125f);
    EXPECT_NEAR(enemy->getBloodLabel()->getScale(), COMBO_BLOOD_0_SCALE + COMBO_BLOOD_ADD_SCALE, 0.05f);
    stepSeconds(0.075f);
    EXPECT_NE(enemy->getBloodLabel()->getActionByTag(Enemy::kTextPulseTag), nullptr);
    stepSeconds(0.05f + kFrameSeconds);
    EXPECT_FLOAT_EQ(enemy->getBloodLabel()->getScale(), COMBO_BLOOD_0_SCALE);
    EXPECT_EQ(enemy->getBloodLabel()->getActionByTag(Enemy::kTextPulseTag), nullptr);
}

TEST_F(EnemyTest, AShieldShowsOnlyForAnImmuneColourAndPulsesForAFifthOfASecond) {
    EXPECT_EQ(standing(100, 0)->getShield(), nullptr);
    EXPECT_EQ(standing(100, 6)->getShield(), nullptr);
    Enemy* enemy = standing(100, 3);
    ASSERT_NE(enemy->getShield(), nullptr);
    EXPECT_EQ(enemy->getShield()->getTag(), Enemy::kShieldTag);
    EXPECT_FALSE(enemy->getShieldGlow()->isVisible());

    enemy->shakeShield();
    // The shield is largest halfway through the pulse, at 0.1 seconds, and back to its normal size
    // at 0.2.
    stepSeconds(0.1f);
    EXPECT_FLOAT_EQ(enemy->getShield()->getScale(), 1.5f);
    stepSeconds(0.1f);
    EXPECT_FLOAT_EQ(enemy->getShield()->getScale(), 1.0f);
}

TEST_F(EnemyTest, BreakingTheShieldClearsTheImmunityAtOnceAndTheShieldAfterItsShow) {
    Enemy* enemy = standing(100, 2);
    // This reference keeps the sprite alive after it leaves the scene, so its parent can still be
    // asked for at the end.
    const engine::RefPtr<engine::Sprite> shield = enemy->getShield();
    enemy->removeShield();
    EXPECT_EQ(enemy->mImmune, 0);
    EXPECT_EQ(enemy->getShield(), shield.get());

    // The burst's movement, then the fade.
    stepSeconds(0.6f + kFrameSeconds);
    // The enemy lets go of its shield when the burst ends, but the sprite keeps its parent until
    // the fade of 0.5 seconds is over.
    EXPECT_EQ(enemy->getShield(), nullptr);
    EXPECT_NE(shield->getParent(), nullptr);
    stepSeconds(0.5f + kFrameSeconds);
    EXPECT_EQ(shield->getParent(), nullptr);
    // With the shield gone, both calls must find nothing to do.
    enemy->shakeShield();
    enemy->removeShield();
}

TEST_F(EnemyTest, TheMouthIsOffsetByTypeInWorldCoordinates) {
    engine::Node* spot = addToScene(engine::Node::create());
    spot->setPosition(100, 200);
    Enemy* enemy = Enemy::create("pawn");
    enemy->setRecord(StageFixture::enemy(3, 10));
    spot->addChild(enemy);
    enemy->setPosition(50, 115);
    // The parent at (100, 200) and the enemy at (50, 115) add up to (150, 315) in the world, and
    // the pawn's mouth offset is added to that.
    EXPECT_THAT(enemy->getMouthPosition(),
                IsNear({150.0f + ENEMY_MOUTH_DELTAX_PAWN, 315.0f + ENEMY_MOUTH_DELTAY_PAWN}));
}

// With all modes on, the first variant the figure has wins, in the order beaten_1, beaten_2,
// beaten_3. Turning the first mode off rules out beaten_1 even for a figure that has it, and level
// style 3 does not bring in beaten_3. When no variant fits, the plain name is returned.
TEST(EnemyMovements, VariantsAreAskedInOrderAndOnlyWhereTheFigureHasThem) {
    const struct Case {
        std::set<std::string> has;
        MovementModes modes;
        const char* played;
    } cases[] = {
        {{"beaten_1", "beaten_2", "beaten_3"}, {true, true, 4}, "beaten_1"},
        {{"beaten_2", "beaten_3"}, {true, true, 4}, "beaten_2"},
        {{"beaten_3"}, {true, true, 4}, "beaten_3"},
        {{"beaten_1"}, {false, true, 4}, "beaten"},
        {{"beaten_1", "beaten_2", "beaten_3"}, {false, false, 1}, "beaten"},
        {{"beaten_3"}, {false, false, 3}, "beaten"},
        {{}, {true, true, 4}, "beaten"},
    };
    for (const Case& c : cases) {
        const auto has = [&c](const std::string& name) { return c.has.count(name) > 0; };
        EXPECT_EQ(chooseMovement("beaten", has, c.modes), c.played)
            << c.modes.inBossRush << c.modes.inSpringDungeon << c.modes.levelStyle;
    }
}

} // namespace
