/*
 * Downloads from a local server into a temporary folder and checks the callbacks, the progress
 * reports and what is left on disk. The strict mocks for success and failure make an unplanned
 * callback an error, so a test that expects one outcome also proves the other did not happen. The
 * folder is listed after the transfers to catch partial or temporary files.
 */
#include "engine/net/Downloader.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using namespace testing;

namespace {

using Answer = LoopbackServer::Answer;

class DownloaderTest : public EngineTest {
protected:
    DownloaderTest() {
        m_downloader.setProgressCallback([this](double total, double done, const std::string&, const std::string&) {
            m_progress.emplace_back(total, done);
        });
        m_downloader.setSuccessCallback(m_succeeded.AsStdFunction());
        m_downloader.setErrorCallback(m_failed.AsStdFunction());
    }

    // Expects exactly one error with the given reason, url and id. Verifying and clearing at once
    // keeps a missing call in one case from being made up for by the next.
    void expectFailure(const std::string& url, const std::string& path, const char* reason) {
        EXPECT_CALL(m_failed, Call(FieldsAre(HasSubstr(reason), url, "id")));
        m_downloader.downloadSync(url, path, "id");
        Mock::VerifyAndClearExpectations(&m_failed);
    }

    LoopbackServer m_server;
    Downloader m_downloader;
    std::vector<std::pair<double, double>> m_progress;
    StrictMock<MockFunction<void(const std::string&, const std::string&, const std::string&)>> m_succeeded;
    StrictMock<MockFunction<void(const Downloader::Error&)>> m_failed;
    const std::string m_path = tempPath("data/package.zip");
    // Zero bytes with a short tail, 300,003 in all: a body treated as text would stop at the first
    // zero, and a cut one would lose "end".
    const std::string m_package = std::string(300'000, '\0') + "end";
};

TEST_F(DownloaderTest, FollowsARedirectAndHasTheWholeFileReadyForTheSuccessCallback) {
    m_server.setHandler([this](const LoopbackServer::Request& request) {
        return request.path == "/new" ? Answer(m_package) : Answer::redirect("/new");
    });
    // The file is read inside the callback, so it must be complete under its final name by then,
    // not just when downloadSync returns.
    EXPECT_CALL(m_succeeded, Call(m_server.url("/old"), m_path, "id")).WillOnce([this] {
        EXPECT_TRUE(FileUtils::readFile(m_path) == m_package);
    });
    m_downloader.downloadSync(m_server.url("/old"), m_path, "id");

    ASSERT_GT(m_progress.size(), 1u);
    // Pairs compare by total first and then by bytes done, so neither a shrinking total nor
    // progress going backwards would pass.
    EXPECT_TRUE(std::is_sorted(m_progress.begin(), m_progress.end()));
    EXPECT_THAT(m_progress.back(), Pair(m_package.size(), m_package.size()));
    EXPECT_THAT(FileUtils::listFiles(tempPath("data")), ElementsAre("package.zip"));
}

TEST_F(DownloaderTest, FailureLeavesTheFolderAsItWas) {
    // A real local file, so a refusal is due to the scheme and not to a missing file. It is tried
    // both directly and as the target of a redirect.
    const std::string localFile = "file://" + projectPath("README.md");
    const struct {
        std::string url;
        Answer answer;
        const char* reason;
    } cases[] = {
        {m_server.url(), {"no such package", 404}, "404"},
        {m_server.url(), {m_package, 200, Answer::Delivery::CutOff}, "remaining"},
        {m_server.url(), Answer::redirect("/"), "redirects"},
        {m_server.url(), Answer::redirect(localFile), "\"file\""},
        {m_server.url(), Answer::redirect("ftp://127.0.0.1/package.zip"), "\"ftp\""},
        {localFile, {}, "\"file\""},
        {LoopbackServer::refusingUrl(), {}, "connect"},
        {"", {}, "URL"},
    };
    // An earlier package must survive each failure unchanged, so a download may not write over its
    // target before it has succeeded.
    FileUtils::getInstance()->writeStringToFile("earlier", m_path);
    for (const auto& c : cases) {
        m_server.answerWith(c.answer);
        expectFailure(c.url, m_path, c.reason);
        EXPECT_EQ(FileUtils::readFile(m_path), "earlier");
        EXPECT_THAT(FileUtils::listFiles(tempPath("data")), ElementsAre("package.zip"));
    }
}

TEST_F(DownloaderTest, EndsAStalledTransfer) {
    m_downloader.setLowSpeedLimit(1000, 0.1f);
    m_server.answerWith({m_package, 200, Answer::Delivery::Stalled});
    expectFailure(m_server.url(), m_path, "stalled");
    EXPECT_THAT(FileUtils::listFiles(tempPath("data")), IsEmpty());
}

TEST_F(DownloaderTest, ReportsATargetThatCannotBeWritten) {
    m_server.answerWith(m_package);
    expectFailure(m_server.url(), tempPath("missing/package.zip"), "cannot write");
    // The first target is in a folder that does not exist, this one has no file name. Both are
    // reported through the error callback.
    expectFailure(m_server.url(), tempPath("data/"), "cannot write");
    EXPECT_THAT(FileUtils::listFiles(tempPath("data")), IsEmpty());
}

} // namespace
