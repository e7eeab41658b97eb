#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <cstdlib>
#include <fstream>

using namespace engine;

namespace {

class StartUpTest : public EngineTest {
protected:
    /// The program's log of one headless run from an empty data folder, without a server.
    std::string run(const std::string& script, int frames) const {
        std::ofstream(tempPath("script.txt")) << script;
        const std::string command = "cd '" + tempPath("") +
                                    "' && '" CRITTERLINK_PROGRAM
                                    "' --headless --seed 1 --data-dir saves --input script.txt --frames " +
                                    std::to_string(frames) + " --screenshot out.png > log.txt 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return FileUtils::readFile(tempPath("log.txt"));
    }
    static int count(const std::string& text, const std::string& part) {
        int found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    }
};

TEST_F(StartUpTest, TheFirstScreenLoadsTheMapUnderItsBarAndATapOnStartUncoversIt) {
    const std::string log = run("3.0 tap 360 300\n", 240);
    EXPECT_EQ(count(log, "_numberOfLoadedSprites 10, 10"), 1) << log;
    EXPECT_EQ(count(log, "createMenuSceneMapNotification"), 7) << log;
    const Image picture = Image::decode(FileUtils::readFile(tempPath("out.png")));
    ASSERT_EQ(picture.getSize(), Size(720, 1280));
    // Only the map is left: its own colour everywhere.
    const std::vector<Color4B>& pixels = picture.getPixels();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(),
                            [](Color4B pixel) { return pixel.r == 38 && pixel.g == 213 && pixel.b == 246; }));
}

} // namespace
