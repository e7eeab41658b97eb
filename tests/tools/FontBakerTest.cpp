/*
 * Bakes glyphs from a test font and holds their measures against what SDL_ttf reports for the same
 * file and size. A bake that fails gives a false result and puts the reason in the caller's
 * string, so the result is tested before it is read. The text description is then compared with
 * the same baked values.
 */
#include "tools/art/FontBaker.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using art::FontBaker;

// Measures as SDL_ttf gives them, without an outline. Heights count upward from the baseline, so a
// letter with a descender, such as g, has a negative minY.
struct Metrics {
    int ascent = 0, lineSkip = 0;
    std::map<char32_t, std::array<int, 5>> glyphs; // minX, maxX, minY, maxY, advance
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the font does
// not open, the measures stay zero and the glyph map empty.
Metrics metricsFromSdl(const std::string& file, int size, const std::u32string& characters) {
    EXPECT_EQ(TTF_Init(), 0);
    Metrics metrics;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    EXPECT_NE(font, nullptr);
    if (font) {
        metrics.ascent = TTF_FontAscent(font);
        metrics.lineSkip = TTF_FontLineSkip(font);
        for (const char32_t c : characters) {
            std::array<int, 5> m{};
            TTF_GlyphMetrics32(font, c, &m[0], &m[1], &m[2], &m[3], &m[4]);
            metrics.glyphs[c] = m;
        }
        // The font has to be closed before TTF_Quit shuts the library down.
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return metrics;
}

TEST(FontBaker, AdvancesAndBaselinesMatchSdlTtf) {
    const std::u32string characters = U" 0123456789gjxAQ%";
    for (const int outline : {0, 3}) {
        SCOPED_TRACE("outline " + std::to_string(outline));
        FontBaker::Style style;
        style.fontFile = ART_TEST_FONT;
        style.size = 32;
        style.outline = outline;
        style.characters = characters;
        std::string problem;
        const auto baked = FontBaker::bake(style, problem);
        ASSERT_TRUE(baked) << problem;
        const Metrics sdl = metricsFromSdl(ART_TEST_FONT, 32, characters);

        // An outline of 3 adds 3 above the ink and 3 below, so the baseline moves down by 3 and
        // the line grows by 6.
        EXPECT_EQ(baked->base, sdl.ascent + outline);
        EXPECT_EQ(baked->lineHeight, sdl.lineSkip + 2 * outline);
        ASSERT_EQ(baked->glyphs.size(), characters.size());
        for (const FontBaker::Glyph& glyph : baked->glyphs) {
            const auto& [minX, maxX, minY, maxY, advance] = sdl.glyphs.at(glyph.character);
            SCOPED_TRACE(std::string("character ") + static_cast<char>(glyph.character));
            // The advance grows by the outline once, not twice: 18 becomes 21 with an outline of
            // 3.
            EXPECT_EQ(glyph.xadvance, advance + outline);
            // A space has no ink, so the checks on edges and pixels below do not apply.
            if (glyph.character == U' ') {
                EXPECT_EQ(glyph.width, 0);
                continue;
            }
            // The ink's top and bottom sit where SDL2_ttf puts them around the baseline, within antialiasing.
            EXPECT_NEAR(baked->base - glyph.yoffset, maxY + outline, 1);
            // The offset counts down from the top of the line, so this is how far the ink reaches
            // below the baseline. With minY -7 and an outline of 3 it is about 10.
            EXPECT_NEAR(glyph.yoffset + glyph.height - baked->base, -minY + outline, 1);
            EXPECT_NEAR(glyph.xoffset, minX - outline, 1);
            // Each of the two edges may be a pixel off, hence a tolerance of 2.
            EXPECT_NEAR(glyph.width, maxX - minX + 2 * outline, 2);
            // The pixel loop reads the whole rectangle, so it must lie within the page first.
            ASSERT_LE(glyph.x + glyph.width, baked->page.width);
            ASSERT_LE(glyph.y + glyph.height, baked->page.height);
            int inked = 0;
            for (int y = 0; y < glyph.height; ++y)
                for (int x = 0; x < glyph.width; ++x)
                    inked += baked->page.at(glyph.x + x, glyph.y + y)[3] > 0;
            EXPECT_GT(inked, 0);
        }
    }
}

TEST(FontBaker, TheFntNamesItsPageAndEveryGlyph) {
    FontBaker::Style style;
    style.fontFile = ART_TEST_FONT;
    style.size = 20;
    style.characters = U"12";
    std::string problem;
    const auto baked = FontBaker::bake(style, problem);
    ASSERT_TRUE(baked) << problem;
    const std::string fnt = FontBaker::fntOf(*baked, style, "digits.png");
    EXPECT_NE(fnt.find("page id=0 file=\"digits.png\""), std::string::npos);
    EXPECT_NE(fnt.find("common lineHeight=" + std::to_string(baked->lineHeight) + " base=" + std::to_string(baked->base)),
              std::string::npos);
    // 49 and 50 are the codes of the characters 1 and 2. The space after the number keeps 49 from
    // matching 490.
    EXPECT_NE(fnt.find("char id=49 "), std::string::npos);
    EXPECT_NE(fnt.find("char id=50 "), std::string::npos);
}

TEST(FontBaker, AMissingFontIsAProblemNotACrash) {
    FontBaker::Style style;
    style.fontFile = "/nowhere/none.ttf";
    style.characters = U"1";
    std::string problem;
    EXPECT_FALSE(FontBaker::bake(style, problem));
    EXPECT_NE(problem.find("/nowhere/none.ttf"), std::string::npos);
}

} // namespace
