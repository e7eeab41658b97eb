/*
 * Tests the asset checker against a small resource tree that is built in the temporary folder
 * before each test and removed after it. Entries come from manifest rows, from the strings in a
 * source table or from a layout, and `run` turns them into findings that either resolve or give a
 * reason. The tests compare exact reasons and names, so the files written in the set-up and the
 * expected texts have to change together.
 */
#include "tools/art/AssetCheck.h"
#include "tools/art/SheetPacker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using art::AssetCheck;

/// A small built resource tree: one sheet with one frame, one armature with one movement, one font, one bad ogg.
class AssetCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's tree.
        m_root = fs::temp_directory_path() / ("asset_check_" + std::to_string(::getpid()));
        fs::create_directories(m_root / "fonts");
        fs::create_directories(m_root / "figures");
        art::SheetPacker packer;
        art::Image cell(4, 4);
        // The only frame on the sheet, so other element names have nothing to resolve to.
        packer.add("element1.png", cell);
        const art::SheetPacker::Sheet sheet = packer.pack();
        ASSERT_TRUE(art::savePng(sheet.texture, (m_root / "Plist1.png").string()));
        write("Plist1.plist", art::SheetPacker::plistOf(sheet, "Plist1.png"));
        // At 60 frames a second "idle" lasts 60 frames and "fight" 30, which the rows with a
        // minimum length below depend on.
        write("fly_1.ExportJson", R"({"armatures": [{"name": "fly_1", "frameRate": 60, "movements": [
            {"name": "idle", "duration": 1.0}, {"name": "fight", "duration": 0.5}]}]})");
        // A figure on the board sheet: one picture is a frame, one a file beside it, one is nowhere.
        write("figures/octopus.ExportJson", R"({"sheets": ["../Plist1.plist"], "armatures": [{"name": "octopus",
            "parts": [{"name": "body", "image": "element1.png"}, {"name": "ink", "image": "ink.png"}],
            "movements": [{"name": "attack", "duration": 1, "tracks": [{"part": "body", "keys": [
                {"time": 0.5, "image": "octopus_attack.png"}]}]}]}]})");
        // An empty file is enough, because the figure's check is expected to complain only of the
        // attack picture.
        write("figures/ink.png", "");
        write("figures/lost_sheet.ExportJson", R"({"sheets": ["lost0.plist"], "armatures": []})");
        // The page "digits.png" is left unwritten on purpose: the font row expects it to be
        // reported.
        write("fonts/digits.fnt", "common lineHeight=10 base=8\npage id=0 file=\"digits.png\"\nchar id=49 x=0 y=0 "
                                  "width=1 height=1 xoffset=0 yoffset=0 xadvance=2 page=0\n");
        write("broken.ogg", "this is no sound");
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The stream is a temporary, so the file is flushed and closed before the next statement reads
    // it. Folders are not created here; `SetUp` has to make them first.
    void write(const std::string& name, const std::string& text) { std::ofstream(m_root / name) << text; }

    /// The reasons by name for the manifest rows given.
    std::map<std::string, std::string> check(const std::string& manifest) {
        // A new checker for each call keeps the rows of one case out of the next.
        AssetCheck checker(m_root.string());
        checker.readManifest(manifest, "manifest.tsv");
        std::map<std::string, std::string> reasons;
        // A movement row carries the name of its armature file, so the suffix gives it a key of
        // its own beside a row for the file itself.
        for (const AssetCheck::Finding& finding : checker.run())
            reasons[finding.entry.name + (finding.entry.kind == "movement" ? " movements" : "")] =
                finding.resolved ? "resolves" : finding.reason;
        return reasons;
    }

    fs::path m_root;
};

// The reason names just what is missing: "idle" and "fight" exist, so "win" alone is listed. `at`
// throws for an absent key, so a row that was dropped fails the test too.
TEST_F(AssetCheckTest, ReportsAMissingFrameAndAMissingMovement) {
    const auto reasons = check(
        "board\tpicture\telement1.png\tframe of Plist1.plist\tnow\n"
        "board\tpicture\telement2.png\tframe of Plist1.plist\tnow\n"
        "battle\tmovement\tfly_1.ExportJson\tfly_1: idle fight win\tnow\n");
    EXPECT_EQ(reasons.at("element1.png"), "resolves");
    EXPECT_EQ(reasons.at("element2.png"), "not a frame of Plist1.plist");
    EXPECT_EQ(reasons.at("fly_1.ExportJson movements"), "fly_1 lacks the movements win");
}

