#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <cstdlib>

using namespace engine;
using namespace testing;

namespace {

using EndToEndTest = EngineTest;

TEST_F(EndToEndTest, HeadlessGameStartsFromAnyFolderAndWritesAScreenshot) {
    const std::string command =
        "cd '" + tempPath("") + "' && '" CRITTERLINK_PROGRAM "' --headless --frames 120 --screenshot out.png";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const Image picture = Image::decode(FileUtils::readFile(tempPath("out.png")));
    ASSERT_EQ(picture.getSize(), Size(720, 1280));
    const std::vector<Color4B>& pixels = picture.getPixels();
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [&](Color4B pixel) { return pixel != pixels.front(); }));
    EXPECT_THAT(FileUtils::listFiles(tempPath("critterlink")), Contains("store.db"));
}

} // namespace
