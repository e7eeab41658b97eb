/*
 * Drives the activity manager's schedule request against a loopback server and checks what an
 * answer does to the stored progress. The fixture connects the game to that server, then builds
 * the player data and a scene. A test sets the server's reply first, sends the request or starts
 * the tick, and waits for the answers before it looks at the manager. The manager is reached as a
 * singleton and keeps its state from one request to the next, so the progress and the schedule are
 * put back by hand between cases.
 */
#include "features/activities/CommonActivityManager.h"

#include "data/PlayerRecord.h"

#include "tests/support/HostedGameTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class CommonActivityManagerRequestsTest : public HostedGameTest {
protected:
    CommonActivityManagerRequestsTest() {
        connectTo(m_server);
        data();
        scene();
    }

    static CommonActivityManager* activities() { return CommonActivityManager::getInstance(); }

    void answer(const std::string& body, int status = 200) {
        m_server.answerWith(body, status);
        activities()->requestCommonActivityServerState();
        awaitAnswers();
    }

    /// The kill-boss record of an opening that began at 500: 7 kills, the row of 5 claimed.
    static void killBossProgress() {
        // Drops the schedule, readiness and clock that the case before left; otherwise the checks
        // for "not ready" and for a clock of 0 would read old values.
        activities()->m_serverActivityInfo = {};
        activities()->setLocalActivityInfo({2, 500, {7}, {{5, true}}});
        // Activity 3 is the control: no answer in the cases lists it, so a schedule that can be
        // read resets it, while an unreadable answer must leave its mark at -1.
        activities()->setLocalActivityInfo({3, 300, {1'700'000'000}, {{-1, true}}});
    }

    LoopbackServer m_server;
};

} // namespace

// The server reads the JSON as it is sent, blanks included; the values go in as JSON strings.
TEST_F(CommonActivityManagerRequestsTest, TheScheduleRequestReachesTheServerByteForByte) {
    // The quote in the version and the backslash in the channel are characters JSON has to escape,
    // so a value pasted in raw would change the body. All three values must be in place before the
    // request is built.
    GCD_USER_NAME = "me";
    data()->host.m_version = "1.1\"4";
    recordingHost().channel = "ch\\9";
    activities()->requestCommonActivityServerState();
    awaitAnswers();
    ASSERT_EQ(m_server.requestCount(), 1);
    // Worked out with other MD5 and Base64 code than the game's.
    const std::string expected =
        "ct=user&ac=new_year&tn=004584c9c02e394ef825b3c4f3fe19b7"
        "&data=eyJ1c2VyX25hbWUiOiJtZSIsImNoYW5uZWxfZmxhZyI6ImNoXFw5IiwgInZlcnNpb24iOiIxLjFcIjQiIH0="
        "&timestamp=1710504000";
    // The timestamp is part of the literal, so this holds only while the test host's clock is a
    // fixed one.
    EXPECT_EQ(m_server.requests().back().body, expected);
    // 166 is the length of the whole body above, token and timestamp included.
    EXPECT_EQ(countLogged("request user/new_year: 166 bytes"), 1);
    EXPECT_EQ(countLogged("eyJ1c2VyX25hbWUi"), 0) << "the player's id stays out of the log";
}

TEST_F(CommonActivityManagerRequestsTest, AnAnswerKeepsReopensOrResetsEachActivitysProgress) {
    const std::string open = R"("py_name":"newyear_jsls","e_time":5000,"dq_time":1000)";
    struct Case {
        const char* name;
        std::string body;
        int status;
        bool ready;
        bool open;
        std::vector<int> kills;
        std::size_t marks;
        std::int64_t startTime;
        std::int64_t serverTime;
    };
    // The stored opening began at 500. An s_time of 500 is that same opening, so the 7 kills stay;
    // 600 is another one, so the kills go to 0, the mark goes and 600 is stored. With status 0 the
    // start becomes 0 too. An entry without s_time is dropped along with its dq_time, so the clock
    // stays 0, yet the array was read and counts as ready.
    const Case cases[] = {
        {"the opening seen before", "[{" + open + R"(,"status":1,"s_time":500}])", 200, true, true, {7}, 1, 500, 1000},
        {"a new opening", "[{" + open + R"(,"status":1,"s_time":600}])", 200, true, true, {0}, 0, 600, 1000},
        {"status 0", "[{" + open + R"(,"status":0,"s_time":500}])", 200, true, false, {0}, 0, 0, 1000},
        {"not listed",
         R"([{"py_name":"lsdzhd","status":1,"s_time":1,"e_time":9,"dq_time":5}])",
         200,
         true,
         false,
         {0},
         0,
         0,
         5},
        // Nothing says it closed: its progress stays until an answer can be read.
        {"no start time", "[{" + open + R"(,"status":1}])", 200, true, false, {7}, 1, 500, 0},
        {"not JSON", "[{", 200, false, false, {7}, 1, 500, 0},
        {"no array", R"({"py_name":"newyear_jsls"})", 200, false, false, {7}, 1, 500, 0},
        {"a failed request", "", 500, false, false, {7}, 1, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        killBossProgress();
        clearLog();
        answer(c.body, c.status);
        EXPECT_EQ(activities()->isServerActivityInfoReady(), c.ready);
        EXPECT_EQ(activities()->isActivityOpen(2), c.open);
        const auto record = activities()->getLocalActivityInfo(2);
        EXPECT_EQ(record.vecCondition, c.kills);
        EXPECT_EQ(record.vecGetRewardInfo.size(), c.marks);
        EXPECT_EQ(record.startTime, c.startTime);
        EXPECT_EQ(activities()->m_serverActivityInfo.serverTime, c.serverTime);
        if (c.ready) {
            EXPECT_THAT(activities()->getActivityConditionInfo(3), ElementsAre(0)) << "closed, so reset";
        } else {
            EXPECT_TRUE(activities()->getGetRewardInfo(3, -1)) << "nothing is reset";
        }
    }
    // The log is cleared at the start of every case, so this covers the last one: a failed request
    // is not reported as a parse error.
    EXPECT_EQ(countLogged("get CommonActivityInfo HasParseError !!"), 0);
    killBossProgress();
    clearLog();
    answer("[{");
    EXPECT_EQ(countLogged("get CommonActivityInfo HasParseError !!"), 1);
    answer("[{" + open + R"(,"status":1}])");
    EXPECT_EQ(countLogged("W/Activities: a schedule entry is left out"), 1);
}

TEST_F(CommonActivityManagerRequestsTest, TheTickAsksUntilAScheduleArrivesThenRunsTheServerClock) {
    m_server.answerWith("", 503);
    activities()->startTick();
    // The extra 0.05 s carries the step past the first whole second. After 20 more seconds the
    // tick is exactly 20 s behind the first request and stays silent; the following step brings
    // the one that asks.
    stepSeconds(1.05f);
    awaitAnswers();
    EXPECT_EQ(m_server.requestCount(), 1) << "the first tick asks";
    stepSeconds(20);
    awaitAnswers();
    EXPECT_EQ(m_server.requestCount(), 1);
    // The answer that finally comes is a schedule; the next request after it would be the third.
    m_server.answerWith(R"([{"py_name":"newyear_lhb","status":1,"s_time":100,"e_time":2000000000,"dq_time":1000}])");
    stepSeconds(1.05f);
    awaitAnswers();
    EXPECT_EQ(m_server.requestCount(), 2) << "more than 20 s after the first";
    ASSERT_TRUE(activities()->isServerActivityInfoReady());
    EXPECT_TRUE(activities()->isActivityOpen(3));
    const std::int64_t clock = activities()->m_serverActivityInfo.serverTime;
    stepSeconds(30);
    EXPECT_EQ(activities()->m_serverActivityInfo.serverTime, clock + 30);
    EXPECT_EQ(m_server.requestCount(), 2);
}
