/*
 * Checks how command-line words and a critterlink.conf file merge into one Options value. A
 * refused command line shows as an empty optional plus a single log line, so the tests compare
 * both the result and the captured log. Config files go below the fixture's temporary folder,
 * where "data" is the one read when no flag names another.
 */
#include "desktop/Options.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

using namespace testing;

namespace {

class OptionsTest : public EngineTest {
protected:
    void writeConfig(const std::string& folder, const std::string& text) const {
        engine::FileUtils::getInstance()->writeStringToFile(text, tempPath(folder + "/critterlink.conf"));
    }
};

TEST_F(OptionsTest, RefusesABadCommandLineAndNamesTheFlag) {
    const std::vector<std::string> cases[] = {
        {"--fullscreen"},
        {"headless"},
        {"-"},
        {"--headless=yes"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames=x"},
        {"--seed", "4294967296"},
        {"--data-dir", ""},
        {"--screenshot", "--headless"},
        {"--signing-key=hush"},
        {"--signing-key", "hush"},
    };
    for (const auto& arguments : cases) {
        clearLog();
        EXPECT_FALSE(Options::load(arguments)) << arguments[0];
        // A single matcher demands exactly one log line. It must name the flag: "--headless=yes"
        // is cut to "--headless", and a word without an equals sign is looked for whole, since
        // substr takes npos as the rest.
        EXPECT_THAT(logLines(), ElementsAre(AllOf(HasSubstr(arguments[0].substr(0, arguments[0].find('='))),
                                                  Not(HasSubstr("hush")))));
    }
}

// A level outside the world used to reach the level loader, which failed on a file name such as "level-03.json".
TEST_F(OptionsTest, LevelAtLaunchIsOneOfTheWorldsOrRefusedInOneLine) {
    const struct {
        const char* value;
        std::optional<int> level;
    } cases[] = {
        {"1", 1}, {"140", 140}, {"0", std::nullopt}, {"141", std::nullopt},
        {"999", std::nullopt}, {"-3", std::nullopt}, {"x", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        clearLog();
        const std::optional<Options> options = Options::load({"--level", c.value});
        ASSERT_EQ(options.has_value(), c.level.has_value());
        if (options) {
            EXPECT_EQ(options->level, c.level);
            EXPECT_THAT(logLines(), IsEmpty());
        } else {
            EXPECT_THAT(logLines(), ElementsAre("--level takes a level of the world, 1 to 140; try --help"));
        }
    }
}

TEST_F(OptionsTest, ConfigFileFillsInWhatTheFlagsLeaveOpen) {
    // The fourth line yields "a#b =c": it splits at its first equals sign, the outer blanks and
    // the carriage return go, and a # inside a value starts no comment.
    writeConfig("data", "# my server\r\n\r\nserver-url = http://a/?b=c\r\n  signing-key=a#b =c \r\ndata-dir = saves");
    const Options plain = Options::load({}).value();
    EXPECT_EQ(plain.settings.serverUrl, "http://a/?b=c");
    EXPECT_EQ(plain.settings.signingKey, "a#b =c");
    // The relative "saves" lands under the folder that holds the config file.
    EXPECT_EQ(plain.dataFolder, tempPath("data/saves"));

    // An empty flag value still counts as given, so it overrides the file's address while the key
    // still comes from the file.
    const Options offline = Options::load({"--server-url="}).value();
    EXPECT_EQ(offline.settings.serverUrl, "");
    EXPECT_EQ(offline.settings.signingKey, "a#b =c");
    EXPECT_THAT(logLines(), IsEmpty());
}

TEST_F(OptionsTest, DataFolderFlagChoosesTheConfigFile) {
    writeConfig("data", "signing-key = first");
    writeConfig("other", "server-url = http://other/\ndata-dir = /elsewhere");
    // The flag beats the data-dir inside the chosen file, and the key in data's file is not picked
    // up.
    const Options options = Options::load({"--data-dir", tempPath("other")}).value();
    EXPECT_EQ(options.settings.serverUrl, "http://other/");
    EXPECT_EQ(options.settings.signingKey, "");
    EXPECT_EQ(options.dataFolder, tempPath("other"));
}

TEST_F(OptionsTest, BadConfigLinesAreSkippedWithoutBeingShown) {
    writeConfig("data", "signing-key hush\nhush==\n\nheadless = hush\nserver-url = http://a/");
    const Options options = Options::load({}).value();
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.settings.serverUrl, "http://a/");
    // The blank third line is counted but not reported, so the headless line is number 4.
    EXPECT_THAT(logLines(), ElementsAre(HasSubstr(".conf:1:"), HasSubstr(".conf:2:"), HasSubstr(".conf:4:")));
    EXPECT_EQ(countLogged("hush"), 0);
}

} // namespace
