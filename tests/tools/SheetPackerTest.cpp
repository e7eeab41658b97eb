#include "tools/art/SheetPacker.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <map>

namespace {

using art::Image;
using art::SheetPacker;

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
};

/// The rectangles the property list gives, read back as the engine reads them.
std::map<std::string, Rect> framesOf(const std::string& plist) {
    tinyxml2::XMLDocument xml;
    EXPECT_EQ(xml.Parse(plist.c_str()), tinyxml2::XML_SUCCESS);
    std::map<std::string, Rect> frames;
    const tinyxml2::XMLElement* top = xml.FirstChildElement("plist")->FirstChildElement("dict");
    const tinyxml2::XMLElement* list = top->FirstChildElement("dict");
    for (const tinyxml2::XMLElement* key = list->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* frame = key->NextSiblingElement("dict")->FirstChildElement("string");
        Rect rect{};
        EXPECT_EQ(std::sscanf(frame->GetText(), "{{%d,%d},{%d,%d}}", &rect.x, &rect.y, &rect.width, &rect.height), 4);
        frames[key->GetText()] = rect;
    }
    return frames;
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
        shade += 20;
    }
    const SheetPacker::Sheet sheet = packer.pack();
    ASSERT_TRUE(packer.problems().empty());
    const std::map<std::string, Rect> frames = framesOf(SheetPacker::plistOf(sheet, "sheet.png"));
    ASSERT_EQ(frames.size(), std::size(pictures));

    for (const auto& picture : pictures) {
        const Rect& rect = frames.at(picture.name);
        EXPECT_EQ(rect.width, picture.width) << picture.name;
        EXPECT_EQ(rect.height, picture.height) << picture.name;
        ASSERT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= sheet.texture.width &&
                    rect.y + rect.height <= sheet.texture.height)
            << picture.name;
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x) {
                const std::uint8_t* pixel = sheet.texture.at(rect.x + x, rect.y + y);
                ASSERT_EQ(pixel[0], shades[picture.name]) << picture.name << " at " << x << ',' << y;
                ASSERT_EQ(pixel[1], x);
                ASSERT_EQ(pixel[2], y);
            }
    }
    for (const auto& [name, a] : frames)
        for (const auto& [other, b] : frames) {
            if (name >= other)
                continue;
            const bool apart = a.x + a.width + SheetPacker::kPadding <= b.x || b.x + b.width + SheetPacker::kPadding <= a.x ||
                               a.y + a.height + SheetPacker::kPadding <= b.y || b.y + b.height + SheetPacker::kPadding <= a.y;
            EXPECT_TRUE(apart) << name << " and " << other << " overlap or touch";
        }
}

TEST(SheetPacker, RefusesTwoPicturesOfOneName) {
    SheetPacker packer;
    packer.add("element1.png", filled(4, 4, 1));
    packer.add("element1.png", filled(4, 4, 2));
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
    EXPECT_NE(plist.find("<key>a&amp;b.png</key>"), std::string::npos);
    EXPECT_NE(plist.find("<key>sourceSize</key><string>{3,5}</string>"), std::string::npos);
}

} // namespace
