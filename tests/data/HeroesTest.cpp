/*
 * Drives skill levels, selection, locks and upgrade counts through data(), against a small skill
 * table that the fixture generates and loads before a test body runs. Tests change a level or a
 * lock, then compare globals, store entries and the PlayerData built from them; a relaunch() in
 * between shows that a value was stored. Skill s belongs to hero (s - 1) % 5 + 1, so hero 2 has
 * skills 2, 7 and 12. Levels are held as the real number minus 500.
 */
#include "engine/base/Strings.h"
#include "tests/support/GameTest.h"

using testing::ElementsAre;
using testing::Field;

class HeroesTest : public GameTest {
protected:
    void SetUp() override {
        std::string rows;
        // Each skill's type is its rank + 1; the other values spell out the skill and level they belong to.
        for (int skill = 1; skill <= 15; ++skill) {
            // Skill 12 at level 7 gets colour 2, type 4, attack 1207, 210 yellow and 6 blue, so an
            // expected value tells which row was read.
            for (int level = 1; level <= 20; ++level) {
                rows +=
                    engine::format(R"(,{"ID":%d,"Color":%d,"Series":1,"Skill":%d,"Level":%d,"Attack":%d,"Yellow":%d,)"
                                   R"("Blue":%d,"Additional":%d,"Yellow_Var":8,"Blue_Var":9})",
                                   skill, (skill - 1) % 5 + 1, (skill - 1) / 5 + 2, level, 100 * skill + level,
                                   30 * level, level - 1, level);
            }
        }
        writeResource("skill_data.json", R"({"SkillData":[)" + rows.substr(1) + "]}");
        ASSERT_TRUE(data()->loadSkillData());
    }

    static int levelOf(int skill) { return toReal(data()->getSkillLevel(skill)); }
};

TEST_F(HeroesTest, RaisingASkillSelectsItForItsHeroAndStopsAtTwenty) {
    for (const auto& [skill, hero] : {std::pair{5, 5}, {10, 5}, {15, 5}, {11, 1}, {7, 2}}) {
        SCOPED_TRACE(skill);
        data()->addSkillLevel(skill, 19);
        EXPECT_EQ(levelOf(skill), 19);
        data()->addSkillLevel(skill, 3);
        relaunch();
        EXPECT_EQ(levelOf(skill), 20);
        EXPECT_EQ(heroCurrentSkill(hero), skill);
    }
    data()->addSkillLevel(8, 0);
    EXPECT_EQ(GRD_HERO3_CURRENT_SKILL, 3);
    // The cast wraps -5 to a huge unsigned number, yet the result must be 20 - 5 = 15 and not the
    // cap.
    data()->addSkillLevel(7, static_cast<unsigned>(-5));
    EXPECT_EQ(levelOf(7), 15);
}

TEST_F(HeroesTest, UnknownIdsWriteNothing) {
    // The hero formula would still map -4 and 16 to hero 1 and 20 to hero 5, so the ids themselves
    // have to be checked.
    for (const int id : {-4, 0, 16, 20}) {
        data()->addSkillLevel(id, 1);
        data()->setHeroCurrentSkill(id);
        data()->unlockFiend(id, true);
        EXPECT_EQ(data()->getSafeIntForKey(engine::format("GRD_LEVEL_SKILL%d", id), 77), 77);
        EXPECT_FALSE(store()->hasKey(engine::format("GRD_LOCK_HERO%d", id)));
        EXPECT_TRUE(data()->getFiendLock(id));
        EXPECT_EQ(data()->getPlayerData(id).cardPicture, "");
    }
    for (HeroID hero = 1; hero <= 5; ++hero) {
        EXPECT_EQ(heroCurrentSkill(hero), hero);
        EXPECT_EQ(store()->getIntegerForKey(engine::format("GRD_HERO%d_CURRENT_SKILL", hero)), hero);
    }
}

TEST_F(HeroesTest, UnlockingFillsTheColourSlotAndLockingEmptiesIt) {
    data()->unlockFiend(4, true);
    data()->unlockFiend(3, false);
    relaunch();
    EXPECT_EQ(GRD_CURRENT_BLUE, 4);
    EXPECT_FALSE(GRD_LOCK_HERO4);
    EXPECT_EQ(GRD_CURRENT_GREEN, 0);
    EXPECT_TRUE(data()->getFiendLock(3));
}

