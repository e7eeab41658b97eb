/*
 * Parses input scripts and checks the events they yield, the frames these fall on and the lines
 * that are refused. The first test sends the events through the engine to the listeners of
 * recordInput(), while the others look only at the parser's result, the number of events or the
 * log.
 */
#include "desktop/InputScript.h"
#include "tests/desktop/InputRecorder.h"
#include "tests/support/EngineTest.h"

using namespace testing;

namespace {

using InputScriptTest = EngineTest;

TEST_F(InputScriptTest, PlaysEachEventOnAFrameOfItsOwn) {
    std::vector<std::string> heard;
    recordInput(heard)->setEnabled(true);
    InputScript script = InputScript::parse("# a demo\n"
                                            "0 down 1 2\n0 move 3 4\n0.1 up 5 6\n"
                                            "+0.2 tap 360 640.25\n"
                                            "0.3 drag 0 0  10 -10  20 20\n"
                                            "1 text Ann #1\n+0 erase\n+0 return\n+0.5 back")
                             .value();
    std::vector<int> frames;
    // Each frame asks once and gets at most one event, so events due together spread over the
    // frames that follow.
    for (int frame = 0; frame < 120; ++frame) {
        if (const auto event = script.takeDueEvent(frame / 60.0)) {
            send(*event);
            frames.push_back(frame);
        }
    }
    EXPECT_THAT(heard,
                ElementsAre("down 1 2", "move 3 4", "up 5 6", "down 360 640", "up 360 640", "down 0 0", "move 10 -10",
                            "move 20 20", "up 20 20", "text Ann #1", "erase", "text \n", "key 6"));
    // The move is due at 0 but waits for frame 1. "+0.2" counts from the 0.1 before it, giving 0.3
    // and frame 18; the drag, also due at 0.3, waits until 20. "+0.5" counts from the written time
    // 1, not from the late frame 62, so it falls on 90.
    EXPECT_THAT(frames, ElementsAre(0, 1, 6, 18, 19, 20, 21, 22, 23, 60, 61, 62, 90));
}

TEST_F(InputScriptTest, RefusesABadLineByItsNumber) {
    // "0.5 back" is well formed, but its time lies before the 1 of the first line.
    for (const char* line : {"tap 1 2", "0.5 back", "+-1 back", "+ back", "inf back", "2", "2 jump", "2 tap 1",
                             "2 tap 1 2 3 4", "2 down 1 2x", "2 drag 1 2", "2 drag 1 2 3", "2 back 1", "2 text"}) {
        clearLog();
        EXPECT_FALSE(InputScript::parse(std::string("1 back\n\n") + line)) << line;
        EXPECT_EQ(countLogged("line 3"), 1) << line;
    }
}

TEST_F(InputScriptTest, EveryKindOfWhiteSpaceCountsAsBlank) {
    struct Case {
        const char* text;
        /// Events: a tap is two.
        size_t steps;
    };
    const Case cases[] = {
        {"\v", 0},         {"\f", 0},      {" \v\f\t\r ", 0},     {"\v# a note", 0},
        {"\f1 back\v", 1}, {"1\vback", 1}, {"\v\n1 back\n\f", 1}, {"1 tap\f1\v2", 2},
    };
    for (const Case& c : cases) {
        std::optional<InputScript> script = InputScript::parse(c.text);
        ASSERT_TRUE(script) << testing::PrintToString(c.text);
        size_t steps = 0;
        // Time 10 is past every time in the cases, so each call yields the next event until none
        // is left.
        while (script->takeDueEvent(10))
            ++steps;
        EXPECT_EQ(steps, c.steps) << testing::PrintToString(c.text);
    }
    // What is left after the blanks must still be a time.
    for (const char* text : {"\v+", "\f+\v", "+\fback"}) {
        clearLog();
        EXPECT_FALSE(InputScript::parse(text)) << testing::PrintToString(text);
        EXPECT_EQ(countLogged("bad time"), 1) << testing::PrintToString(text);
    }
}

} // namespace
