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
        EXPECT_THAT(stageLayoutFile[stageLayoutIndex(style)], testing::StartsWith(folder));
        EXPECT_THAT(stageTilePrefix[stageTileIndex(style)], testing::StartsWith(folder));
    }
}
