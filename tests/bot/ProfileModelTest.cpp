// The player the game makes: heroes and skill levels from what the levels, the lottery and the growth screen give.

#include "bot/ProfileModel.h"
#include "engine/base/Strings.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using bot::ProfileModel;
using bot::Spending;

namespace {

class ProfileModelTest : public EngineTest {
protected:
    /// A resources folder whose lottery sets hold nine boxes of 30 of `type` (yellow coins unless told), the first
    /// `fixed` of them always offered, whose skills cost 30 yellow coins a level, and whose prizes and gates are the
    /// given JSON.
    std::string tables(int fixed, const std::string& prizes, const std::string& gates, int type = 2) const {
        const std::string folder = tempPath("tables");
        std::filesystem::create_directories(folder);
        std::string base;
        for (int level = 1; level <= 141; ++level) {
            base += engine::format("%s{\"level\": %d, \"price\": 25", base.empty() ? "" : ",", level);
            for (int slot = 0; slot < 9; ++slot)
                base += engine::format(R"(, "type_%d": %d, "var_%d": 30, "png_%d": 6, "fixed_%d": %d)", slot, type,
                                       slot, slot, slot, slot < fixed ? 1 : 0);
            base += "}";
        }
        std::ofstream(folder + "/box_data.json") << "{\"Random\": [" << prizes << "], \"Base\": [" << base << "]}";
        std::string skills;
        for (int skill = 1; skill <= 15; ++skill) {
            for (int level = 0; level <= 20; ++level)
                skills += engine::format("%s{\"ID\": %d, \"Level\": %d, \"Yellow\": %d, \"Blue\": 0}",
                                         skills.empty() ? "" : ",", skill, level, level == 20 ? 0 : 30);
        }
        std::ofstream(folder + "/skill_data.json") << "{\"SkillData\": [" << skills << "]}";
        std::ofstream(folder + "/gameconfig.json") << "{" << gates << "}";
        std::ofstream(folder + "/LocalPackConfig") << R"({"SDK_ID_DIAMOND_ITEM_1": ["d", "0.99", "$0.99", 600, 0]})";
        return folder;
    }
};

constexpr const char* kNoGates = R"("lockLevelCount": 0)";

TEST_F(ProfileModelTest, SpendsTheLotterysCoinsOnTheWeakestHeroFirst) {
    const ProfileModel model(tables(9, "", kNoGates));
    struct Case {
        int level;
        const char* skills;
    };
    // The green hero alone until the first lottery after level 5 adds the yellow one; from level 6 each win brings
    // three keys, three boxes of 30 coins, three upgrades, the lower hero first and green on a tie.
    const Case cases[] = {{1, "0,0,1,0,0"}, {5, "0,0,1,0,0"}, {6, "0,0,1,0,1"}, {7, "0,0,3,0,2"}, {8, "0,0,4,0,4"}};
    for (const Case& c : cases)
        EXPECT_EQ(model.at(c.level).profile.describe(), c.skills) << c.level;
}

TEST_F(ProfileModelTest, AHeroCountsAsOwnedOnceHalfACardIsExpected) {
    // Seven coin boxes stay and two random prizes take the place of the other two: the blue hero's card, whose
    // weight always wins, and a box of coins. A card in one box of nine, three keys a win: a third of a card a level.
    const std::string prizes =
        R"({"ID": 3, "LV-MIN": 7, "LV-MAX": 140, "LIMIT": 0, "PNG": 17, "JP": 1, "TYPE": 1, "VAL": 4, "RATE": 500},)"
        R"({"ID": 19, "LV-MIN": 1, "LV-MAX": 140, "LIMIT": 0, "PNG": 8, "JP": 0, "TYPE": 2, "VAL": 30, "RATE": 1})";
    const ProfileModel model(tables(7, prizes, kNoGates));
    // After levels 6 and 7 two thirds of a card are expected: the blue hero plays level 8, not level 7, and as the
    // weakest it takes the coins of the win before.
    EXPECT_EQ(model.at(7).profile.skillLevels[3], 0);
    EXPECT_GE(model.at(8).profile.skillLevels[3], 2);
    EXPECT_EQ(model.at(8).skillsOwned, 3);
}

TEST_F(ProfileModelTest, AGateTheSkillsCannotOpenIsPlayedForOrBought) {
    // Level 7 asks for three skills at level 15, far beyond what the lottery has paid by then.
    const std::string gate = R"("lockLevelCount": 1, "lockLevelData1": [7, 3, 15, 100])";
    const ProfileModel free(tables(9, "", gate));
    EXPECT_GT(free.at(7).replays, 0);
    EXPECT_FALSE(free.at(7).gateBought);
    EXPECT_EQ(free.at(6).replays, 0);

    // The diamonds of the pack bought after level 5 pay for it.
    const ProfileModel paying(tables(9, "", gate), Spending::CheapestPack);
    EXPECT_TRUE(paying.at(7).gateBought);
    EXPECT_EQ(paying.at(7).replays, 0);
}

TEST_F(ProfileModelTest, ALotteryThatPaysBackItsKeysIsNotPlayedForEver) {
    // Every box holds 30 diamonds and three keys cost 25: the keys bought pay for more keys.
    const ProfileModel model(tables(9, "", kNoGates, 4));
    EXPECT_GT(model.at(141).diamonds, model.at(9).diamonds);
    EXPECT_EQ(model.at(141).profile.describe(), "0,0,1,0,1");
}

TEST_F(ProfileModelTest, TheShippedTablesMakeAPlayerWhoOnlyGrows) {
    for (const Spending spending : {Spending::Free, Spending::CheapestPack}) {
        const ProfileModel model(projectPath("resources"), spending);
        EXPECT_EQ(model.at(1).profile.describe(), "0,0,1,0,0");
        EXPECT_EQ(model.at(6).profile.skillLevels[4], 1) << "the yellow hero from level 6";
        for (int level = 2; level <= 141; ++level) {
            for (int colour = 0; colour < 5; ++colour)
                ASSERT_GE(model.at(level).profile.skillLevels[colour], model.at(level - 1).profile.skillLevels[colour])
                    << level;
        }
        // Every hero by the last level, and the gates met on the way.
        for (const int skill : model.at(141).profile.skillLevels)
            EXPECT_GE(skill, 1);
        EXPECT_EQ(model.profileFor(PlayMode::SpringDungeon, 1).describe(), model.at(26).profile.describe());
    }
    const ProfileModel free(projectPath("resources"), Spending::Free);
    const ProfileModel paying(projectPath("resources"), Spending::CheapestPack);
    int ahead = 0;
    for (int level = 1; level <= 140; ++level) {
        for (int colour = 0; colour < 5; ++colour) {
            EXPECT_GE(paying.at(level).profile.skillLevels[colour], free.at(level).profile.skillLevels[colour])
                << level;
            ahead += paying.at(level).profile.skillLevels[colour] > free.at(level).profile.skillLevels[colour];
        }
    }
    EXPECT_GT(ahead, 0);
}

} // namespace
