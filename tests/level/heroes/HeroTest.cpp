/*
 * Checks which figure a hero gets for its type and level, that the shipped figures carry the
 * movements heroes play, how long a figure's animation file stays registered, and how energy is
 * counted. The tests build heroes through createHero(), which gives null for a type or level out
 * of range, and look the figures up in the shared ArmatureDataManager.
 */
#include "level/heroes/Hero.h"

#include "engine/media/ArmatureDataManager.h"
#include "tests/support/EngineTest.h"

using engine::ArmatureDataManager;

namespace {

using HeroTest = EngineTest;

// A new stage begins at each level divisible by five: level 4 gives fly_1 and level 5 gives fly_2,
// level 19 gives spider_4 and level 20 gives spider_5. Types 0 and 6 and levels 0 and 21 lie just
// outside the ranges and give null.
TEST_F(HeroTest, CreateHeroPicksTheFigureOfTheHeroAndTheStageOfTheLevel) {
    const struct {
        int type;
        int level;
        const char* figure;
    } cases[] = {
        {1, 1, "fly_1"},     {1, 4, "fly_1"},     {1, 5, "fly_2"},     {2, 9, "dung_2"}, {3, 10, "batbug_3"},
        {4, 15, "lizard_4"}, {5, 19, "spider_4"}, {5, 20, "spider_5"}, {0, 5, nullptr},  {6, 5, nullptr},
        {1, 0, nullptr},     {1, 21, nullptr},    {-1, -1, nullptr},
    };
    for (const auto& c : cases) {
        Hero* hero = Hero::createHero(c.type, c.level);
        if (!c.figure) {
            EXPECT_EQ(hero, nullptr) << c.type << ' ' << c.level;
            continue;
        }
        ASSERT_NE(hero, nullptr) << c.figure;
        EXPECT_EQ(hero->getArmatureName(), c.figure);
        EXPECT_TRUE(ArmatureDataManager::getInstance()->getArmatureData(c.figure)) << c.figure << " is not shipped";
    }
}

TEST_F(HeroTest, EveryShippedFigureHasTheFiveMovementsAndASize) {
    for (int type = 1; type <= kHeroCount; ++type) {
        for (int level = 1; level <= kMaxSkillLevel; level += 5) {
            const Hero* hero = Hero::createHero(type, level);
            ASSERT_NE(hero, nullptr);
            ASSERT_TRUE(ArmatureDataManager::getInstance()->getArmatureData(hero->getArmatureName()));
            for (const char* movement : {Hero::kIdle, Hero::kFightReady, Hero::kFight, Hero::kSkill, Hero::kWin})
                EXPECT_TRUE(hero->hasMovement(movement)) << hero->getArmatureName() << ' ' << movement;
            EXPECT_GT(hero->getContentSize().height, 0) << hero->getArmatureName();
        }
    }
    EXPECT_EQ(countLogged("missing"), 0);
}

TEST_F(HeroTest, TheAnimationFileStaysRegisteredWhileAFigureLives) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    // Levels 7 and 8 fall in the same stage, so both heroes use dung_2 and its one file, which may
    // go only with the last of them.
    engine::RefPtr<Hero> first = Hero::createHero(2, 7);
    engine::RefPtr<Hero> second = Hero::createHero(2, 8);
    // The autorelease pool lets go of them.
    stepFrames();
    first = nullptr;
    EXPECT_TRUE(manager->hasArmatureFileInfo("dung_2.ExportJson"));
    second = nullptr;
    EXPECT_FALSE(manager->hasArmatureFileInfo("dung_2.ExportJson"));
}

TEST_F(HeroTest, EnergyStopsAtTheCap) {
    // A cap of 12 holds 20 adds at 12, while a cap of zero or below keeps the energy at 0.
    const struct {
        int cap;
        int adds;
        int energy;
    } cases[] = {{12, 3, 3}, {12, 12, 12}, {12, 20, 12}, {0, 2, 0}, {-4, 2, 0}};
    for (const auto& c : cases) {
        Hero* hero = Hero::createHero(1, 1);
        hero->data.skillEnergy = c.cap;
        for (int n = 0; n < c.adds; ++n)
            hero->addOneEnergy();
        EXPECT_EQ(hero->getEnergy(), c.energy) << c.cap << ' ' << c.adds;
        hero->clearEnergy();
        EXPECT_EQ(hero->getEnergy(), 0);
    }
}

} // namespace
