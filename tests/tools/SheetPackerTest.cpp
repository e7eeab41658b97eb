/*
 * Packs small generated pictures into sheets, then reads the property list back and looks for each
 * picture at the place the list gives. The pictures carry their own coordinates in their pixels,
 * so a frame that is shifted, cut or mixed up with another shows in a plain comparison. The same
 * placement check serves a single texture and each page of a paged sheet. Refused duplicates and
 * the text of the list have tests of their own.
 */
#include "tools/art/SheetPacker.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <map>

namespace {

using art::Image;
using art::SheetPacker;

// Red tells which picture a pixel belongs to, green and blue hold its x and y within that picture.
// A coordinate is kept in one byte and would wrap at 256; the largest sides used here are 200 and
// 120.
Image filled(int width, int height, std::uint8_t shade) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.at(x, y);
            pixel[0] = shade;
            pixel[1] = static_cast<std::uint8_t>(x);
            pixel[2] = static_cast<std::uint8_t>(y);
            pixel[3] = 255;
        }
    return image;
}

struct Rect {
    int x, y, width, height;
    /// Of a sheet in pages; -1 for a single texture.
    int page = -1;
};

/// The rectangles the property list gives, read back as the engine reads them.
std::map<std::string, Rect> framesOf(const std::string& plist) {
    tinyxml2::XMLDocument xml;
    EXPECT_EQ(xml.Parse(plist.c_str()), tinyxml2::XML_SUCCESS);
    std::map<std::string, Rect> frames;
    // Relies on the frames being the first dict inside the top one, ahead of the metadata.
    const tinyxml2::XMLElement* top = xml.FirstChildElement("plist")->FirstChildElement("dict");
    const tinyxml2::XMLElement* list = top->FirstChildElement("dict");
    // Keys and values are siblings in a property list, so the dict that follows a key is that
    // frame's description.
    for (const tinyxml2::XMLElement* key = list->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* dict = key->NextSiblingElement("dict");
        const tinyxml2::XMLElement* frame = dict->FirstChildElement("string");
        Rect rect{};
        // The first string of a frame is its rectangle: "{{2,2},{90,90}}" gives x 2, y 2, width 90
        // and height 90. Fewer than four numbers read means the format has changed.
        EXPECT_EQ(std::sscanf(frame->GetText(), "{{%d,%d},{%d,%d}}", &rect.x, &rect.y, &rect.width, &rect.height), 4);
        // Only a frame of a paged sheet has an integer; without one the page keeps its default of
        // -1.
        if (const tinyxml2::XMLElement* page = dict->FirstChildElement("integer"))
            rect.page = page->IntText(-1);
        frames[key->GetText()] = rect;
    }
    return frames;
}

/// Each frame lies within `texture` with its own pixels, apart from the others by the padding.
void expectInPlace(const Image& texture, const std::map<std::string, Rect>& frames,
                   const std::map<std::string, std::uint8_t>& shades) {
    // A failed ASSERT in here ends this helper only, and the calling test goes on.
    for (const auto& [name, rect] : frames) {
        constexpr int pad = SheetPacker::kPadding;
        ASSERT_TRUE(rect.x >= pad && rect.y >= pad && rect.x + rect.width + pad <= texture.width &&
                    rect.y + rect.height + pad <= texture.height)
            << name << " is not padded from the edge";
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x) {
                const std::uint8_t* pixel = texture.at(rect.x + x, rect.y + y);
                ASSERT_EQ(pixel[0], shades.at(name)) << name << " at " << x << ',' << y;
                // The pixel's own coordinates start at 0 in the picture's corner, so they must
                // equal the loop's x and y wherever the picture was placed.
                ASSERT_EQ(pixel[1], x);
                ASSERT_EQ(pixel[2], y);
            }
    }
    for (const auto& [name, a] : frames)
        for (const auto& [other, b] : frames) {
            // Skips a frame paired with itself and the mirrored half of the pairs, so each pair is
            // compared once.
            if (name >= other)
                continue;
            // A gap along one axis is enough. With a padding of 2, a frame at x 2 that is 90 wide
            // ends at 92, and a neighbour on the same shelf may start at 94 but not at 93.
            const bool apart = a.x + a.width + SheetPacker::kPadding <= b.x || b.x + b.width + SheetPacker::kPadding <= a.x ||
                               a.y + a.height + SheetPacker::kPadding <= b.y || b.y + b.height + SheetPacker::kPadding <= a.y;
            EXPECT_TRUE(apart) << name << " and " << other << " overlap or touch";
        }
}

