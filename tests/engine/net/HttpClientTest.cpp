/*
 * Sends POST requests through the shared client to a local server and checks bodies, failure
 * reasons, timeouts, parallel requests and shutdown. Requests run in the background, and their
 * callbacks come on the main thread as frames are stepped, where the fixture copies the responses
 * into a list. Tests therefore step until nothing is pending or a condition holds. Timeouts are
 * set on the client and apply to the requests sent after that.
 */
#include "engine/net/HttpClient.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using namespace testing;
using namespace std::string_literals;

namespace {

using Answer = LoopbackServer::Answer;

class HttpClientTest : public EngineTest {
protected:
    static HttpClient* client() { return HttpClient::getInstance(); }

    // Copies the response, because the pointer is only relied on during the callback, and checks
    // that the callback runs on the thread that built the fixture.
    void post(const std::string& url, const std::string& body = "ct=user") {
        client()->send({url, body, [this](HttpClient*, HttpResponse* response) {
                            EXPECT_EQ(std::this_thread::get_id(), m_mainThread);
                            m_responses.push_back(*response);
                        }});
    }

    // Steps frames until no request is pending and returns the newest response. With one request
    // at a time that is the answer to this one; an empty response comes back if none has arrived.
    HttpResponse exchange(const std::string& url, const std::string& body = "ct=user") {
        post(url, body);
        EXPECT_TRUE(stepUntil([] { return client()->getPendingCount() == 0; }));
        return m_responses.empty() ? HttpResponse() : m_responses.back();
    }

