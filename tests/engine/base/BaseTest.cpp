/*
 * Checks the base helpers one by one: local midnights, seeded random numbers, lenient JSON
 * reading, log lines, run-time library loading and UTF-8 conversion. Clock and Random are reached
 * through getInstance(), so each test first sets the zone or seed it relies on. JSON problems and
 * log lines pile up as calls are made, and the tests compare them in that order.
 */
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SharedLibrary.h"
#include "engine/base/Strings.h"
#include "tests/support/EngineTest.h"

#include <set>

using namespace engine;
using testing::ElementsAre;

namespace {

using ClockTest = EngineTest;
using RandomTest = EngineTest;
using LogTest = EngineTest;

// The start time is noon in UTC. Five hours later it is 01:00 of the next day in Shanghai, whose
// midnight was one hour before, at start + 4 h. In the Berlin case noon comes only 11 hours after
// midnight, so subtracting the clock reading of 12 hours would miss it.
TEST_F(ClockTest, LocalMidnightFollowsTheZoneAndItsSummerTime) {
    const struct {
        const char* zone;
        std::int64_t moment, midnight;
    } cases[] = {
        {"UTC", kStartTime, kStartTime - 12 * 3600},
        {"Asia/Shanghai", kStartTime + 5 * 3600, kStartTime + 4 * 3600},
        {"Europe/Berlin", 1'711'879'200, 1'711'839'600}, // noon of a day that lost an hour
    };
    for (const auto& c : cases) {
        Clock::getInstance()->setTimeZone(c.zone);
        EXPECT_EQ(Clock::getInstance()->localMidnight(c.moment), c.midnight) << c.zone;
    }
}

TEST_F(RandomTest, FixedSeedRepeatsBothGenerators) {
    Random* random = Random::getInstance();
    random->setFixedSeed(5489);
    const long first = lrand48();
    random->setFixedSeed(5489);
    // With a fixed seed set, seeding from the clock must leave the sequence alone, or the
    // comparison below would fail.
    random->seedRand48FromClock();
    EXPECT_EQ(lrand48(), first);
    // The first two outputs of MT19937 for its default seed are 3499211612 and 581869302.
    EXPECT_EQ(random->nextInt(1, 100), 13);
    // The first output gave 3499211612 % 100 + 1 = 13. The float takes the top 24 bits of the
    // second, which a float holds exactly, so the result stays below 1.
    EXPECT_EQ(random->nextFloat(), (581869302 >> 8) / 16777216.0f);

    std::set<int> drawn;
    for (int draw = 0; draw < 100; ++draw)
        drawn.insert(random->nextInt(-1, 1));
    // Both bounds can be drawn.
    EXPECT_THAT(drawn, ElementsAre(-1, 0, 1));
}

TEST(JsonTest, ReadsWhatFitsAndNamesWhatDoesNot) {
    // The text starts with a UTF-8 byte order mark, which the reader has to skip.
    const JsonDocument document("\xEF\xBB\xBF"
                                R"({"whole":3.0,"part":3.5,"huge":3e9,"rows":[{"ids":[1,"2"]}]})");
    EXPECT_EQ(document["whole"].require<int>(), 3);
    EXPECT_EQ(document["huge"].as<std::int64_t>(), 3'000'000'000);
    // Looking below an absent member is allowed at any depth and gives the fallback without noting
    // a problem.
    EXPECT_EQ(document["absent"][3]["deeper"].valueOr(9), 9);
    EXPECT_TRUE(document.isValid());

    // From here on the reads do not fit: 3.5 is no whole number and 3e9 exceeds an int. The
    // fallback is returned and the problem is noted under the value's path.
    EXPECT_EQ(document["part"].valueOr(1), 1);
    EXPECT_EQ(document["huge"].require(2), 2);
    document["rows"][0]["ids"].require<std::vector<int>>();
    document["rows"][1].requireItems();
    EXPECT_TRUE(document["rows"].requireArray());
    EXPECT_FALSE(document["whole"].requireArray());
    EXPECT_THAT(document.problems(),
                ElementsAre("part has the wrong type", "huge has the wrong type", "rows[0].ids has the wrong type",
                            "rows[1] is missing", "whole must be an array"));
}

TEST(JsonTest, HostileTextIsJustNotParsed) {
    // Empty, cut off, followed by stray text, too large for a double, and nested 200000 deep,
    // which would exhaust the stack of a recursive parser without a depth limit.
    for (const std::string& text : {std::string(), std::string("{\"a\":1"), std::string("{} x"), std::string("1e999"),
                                    std::string(200000, '[') + std::string(200000, ']')}) {
        const JsonDocument document(text);
        EXPECT_FALSE(document.isParsed()) << text.substr(0, 10);
        EXPECT_FALSE(document.root().exists());
    }
}

TEST_F(LogTest, WarningsCarryTheirSubsystemsTag) {
    // The plain form takes its text literally, so the percent sign must not be read as a format.
    logWarning("Shop", "price list has 100% of nothing");
    logWarningf("Shop", "row %d of %s", 3, "prices");
    logDebug("main", "native start-up");
    EXPECT_THAT(logLines(), ElementsAre("W/Shop: price list has 100% of nothing", "W/Shop: row 3 of prices",
                                        "D/main: native start-up"));
}

TEST_F(LogTest, SharedLibraryFindsWhatItHasAndSaysWhatItLacks) {
    const SharedLibrary zlib("Net", "libz.so.1");
    ASSERT_TRUE(zlib.isOpen());
    const char* (*version)() = nullptr;
    ASSERT_TRUE(zlib.find("zlibVersion", version));
    EXPECT_NE(version(), nullptr);
    int (*missing)() = nullptr;
    EXPECT_FALSE(zlib.find("noSuchFunction", missing));
    EXPECT_EQ(missing, nullptr);

    const SharedLibrary absent("Sound", "libnot-a-library.so.9");
    EXPECT_FALSE(absent.isOpen());
    // A failed search resets the pointer, which still held zlib's function. Searching a library
    // that did not open adds no log line, hence two lines in all.
    EXPECT_FALSE(absent.find("zlibVersion", version));
    EXPECT_EQ(version, nullptr);
    ASSERT_EQ(logLines().size(), 2U);
    EXPECT_EQ(logLines()[0], "W/Net: libz.so.1 has no noSuchFunction");
    EXPECT_THAT(logLines()[1], testing::StartsWith("W/Sound: cannot open libnot-a-library.so.9: "));
}

TEST(StringsTest, Utf8RoundTripsAndBadBytesAreReplaced) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9B";
    EXPECT_EQ(decodeUtf8(text), U"a\u00E9\u20AC\U0001F41B");
    EXPECT_EQ(encodeUtf8(decodeUtf8(text)), text);
    // A stray continuation byte, an overlong form and a cut-off sequence each become one
    // replacement character, and the dashes between them survive.
    EXPECT_EQ(decodeUtf8("\x80-\xC0\x80-\xE2\x82"), U"\uFFFD-\uFFFD-\uFFFD");
}

} // namespace
