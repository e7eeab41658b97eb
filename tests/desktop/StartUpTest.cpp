#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ProgramRun.h"

#include <fstream>
#include <future>
#include <utility>

using namespace engine;

namespace {

class StartUpTest : public EngineTest {
protected:
    /// The program's log of one headless run from an empty data folder, without a server.
    /// Each run keeps its own script and log, so that runs may go side by side.
    std::string run(const std::string& script, int frames, const std::string& name) const {
        std::ofstream(tempPath(name + "-script.txt")) << script;
        const ProgramRun::Outcome outcome =
            ProgramRun::run(tempPath(""),
                            "--data-dir " + name + " --input " + name + "-script.txt --frames " +
                                std::to_string(frames) + " --screenshot " + name + ".png",
                            name + "-log.txt");
        EXPECT_EQ(outcome.exitCode, 0);
        return outcome.log;
    }
};

TEST_F(StartUpTest, TheFirstScreenLoadsTheMapUnderItsBarAndATapOnStartUncoversIt) {
    const std::string waiting = run("", 240, "waiting");
    const std::string log = run("3.0 tap 360 300\n", 240, "started");
    EXPECT_EQ(countIn(log, "_numberOfLoadedSprites 10, 10"), 1) << log;
    EXPECT_EQ(countIn(log, "createMenuSceneMapNotification"), 7) << log;
    const Image before = Image::decode(FileUtils::readFile(tempPath("waiting.png")));
    const Image after = Image::decode(FileUtils::readFile(tempPath("started.png")));
    ASSERT_EQ(before.getSize(), Size(720, 1280));
    ASSERT_EQ(after.getSize(), Size(720, 1280));
    // Uncovered, the map beneath shows: most of the screen changes.
    size_t changed = 0;
    for (size_t i = 0; i < before.getPixels().size(); ++i) {
        const Color4B a = before.getPixels()[i];
        const Color4B b = after.getPixels()[i];
        changed += a.r != b.r || a.g != b.g || a.b != b.b;
    }
    EXPECT_GT(changed, before.getPixels().size() / 2) << waiting;
}

// The shop, made behind the start-up bar, must open over the whole screen, dimming everything outside its panel,
// rather than fitted to nothing in a corner.
TEST_F(StartUpTest, TheShopOpensOverTheWholeScreen) {
    // Past the start button, the first launch's update gift and its two guide steps (the greeting, then a step any
    // touch ends).
    const std::string pastGuide = "3.0 tap 360 300\n4.2 tap 360 390\n6.0 tap 360 700\n7.5 tap 360 640\n";
    // The two runs go side by side: each is a whole launch, and together they would take twice as long.
    auto map = std::async(std::launch::async, [&] { return run(pastGuide, 620, "map"); });
    run(pastGuide + "9.0 tap 70 660\n", 620, "shop");
    map.get();
    const Image mapPicture = Image::decode(FileUtils::readFile(tempPath("map.png")));
    const Image shop = Image::decode(FileUtils::readFile(tempPath("shop.png")));
    ASSERT_EQ(mapPicture.getSize(), Size(720, 1280));
    ASSERT_EQ(shop.getSize(), Size(720, 1280));
    const auto brightness = [](const Image& image, int x, int y) {
        const Color4B c = image.getPixels()[static_cast<size_t>(y) * 720 + static_cast<size_t>(x)];
        return c.r + c.g + c.b;
    };
    // Points beyond the panel, at three corners of the screen.
    for (const auto& [x, y] : {std::pair{700, 140}, std::pair{16, 140}, std::pair{700, 1270}})
        EXPECT_LT(brightness(shop, x, y) * 2, brightness(mapPicture, x, y)) << x << ", " << y;
}

} // namespace
