#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <cstdlib>
#include <fstream>

using namespace engine;

namespace {

/// The start button, then the take button of the update gift, which a first launch shows over the map and the guide.
constexpr const char* kPastStart = "3.0 tap 360 300\n4.2 tap 360 390\n";
constexpr const char* kPastDialog = "6.0 tap 360 700\n";
/// The first level's stone on a first launch's map, inside the forced step's hole.
constexpr const char* kOnFirstLevel = "7.5 tap 587 90\n";

class FirstGuideTest : public EngineTest {
protected:
    /// The program's log of one headless first launch without a server; the last frame goes to `name`.png.
    std::string run(const std::string& script, int frames, const std::string& name) const {
        std::ofstream(tempPath(name + ".txt")) << script;
        const std::string command = "cd '" + tempPath("") +
                                    "' && '" CRITTERLINK_PROGRAM "' --headless --seed 1 --data-dir " + name +
                                    " --input " + name + ".txt --frames " + std::to_string(frames) + " --screenshot " +
                                    name + ".png > " + name + ".log 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return FileUtils::readFile(tempPath(name + ".log"));
    }
    [[nodiscard]] Image picture(const std::string& name) const {
        return Image::decode(FileUtils::readFile(tempPath(name + ".png")));
    }
    static int brightness(const Image& image, int x, int y) {
        const Color4B pixel = image.getPixel(x, image.getHeight() - 1 - y);
        return pixel.r + pixel.g + pixel.b;
    }
};

// Two launches, each with its own time: under the sanitizers one launch takes most of a minute.
TEST_F(FirstGuideTest, TheFirstLaunchGreetsOverTheMapThenPointsAtTheFirstLevelThroughAHole) {
    const std::string pointed = run(std::string(kPastStart) + kPastDialog, 400, "pointed");
    EXPECT_EQ(countIn(pointed, "update gift of version 1.1.4 taken"), 1) << pointed;
    EXPECT_EQ(countIn(pointed, "guide: dialog step 0 of level 1 requested"), 1) << pointed;
    EXPECT_EQ(countIn(pointed, "guide: forced step 1 of level 1 requested"), 1) << pointed;
    const Image shot = picture("pointed");
    ASSERT_EQ(shot.getSize(), Size(720, 1280));
    // The same grass inside the hole, beside the first level's stone, and outside it at the screen's edge.
    EXPECT_LT(brightness(shot, 100, 60) * 10, brightness(shot, 527, 130) * 7);
}

TEST_F(FirstGuideTest, ATapScriptWalksThroughTheGuideToTheFirstLevel) {
    const std::string done = run(std::string(kPastStart) + kPastDialog + kOnFirstLevel, 470, "done");
    // The touch in the hole ends the guide and reaches the map's first level beneath.
    EXPECT_EQ(countIn(done, "level 1: start requested"), 1) << done;
}

} // namespace
