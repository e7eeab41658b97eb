/*
 * Checks how the manager learns the server's time and keeps it running. Answers are fed straight
 * to the completion handler where only their parsing matters, and go through a loopback server
 * where the request itself or its timing does. Time is the pinned test clock, which moves only
 * when a test advances it.
 */
#include "features/zorvel_tree/ZorvelTreeManager.h"

#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"

#include "tests/support/HostedGameTest.h"

namespace {

class ZorvelTreeManagerRequestsTest : public HostedGameTest {
protected:
    // The server is connected first, so that no request can leave before there is something to
    // answer it.
    ZorvelTreeManagerRequestsTest() {
        connectTo(m_server);
        data();
        scene();
    }

    static ZorvelTreeManager* tree() { return ZorvelTreeManager::getInstance(); }

    LoopbackServer m_server;
};

} // namespace

// Only `state` true with whole seconds counts.
TEST_F(ZorvelTreeManagerRequestsTest, OnlyATrueStateWithWholeSecondsSetsTheClock) {
    struct Case {
        const char* body;
        bool succeeded;
        bool known;
    };
    // The one good answer comes last, because the cases share the manager and a clock once known
    // would spoil the checks for false after it. The case before it has the same body but a failed
    // request.
    const Case cases[] = {
        {R"({"state":"true","timestamp":1700000000})", true, false},
        {R"({"state":true,"timestamp":"1700000000"})", true, false},
        {R"({"state":true})", true, false},
        {"not json", true, false},
        {R"({"state":true,"timestamp":1700000000})", false, false},
        {R"({"state":true,"timestamp":1700000000})", true, true},
    };
    for (const Case& c : cases) {
        engine::HttpResponse answer{c.succeeded, c.succeeded ? 200 : 500, c.body, {}};
        tree()->onHttpGetServerTimeCompleted(nullptr, &answer);
        EXPECT_EQ(tree()->isRequestServerTimeBack(), c.known) << c.body;
    }
    // Of the rejected answers, only "not json" fails to parse; the others are valid JSON with
    // unusable fields or a failed request.
    EXPECT_EQ(countLogged("get time HasParseError !!"), 1);
    EXPECT_EQ(tree()->m_serverTime, 1700000000);
}

// Until the clock is known the tick asks again once more than 20 s have passed; then the clock runs by itself.
TEST_F(ZorvelTreeManagerRequestsTest, TheTickAsksAgainAfterMoreThanTwentySecondsUntilTheClockIsKnown) {
    // Failing answers keep the clock unknown, so the tick has a reason to ask again.
    m_server.answerWith("", 500);
    tree()->startTick();
    EXPECT_EQ(tree()->m_lastRequestTime, kStartTime) << "the first request leaves at once";
    engine::Clock* clock = engine::Clock::getInstance();
    // Advancing the clock runs no frame, so the tick is called by hand. Exactly 20 s is not yet
    // enough; 21 s is.
    clock->advance(20);
    tree()->update(1);
    EXPECT_EQ(tree()->m_lastRequestTime, kStartTime);
    clock->advance(1);
    tree()->update(1);
    EXPECT_EQ(tree()->m_lastRequestTime, kStartTime + 21);
    awaitAnswers();
    EXPECT_EQ(m_server.requestCount(), 2);
    tree()->setServerTime(1700000000);
    // The server time grows by the 1 s passed to update(), not by the 60 s that went by on the
    // local clock.
    clock->advance(60);
    tree()->update(1);
    EXPECT_EQ(tree()->m_lastRequestTime, kStartTime + 21) << "a known clock is not asked again";
    EXPECT_EQ(tree()->m_serverTime, 1700000001);
    // The extra 0.05 s makes sure the third tick falls inside the span.
    stepSeconds(3.05f);
    EXPECT_EQ(tree()->m_serverTime, 1700000004) << "the scheduled tick runs it once a second";
}

// The body is the token form; the log leaves the player's id out.
TEST_F(ZorvelTreeManagerRequestsTest, TheClockRequestIsTheTokenFormAndLogsNoData) {
    GCD_USER_NAME = "me";
    tree()->requestServerTime();
    awaitAnswers();
    ASSERT_EQ(m_server.requestCount(), 1);
    const LoopbackServer::Request request = m_server.requests().back();
    EXPECT_EQ(request.field("ct"), "user");
    EXPECT_EQ(request.field("ac"), "get_timestamp");
    EXPECT_EQ(request.field("tn").size(), 32u);
    EXPECT_EQ(request.field("timestamp"), std::to_string(kStartTime));
    EXPECT_EQ(countLogged("request user/get_timestamp: "), 1);
    EXPECT_EQ(countLogged(m_server.url()), 0);
    EXPECT_EQ(countLogged(request.field("data")), 0);
}
