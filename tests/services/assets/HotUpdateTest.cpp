/*
 * Runs the start-up check for resource packages from the question to the installed folder, against
 * a loopback server that plays both the update service and the package host. A test sets the
 * answer and the package bytes, lets a view run to a final status, then compares the status, the
 * log, the stored package id and the files on disk. The answer and package fields are shared with
 * the server's handler and are guarded by one mutex. Most tests install package 3 first and then
 * show what a further package, a new version or a relaunch does to it. The limits of the
 * downloader are static, so they outlive a test and are put back in the teardown.
 */
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"
#include "services/assets/AssetsDownload.h"
#include "services/assets/AssetsDownloadView.h"

#include "tests/support/HostedGameTest.h"
#include "tests/support/ZipMaker.h"

#include <mutex>

using namespace engine;
using Delivery = LoopbackServer::Answer::Delivery;

namespace {

class HotUpdateTest : public HostedGameTest {
protected:
    static constexpr const char* kPackagePath = "/packages/update.zip";

    void SetUp() override {
        // A short stall limit lets the stalled download end in half a second instead of the 10
        // that the teardown restores.
        AssetsDownload::s_stallSeconds = 0.5f;
        serve();
    }
    void TearDown() override {
        server->release();
        AssetsDownload::s_stallSeconds = 10;
        AssetsDownload::s_maxUnpackedBytes = AssetsDownload::kMaxUnpackedBytes;
        HostedGameTest::TearDown();
    }

    // Connects the game and installs the handler. The tests call it again after a relaunch; the
    // answer and the package live in the fixture and carry over.
    void serve() {
        connectTo(*server);
        server->setHandler([this](const LoopbackServer::Request& request) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            // The package path gets the package with its own status and delivery; any other path
            // gets the update answer.
            if (request.path == kPackagePath)
                return LoopbackServer::Answer(m_package, m_packageStatus, m_delivery);
            return LoopbackServer::Answer(m_answer);
        });
    }

    void answer(const std::string& text) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = text;
    }
    void offer(int id, const std::vector<ZipMaker::Entry>& entries, Delivery delivery = Delivery::Whole) {
        offerBytes(id, ZipMaker::bytes(entries, tempPath("made.zip")), delivery);
    }
    // The answer and the package change under one lock, so a request cannot meet the new id
    // together with the old bytes.
    void offerBytes(int id, const std::string& bytes, Delivery delivery = Delivery::Whole, int status = 200) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = format(R"({"resource_id": %d, "head_url": "%s"})", id, server->url(kPackagePath).c_str());
        m_package = bytes;
        m_delivery = delivery;
        m_packageStatus = status;
    }

    /// One check, as the start-up screen runs it, to its final status.
    int runUpdate() {
        // The reference keeps the view alive after it leaves the scene, since its status is read
        // once more for the return value.
        RefPtr<AssetsDownloadView> view = AssetsDownloadView::create();
        addToScene(view.get());
        view->getAssetsUpdateURLInfo();
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns an int.
        EXPECT_TRUE(stepUntil([&] { return AssetsDownloadView::isFinal(view->getStatus()); }));
        view->removeFromParent();
        return view->getStatus();
    }

    static std::string folder() { return FileUtils::getInstance()->getWritablePath() + "RemoteAssets/"; }
    static std::string installed(const std::string& name) {
        return FileUtils::readFile(folder() + "Resources/" + name);
    }
    // The default of -1 tells a key that was never written from the 1 that stands there while no
    // package is installed.
    static int storedId() { return store()->getIntegerForKey("LAST_REMOTEASSETS_ID", -1); }

    /// Package 3 holds two files.
    void installFirstPackage() {
        // The offer is withdrawn at the end, so a later check finds no update unless the test sets
        // another answer.
        offer(3, {{"Resources/", ""}, {"Resources/a.txt", "old"}, {"Resources/keep.txt", "keep"}});
        ASSERT_EQ(runUpdate(), AssetsDownloadView::kInstalled);
        ASSERT_EQ(storedId(), 3);
        answer(R"({"state": false})");
    }

    /// Package 3 stays installed as it was, and nothing new lies beside the folder, where `rootFiles` were before.
    static void expectFirstPackageWhole(const std::vector<std::string>& rootFiles, const char* what) {
        EXPECT_EQ(storedId(), 3) << what;
        EXPECT_EQ(installed("a.txt"), "old") << what;
        EXPECT_EQ(installed("keep.txt"), "keep") << what;
        EXPECT_THAT(FileUtils::listFiles(folder()), testing::ElementsAre("Resources/")) << what;
        EXPECT_THAT(FileUtils::listFiles(folder() + "Resources"), testing::ElementsAre("a.txt", "keep.txt")) << what;
        EXPECT_EQ(FileUtils::listFiles(FileUtils::getInstance()->getWritablePath()), rootFiles) << what;
    }

    std::unique_ptr<LoopbackServer> server = std::make_unique<LoopbackServer>();

