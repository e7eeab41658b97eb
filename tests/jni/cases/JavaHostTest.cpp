/*
 * Starts a Java host program as a separate process and judges the native side by what that process
 * prints, sends and saves. runJava builds the command, holds the program's input open until a
 * condition is met, then closes it and returns the log. One test loads a probe library to see the
 * calls that reach Java; the other two load the game library, one with a local server that records
 * its requests and one with a data folder that cannot be created.
 */
#include "data/Base64.h"
#include "engine/base/Json.h"
#include "tests/support/HostedGameTest.h"

#include <cstdio>
#include <sstream>

using namespace engine;
using testing::HasSubstr;

namespace {

/// Runs TestHost.java in a real virtual machine, which checks every JNI call.
class JavaHostTest : public HostedGameTest {
protected:
    /// Returns what the process printed. Its input is closed once `done` holds.
    std::string runJava(const std::vector<std::string>& arguments, const std::function<bool()>& done) const {
        std::string command = "'" JAVA_PROGRAM "' -Xcheck:jni -cp '" TEST_HOST_JAR "' org.hostapp.cpp.TestHost";
        // The quotes keep spaces together and let an empty argument still count as one, which the
        // offline test needs. An argument must not hold a single quote itself.
        for (const std::string& argument : arguments)
            command += " '" + argument + "'";
        // The pipe only leads into the program's input, so its output and errors go to a file that
        // is read back afterwards.
        std::FILE* input = popen((command + " >'" + tempPath("java.log") + "' 2>&1").c_str(), "w");
        const bool finished = input && stepUntil(done);
        // Closing the pipe ends the program's input, then waits for it to exit, so the log is
        // complete when it is read. If the program could not be started, -1 makes the check below
        // fail.
        const int status = input ? pclose(input) : -1;
        const std::string output = FileUtils::readFile(tempPath("java.log"));
        EXPECT_TRUE(finished && status == 0) << output;
        // With -Xcheck:jni the virtual machine only prints some misuses and carries on, so a zero
        // exit status is not enough.
        EXPECT_THAT(output, testing::Not(testing::ContainsRegex("WARNING( in native method|: JNI)")));
        return output;
    }
};

} // namespace

TEST_F(JavaHostTest, EveryHostMethodIsFoundAndGetsItsArguments) {
    // There is nothing to wait for, so the input is closed at once.
    std::istringstream output(runJava({PROBE_LIBRARY}, [] { return true; }));
    std::vector<std::string> calls;
    for (std::string line; std::getline(output, line);) {
        // Other output is mixed into the log. Only lines that begin with the six characters of the
        // prefix are calls, and the rest of the line is kept.
        if (line.rfind("java: ", 0) == 0)
            calls.push_back(line.substr(6));
    }
    // Compared in order and in full. The emoji matter: JNI's modified UTF-8 encodes such
    // characters differently from plain UTF-8, so a wrong conversion would show here.
    EXPECT_THAT(calls, testing::ElementsAreArray({"showInterstitialM",
                                                  "showInterstitialR",
                                                  "showInterstitialP",
                                                  "showBanner",
                                                  "hideBanner",
                                                  "showRewardedVideo",
                                                  "LoadInterstitialAd",
                                                  "FBStartAPP",
                                                  "ShowVerify",
                                                  "ShowMoreGame",
                                                  "ShowHelpGame",
                                                  "ShowAboutGame",
                                                  "ShowExit",
                                                  "buyD6",
                                                  "buyD12",
                                                  "buyD30",
                                                  "buyD68",
                                                  "buyD128",
                                                  "FBLevelFinish 12",
                                                  "AddPowerFullNotification 36",
                                                  "SendMsgToTimeLine Gewonnen 胜利 🎉|",
                                                  "ExtrasEvents none none|渠道🙂",
                                                  "downLoadNewVersion market://critterlink"}));
    // The stream still holds its whole text after the loop has read it to the end.
    EXPECT_THAT(output.str(), HasSubstr("host: throwing threw an exception"));
}

TEST_F(JavaHostTest, EveryNativeCallbackReachesTheRunningGame) {
    LoopbackServer server;
    std::string syncJson;
    // Asked again and again while the program runs. It becomes true once a user_update request
    // with data has arrived, and leaves the decoded data in syncJson for the checks below.
    const auto synced = [&] {
        for (const auto& request : server.requests()) {
            if (request.field("ac") == "user_update")
                syncJson = base64_decode(request.field("data"));
        }
        return !syncJson.empty();
    };
    const std::string output =
        runJava({GAME_LIBRARY, projectPath("resources"), tempPath("data"), server.url(), kSigningKey}, synced);

    for (const char* line : {"D/analytics: attached to the Java host", "screenShotsFilePath  = /sdcard/share.png",
                             "Logic_OneByOne", "shareType = 3", "java: ExtrasEvents pay_success|1"})
        EXPECT_THAT(output, HasSubstr(line));
    EXPECT_THAT(output, testing::Not(HasSubstr(kSigningKey)));

    const JsonDocument sync(syncJson);
    EXPECT_EQ(sync["version"].as<std::string>(), "2.0-β🙂");
    EXPECT_EQ(sync["channel_id"].as<int>(), 7);
    EXPECT_EQ(sync["channel_flag"].as<std::string>(), "渠道🙂");

    // The other process has left its saved game in this test's data folder.
    launchEdition(1);
    // The program has exited by now, so the saved game is no longer being written when it is
    // loaded here.
    EXPECT_EQ(diamonds(), 30 + diamondItem[1] + diamondItem[0] + 10);
    EXPECT_EQ(toReal(data()->getKeyNumber()), 2);
    EXPECT_FALSE(GRD_IS_SOUNDON);
}

TEST_F(JavaHostTest, AFolderWhereNothingCanBeSavedIsReportedToTheHostLog) {
    // A plain file stands where the folder's parent should be, so creating the folder must fail.
    FileUtils::getInstance()->writeStringToFile("", tempPath("file"));
    const std::string folder = tempPath("file/data");
    // The two empty arguments are the server's address and the key; with no address the game
    // reports that it plays offline.
    const std::string output = runJava({GAME_LIBRARY, projectPath("resources"), folder, "", ""}, [] { return true; });
    EXPECT_THAT(output, HasSubstr("W/Storage: nothing will be saved in " + folder + ": cannot create the folder"));
    EXPECT_THAT(output, HasSubstr("Playing offline: no server is set"));
}
