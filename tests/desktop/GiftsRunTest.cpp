// The desktop program selling the luxury gift from the display, in the shipped edition with a store that grants, on a
// saved game of a player at level 20 with diamonds enough, and then a diamond pack from the shop, which is booked as
// a recharge.

#include "data/CommonData.h"
#include "data/EditionPrices.h"
#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"
#include "features/recharge/LevelAndRechargeOpenManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/ProgramRun.h"

#include <fstream>

using namespace engine;

namespace {

/// Design coordinates, y up.
constexpr const char* kBuyThem = "3 tap 360 300\n"    // the start-up screen's start button
                                 "6 tap 390 90\n"     // the display's big-gift button
                                 "6.6 tap 360 338\n"  // its buy button
                                 "8.2 tap 70 660\n"   // the display's shop, once the gift has gone
                                 "8.8 tap 560 790\n"; // the first diamond pack

class GiftsRunTest : public GameTest {
protected:
    GiftsRunTest() {
        data();
        GlobalData::setSafeIntForKey("GRD_MAXLEVEL_ID", toHeld(20));
        GlobalData::setSafeIntForKey("GRD_DIAMOND", toHeld(5000));
        GlobalData::setSafeBoolForKey("Updated_" + data()->host.m_version, true);
        restartEngine();
    }

    /// Runs the program for that long; its exit code. The output goes to `m_output`.
    int run(const std::string& script, float seconds, const std::string& screenshot) {
        std::ofstream(tempPath("script.txt")) << script;
        const ProgramRun::Outcome outcome = ProgramRun::run(
            tempPath(""),
            format("--purchases grant --data-dir '%s' --resources '%s' --input script.txt --frames %d "
                   "--screenshot '%s'",
                   tempPath("data").c_str(), ART_BUILT_RESOURCES, static_cast<int>(seconds * 60), screenshot.c_str()));
        m_output = outcome.log;
        ProgramRun::keep(tempPath(screenshot), screenshot);
        return outcome.exitCode;
    }

    std::string m_output;
};

// The gift goes 1.5 s after its purchase, and the shop then sells a pack that the store grants.
TEST_F(GiftsRunTest, TheLuxuryGiftIsBoughtFromTheDisplayAndAPackIsBookedAsARecharge) {
    ASSERT_EQ(run(kBuyThem, 9.2f, "pack-bought.png"), 0) << m_output;
    EXPECT_NE(m_output.find("buyId = gift_29"), std::string::npos) << m_output;
    EXPECT_EQ(m_output.find("missing"), std::string::npos) << m_output;
    restartEngine();
    InitCommonData();
    ASSERT_GT(diamondItem[0], 0);
    EXPECT_TRUE(GlobalData::getSafeBoolForKey("BOUGHT_BIG_GIFT"));
    // The gift is paid in diamonds, which is no recharge; the pack is one.
    EXPECT_EQ(GlobalData::getSafeIntForKey(LevelAndRechargeOpenManager::kRechargeNumKey), diamondItem[0]);
    EXPECT_EQ(toReal(data()->getDiamond()), 5000 - EX_GIFT29_COST + diamondItem[0]);
}

} // namespace