private:
    std::mutex m_mutex;
    std::string m_answer = R"({"state": false})";
    std::string m_package;
    Delivery m_delivery = Delivery::Whole;
    int m_packageStatus = 200;
};

TEST_F(HotUpdateTest, EachAnswerEndsInItsOwnStatus) {
    // A working address, so that the case with the id in quotes can fail on the type of the id
    // alone.
    const std::string package = server->url(kPackagePath);
    struct Case {
        std::string answer;
        int status;
        const char* line;
    };
    // A null resource_id counts as no package, and the state then decides. An id of 7 with an
    // unusable address is a bad answer even when the state is true, so a broken package entry is
    // not covered up by the state. A null line means that no log text is checked.
    const Case cases[] = {
        {"not json", AssetsDownloadView::kBadAnswer, "ask assets url HasParseError !!"},
        {"[1, 2]", AssetsDownloadView::kBadAnswer, "ask assets url HasParseError !!"},
        {R"({"state": false})", AssetsDownloadView::kNoUpdate, "No resource updates"},
        {R"({"state": true})", AssetsDownloadView::kStateTrue, nullptr},
        {R"({"resource_id": null, "state": true})", AssetsDownloadView::kStateTrue, nullptr},
        {R"({"other": 1})", AssetsDownloadView::kNoUpdate, "names neither a package nor a state"},
        {R"({"resource_id": "7", "head_url": ")" + package + "\"}", AssetsDownloadView::kBadAnswer, "an integer"},
        {R"({"resource_id": 7, "head_url": 5, "state": true})", AssetsDownloadView::kBadAnswer, "an integer"},
        {R"({"resource_id": 7})", AssetsDownloadView::kBadAnswer, "an integer"},
        {R"({"resource_id": 7, "head_url": ""})", AssetsDownloadView::kBadAnswer, "an integer"},
        // Only http and https are fetched.
        {R"({"resource_id": 7, "head_url": "file:///etc/hostname"})", AssetsDownloadView::kDownloadFailed, "onError"},
    };
    for (const Case& c : cases) {
        clearLog();
        answer(c.answer);
        EXPECT_EQ(runUpdate(), c.status) << c.answer;
        if (c.line) {
            EXPECT_EQ(countLogged(c.line), 1) << c.answer;
        }
        // Still 1 in every case: an id from an answer is not stored unless its package was
        // installed.
        EXPECT_EQ(storedId(), 1) << c.answer;
    }

    clearLog();
    // This replaces the handler for the rest of the test. A status of 500 and a refused connection
    // must end alike, each with one log line, hence the count of 2 below.
    server->answerWith("", 500);
    EXPECT_EQ(runUpdate(), AssetsDownloadView::kNoAnswer);
    Settings::getInstance()->serverUrl = LoopbackServer::refusingUrl();
    EXPECT_EQ(runUpdate(), AssetsDownloadView::kNoAnswer);
    EXPECT_EQ(countLogged("!response->isSucceed()"), 2);
}

