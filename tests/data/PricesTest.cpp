/*
 * Checks two price functions at and beyond the edges of their bands.
 */
#include "data/CommonData.h"
#include "tests/support/GameTest.h"

namespace {

using PricesTest = GameTest;

TEST_F(PricesTest, TheRaisePriceNeverReadsPastItsTable) {
    // Prices exist for 0 to 3 raises bought; the counts outside cost 0.
    for (const auto& [bought, price] : {std::pair{-1, 0}, {0, 200}, {3, 1200}, {4, 0}, {500, 0}})
        EXPECT_EQ(powerLimitRaiseCost(bought), price) << bought;
}

TEST_F(PricesTest, EachSkillBandHasItsUnlockPrice) {
    EX_UNLOCK_SKILL_COST = {1200, 1300, 1600};
    // Ids 0 and 16 lie outside the fifteen skills and get the first band's price.
    const std::pair<int, int> cases[] = {{1, 1200},  {5, 1200},  {6, 1300}, {10, 1300},
                                         {11, 1600}, {15, 1600}, {0, 1200}, {16, 1200}};
    for (const auto& [skill, price] : cases)
        EXPECT_EQ(skillUnlockCost(skill), price) << skill;
}

} // namespace
