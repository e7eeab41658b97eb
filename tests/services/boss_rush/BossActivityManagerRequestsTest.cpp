/*
 * Checks how the boss rush manager asks for its schedule, runs the server's clock on by its own
 * tick and decides when to ask again. The fixture connects to a loopback server before any request
 * is made. Tests set the answer, start the tick and move time on one second at a time, so the
 * manager's clock can be compared with exact numbers.
 */
#include "features/boss_rush/BossActivityManager.h"

#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"

#include "tests/support/HostedGameTest.h"

namespace {

// A rush that runs from 1000 to 2000; the placeholder takes the server's present time.
constexpr const char* kRush = R"({"state":true,"status":1,"s_time":1000,"e_time":2000,"dq_time":%d})";

class BossActivityManagerRequestsTest : public HostedGameTest {
protected:
    BossActivityManagerRequestsTest() {
        connectTo(m_server);
        data();
        scene();
    }

    static BossActivityManager* rush() { return BossActivityManager::getInstance(); }

    /// Whole seconds of the tick, with the answers of the requests they sent.
    static void tick(int seconds) {
        // The answers are awaited after every second, so a reply is already applied when the next
        // tick looks at the schedule.
        for (int second = 0; second < seconds; ++second) {
            stepSeconds(1);
            awaitAnswers();
        }
    }

    LoopbackServer m_server;
};

} // namespace

TEST_F(BossActivityManagerRequestsTest, TheScheduleRequestIsTheTokenFormOfTheRush) {
    GCD_USER_NAME = "me";
    rush()->requestBossActivityServerState();
    awaitAnswers();
    ASSERT_EQ(m_server.requestCount(), 1);
    // Worked out with other MD5 and Base64 code than the game's.
    EXPECT_EQ(
        m_server.requests().back().body,
        "ct=user&ac=mouse_boss&tn=acb145dd1515ef1be0098180ef9a0326&data=eyJ1c2VyX25hbWUiOiJtZSIsImNoYW5uZWxfaWQiOjR9"
        "&timestamp=1710504000");
    // 128 is the length of the whole body above.
    EXPECT_EQ(countLogged("request user/mouse_boss: 128 bytes"), 1);
    EXPECT_EQ(countLogged("eyJ1c2VyX25hbWUi"), 0) << "the player's id stays out of the log";
}

// Over a minute after a rush the next schedule is asked for, but no more often than every 20 s: an answer that still
// tells of the old rush keeps the schedule, so the screens do not read "no connection" on every round trip.
TEST_F(BossActivityManagerRequestsTest, ARushOpensAndClosesByTheServerClockAndTheNextIsAskedForAMinuteLater) {
    m_server.answerWith(engine::format(kRush, 1500));
    rush()->startTick();
    tick(1);
    ASSERT_EQ(m_server.requestCount(), 1) << "the first tick asks";
    ASSERT_TRUE(rush()->m_scheduleReady);
    EXPECT_TRUE(rush()->isBossActivityOpen());

    // 1500 plus 500 ticks is 2000, the last second that still counts as open; 2001 is closed.
    tick(500);
    EXPECT_EQ(rush()->m_serverTime, 2000);
    EXPECT_TRUE(rush()->isBossActivityOpen()) << "its end belongs to it";
    tick(1);
    EXPECT_FALSE(rush()->isBossActivityOpen());

    m_server.answerWith(engine::format(kRush, 2061));
    // The clock stood at 2001, so 59 ticks bring it to 2060, exactly 60 s after the end, and
    // nothing is asked. The next tick makes it 2061, which is more than a minute.
    tick(59);
    EXPECT_EQ(m_server.requestCount(), 1) << "a minute has not passed";
    tick(1);
    EXPECT_EQ(m_server.requestCount(), 2) << "asked at 2061";
    EXPECT_TRUE(rush()->m_scheduleReady);
    EXPECT_EQ(rush()->m_serverTime, 2061);
    // The last request went out at 2061. At 2081 exactly 20 s have passed, which is not enough;
    // the tick after that asks.
    for (int second = 0; second < 20; ++second) {
        tick(1);
        EXPECT_TRUE(rush()->m_scheduleReady);
    }
    EXPECT_EQ(m_server.requestCount(), 2) << "not again before 2081";
    tick(1);
    EXPECT_EQ(m_server.requestCount(), 3);
}

TEST_F(BossActivityManagerRequestsTest, AClosedScheduleIsNeverAskedAgain) {
    m_server.answerWith(R"({"status":0,"s_time":1000,"e_time":2000,"dq_time":1500})");
    rush()->startTick();
    tick(1);
    ASSERT_TRUE(rush()->m_scheduleReady);
    // Far past the end at 2000, and the 30 ticks below exceed the 20 s between requests. Both
    // waits that hold back a request are over, so the status of 0 is what keeps the manager
    // silent.
    rush()->m_serverTime = 5000;
    tick(30);
    EXPECT_EQ(m_server.requestCount(), 1);
    EXPECT_FALSE(rush()->isBossActivityOpen());
}

TEST_F(BossActivityManagerRequestsTest, AnAnswerThatIsNoWholeScheduleLeavesItNotReadyAndIsAskedAgain) {
    const struct {
        const char* name;
        const char* body;
        int status;
        const char* line;
    } cases[] = {
        {"not JSON", "{", 200, "get bossInfo HasParseError !!"},
        {"no clock", R"({"status":1,"s_time":1000,"e_time":2000})", 200,
         "W/BossRush: the schedule answer is left out: dq_time is missing"},
        {"a status in words", R"({"status":"1","s_time":1000,"e_time":2000,"dq_time":1500})", 200,
         "W/BossRush: the schedule answer is left out: status has the wrong type"},
        {"a failed request", "", 503, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A restart gives every case a manager without a schedule, and the connection has to be
        // made anew. The server lives on, so its requests are counted from the number before.
        restartEngine();
        connectTo(m_server);
        const int before = m_server.requestCount();
        clearLog();
        m_server.answerWith(c.body, c.status);
        rush()->startTick();
        tick(1);
        EXPECT_FALSE(rush()->m_scheduleReady);
        // Two of the answers do carry a status, but nothing is taken over from an answer that is
        // not whole.
        EXPECT_EQ(rush()->m_status, 0);
        if (c.line) {
            EXPECT_EQ(countLogged(c.line), 1);
        }
        tick(20);
        EXPECT_EQ(m_server.requestCount(), before + 1);
        tick(1);
        EXPECT_EQ(m_server.requestCount(), before + 2) << "more than 20 s later";
    }
}
