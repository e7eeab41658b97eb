/*
 * Works on real files to check how names are resolved through the search paths, which texts are
 * refused, where the writable folder lies, and how writing, moving and copying succeed or fail.
 * Most tests go through the shared instance; the one about the default folder builds its own, so
 * that its settings stay apart. Failures are expected as return values and log lines, not as
 * exceptions.
 */
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <cstdlib>

using namespace engine;

namespace {

class FileUtilsTest : public EngineTest {
protected:
    FileUtilsTest() { hideShippedResources(); }

    FileUtils* files = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, SearchPathsResolveInOrderAndChangesPurgeTheCache) {
    const std::string update = files->getWritablePath() + "RemoteAssets/Resources/";
    files->writeStringToFile("update", update + "config");
    writeResource("config", "root");
    writeResource("particle/config", "particle");
    writeResource("particle/snow", "snow");
    // Asked before the search path is added, so that a remembered "not found" would make the later
    // lookup of the same name fail.
    EXPECT_FALSE(files->isFileExist("snow"));

    files->addSearchPath("particle");
    // An added path goes behind those already there, so the root's file still wins over the one in
    // the particle folder.
    EXPECT_EQ(files->getStringFromFile("config"), "root");
    EXPECT_EQ(files->fullPathForFilename("snow"), files->fullPathForFilename("particle/snow"));

    // With true the path goes in front, and its file now hides the root's.
    files->addSearchPath(update, true);
    EXPECT_EQ(files->getStringFromFile("config"), "update");
    // Removing the folder must also drop the remembered places, or the next read would look for
    // the deleted file.
    EXPECT_TRUE(files->removeDirectory(files->getWritablePath() + "RemoteAssets"));
    EXPECT_EQ(files->getStringFromFile("config"), "root");

    EXPECT_EQ(files->getStringFromFile("absent"), "");
    EXPECT_FALSE(files->isFileExist("particle")) << "a folder is no file";
}

// A resource text a hot update made huge is refused unread; one at the limit still reads whole.
TEST_F(FileUtilsTest, AResourceTextOverFourMegabytesReadsAsEmptyWithALine) {
    // One byte over the limit, while the other file has exactly the limit: the bound itself is
    // still allowed.
    writeResource("huge.csb", std::string(FileUtils::kMaxResourceTextBytes + 1, ' '));
    writeResource("large.csb", std::string(FileUtils::kMaxResourceTextBytes, ' '));
    EXPECT_EQ(files->getStringFromFile("huge.csb"), "");
    EXPECT_EQ(countLogged("W/FileUtils: huge.csb is larger than 4 MB and is read as empty"), 1);
    EXPECT_EQ(files->getStringFromFile("large.csb").size(), FileUtils::kMaxResourceTextBytes);
    EXPECT_EQ(countLogged("large.csb"), 0);
}

// Without a writable folder set, the program's named folder in the user's data folder serves.
TEST_F(FileUtilsTest, DefaultWritableFolderIsTheOneTheProgramNames) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before the variable is changed, since the pointer from getenv may no longer hold the
    // old text afterwards. Later the pointer only tells whether the variable was set at all.
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", tempPath("share").c_str(), 1);

    FileUtils fresh;
    // The shared instance isn't touched: a new one has no writable folder set and works it out
    // from the variable.
    EXPECT_EQ(fresh.getWritablePath(), tempPath("share/engine_tests/")) << "the program file's name until named";
    fresh.setDataFolderName("puzzle");
    EXPECT_EQ(fresh.getWritablePath(), tempPath("share/puzzle/"));
    EXPECT_TRUE(FileUtils::isDirectoryExist(tempPath("share/puzzle")));

    // These names would lead to the data folder itself, out of it, or more than one level down.
    // Each refusal logs a line and leaves the earlier name in force.
    for (const char* bad : {"", ".", "..", "a/b", "/abs"})
        fresh.setDataFolderName(bad);
    EXPECT_EQ(countLogged("W/FileUtils: refused the data folder name"), 5);
    EXPECT_EQ(fresh.getWritablePath(), tempPath("share/puzzle/"));

    fresh.setWritablePath(tempPath("chosen"));
    fresh.setDataFolderName("other");
    EXPECT_EQ(fresh.getWritablePath(), tempPath("chosen/")) << "a folder set outright stays";

    // The environment belongs to the whole process, so later tests would otherwise see this test's
    // folder.
    if (saved)
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(FileUtilsTest, WritesReplaceWholeFilesAndReportFailure) {
    const std::string folder = files->getWritablePath();
    const std::vector<std::uint8_t> bytes{0, 255, 10};
    EXPECT_TRUE(files->writeStringToFile("a longer first content", folder + "file"));
    // Three bytes over a longer text: the exact comparison below would find any tail left of the
    // old content.
    EXPECT_TRUE(files->writeDataToFile(bytes, folder + "file"));
    EXPECT_EQ(files->getDataFromFile(folder + "file"), bytes);

    EXPECT_TRUE(FileUtils::createDirectory(folder + "a/b"));
    // The target is a folder, so the write must fail and leave it as it is. The listing below then
    // shows only direct entries, with a slash after folders and no stray file from the failed
    // write.
    EXPECT_FALSE(files->writeStringToFile("x", folder + "a"));
    EXPECT_THAT(FileUtils::listFiles(folder), testing::ElementsAre("a/", "file"));
    EXPECT_TRUE(files->removeFile(folder + "file"));
    EXPECT_FALSE(files->isFileExist(folder + "file"));
}

} // namespace

namespace {

TEST_F(FileUtilsTest, FoldersMoveAndCopyWhole) {
    const std::string root = files->getWritablePath();
    files->writeStringToFile("one", root + "a/x.txt");
    files->writeStringToFile("two", root + "a/deep/y.txt");
    EXPECT_TRUE(files->copyDirectory(root + "a", root + "b"));
    EXPECT_EQ(FileUtils::readFile(root + "b/deep/y.txt"), "two");
    EXPECT_FALSE(files->copyDirectory(root + "a", root + "b")) << "never over an existing folder";
    EXPECT_FALSE(files->copyDirectory(root + "missing", root + "c"));

    // Makes the copy differ from its source, so the moves below show which folder ended up where.
    files->writeStringToFile("new", root + "b/x.txt");
    // The old folder steps aside first, which frees its name for the new one.
    EXPECT_TRUE(files->renamePath(root + "a", root + "old"));
    EXPECT_TRUE(files->renamePath(root + "b", root + "a"));
    EXPECT_EQ(FileUtils::readFile(root + "a/x.txt"), "new");
    EXPECT_EQ(FileUtils::readFile(root + "old/x.txt"), "one");
    EXPECT_FALSE(FileUtils::isDirectoryExist(root + "b"));
    // Its source was renamed away just above. This is the only move that fails, hence the single
    // log line; the refused copies don't add to that count.
    EXPECT_FALSE(files->renamePath(root + "b", root + "c"));
    EXPECT_EQ(countLogged("W/FileUtils: cannot move"), 1);
}

} // namespace