TEST_F(HeroesTest, SkillEnergyFollowsTheLevelBandOfItsType) {
    // Level 4 costs 12 and level 5 already 14; levels outside 1 to 20 cost 12 as well, and types 5
    // and 0 cost nothing.
    const struct {
        int level, type, energy;
    } cases[] = {{4, 1, 12},  {5, 1, 14},  {14, 1, 18}, {19, 1, 22}, {20, 1, 28},
                 {21, 1, 12}, {-9, 1, 12}, {10, 4, 18}, {10, 5, 0},  {10, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(data()->calcSkillEnergy(c.level, c.type), c.energy) << c.level << ' ' << c.type;
}

TEST_F(HeroesTest, HeroTakesItsGradeFromTheHighestSkillAndTheRestFromTheSelectedOne) {
    data()->addSkillLevel(7, 20);
    // Raised last, skill 12 becomes the selected one although skill 7 is higher: grade and card
    // follow level 20, while attack 100 * 12 + 7 and energy follow skill 12.
    data()->addSkillLevel(12, 7);

    const PlayerData hero = data()->getPlayerData(2);
    EXPECT_THAT(hero.skillIds, ElementsAre(2, 7, 12));
    EXPECT_THAT(hero.skillLevels, ElementsAre(-500, -480, -493));
    EXPECT_EQ(hero.highestLevel, -480);
    EXPECT_EQ(hero.grade, 5);
    EXPECT_EQ(hero.cardPicture, "Card_Wasp_Stage_05.png");
    EXPECT_EQ(hero.currentSkill, 12);
    EXPECT_EQ(hero.currentSkillLevel, -493);
    EXPECT_EQ(hero.attack, 1207);
    EXPECT_EQ(hero.additional, 7);
    EXPECT_EQ(hero.skillEnergy, 17);
    EXPECT_EQ(hero.skillPicture, "element10_h.png");
    EXPECT_TRUE(hero.locked);
    EXPECT_THAT(data()->getPlayerSkillData(2),
                ElementsAre(Field(&Skill_Data::Attack, 720), Field(&Skill_Data::Attack, 1207)));

    const PlayerData unowned = data()->getPlayerData(1);
    EXPECT_EQ(unowned.grade, 1);
    EXPECT_EQ(unowned.skillEnergy, 0);
    EXPECT_EQ(data()->getSkillType(6), 3);
}

TEST_F(HeroesTest, UpgradeCountsSkipLockedHeroesFullSkillsAndWhatIsTooDear) {
    // Hero 1 is locked, so skill 1 does not count. Hero 3 has skill 3 at level 1 from the start, 8
    // at level 2 and 13 already full, which leaves two.
    data()->addSkillLevel(1, 1);
    data()->addSkillLevel(8, 2);
    data()->addSkillLevel(13, 20);
    short counts[5];
    data()->getHeroHaveSkillNum(counts, 5);
    EXPECT_THAT(counts, ElementsAre(0, 0, 2, 0, 0));

    // The starting 30 yellow become 60. A raise costs what the row of the current level says: 30
    // yellow for skill 3, 60 yellow and 1 blue for skill 8, which waits for the blue coin. Both
    // then count, though 60 yellow would not pay for both.
    data()->addCoinYellow(30);
    data()->getHeroCanUpSkillNum(counts, 5);
    EXPECT_THAT(counts, ElementsAre(0, 0, 1, 0, 0));
    data()->addCoinBlue(1);
    data()->getHeroCanUpSkillNum(counts, 5);
    EXPECT_THAT(counts, ElementsAre(0, 0, 2, 0, 0));
}

TEST_F(HeroesTest, GateAsksForEnoughSkillsAndThenForTheirLevel) {
    // Gate 21 asks for two skills of level 3. Skills 3 and 9 make two, but skill 3 stays at level
    // 1 until it gains 2 more.
    GCD_UNLOCK_DATA = {{21, 2, 3, 200}};
    EXPECT_FALSE(data()->isHaveEnoughSkill(21));
    data()->addSkillLevel(9, 3);
    EXPECT_TRUE(data()->isHaveEnoughSkill(21));
    EXPECT_FALSE(data()->isSkillHaveEnoughLevel(21));
    data()->addSkillLevel(3, 2);
    EXPECT_TRUE(data()->isSkillHaveEnoughLevel(21));
    EXPECT_FALSE(data()->isHaveEnoughSkill(22));
    EXPECT_FALSE(data()->isSkillHaveEnoughLevel(22));
}
