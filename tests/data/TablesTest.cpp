/*
 * Looks up table entries by number, for stage styles, reward items and plain array indexes, and
 * checks both the entries found and the answer for numbers beyond a table's ends.
 */
#include "data/tables/BoardTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/LevelTables.h"
#include "data/tables/MenuTables.h"
#include "data/tables/RewardTables.h"
#include "data/tables/StageTables.h"

#include <gmock/gmock.h>

TEST(Tables, EveryStyleGetsTheLayoutAndTilesOfOneFolder) {
    const std::pair<int, std::string> cases[] = {{0, "PlantStage/"},  {1, "PlantStage/"}, {2, "IceStage/"},
                                                 {3, "DesertStage/"}, {4, "sea/"},        {5, "SewersStage/"},
                                                 {6, "PlantStage/"}};
    for (const auto& [style, folder] : cases) {
        // Layout and tiles have index functions of their own, so each is held to the same folder.
        // Styles 0, 1 and 6 share PlantStage/.
        EXPECT_THAT(stageLayoutFile[stageLayoutIndex(style)], testing::StartsWith(folder));
        EXPECT_THAT(stageTilePrefix[stageTileIndex(style)], testing::StartsWith(folder));
    }
}

// Reward items come from the configuration and the server: a type or skill id the tables lack leaves the item out.
TEST(Tables, ARewardItemOutsideItsTablesHasNoPicture) {
    struct Case {
        RewardProp reward;
        const char* picture;
    };
    // Ids count from 1: for type 1, skill 15 is the last with a picture, and 16, 0 and -4 give
    // null. Types 0, 12 and -1 give null whatever the id.
    const Case cases[] = {
        {{2, 500}, "ui_common/Card_Resource_A_01.png"},
        {{11, 1}, "prop_pick.png"},
        {{1, 3}, "element9_w.png"},
        {{1, 15}, "element13_h.png"},
        {{1, 16}, nullptr},
        {{1, 0}, nullptr},
        {{1, -4}, nullptr},
        {{0, 5}, nullptr},
        {{12, 5}, nullptr},
        {{-1, 5}, nullptr},
    };
    for (const Case& c : cases) {
        const char* picture = rewardItemPicture(c.reward, rewardIconPic0);
        // A std::string cannot be built from a null pointer, so null becomes "none" on both sides.
        EXPECT_EQ(picture ? std::string(picture) : "none", c.picture ? std::string(c.picture) : "none")
            << c.reward.type << " " << c.reward.num;
    }
    constexpr std::array<float, 3> scales{0, 1.0f, 0.54f};
    EXPECT_EQ(tableEntry(scales, 2), 0.54f);
    EXPECT_EQ(tableEntry(scales, 3), std::nullopt);
    EXPECT_EQ(tableEntry(scales, -1), std::nullopt);
}