    LoopbackServer m_server;
    std::vector<HttpResponse> m_responses;
    const std::thread::id m_mainThread = std::this_thread::get_id();
};

TEST_F(HttpClientTest, SendsAndReceivesBodiesByteForByteWithoutExtraHeaders) {
    m_server.setHandler([](const LoopbackServer::Request& request) { return Answer(request.body); });
    // The first body holds a zero byte, which the s suffix keeps in the string, along with
    // characters that form encoding would change. The others are empty and 2,000,000 bytes long.
    for (const std::string& body : {"ct=user&data=a+b/c== \0%\xff"s, ""s, std::string(2'000'000, 'x')}) {
        const HttpResponse response = exchange(m_server.url("/game"), body);
        EXPECT_TRUE(response.succeeded) << response.error;
        EXPECT_EQ(response.statusCode, 200);
        EXPECT_TRUE(response.body == body);
        // The pattern must match the whole head, so headers libcurl adds by itself, such as
        // Accept, Content-Type or Expect for large bodies, would fail here.
        EXPECT_THAT(m_server.requests().back().head,
                    MatchesRegex("POST /game HTTP/1.1\r\nHost: [0-9.:]+\r\nContent-Length: [0-9]+\r\n"));
    }
}

TEST_F(HttpClientTest, ReportsEachKindOfFailureWithAReason) {
    // A redirect is not followed but reported as a failure with status 302. An answer that breaks
    // off keeps its status 200 and still fails, so the status alone does not tell success.
    const struct {
        std::string url;
        Answer answer;
        long status;
        const char* reason;
    } cases[] = {
        {m_server.url(), {"busy", 503}, 503, "503"},
        {m_server.url(), Answer::redirect("/elsewhere"), 302, "302"},
        {m_server.url(), {"half an answer", 200, Answer::Delivery::CutOff}, 200, "remaining"},
        {LoopbackServer::refusingUrl(), {}, 0, "connect"},
        {"file://" + projectPath("README.md"), {}, 0, "\"file\""},
    };
    for (const auto& c : cases) {
        m_server.answerWith(c.answer);
        const HttpResponse response = exchange(c.url);
        EXPECT_FALSE(response.succeeded) << c.reason;
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_THAT(response.error, HasSubstr(c.reason));
    }
}

TEST_F(HttpClientTest, AnAnswerPastFourMegabytesFailsAndIsNotKept) {
    // 4 << 20 is 4,194,304 bytes. Exactly that many still succeed; one more fails, and the body is
    // then empty, not cut to the limit.
    constexpr size_t kLimit = 4 << 20;
    for (const size_t size : {kLimit, kLimit + 1, 50 * kLimit}) {
        m_server.answerWith(std::string(size, 'Z'));
        clearLog();
        const HttpResponse response = exchange(m_server.url());
        EXPECT_EQ(response.succeeded, size == kLimit) << size;
        EXPECT_EQ(response.body.size(), size == kLimit ? kLimit : 0);
        if (size > kLimit) {
            EXPECT_EQ(response.error, "the answer passed 4 MB");
            EXPECT_EQ(countLogged("HttpClient: request failed: the answer passed 4 MB"), 1);
        }
    }
}

TEST_F(HttpClientTest, EmptyUrlFailsOnTheNextFrame) {
    post("");
    // A request without a callback is allowed and has to finish too, or the pending count would
    // not return to 0.
    client()->send({"", "nobody listens", nullptr});
    // The failure is known at once but still waits for a frame, so send does not call back into
    // its caller.
    EXPECT_THAT(m_responses, IsEmpty());
    stepFrames();
    ASSERT_EQ(m_responses.size(), 1u);
    EXPECT_FALSE(m_responses[0].succeeded);
    EXPECT_EQ(client()->getPendingCount(), 0);
}

TEST_F(HttpClientTest, ReadTimeoutHoldsForEveryLaterRequest) {
    // Set once before the loop, so the second request shows that the limit was not used up by the
    // first.
    client()->setTimeoutForRead(0.1f);
    for (const auto delivery : {Answer::Delivery::Held, Answer::Delivery::Stalled}) {
        m_server.answerWith({"too late", 200, delivery});
        const HttpResponse response = exchange(m_server.url());
        EXPECT_FALSE(response.succeeded);
        EXPECT_THAT(response.error, HasSubstr("timed out"));
    }
}

TEST_F(HttpClientTest, ConnectTimeoutHoldsForEveryLaterRequest) {
    client()->setTimeoutForConnect(0.1f);
    // The long read limit leaves the connect limit as the one that can end these requests in time.
    client()->setTimeoutForRead(600);
    // The server speaks no TLS and waits for a request line, so the handshake never ends.
    for (int request = 0; request < 2; ++request)
        EXPECT_THAT(exchange(m_server.url().insert(4, "s")).error, ContainsRegex("[Tt]ime(d )?out"));
}

TEST_F(HttpClientTest, SlowRequestsDoNotHoldBackOthers) {
    m_server.setHandler([](const LoopbackServer::Request& request) {
        return request.field("ac") == "quick" ? Answer("quick") : Answer::held("slow");
    });
    for (int request = 0; request < 5; ++request)
        post(m_server.url());
    post(m_server.url(), "ct=user&ac=quick&tn=1");
    // All six requests must have reached the server while five are unanswered, so they are truly
    // open side by side and not queued behind each other.
    ASSERT_TRUE(stepUntil([&] { return m_server.requestCount() == 6 && !m_responses.empty(); }));
    EXPECT_THAT(m_responses, ElementsAre(Field(&HttpResponse::body, "quick")));

    m_server.release();
    ASSERT_TRUE(stepUntil([&] { return m_responses.size() == 6; }));
    EXPECT_THAT(m_responses, Each(Field(&HttpResponse::succeeded, true)));
}

TEST_F(HttpClientTest, ShutdownAbandonsRequestsWithoutCallingBack) {
    // The long limit keeps a timeout from ending the held request before the shutdown does.
    client()->setTimeoutForRead(600);
    m_server.answerWith(Answer::held());
    post(m_server.url());
    ASSERT_TRUE(stepUntil([&] { return m_server.requestCount() == 1; }));
    // At the restart one request is held by the server and this one is due to fail on the next
    // frame. Neither may call back.
    post("");
    restartEngine();
    m_server.release();
    stepFrames(2);
    EXPECT_THAT(m_responses, IsEmpty());
}

} // namespace
