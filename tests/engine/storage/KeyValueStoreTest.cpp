/*
 * Values are set in a store, flushed, and read back through a second store or a restarted engine,
 * so that what counts is the content of the disk rather than of memory. Some tests use the shared
 * instance and call restartEngine() before fetching it again; others open a store of their own on
 * a temporary path and a second one beside it. Batches, a killed process, damaged files and a path
 * that cannot be opened are each checked for what survives and what is logged.
 */
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <filesystem>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

using KeyValueStoreTest = EngineTest;

TEST_F(KeyValueStoreTest, FlushedValuesComeBackExactlyAndOthersDoNot) {
    // The explicit length keeps all 24 bytes: built from the pointer alone, the string would end
    // at the zero byte and hold just "a". The quote and the SQL text would break a statement put
    // together by pasting values into it.
    const std::string bytes("a\0\xff'; DROP TABLE entries", 24);
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setBoolForKey("bool", false);
    store->setIntegerForKey("int", -2147483647);
    store->setFloatForKey("float", 0.1f);
    store->setDoubleForKey("double", 1.0 / 3);
    store->setStringForKey("R1+/=='", bytes);
    store->setStringForKey("empty", "");
    ASSERT_TRUE(store->flush());
    // Set after the flush and not flushed again, so 7 reads back now, while -2147483647 is what
    // the restarted engine finds.
    store->setIntegerForKey("int", 7);
    EXPECT_EQ(store->getIntegerForKey("int"), 7);

    restartEngine();
    store = KeyValueStore::getInstance();
    EXPECT_FALSE(store->getBoolForKey("bool", true));
    EXPECT_EQ(store->getIntegerForKey("int"), -2147483647);
    EXPECT_EQ(store->getFloatForKey("float"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("double"), 1.0 / 3);
    EXPECT_EQ(store->getStringForKey("R1+/=='"), bytes);
    EXPECT_EQ(store->getStringForKey("empty", "fallback"), "");
    EXPECT_TRUE(store->getBoolForKey("absent", true));
    // The key exists but holds a string, so asking for an integer gives the fallback 5 and no
    // conversion.
    EXPECT_EQ(store->getIntegerForKey("R1+/=='", 5), 5);
}

// What belongs together is written together: until the last batch closes nothing of it is on the disk, then all of
// it is, however many flushes were asked for meanwhile.
TEST_F(KeyValueStoreTest, ABatchWritesItsSetsInOneFlushWhenTheLastBatchCloses) {
    const std::string path = tempPath("batch.db");
    KeyValueStore store(path);
    {
        KeyValueStore::Batch outer(store);
        store.setIntegerForKey("price", 1);
        EXPECT_FALSE(store.flush()) << "nothing is written while a batch is open";
        {
            KeyValueStore::Batch inner(store);
            store.setIntegerForKey("goods", 2);
            store.flush();
        }
        // A second store on the same path sees what has been written to the file, not what the
        // first still holds in memory; the fallback -1 therefore means "not on the disk yet".
        const KeyValueStore onDisk(path);
        EXPECT_EQ(onDisk.getIntegerForKey("price", -1), -1);
        EXPECT_EQ(onDisk.getIntegerForKey("goods", -1), -1) << "an inner batch waits for the outer one";
        EXPECT_EQ(store.getIntegerForKey("goods"), 2) << "what is set reads back at once";
    }
    const KeyValueStore onDisk(path);
    EXPECT_EQ(onDisk.getIntegerForKey("price"), 1);
    EXPECT_EQ(onDisk.getIntegerForKey("goods"), 2);
}

// Going to the background may be the process's last moment: what is set then reaches the disk, batch or not.
TEST_F(KeyValueStoreTest, SaveNowWritesInsideAnOpenBatch) {
    const std::string path = tempPath("background.db");
    KeyValueStore store(path);
    KeyValueStore::Batch leftOpen(store);
    store.setIntegerForKey("failures", 3);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.saveNow());
    const KeyValueStore onDisk(path);
    EXPECT_EQ(onDisk.getIntegerForKey("failures", -1), 3);
    EXPECT_FALSE(store.flush()) << "the batch still holds later flushes";
}