// Each row is checked alone, and `name` is the key that `check` builds for it. The two "fight"
// rows lie on either side of the limit: its 0.5 seconds make 30 frames, enough for ">=30" but not
// for ">=46". Paths inside a file count from that file's folder, so "lost0.plist" is reported as
// "figures/lost0.plist".
TEST_F(AssetCheckTest, EachKindResolvesOrSaysWhy) {
    const struct {
        const char* row;
        const char* name;
        const char* reason;
    } cases[] = {
        {"board\tsheet\tPlist1.plist\t\tnow", "Plist1.plist", "resolves"},
        {"level\tsheet\tgame_ui.plist\t\t", "game_ui.plist", "no such file"},
        {"board\tarmature\tfigures/octopus.ExportJson\t", "figures/octopus.ExportJson",
         "it shows missing pictures: octopus_attack.png"},
        {"board\tarmature\tfigures/lost_sheet.ExportJson\t", "figures/lost_sheet.ExportJson",
         "its sheet figures/lost0.plist is missing"},
        {"battle\tmovement\tfly_1.ExportJson\tfly_1: fight>=46", "fly_1.ExportJson movements",
         "fly_1 lacks the movements fight (shorter than 46 frames)"},
        {"battle\tmovement\tfly_1.ExportJson\tfly_1: fight>=30", "fly_1.ExportJson movements", "resolves"},
        {"battle\tmovement\tpawn.ExportJson\tpawn: idle", "pawn.ExportJson movements", "no such file"},
        {"level\tfont\tfonts/digits.fnt\t", "fonts/digits.fnt", "its page fonts/digits.png is missing"},
        {"level\tsound\tbroken.ogg\t", "broken.ogg", "not an Ogg Vorbis file"},
        {"level\tmusic\tsound/ogg/music_ingame.ogg\t", "sound/ogg/music_ingame.ogg", "no such file"},
        {"board\tpicture\tui_common/lock.png\t", "ui_common/lock.png", "neither a file nor a frame of any sheet"},
        {"board\tpicture\tPlist1.png\tfile", "Plist1.png", "resolves"},
        {"board\tpicture\telement1.png\t", "element1.png", "resolves"},
    };
    for (const auto& c : cases) {
        const auto reasons = check(std::string(c.row) + "\n");
        // The row is printed on a failure, since all cases share this line.
        EXPECT_EQ(reasons.at(c.name), c.reason) << c.row;
    }
}

// Of the five strings one becomes an entry. "element1.png" is in the manifest already, and "null",
// the pattern "light%d.png" and the bare ".plist" are expected to be passed over.
TEST_F(AssetCheckTest, TablesAddTheirNamesOnce) {
    AssetCheck checker(m_root.string());
    checker.readManifest("board\tpicture\telement1.png\tframe of Plist1.plist\tnow\n", "manifest.tsv");
    checker.readTable(
        R"(std::array names{"null", "element1.png", "light%d.png", ".plist", "sound/ogg/SFX_Shuffle.ogg"};)",
        "BoardTables.h");
    // Asserted rather than expected, because the lines below index the second entry.
    ASSERT_EQ(checker.entries().size(), 2u);
    EXPECT_EQ(checker.entries()[1].name, "sound/ogg/SFX_Shuffle.ogg");
    // A table has no column for the kind, so it has to follow from the name.
    EXPECT_EQ(checker.entries()[1].kind, "sound");
    // The name has no manifest row, and this flag tells it from those that do.
    EXPECT_FALSE(checker.entries()[1].covered);
}

TEST_F(AssetCheckTest, TableNamesTheGameFilesUnderAFolderAreKnownByTheirFolder) {
    AssetCheck checker(m_root.string());
    checker.readManifest("dialogs\tpicture\tui_common/lock.png\tfile\tnow\n"
                         "dialogs\tpicture\tLotteryFiend/SPECIAL_AREA_BOMB.png\tfile\tnow\n",
                         "manifest.tsv");
    // Only the first two are loaded under a folder; the third is a name of its own and another folder is no match.
    checker.readTable(R"({"lock.png", "SPECIAL_AREA_BOMB.png", "SPECIAL_VERTICAL_BOMB.png", "common/lock.png"})",
                      "HeroTables.h");
    // Two manifest rows and two new names. "common/lock.png" counts as new although
    // "ui_common/lock.png" ends in the same letters: a match has to begin right after a slash.
    ASSERT_EQ(checker.entries().size(), 4u);
    EXPECT_EQ(checker.entries()[2].name, "SPECIAL_VERTICAL_BOMB.png");
    EXPECT_EQ(checker.entries()[3].name, "common/lock.png");
}

// One layout yields three entries: its sheet and the two pictures, whose names lose the "frame:"
// prefix. "element9.png" fails because the layout's only sheet holds just "element1.png".
// "Sample.csb" is merely the name passed along with the text; no such file is in the tree.
TEST_F(AssetCheckTest, LayoutFramesLookInTheLayoutsSheets) {
    AssetCheck checker(m_root.string());
    checker.readLayout(R"({"size": [10, 10], "sheets": ["Plist1.plist"], "children": [
        {"type": "ImageView", "image": "frame:element1.png"}, {"type": "ImageView", "image": "frame:element9.png"}]})",
                       "Sample.csb");
    std::map<std::string, bool> resolved;
    for (const AssetCheck::Finding& finding : checker.run())
        resolved[finding.entry.name] = finding.resolved;
    EXPECT_TRUE(resolved.at("Plist1.plist"));
    EXPECT_TRUE(resolved.at("element1.png"));
    EXPECT_FALSE(resolved.at("element9.png"));
}

} // namespace
