/*
 * Small archives are made with ZipMaker, some are then cut or altered byte by byte, and ZipReader
 * has to list, unpack or refuse them. Entries are walked with first() and next(), and
 * extractCurrent() works on the entry the walk has reached. A refused extraction must leave no
 * file and one line in the log.
 */
#include "engine/storage/ZipReader.h"

#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ZipMaker.h"

using namespace engine;

namespace {

class ZipReaderTest : public EngineTest {
protected:
    // Uses one fixed path, so a second call in the same test replaces the first archive. It
    // returns a value, which rules out the ASSERT macros; a failed write is recorded and the test
    // goes on.
    std::string archive(const std::vector<ZipMaker::Entry>& entries) {
        const std::string path = tempPath("test.zip");
        EXPECT_TRUE(ZipMaker::write(path, entries));
        return path;
    }
    static void writeBytes(const std::string& path, const std::string& bytes) {
        FileUtils::getInstance()->writeStringToFile(bytes, path);
    }
};

TEST_F(ZipReaderTest, ListsEntriesInOrderAndUnpacksThem) {
    const std::string big(50'000, 'x');
    // The octal modes carry the Unix file type: 0120777 is a symbolic link and 0100644 a regular
    // file. A link's data is its target, hence the size 11 for "config.json" in the table below.
    ZipReader zip(archive({{"Resources/", ""},
                           {"Resources/config.json", "{\"a\":1}"},
                           {"Resources\\win.txt", big},
                           {"link", "config.json", 0120777},
                           {"plain", "p", 0100644}}));
    ASSERT_TRUE(zip.isOpen());
    struct Expected {
        const char* name;
        bool folder, regular;
        std::uint64_t size;
    };
    const Expected expected[] = {{"Resources/", true, true, 0},
                                 {"Resources/config.json", false, true, 7},
                                 {"Resources\\win.txt", false, true, big.size()},
                                 {"link", false, false, 11},
                                 {"plain", false, true, 1}};
    std::optional<ZipReader::Entry> entry = zip.first();
    for (const Expected& e : expected) {
        ASSERT_TRUE(entry) << e.name;
        EXPECT_EQ(entry->name, e.name);
        EXPECT_EQ(entry->isFolder, e.folder) << e.name;
        EXPECT_EQ(entry->isRegular, e.regular) << e.name;
        EXPECT_EQ(entry->size, e.size) << e.name;
        // Unpacking in the middle of the walk checks that extraction does not disturb the next()
        // that follows.
        if (entry->name == "Resources\\win.txt") {
            ASSERT_TRUE(zip.extractCurrent(tempPath("win.txt")));
            EXPECT_EQ(FileUtils::readFile(tempPath("win.txt")), big);
        }
        entry = zip.next();
    }
    EXPECT_FALSE(entry);
    EXPECT_TRUE(zip.atEnd());
}

TEST_F(ZipReaderTest, RefusesDamagedArchivesAndData) {
    const std::string content(20'000, 'q');
    const std::string whole = ZipMaker::bytes({{"a.txt", content}}, tempPath("whole.zip"));
    ASSERT_FALSE(whole.empty());

    // A zip is read from the directory at its end, so even losing the last 5 bytes has to keep it
    // from opening, as do an empty file and a bare 10 bytes.
    for (const size_t cut : {size_t{0}, size_t{10}, whole.size() / 2, whole.size() - 5}) {
        writeBytes(tempPath("cut.zip"), whole.substr(0, cut));
        EXPECT_FALSE(ZipReader(tempPath("cut.zip")).isOpen()) << cut;
    }
    EXPECT_FALSE(ZipReader(tempPath("absent.zip")).isOpen());

    // The same directory over damaged data: the entry fails its checksum and leaves no file behind.
    std::string damaged = whole;
    // XOR with a value other than zero is certain to change the byte. The directory at the end
    // stays whole, so the archive opens and the fault shows only on extraction.
    damaged[40] = static_cast<char>(damaged[40] ^ 0x55);
    writeBytes(tempPath("damaged.zip"), damaged);
    ZipReader zip(tempPath("damaged.zip"));
    ASSERT_TRUE(zip.isOpen());
    ASSERT_TRUE(zip.first());
    EXPECT_FALSE(zip.extractCurrent(tempPath("a.txt")));
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(tempPath("a.txt")));
    EXPECT_EQ(countLogged("cannot unpack"), 1);
}

TEST_F(ZipReaderTest, WritesAnEntryUpToItsLimitAndNoFurther) {
    const std::string zeros(2 << 20, '\0');
    const std::string honest = ZipMaker::bytes({{"zeros.bin", zeros}}, tempPath("honest.zip"));
    struct Case {
        const char* what;
        std::string archive;
        std::uint64_t limit;
        const char* line;
    };
    const Case cases[] = {
        {"over the limit", honest, 64 << 10, "would pass 65536 bytes"},
        // The reader stops where the header says the entry ends, so the rest of the data fails the checksum.
        {"claiming less than it holds", ZipMaker::claimingSize(honest, 1000), UINT64_MAX, "cannot unpack"},
    };
    for (const Case& c : cases) {
        clearLog();
        writeBytes(tempPath("test.zip"), c.archive);
        ZipReader zip(tempPath("test.zip"));
        ASSERT_TRUE(zip.first()) << c.what;
        EXPECT_FALSE(zip.extractCurrent(tempPath("zeros.bin"), c.limit)) << c.what;
        // The smaller of limit and declared size is the bound: 65536 for the first case, where the
        // entry declares 2097152 bytes, and 1000 for the second, which has no effective limit.
        EXPECT_LE(zip.extractedBytes(), std::min<std::uint64_t>(c.limit, zip.first()->size)) << c.what;
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist(tempPath("zeros.bin"))) << c.what;
        EXPECT_EQ(countLogged(c.line), 1) << c.what;
    }

    writeBytes(tempPath("test.zip"), honest);
    ZipReader zip(tempPath("test.zip"));
    ASSERT_TRUE(zip.first());
    // The limit is inclusive: an entry of exactly that many bytes is unpacked whole.
    EXPECT_TRUE(zip.extractCurrent(tempPath("zeros.bin"), zeros.size()));
    EXPECT_EQ(zip.extractedBytes(), zeros.size());
}

} // namespace
