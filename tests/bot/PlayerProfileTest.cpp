// The player a level is tuned for: the profile grows at each gate to what the gate demands.

#include "bot/PlayerProfile.h"
#include "data/PlayerRecord.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

using bot::PlayerProfile;

namespace {

using Levels = std::array<int, kColorCount>;

class PlayerProfileTest : public GameTest {};

TEST_F(PlayerProfileTest, GrowsAtEachGateToWhatItDemands) {
    loadConfigFiles();
    struct Case {
        PlayMode mode;
        int level;
        Levels skills;
    };
    // Neighbouring levels show the step at a gate: 20 to 21 lifts two skills from 1 to 3, and 60
    // to 61 lifts the fourth from 1 to 7. The dungeons count their levels on their own, so level 1
    // of the spring one already expects 3, 3, 1, 1, 1.
    const Case cases[] = {
        {PlayMode::Normal, 1, {1, 1, 1, 1, 1}},       {PlayMode::Normal, 20, {1, 1, 1, 1, 1}},
        {PlayMode::Normal, 21, {3, 3, 1, 1, 1}},      {PlayMode::Normal, 60, {5, 5, 5, 1, 1}},
        {PlayMode::Normal, 61, {7, 7, 7, 7, 1}},      {PlayMode::Normal, 81, {9, 9, 9, 9, 9}},
        {PlayMode::Normal, 140, {14, 14, 14, 14, 14}}, {PlayMode::SpringDungeon, 1, {3, 3, 1, 1, 1}},
        {PlayMode::LanternDungeon, 19, {12, 12, 12, 12, 12}}, {PlayMode::LanternDungeon, 20, {14, 14, 14, 14, 14}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerProfile::forLevel(c.mode, c.level).skillLevels, c.skills) << c.level;
}

TEST_F(PlayerProfileTest, IsWrittenIntoTheRecordAsTheHeroesAndTheirSelectedSkills) {
    PlayerProfile profile;
    // A level of 0 means the hero is not owned: the second one ends up without a slot and locked.
    profile.skillLevels = {4, 0, 2, 1, 1};
    profile.series = {2, 1, 1, 1, 3};
    profile.apply();
    EXPECT_EQ(heroSlot(1), 1);
    EXPECT_EQ(heroSlot(2), 0);
    EXPECT_TRUE(heroLock(2));
    // The skill number is hero + 5 * (series - 1): hero 1 with series 2 gives 6, hero 5 with
    // series 3 gives 15.
    EXPECT_EQ(heroCurrentSkill(1), 6);
    EXPECT_EQ(toReal(heldSkillLevel(6)), 4);
    // Skill 1 is the same hero's skill of series 1; it stays at 0, since the level goes to the
    // selected one alone.
    EXPECT_EQ(toReal(heldSkillLevel(1)), 0);
    EXPECT_EQ(heroCurrentSkill(5), 15);
    EXPECT_EQ(toReal(heldSkillLevel(15)), 1);
}

TEST_F(PlayerProfileTest, IsReadFromFiveLevelsOrRefused) {
    struct Case {
        const char* text;
        bool read;
    };
    // Refused are too few or too many numbers, one that is no number, and levels out of range on
    // either side.
    const Case cases[] = {{"3,3,1,1,1", true}, {"3,3,1,1", false}, {"3,3,1,1,1,1", false},
                          {"3,x,1,1,1", false}, {"21,1,1,1,1", false}, {"-1,1,1,1,1", false}};
    for (const Case& c : cases) {
        PlayerProfile profile;
        EXPECT_EQ(PlayerProfile::parse(c.text, profile), c.read) << c.text;
        if (c.read) {
            // The text comes back unchanged, so a described profile can be parsed again.
            EXPECT_EQ(profile.describe(), c.text);
        }
    }
}

} // namespace
