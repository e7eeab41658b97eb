// The hero strip and the battle stage as a level stands them up: five heroes, three enemies.
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/Tunables.h"
#include "engine/scene/ProgressTimer.h"
#include "level/heroes/Hero.h"
#include "level/heroes/HeroStage.h"
#include "level/stage/Enemy.h"
#include "level/stage/PlantStage.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/RenderTest.h"

#include <cstdlib>

using engine::Vec2;

namespace {

constexpr std::array<float, kColorCount> kBaseX{90, 231, 360, 484, 637};

std::string enemyText(int type, int blood) {
    return engine::format(R"({"type": %d, "blood": %d, "lengthtype": 1, "immune": 0, "skill": 0, "freq": 0,
                              "rewardh": 2, "rewardb": 1, "attackRandom": 0})",
                          type, blood);
}

class LevelStripsTest : public GameSceneFixture {
protected:
    LevelStripsTest() {
        loadConfigFiles();
        for (HeroID hero = 1; hero <= kHeroCount; ++hero) {
            data()->unlockFiend(hero, true);
            if (toReal(data()->getSkillLevel(hero)) == 0)
                data()->addSkillLevel(hero, 1);
        }
        GRD_CURRENT_PURPLE = 1;
        GRD_CURRENT_RED = 2;
        GRD_CURRENT_GREEN = 3;
        GRD_CURRENT_BLUE = 4;
        GRD_CURRENT_YELLOW = 5;
    }

    GameScene* openThreeEnemyLevel() {
        return openToFirstTurn(fixture::BottomLink, {{"enemycount", "3"},
                                                     {"enemy1", enemyText(1, 200)},
                                                     {"enemy2", enemyText(3, 300)},
                                                     {"enemy3", enemyText(5, 400)}});
    }
};

TEST_F(LevelStripsTest, FiveHeroesStandAtTheirBaseAndTheFirstEnemyAtTheFightOrigin) {
    GameScene* game = openThreeEnemyLevel();
    ASSERT_NE(game, nullptr);
    stepFrames(static_cast<int>(STAGE_MOVE_ONE_BOSS_TIME * 60) + 2);

    const float offsetX = (director()->getVisibleSize().width - 720) * 0.5f;
    for (int colour = 1; colour <= kColorCount; ++colour) {
        const Hero* hero = game->heroStage()->getHero(colour);
        ASSERT_NE(hero, nullptr) << colour;
        // A grade-1 figure stands on its base x.
        EXPECT_NEAR(hero->getPosition().x, offsetX + kBaseX[colour - 1], 1) << colour;
    }

    PlantStage* stage = game->fightStage();
    Enemy* current = stage->getCurEnemy();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(stage->getWaitingCount(), 2);
    const Vec2 spot = current->getParent()->convertToWorldSpace({});
    const Vec2 origin = stage->convertToWorldSpace(PlantStage::fightOrigin());
    EXPECT_NEAR(spot.x, origin.x, 1);
    EXPECT_NEAR(spot.y, origin.y, 1);
    // On screen, between the top of the board and the top of the screen.
    EXPECT_GT(spot.y, BoardGeometry::cellCentre(0, 0, director()->getVisibleSize()).y);
    EXPECT_LT(spot.y, director()->getVisibleSize().height);

    // The bar's pixels are checked with the stage alone; here, that the level's hit reaches it.
    const engine::ProgressTimer* blood = current->getBloodBar();
    ASSERT_NE(blood, nullptr);
    EXPECT_FLOAT_EQ(blood->getPercentage(), 100);
    stage->cutEnemyBlood(100);
    EXPECT_FLOAT_EQ(blood->getPercentage(), 50);
    // For review: the strips as the player sees them.
    Screenshot().image().savePng(tempPath("strips.png"));
    if (const char* keep = std::getenv("CRITTERLINK_KEEP_SCREENSHOTS"))
        Screenshot().image().savePng(std::string(keep) + "/strips.png");
}

} // namespace
