// The desktop program on the player's main road: the start-up screen, the world map with the update gift, level 1
// with its tutorial, a give-up from the pause dialog, the results, and the results' map button back to the world map.

#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ProgramRun.h"

#include <fstream>

using namespace engine;

namespace {

/// Design coordinates, y up, at 60 frames a second.
constexpr const char* kMainRoad = "3.0 tap 360 300\n"                   // the start button
                                  "4.2 tap 360 390\n"                   // the first launch's update gift
                                  "6.0 tap 360 700\n"                   // past the guide's greeting
                                  "8.5 tap 587 90\n"                    // level 1's node, in the guide's hole
                                  "12.0 drag 77 530 172 530 265 530\n"  // the tutorial's first link
                                  "15.0 drag 360 530 455 530 548 530\n" // and its second
                                  "18.0 tap 675 1242\n"                 // pause
                                  "19.5 tap 360 560\n"                  // give up
                                  "21.5 tap 240 230\n";                 // the results' map button
constexpr int kFrames = 1470;

class MainRoadTest : public EngineTest {
protected:
    int run() const {
        std::ofstream(tempPath("road.txt")) << kMainRoad;
        return ProgramRun::run(tempPath(""),
                               format("--data-dir saves --frames %d --resources '%s' --resources '%s' "
                                      "--input road.txt --screenshot map.png",
                                      kFrames, projectPath("tests/fixtures").c_str(), ART_BUILT_RESOURCES))
            .exitCode;
    }

    [[nodiscard]] std::string output() const { return FileUtils::readFile(tempPath("output.txt")); }
};

TEST_F(MainRoadTest, StartUpMapLevelResultsAndBackToTheMap) {
    ASSERT_EQ(run(), 0) << output();
    const std::string log = output();
    // Each stop of the road, in the order the player reaches it.
    const char* stops[] = {
        "createMenuSceneMapNotification",             // the map is built after the start button
        "update gift of version 1.1.4 taken",         // the gift over it is taken
        "GD_CURRENTLEVEL_ID=1",                       // its node opens level 1
        "Gstate = STATE_LINK , GEvent = EVENT_FIGHT", // the first link fights
        "Gstate = STATE_LINK , GEvent = EVENT_FIGHT", // so does the second
        "AddFinishScene 0 0 0 0 0 2 -1",              // given up: a loss with no moves counted
        "GRD_MAXLEVEL_ID=1",                          // the map button leaves the results for the map
    };
    size_t at = 0;
    for (const char* stop : stops) {
        const size_t found = log.find(stop, at);
        ASSERT_NE(found, std::string::npos) << "the road broke before: " << stop << "\n" << log;
        at = found + 1;
    }
    EXPECT_EQ(log.find("W/Screens"), std::string::npos) << "no screen switch failed";
    // Every picture, sheet, font, armature and sound on the way comes from the built art.
    EXPECT_EQ(log.find("missing"), std::string::npos) << log;
    // The map the road ends on, kept beside the build for a look.
    ProgramRun::keep(tempPath("map.png"), "main-road-end.png");
}

} // namespace