TEST(SheetPacker, FramesLandWhereThePropertyListSaysWithoutOverlap) {
    // Mixed sizes, so shelves of different heights and a wrap to a new shelf both happen.
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {{"cell.png", 90, 90}, {"wall.png", 24, 94}, {"mask.png", 32, 32}, {"wide.png", 200, 40},
                    {"coin.png", 48, 48}, {"tiny.png", 1, 1},   {"tall.png", 30, 120}, {"cell2.png", 90, 90}};
    SheetPacker packer;
    std::uint8_t shade = 10;
    std::map<std::string, std::uint8_t> shades;
    for (const auto& picture : pictures) {
        shades[picture.name] = shade;
        packer.add(picture.name, filled(picture.width, picture.height, shade));
        // Eight pictures take the shades 10 to 150, distinct and within a byte.
        shade += 20;
    }
    const SheetPacker::Sheet sheet = packer.pack();
    ASSERT_TRUE(packer.problems().empty());
    const std::map<std::string, Rect> frames = framesOf(SheetPacker::plistOf(sheet, "sheet.png"));
    // Compared before at() is used below, which would throw for a name the list has lost.
    ASSERT_EQ(frames.size(), std::size(pictures));
    for (const auto& picture : pictures) {
        EXPECT_EQ(frames.at(picture.name).width, picture.width) << picture.name;
        EXPECT_EQ(frames.at(picture.name).height, picture.height) << picture.name;
    }
    expectInPlace(sheet.texture, frames, shades);
}

