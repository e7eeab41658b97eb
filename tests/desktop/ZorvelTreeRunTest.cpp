// The desktop program with a game server that knows the time, on a saved game of a player past the tree's opening
// level: the tree opens by itself, although its button stays hidden, and the display's panel button shows the dot
// of a tree with picks left.

#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ProgramRun.h"

#include <filesystem>
#include <fstream>

using namespace engine;
using namespace testing;

namespace {

/// About where the panel button's red dot stands, design coordinates with y up.
constexpr int kDotX = 690;
constexpr int kDotY = 236;

class ZorvelTreeRunTest : public GameTest {
protected:
    ZorvelTreeRunTest() {
        std::filesystem::remove_all(tempPath("data"));
        restartEngine();
        data();
        GlobalData::setSafeIntForKey("GRD_MAXLEVEL_ID", toHeld(75));
        // This version's update gift was taken: it would stand over the map.
        GlobalData::setSafeBoolForKey("Updated_" + data()->host.m_version, true);
        restartEngine();
        m_server.setHandler([](const LoopbackServer::Request& request) {
            if (request.field("ac") == "get_timestamp")
                return LoopbackServer::Answer(
                    format(R"({"state":true,"timestamp":%lld})", static_cast<long long>(kStartTime)));
            return LoopbackServer::Answer(R"({"state":true,"data":{}})");
        });
    }

    /// Runs the program to its last frame; its exit code.
    int run(const std::string& script, int frames, const std::string& screenshot) {
        std::ofstream(tempPath("script.txt")) << script;
        const ProgramRun::Outcome outcome = ProgramRun::run(
            tempPath(""), format("--data-dir '%s' --server-url '%s' --resources '%s' --input '%s' --frames %d "
                                 "--screenshot '%s'",
                                 tempPath("data").c_str(), m_server.url().c_str(), ART_BUILT_RESOURCES,
                                 tempPath("script.txt").c_str(), frames, tempPath(screenshot).c_str()));
        m_output = outcome.log;
        return outcome.exitCode;
    }

    LoopbackServer m_server;
    std::string m_output;
};

TEST_F(ZorvelTreeRunTest, APlayerPastTheOpeningLevelFindsTheTreeOpenOnTheServersClock) {
    ASSERT_EQ(run("3 tap 360 300\n", 480, "map.png"), 0) << m_output;
    EXPECT_THAT(m_output, HasSubstr("request user/get_timestamp: "));

    relaunch();
    const std::string tree = GlobalData::getSafeStringForKey(ZorvelTreeManager::kTreeRecord);
    EXPECT_THAT(tree, HasSubstr(R"({"TreeInfo":{"level":1,"collectNum":0,)"));
    EXPECT_THAT(tree, HasSubstr(R"("hasOpen":true)"));
    const std::string props = GlobalData::getSafeStringForKey(ZorvelTreeManager::kPropRecord);
    EXPECT_EQ(props, R"({"VecTreePropInfo":[{"type":1,"level":2,"beginTime":0,"canUpgrade":false},)"
                     R"({"type":1,"level":3,"beginTime":0,"canUpgrade":false},)"
                     R"({"type":2,"level":2,"beginTime":0,"canUpgrade":false},)"
                     R"({"type":3,"level":2,"beginTime":0,"canUpgrade":false}]})");

    ProgramRun::keep(tempPath("map.png"), "tree-opened-map.png");
    const Image picture = Image::decode(FileUtils::readFile(tempPath("map.png")));
    int red = 0;
    for (int y = kDotY - 14; y <= kDotY + 14; ++y) {
        for (int x = kDotX - 14; x <= kDotX + 14; ++x) {
            const Color4B pixel = picture.getPixels()[static_cast<size_t>((1280 - y) * 720 + x)];
            red += pixel.r > 200 && pixel.g < 120 && pixel.b < 120;
        }
    }
    EXPECT_GT(red, 40) << "the panel button's red dot";
}

} // namespace