TEST_F(HotUpdateTest, APackageGoesOverTheInstallWhichTheNextLaunchPutsFirstAndNames) {
    installFirstPackage();
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("a.txt"), "old") << "in force at once";

    // The offer supplies the package bytes and an answer without a state; the next call then
    // replaces only the answer. In the other order the offer would overwrite the state.
    offer(7, {{"Resources/a.txt", "new"}, {"Resources/sub/b.txt", "b"}});
    // The package is handled first; the state decides the status.
    answer(R"({"resource_id": 7, "head_url": ")" + server->url(kPackagePath) + R"(", "state": true})");
    EXPECT_EQ(runUpdate(), AssetsDownloadView::kStateTrue);
    EXPECT_EQ(server->requests().back().path, kPackagePath);
    // The last request is the download, so the check itself is the one before it, and it names
    // package 3, which was installed at that time.
    EXPECT_EQ(server->requests()[server->requestCount() - 2].field("resource_id"), "3");
    EXPECT_EQ(storedId(), 7);
    EXPECT_EQ(installed("a.txt"), "new");
    EXPECT_EQ(installed("keep.txt"), "keep") << "a package carries only what changed";
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("sub/b.txt"), "b");
    EXPECT_THAT(FileUtils::listFiles(folder()), testing::ElementsAre("Resources/")) << "no zip, no staging left";

    relaunch();
    serve();
    answer(R"({"state": false})");
    RefPtr<AssetsDownloadView> view = AssetsDownloadView::create();
    addToScene(view.get());
    view->getAssetsUpdateURLInfo();
    // Checked before any frame runs: the folder of the stored package leads the search paths as
    // soon as the call returns, without waiting for the server.
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().front(), folder() + "Resources");
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("a.txt"), "new");
    // Counted after the call, so the one further request must come from the frames below and not
    // from the call itself.
    const int before = server->requestCount();
    stepFrames(2);
    awaitAnswers();
    ASSERT_EQ(server->requestCount(), before + 1) << "asked on the next frame";
    EXPECT_EQ(server->requests().back().field("ct"), "heat_update");
    EXPECT_EQ(server->requests().back().field("resource_id"), "7");
    EXPECT_EQ(view->getStatus(), AssetsDownloadView::kNoUpdate);
}

