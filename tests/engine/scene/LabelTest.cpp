/*
 * Lays out labels from a tiny bitmap font, a character map and a system font, then checks their
 * sizes and the pixels they draw. The fixture writes the bitmap font, whose glyphs are solid
 * blocks, so that widths, line breaks and places can be worked out by hand.
 */
#include "engine/scene/Label.h"
#include "tests/support/RenderTest.h"

using namespace engine;
using namespace engine::colors;

namespace {

class LabelTest : public RenderTest {
protected:
    /// Every character is 10 wide and every line 20 high: 'a' a red block, 'b' a green one lower down.
    LabelTest() {
        Image page(20, 10, Red);
        page.fillRect(10, 0, 10, 10, Green);
        writeResource("fonts/block page.png", page);
        // The b hangs 10 below the top of its line and two of them move 3 closer together. The
        // text also has Windows line ends, a space in the page's file name and characters that
        // leave out some fields, all of which the parser must take.
        writeResource("fonts/block.fnt", "info face=\"Block\"\r\ncommon lineHeight=20 base=16\r\n"
                                         "page id=0 file=\"block page.png\"\r\n"
                                         "char id=32 x=0 y=0 width=0 height=0 xadvance=10 page=0\r\n"
                                         "char id=97 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10\r\n"
                                         "char id=98 x=10 y=0 width=10 height=10 yoffset=10 xadvance=10\r\n"
                                         "kerning first=98 second=98 amount=-3\r\n");
    }

    static Label* atOrigin(Label* label) {
        label->setAnchorPoint({});
        return addToScene(label);
    }
};

TEST_F(LabelTest, MeasuresAndWraps) {
    const struct {
        const char* text;
        Size box, expected;
    } cases[] = {
        {"", {}, {0, 0}},
        {"aa a", {}, {40, 20}},
        {"bb", {}, {17, 20}},
        {"a\n\naaa", {}, {30, 60}},
        {"aa aa aa", {50, 0}, {50, 40}},
        {"aaaaa   aaaaa ", {50, 0}, {50, 40}},
        {"a aaaaaaa", {50, 0}, {50, 60}},
        {"aa", {3, 0}, {3, 40}},
        {"a", {50, 90}, {50, 90}},
    };
    // Kerning makes "bb" 10 + 10 - 3 = 17 wide. At width 50 "aa aa" fits exactly and the last word
    // wraps; spaces at a break take no room. Seven letters in a row are split into 5 and 2, and a
    // box narrower than a letter still gets one letter a line. A height of 0 lets the box grow
    // with its lines.
    for (const auto& c : cases) {
        Label* label = Label::createWithBMFont("fonts/block.fnt", c.text);
        label->setDimensions(c.box);
        EXPECT_EQ(label->getContentSize(), c.expected) << c.text;
    }
}

TEST_F(LabelTest, AlignsLinesWithinItsBox) {
    Label* label = atOrigin(Label::createWithBMFont("fonts/block.fnt", "aaa\nb", TextHAlignment::Center));
    // The label is 40 high, so the first line's letters fill y 30 to 40. The b is centred at x 10
    // and sits at the bottom of the second line.
    EXPECT_EQ(Screenshot().count(Red, {0, 30, 30, 10}), 300);
    EXPECT_EQ(Screenshot().count(Green, {10, 0, 10, 10}), 100);

    label->setDimensions({100, 100});
    label->setHorizontalAlignment(TextHAlignment::Right);
    label->setVerticalAlignment(TextVAlignment::Center);
    // Two lines take 40 of the 100, which leaves 30 below them; the b touches the right edge.
    EXPECT_EQ(Screenshot().count(Green, {90, 30, 10, 10}), 100);
}

TEST_F(LabelTest, CharacterMapCountsCellsFromItsFirstCharacter) {
    Label* label = atOrigin(Label::createWithCharMap("fonts/block page.png", 10, 10, '.'));
    // Counted from '.', the slash is cell 1 and the dot cell 0. The 9 would be cell 11, past the
    // two cells of the page, and takes no width.
    label->setString("/9.");
    EXPECT_EQ(label->getContentSize(), Size(20, 10));
    EXPECT_EQ(Screenshot().at(5, 5), Green);
    EXPECT_EQ(Screenshot().at(15, 5), Red);
}

TEST_F(LabelTest, SystemFontHasArialsMetricsUnderAnyName) {
    for (const char* name : {"Arial", "Airal", ""}) {
        const Label* label = Label::createWithSystemFont("0123456\xC3\xA9", name, 100);
        EXPECT_NEAR(label->getContentSize().width, 8 * 55.6, 4) << name;
        EXPECT_NEAR(label->getContentSize().height, 113, 3) << name;
        // The last letter is two bytes in UTF-8, so the length counts characters and not bytes.
        EXPECT_EQ(label->getStringLength(), 8);
    }
}

TEST_F(LabelTest, MissingBitmapFontStaysReadableAndLogsOnce) {
    Label* label = atOrigin(Label::createWithBMFont("absent.fnt", "120"));
    // A second label with the same absent font, there to show that the log line isn't repeated.
    Label::createWithBMFont("absent.fnt", "5");
    EXPECT_GT(Screenshot().count(White), 50);
    EXPECT_THAT(logLines(), testing::ElementsAre("missing or damaged bitmap font: absent.fnt"));

    label->setString("aa");
    label->setBMFontFilePath("fonts/block.fnt");
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
}

} // namespace