// A child process flushes round after round, each time giving all 40 keys the same letter, and
// reports a round through the pipe once its flush has succeeded. After the kill, the keys must all
// match the stored round number, whichever round that is.
TEST_F(KeyValueStoreTest, KillDuringAFlushLeavesOneWholeState) {
    constexpr int keys = 40;
    const std::string path = tempPath("killed.db");
    // Neighbouring rounds get different letters, for example round 27 gives 27 % 26 = 1 and so 'b'
    // after the 'a' of round 26; a file mixing two rounds would show.
    const auto valueOf = [](int round) { return std::string(3000, static_cast<char>('a' + round % 26)); };
    for (int attempt = 0; attempt < 12; ++attempt) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store(path);
            // Each child goes on from the round the last one left on the disk. The loop ends by
            // _exit() or by the kill, so the child does not run on into the parent's test code.
            for (int round = store.getIntegerForKey("round") + 1;; ++round) {
                store.setIntegerForKey("round", round);
                for (int key = 0; key < keys; ++key)
                    store.setStringForKey(std::to_string(key), valueOf(round));
                if (!store.flush() || write(reports[1], &round, sizeof round) < 0)
                    _exit(1);
            }
        }
        // The parent must give up its own write end, or the draining loop below would wait forever
        // instead of meeting the end of the pipe once the child is dead.
        close(reports[1]);
        int flushed = 0;
        // Blocks until the first flush is reported, so a complete state exists before the kill. If
        // the child gives up early, read() returns 0 and the test fails here.
        ASSERT_GT(read(reports[0], &flushed, sizeof flushed), 0);
        usleep(attempt * 370); // lands the kill at different points of a flush
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Drains the reports still in the pipe, leaving the last one in flushed; the final read
        // returns 0 and does not change it.
        while (read(reports[0], &flushed, sizeof flushed) > 0) {
        }
        close(reports[0]);

        const KeyValueStore store(path);
        const int round = store.getIntegerForKey("round");
        // Not equality: the kill can fall after a flush has finished but before its report, which
        // leaves the disk one round ahead.
        EXPECT_GE(round, flushed);
        for (int key = 0; key < keys; ++key)
            ASSERT_TRUE(store.getStringForKey(std::to_string(key)) == valueOf(round)) << "key " << key;
    }
    EXPECT_TRUE(logLines().empty());
}

// The junk is in place before the test first asks for the shared store. The count of one after the
// restart shows that the replacement file is not taken for damaged in its turn.
TEST_F(KeyValueStoreTest, DamagedFileIsKeptAsideAndTheGameGoesOn) {
    const std::string path = tempPath("data/store.db");
    const std::string junk(5000, 'x');
    FileUtils::getInstance()->writeStringToFile(junk, path);
    KeyValueStore::getInstance()->setIntegerForKey("level", 3);
    EXPECT_TRUE(KeyValueStore::getInstance()->flush());

    restartEngine();
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("level"), 3);
    EXPECT_EQ(FileUtils::readFile(path + ".damaged"), junk);
    EXPECT_EQ(countLogged("is damaged"), 1);
}

TEST_F(KeyValueStoreTest, AnyDamageThatWouldLastIsKeptAsideAndWhatStillReadsIsSaved) {
    const struct {
        const char* fixture;
        bool damaged;
        bool entriesRead;
    } cases[] = {
        {"good.db", false, true},
        {"renamed-column.db", true, true},
        {"schema-format.db", true, false},
        {"largest-root-page.db", true, true}, // found only by the first flush
    };
    const std::string path = tempPath("data/store.db");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Restarting first lets go of the previous case's store before its folder is deleted.
        // Deleting the whole folder also removes that case's ".damaged" copy, which would
        // otherwise answer for this one.
        restartEngine();
        std::filesystem::remove_all(tempPath("data"));
        std::filesystem::create_directories(tempPath("data"));
        std::filesystem::copy_file(projectPath("tests/fixtures/store/") + c.fixture, path);
        clearLog();

        KeyValueStore* store = KeyValueStore::getInstance();
        EXPECT_EQ(store->getStringForKey("name"), c.entriesRead ? "Ada" : "");
        store->setIntegerForKey("coins", 5);
        EXPECT_TRUE(store->flush());
        EXPECT_TRUE(store->isWritable());
        // The flag serves as the expected count: false is 0 lines, true is 1.
        EXPECT_EQ(countLogged("is damaged"), c.damaged);
        EXPECT_EQ(std::filesystem::exists(path + ".damaged"), c.damaged);

        for (int launch = 0; launch < 2; ++launch) {
            restartEngine();
            store = KeyValueStore::getInstance();
            EXPECT_EQ(store->getIntegerForKey("coins"), 5);
            EXPECT_EQ(store->getIntegerForKey("level"), c.entriesRead ? 7 : 0);
            // The first launch sets the 5 that is already there; the second writes 6 and then 5
            // again, so real changes pass through the file and the next reader still finds 5.
            store->setIntegerForKey("coins", 5 + launch);
            EXPECT_TRUE(store->flush());
            store->setIntegerForKey("coins", 5);
            EXPECT_TRUE(store->flush());
        }
        EXPECT_EQ(countLogged("is damaged"), c.damaged);
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged2"));
    }
}

// A missing parent folder is not created. The store still takes and returns values, but flush()
// reports false, so a caller can tell that they will not last.
TEST_F(KeyValueStoreTest, StoreThatCannotOpenWorksInMemoryAndAdmitsIt) {
    KeyValueStore store(tempPath("no/such/folder.db"));
    EXPECT_FALSE(store.isWritable());
    EXPECT_THAT(store.failure(), testing::HasSubstr("unable to open"));
    store.setIntegerForKey("level", 3);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getIntegerForKey("level"), 3);
    EXPECT_EQ(countLogged("nothing will be saved"), 1);
    EXPECT_FALSE(FileUtils::isDirectoryExist(tempPath("no")));
}

} // namespace