TEST_F(HotUpdateTest, BadPackagesLeaveTheOldInstallWholeAndNothingOutsideTheFolder) {
    installFirstPackage();
    const std::vector<std::string> rootFiles = FileUtils::listFiles(FileUtils::getInstance()->getWritablePath());
    // Every byte the same packs to very little, while the file still has contents whose checksum
    // can fail.
    const std::string good = ZipMaker::bytes({{"Resources/a.txt", std::string(40'000, 'n')}}, tempPath("good.zip"));
    std::string damaged = good;
    // A zip entry starts with a fixed header of 30 bytes and its name, here 15, so byte 60 falls
    // into the packed data. The directory at the end stays readable and the fault shows only on
    // unpacking.
    damaged[60] = static_cast<char>(damaged[60] ^ 0x5a);

    struct Case {
        const char* what;
        std::vector<ZipMaker::Entry> entries;
        std::string bytes;
        Delivery delivery;
        int httpStatus;
        int status;
    };
    // The harmless entry comes first on purpose: if files went straight into the install, a.txt
    // would read "evil" by the time the second name is refused.
    const auto hostile = [](const char* name) {
        return std::vector<ZipMaker::Entry>{{"Resources/a.txt", "evil"}, {name, "escaped"}};
    };
    // The names climb out with slashes or back slashes, start at a root or a drive, or come as a
    // link, marked by its mode, that points outside. Cutting 30 bytes off the good zip removes its
    // closing record, which takes 22. The last three fail in the transfer, so they end as a failed
    // download and not as a failed unpacking.
    const Case cases[] = {
        {"parent", hostile("../escape.txt"), {}, Delivery::Whole, 200, AssetsDownloadView::kUnpackFailed},
        {"deep parent",
         hostile("Resources/../../escape.txt"),
         {},
         Delivery::Whole,
         200,
         AssetsDownloadView::kUnpackFailed},
        {"back slashes",
         hostile("Resources\\..\\..\\escape.txt"),
         {},
         Delivery::Whole,
         200,
         AssetsDownloadView::kUnpackFailed},
        {"absolute", hostile("/tmp/escape.txt"), {}, Delivery::Whole, 200, AssetsDownloadView::kUnpackFailed},
        {"absolute back slash", hostile("\\escape.txt"), {}, Delivery::Whole, 200, AssetsDownloadView::kUnpackFailed},
        {"drive", hostile("C:escape.txt"), {}, Delivery::Whole, 200, AssetsDownloadView::kUnpackFailed},
        {"link",
         {{"Resources/a.txt", "evil"}, {"Resources/link", "/etc", 0120777}},
         {},
         Delivery::Whole,
         200,
         AssetsDownloadView::kUnpackFailed},
        {"truncated", {}, good.substr(0, good.size() - 30), Delivery::Whole, 200, AssetsDownloadView::kUnpackFailed},
        {"damaged data", {}, damaged, Delivery::Whole, 200, AssetsDownloadView::kUnpackFailed},
        {"not a zip", {}, "<html>busy</html>", Delivery::Whole, 200, AssetsDownloadView::kUnpackFailed},
        {"cut off", {}, good, Delivery::CutOff, 200, AssetsDownloadView::kDownloadFailed},
        {"stalled", {}, good, Delivery::Stalled, 200, AssetsDownloadView::kDownloadFailed},
        {"missing", {}, good, Delivery::Whole, 404, AssetsDownloadView::kDownloadFailed},
    };
    for (const Case& c : cases) {
        // Cases without entries bring ready-made bytes along; the others are zipped here.
        if (c.entries.empty())
            offerBytes(9, c.bytes, c.delivery, c.httpStatus);
        else
            offer(9, c.entries);
        EXPECT_EQ(runUpdate(), c.status) << c.what;
        server->release();
        expectFirstPackageWhole(rootFiles, c.what);
        // The absolute name aims outside the writable folder, where the listing of the root files
        // would not show it.
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist("/tmp/escape.txt")) << c.what;
    }
}

TEST_F(HotUpdateTest, APackageTooLargeOrNamingAFileTwiceIsRefusedBeforeAnythingIsWritten) {
    installFirstPackage();
    // A megabyte stands in for the 256 MB, so that the zeros of a bomb cost little to make.
    AssetsDownload::s_maxUnpackedBytes = 1 << 20;
    // Taken after the install, so it describes the state that every refusal below has to leave
    // behind.
    const std::vector<std::string> rootFiles = FileUtils::listFiles(FileUtils::getInstance()->getWritablePath());
    // 16 MiB of zeros is sixteen times the lowered limit.
    const std::string zeros(16 << 20, '\0');
    // 1048576 / 3 is 349525, plus 1 gives 349526. One such entry fits easily, but three hold
    // 1048578 bytes, 2 over the limit, so the sizes have to be summed over the entries.
    const std::string third((1 << 20) / 3 + 1, 'z');
    const std::string bomb =
        ZipMaker::bytes({{"Resources/a.txt", "new"}, {"Resources/zeros.bin", zeros}}, tempPath("bomb.zip"));
    // The download is held to the same limit, so the packed file must be far below it; otherwise
    // the refusal would come from the download and not from the entries.
    ASSERT_LT(bomb.size(), 100'000u);

    struct Case {
        const char* what;
        std::string bytes;
        const char* line;
        /// Whether any entry got as far as being unpacked.
        bool unpacked = false;
    };
    // The changed keep.txt lies between the two equal names, so it would show in the install if
    // entries were written before the second name is compared.
    const auto twice = [this](const char* first, const char* second) {
        return ZipMaker::bytes({{first, "first"}, {"Resources/keep.txt", "new"}, {second, "second"}},
                               tempPath("twice.zip"));
    };
    // Names are compared after back slashes, dots, double slashes and a closing slash are evened
    // out, but the log quotes the second name as the package spells it. Only the false size gets
    // past the checks made beforehand, so it is the one case where the zip reader logs a warning.
    const Case cases[] = {
        {"one entry of zeros", bomb, "its entries hold more than 1048576 bytes"},
        {"three entries together",
         ZipMaker::bytes({{"Resources/1", third}, {"Resources/2", third}, {"Resources/3", third}}, tempPath("3.zip")),
         "its entries hold more than 1048576 bytes"},
        // The header passes; the reader stops where it says and the data then fails its checksum.
        {"a header that claims less", ZipMaker::claimingSize(bomb, 1000), "Unable to decompress", true},
        {"the same name", twice("Resources/a.txt", "Resources/a.txt"), "holds \"Resources/a.txt\" twice"},
        {"back slashes", twice("Resources/a.txt", "Resources\\a.txt"), "holds \"Resources\\a.txt\" twice"},
        {"a dot", twice("Resources/a.txt", "Resources/./a.txt"), "holds \"Resources/./a.txt\" twice"},
        {"a double slash", twice("Resources/a.txt", "Resources//a.txt"), "holds \"Resources//a.txt\" twice"},
        {"a folder of that name", twice("Resources/a.txt/", "Resources/a.txt"), "holds \"Resources/a.txt\" twice"},
    };
    for (const Case& c : cases) {
        clearLog();
        offerBytes(9, c.bytes);
        EXPECT_EQ(runUpdate(), AssetsDownloadView::kUnpackFailed) << c.what;
        EXPECT_EQ(countLogged(c.line), 1) << c.what;
        EXPECT_EQ(countLogged("W/ZipReader") > 0, c.unpacked) << c.what;
        expectFirstPackageWhole(rootFiles, c.what);
    }

    // Empty files hold no bytes, but their number is bounded too.
    AssetsDownload::s_maxUnpackedBytes = AssetsDownload::kMaxUnpackedBytes;
    std::vector<ZipMaker::Entry> manyEntries;
    // The loop includes the limit, which gives 20001 entries. Their names differ, so the check for
    // equal names cannot be what refuses them.
    for (size_t k = 0; k <= AssetsDownload::kMaxEntries; ++k)
        manyEntries.push_back({format("Resources/%zu", k), ""});
    clearLog();
    offer(9, manyEntries);
    EXPECT_EQ(runUpdate(), AssetsDownloadView::kUnpackFailed);
    EXPECT_EQ(countLogged("holds more than 20000 entries"), 1);
    expectFirstPackageWhole(rootFiles, "too many entries");

    // Up to the limit is fine.
    AssetsDownload::s_maxUnpackedBytes = 1 << 20;
    // The 3 bytes of "new" and 1048573 more make exactly 1048576, so the limit itself is allowed.
    // The files already installed do not count towards it.
    offer(10, {{"Resources/a.txt", "new"}, {"Resources/full.bin", std::string((1 << 20) - 3, 'f')}});
    EXPECT_EQ(runUpdate(), AssetsDownloadView::kInstalled);
    EXPECT_EQ(installed("a.txt"), "new");
}

// An answer that goes on and on is cut off once it passes what a package may unpack to, and nothing of it stays.
TEST_F(HotUpdateTest, ADownloadLargerThanAnyPackageStopsAtItsLimitAndLeavesNothing) {
    installFirstPackage();
    AssetsDownload::s_maxUnpackedBytes = 1 << 20;
    const std::vector<std::string> rootFiles = FileUtils::listFiles(FileUtils::getInstance()->getWritablePath());
    offerBytes(9, std::string((4 << 20), 'x'));
    // The bytes are no zip either, so the status matters: a failed download shows that they were
    // stopped before any unpacking was tried.
    EXPECT_EQ(runUpdate(), AssetsDownloadView::kDownloadFailed);
    EXPECT_EQ(countLogged("the download is larger than"), 1);
    expectFirstPackageWhole(rootFiles, "a download over the limit");
}

TEST_F(HotUpdateTest, AChangedVersionEmptiesTheFolderAndAsksWithIdOneAfterASecond) {
    installFirstPackage();
    data()->host.m_version = "1.2.0";
    // The install above has already sent requests, so the checks below compare with this count.
    const int before = server->requestCount();
    RefPtr<AssetsDownloadView> view = AssetsDownloadView::create();
    addToScene(view.get());
    view->getAssetsUpdateURLInfo();
    // The folder goes within the call, before a frame runs, and the lookup of a.txt then finds
    // nothing, which reads as an empty string.
    EXPECT_FALSE(FileUtils::isDirectoryExist(folder()));
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("a.txt"), "");
    EXPECT_EQ(storedId(), 1);
    EXPECT_EQ(store()->getStringForKey("LAST_VERSION"), "1.2.0");

    // 0.9 s and then 0.2 s more put the two checks on either side of the one second delay.
    stepSeconds(0.9f);
    EXPECT_EQ(server->requestCount(), before);
    stepSeconds(0.2f);
    awaitAnswers();
    ASSERT_EQ(server->requestCount(), before + 1);
    EXPECT_EQ(server->requests().back().field("resource_id"), "1");
    EXPECT_EQ(server->requests().back().field("version"), "1.2.0");
}

TEST_F(HotUpdateTest, ALaunchAfterAnInterruptedSwapPutsTheOldInstallBack) {
    installFirstPackage();
    FileUtils* files = FileUtils::getInstance();
    // Builds what a stop in the middle of the swap leaves on disk: the old install moved aside,
    // the new one still half written in the staging folder, and no Resources folder.
    ASSERT_TRUE(files->renamePath(folder() + "Resources", folder() + "Resources.old"));
    files->writeStringToFile("half", folder() + "Staging/Resources/a.txt");
    relaunch();
    serve();
    // The server offers nothing here, so a.txt can only come back from the folder that was set
    // aside; both leftovers must be gone as well.
    EXPECT_EQ(runUpdate(), AssetsDownloadView::kNoUpdate);
    EXPECT_EQ(installed("a.txt"), "old");
    EXPECT_THAT(FileUtils::listFiles(folder()), testing::ElementsAre("Resources/"));
}

} // namespace
