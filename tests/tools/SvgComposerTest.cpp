#include "tools/art/SvgComposer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// A parts folder of its own, so the test reads no part of the game's art.
class SvgComposerTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        m_folder = fs::temp_directory_path() / ("svg_composer_" + std::to_string(::getpid()) + "_" + test);
        fs::create_directories(m_folder);
        m_composer.readPalette("ink #111111 #222222 #333333 #444444\n");
        m_composer.setPartsFolder(m_folder.string());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    void part(const std::string& name, const std::string& svg) { std::ofstream(m_folder / (name + ".svg")) << svg; }

    fs::path m_folder;
    art::SvgComposer m_composer;
};

TEST_F(SvgComposerTest, SizedPlaceholdersFollowEachPictureAndKeepOtherBracesAlone) {
    part("frame", "<rect x=\"{x+4}\" y=\"{y+4}\" width=\"{w-8}\" height=\"{h-8}\" fill=\"{base}\" rx=\"{h/2}\" "
                  "ry=\"{h/0}\" cx=\"{w/2-4}\"/>{wide}");
    const auto pictures = m_composer.compose("a.png 200x100 frame\nb.png 31x60 frame\n", "recipe");
    ASSERT_TRUE(m_composer.problems().empty());
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NE(pictures[0].svg.find("x=\"-96\" y=\"-46\" width=\"192\" height=\"92\" fill=\"#111111\" rx=\"50\""),
              std::string::npos)
        << pictures[0].svg;
    EXPECT_NE(pictures[0].svg.find("cx=\"96\""), std::string::npos) << pictures[0].svg;
    // An odd width gives a half-pixel edge, not a rounded one that would leave the frame off-centre.
    EXPECT_NE(pictures[1].svg.find("x=\"-11.5\" y=\"-26\" width=\"23\" height=\"52\""), std::string::npos)
        << pictures[1].svg;
    // A division by nothing is no measure either.
    EXPECT_NE(pictures[0].svg.find("ry=\"{h/0}\""), std::string::npos);
    // A brace that only starts with a size letter is no measure and stays as it was written.
    EXPECT_NE(pictures[0].svg.find("{wide}"), std::string::npos);
}

TEST_F(SvgComposerTest, UnknownPartsAndTonesAreNamedWithTheirLine) {
    part("dot", "<circle r=\"3\" fill=\"{base}\"/>");
    (void)m_composer.compose("# a comment\nok.png dot\nbad.png tone=nothing nopart\n", "recipe");
    ASSERT_EQ(m_composer.problems().size(), 2u);
    EXPECT_EQ(m_composer.problems()[0], "recipe:3: no tone nothing in the palette");
    EXPECT_EQ(m_composer.problems()[1], "recipe:3: no part nopart");
}

} // namespace