TEST(SheetPacker, PagesKeepWithinTheirSizeInTheOrderOfTheList) {
    // Rows of one height, a long strip and a picture larger than a page alone.
    SheetPacker packer;
    std::vector<std::string> order;
    std::map<std::string, std::uint8_t> shades;
    for (int index = 0; index < 30; ++index) {
        const bool large = index == 17;
        // Widths run from 10 to 46 in steps of 6 and heights are 12, 20 or 28. Picture 9 is the
        // strip, 22 by 3, and picture 17 is the one too large for a page, 90 by 80.
        const int width = large ? 90 : 10 + index % 7 * 6;
        const int height = large ? 80 : index == 9 ? 3 : 12 + index % 3 * 8;
        order.push_back("picture" + std::to_string(index) + ".png");
        // Thirty pictures take the shades 1 to 233, so none repeats and the cast to a byte loses
        // nothing.
        shades[order.back()] = static_cast<std::uint8_t>(index * 8 + 1);
        // The group from picture 20 on shows together, so it starts a page.
        packer.add(order.back(), filled(width, height, shades[order.back()]), index == 20);
    }
    // The limit is on bytes, at four for each pixel: 9216 here. It bounds the area of a page and
    // not its sides, so a page need not be 48 by 48.
    constexpr long pageBytes = 48 * 48 * 4;
    const std::vector<SheetPacker::Sheet> pages = packer.packPages(pageBytes);
    ASSERT_TRUE(packer.problems().empty());
    // Later lines read the second name and expect pictures to be spread over pages, so too few
    // pages must stop the test.
    ASSERT_GT(pages.size(), 3u);

    std::vector<std::string> names;
    for (size_t page = 0; page < pages.size(); ++page)
        names.push_back(SheetPacker::pageFileName("Plist.png", page));
    // Pages are counted from 0 in code but from 1 in file names: index 1 is Plist-2.png.
    EXPECT_EQ(names[1], "Plist-2.png");
    const std::map<std::string, Rect> frames = framesOf(SheetPacker::plistOf(pages, names));
    ASSERT_EQ(frames.size(), order.size());
    int lastPage = 0;
    for (const std::string& name : order) {
        const int page = frames.at(name).page;
        // Going through the pictures in the order they were added, the page may stay or rise by
        // one. Together with the check on the last page below, this also proves that no page is
        // empty.
        EXPECT_TRUE(page == lastPage || page == lastPage + 1) << name << " breaks the order of the list";
        lastPage = page;
    }
    EXPECT_EQ(lastPage + 1, static_cast<int>(pages.size()));
    // Picture 20 was added with the flag that starts a page, so it may not share one with picture
    // 19 even where there is room.
    EXPECT_EQ(frames.at("picture20.png").page, frames.at("picture19.png").page + 1);

    for (size_t page = 0; page < pages.size(); ++page) {
        const SheetPacker::Sheet& sheet = pages[page];
        // Coordinates are relative to a frame's own page. Frames of different pages may have the
        // same ones, so overlap is looked for page by page.
        std::map<std::string, Rect> onPage;
        for (const auto& [name, rect] : frames) {
            if (rect.page == static_cast<int>(page))
                onPage[name] = rect;
        }
        ASSERT_EQ(onPage.size(), sheet.frames.size());
        const long bytes = static_cast<long>(sheet.texture.width) * sheet.texture.height * 4;
        // A page may pass the limit only when it holds a single picture. Picture 17 alone needs 90
        // * 80 * 4 = 28800 bytes, so it can meet the limit on no page.
        EXPECT_TRUE(bytes <= pageBytes || onPage.size() == 1) << "page " << page << " holds " << bytes << " bytes";
        expectInPlace(sheet.texture, onPage, shades);
    }
    const std::string plist = SheetPacker::plistOf(pages, names);
    // Page entries carry the texture's measured size beside its name, and the first page is
    // numbered 1.
    EXPECT_NE(plist.find("<key>textureFileName</key><string>Plist-1.png</string><key>size</key><string>{" +
                         std::to_string(pages[0].texture.width) + ',' + std::to_string(pages[0].texture.height)),
              std::string::npos);
    EXPECT_EQ(plist.find("realTextureFileName"), std::string::npos);
}

TEST(SheetPacker, RefusesTwoPicturesOfOneName) {
    SheetPacker packer;
    packer.add("element1.png", filled(4, 4, 1));
    packer.add("element1.png", filled(4, 4, 2));
    // One repeated name empties the whole sheet, and the problem has to say which name it was.
    EXPECT_TRUE(packer.pack().frames.empty());
    ASSERT_EQ(packer.problems().size(), 1u);
    EXPECT_NE(packer.problems().front().find("element1.png"), std::string::npos);
}

TEST(SheetPacker, WritesFormatTwoWithItsTexture) {
    SheetPacker packer;
    packer.add("a&b.png", filled(3, 5, 1));
    const SheetPacker::Sheet sheet = packer.pack();
    const std::string plist = SheetPacker::plistOf(sheet, "Plist1.png");
    EXPECT_NE(plist.find("<key>format</key><integer>2</integer>"), std::string::npos);
    EXPECT_NE(plist.find("<key>textureFileName</key><string>Plist1.png</string>"), std::string::npos);
    // The ampersand in the name has to be escaped, or the list would not be well-formed XML.
    EXPECT_NE(plist.find("<key>a&amp;b.png</key>"), std::string::npos);
    EXPECT_NE(plist.find("<key>sourceSize</key><string>{3,5}</string>"), std::string::npos);
}

} // namespace
