/*
 * Swaps the curl library behind the HTTP client and the downloader for one that cannot be opened,
 * then for one that lacks curl's functions, and checks that callers merely see failures.
 * Afterwards the real library is opened again and a request must succeed. A local server counts
 * requests, which proves that the failures happened before anything was sent.
 */
#include "engine/net/CurlLibrary.h"
#include "engine/net/Downloader.h"
#include "engine/net/HttpClient.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"

#include <filesystem>

using namespace engine;
using namespace testing;

namespace {

class CurlLibraryTest : public EngineTest {
protected:
    // The chosen library is shared state that outlasts the fixture, so it is put back even when an
    // assertion ends the test early.
    ~CurlLibraryTest() override { CurlLibrary::openInstead("libcurl.so.4"); }

    LoopbackServer m_server;
};

// A system without libcurl, or with one too old, still plays: each request and download fails as with the network
// down, through the callers' own failure path, and the reason is logged once.
TEST_F(CurlLibraryTest, WithoutAUsableLibraryEveryRequestFailsAsWithTheNetworkDown) {
    // The first library does not exist. The second opens but has none of curl's functions, so the
    // failure comes at the symbol lookup.
    const struct {
        const char* soname;
        const char* logged;
    } cases[] = {
        {"libcurl-absent.so.4", "HttpClient: cannot open libcurl-absent.so.4: "},
        {"libz.so.1", "HttpClient: libz.so.1 has no curl_global_init"},
    };
    for (const auto& c : cases) {
        CurlLibrary::openInstead(c.soname);
        // Cleared per case, so the single log line expected below belongs to this library. Two
        // requests and one download all fail, yet the reason is logged once.
        clearLog();
        std::vector<HttpResponse> responses;
        for (int request = 0; request < 2; ++request) {
            HttpClient::getInstance()->send({m_server.url(), "ct=user", [&](HttpClient*, HttpResponse* response) {
                                                 responses.push_back(*response);
                                             }});
        }
        ASSERT_TRUE(stepUntil([] { return HttpClient::getInstance()->getPendingCount() == 0; })) << c.soname;
        ASSERT_EQ(responses.size(), 2u) << c.soname;
        for (const HttpResponse& response : responses) {
            EXPECT_FALSE(response.succeeded);
            EXPECT_EQ(response.statusCode, 0);
            EXPECT_EQ(response.error, CurlLibrary::kMissing);
        }

        Downloader downloader;
        std::vector<std::string> errors;
        downloader.setSuccessCallback([](const std::string&, const std::string&, const std::string&) { ADD_FAILURE(); });
        downloader.setErrorCallback([&](const Downloader::Error& error) { errors.push_back(error.message); });
        // The call returns when the download is over, so the error list can be read without
        // stepping frames.
        downloader.downloadSync(m_server.url(), tempPath("package.zip"), "id");
        EXPECT_THAT(errors, ElementsAre(CurlLibrary::kMissing)) << c.soname;
        EXPECT_FALSE(std::filesystem::exists(tempPath("package.zip"))) << c.soname;

        EXPECT_EQ(countLogged(c.logged), 1) << c.soname;
        EXPECT_EQ(m_server.requestCount(), 0) << c.soname;
    }

    // The library that is there serves again.
    CurlLibrary::openInstead("libcurl.so.4");
    bool succeeded = false;
    HttpClient::getInstance()->send(
        {m_server.url(), "ct=user", [&](HttpClient*, HttpResponse* response) { succeeded = response->succeeded; }});
    ASSERT_TRUE(stepUntil([] { return HttpClient::getInstance()->getPendingCount() == 0; }));
    EXPECT_TRUE(succeeded);
}

} // namespace
