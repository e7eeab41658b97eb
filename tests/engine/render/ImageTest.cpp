/*
 * Decodes small PNG and JPEG files and compares the results with known pixels, then feeds in
 * damaged bytes, which must give an empty image. Some inputs are byte tables kept in the code,
 * others are saved to a temporary folder and read back. The outline, a quick reading of size and
 * opacity, is checked against the full decoding of the same bytes, so the two have to agree on
 * good and broken files alike.
 */
#include "engine/render/Image.h"
#include "engine/render/SdlSurface.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine;

namespace {

using ImageTest = EngineTest;

// Turns a byte table into the string form that Image::decode takes. The iterator pair carries the
// length, so zero bytes inside the data are kept.
std::string bytesOf(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Two pixels, red and green, without alpha.
const std::vector<std::uint8_t> kRgb{
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00,
    0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xc0, 0xf0, 0x9f, 0x01, 0x00, 0x07, 0xff,
    0x01, 0xff, 0x01, 0x7f, 0x89, 0xa7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// Two pixels from a palette: blue made see-through by the transparency chunk, and yellow.
const std::vector<std::uint8_t> kPalette{
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0xc3, 0xfc, 0x8f, 0xb8, 0x00,
    0x00, 0x00, 0x06, 0x50, 0x4c, 0x54, 0x45, 0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x56, 0xde, 0x76, 0xa1,
    0x00, 0x00, 0x00, 0x01, 0x74, 0x52, 0x4e, 0x53, 0x00, 0x40, 0xe6, 0xd8, 0x66, 0x00, 0x00, 0x00, 0x0b,
    0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x04, 0x00, 0x00, 0x04, 0x00, 0x02, 0xbf, 0x7a,
    0x3f, 0x4a, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// One grey pixel.
const std::vector<std::uint8_t> kGrey{
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x3a, 0x7e, 0x9b, 0x55, 0x00,
    0x00, 0x00, 0x0a, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x68, 0x00, 0x00, 0x00, 0x82, 0x00, 0x81,
    0x77, 0xcd, 0x72, 0xb6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Every kind of PNG comes out as the same straight RGBA pixels.
TEST_F(ImageTest, PngsOfEveryKindDecodeToTheirPixels) {
    Image saved(3, 2, {10, 20, 30, 255});
    // One pixel with alpha 60 in the last corner: the exact comparison below would fail if colours
    // were multiplied by alpha on the way out or in.
    saved.setPixel(2, 1, {200, 100, 50, 60});
    ASSERT_TRUE(saved.savePng(tempPath("saved.png")));
    const Image again = Image::decode(FileUtils::readFile(tempPath("saved.png")));
    EXPECT_TRUE(again.getPixels() == saved.getPixels());
    EXPECT_EQ(again.getSize(), Size(3, 2));

    const Image rgb = Image::decode(bytesOf(kRgb));
    ASSERT_EQ(rgb.getSize(), Size(2, 1));
    EXPECT_EQ(rgb.getPixel(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(rgb.getPixel(1, 0), Color4B(0, 255, 0, 255));

    const Image palette = Image::decode(bytesOf(kPalette));
    ASSERT_EQ(palette.getSize(), Size(2, 1));
    // Only the alpha is compared here, as the colour of a fully see-through pixel does not show.
    EXPECT_EQ(palette.getPixel(0, 0).a, 0);
    EXPECT_EQ(palette.getPixel(1, 0), Color4B(255, 255, 0, 255));

    // A single grey value is spread over red, green and blue, and the missing alpha becomes 255.
    EXPECT_EQ(Image::decode(bytesOf(kGrey)).getPixel(0, 0), Color4B(128, 128, 128, 255));
}

// A JPEG, written here by SDL2_image, comes out as its size and, within the format's loss, its colours, all opaque;
// its outline says the same.
TEST_F(ImageTest, JpegsDecodeToTheirPixels) {
    // Two flat halves that meet at x = 8, where JPEG's 8 x 8 blocks also meet, so compression has
    // little to blur.
    Image drawn(16, 8, {200, 40, 90, 255});
    drawn.fillRect(8, 0, 8, 8, {20, 180, 60, 255});
    ASSERT_EQ(IMG_SaveJPG(surfaceOver(drawn).get(), tempPath("drawn.jpg").c_str(), 95), 0) << IMG_GetError();
    const std::string bytes = FileUtils::readFile(tempPath("drawn.jpg"));

    const Image decoded = Image::decode(bytes);
    ASSERT_EQ(decoded.getSize(), Size(16, 8));
    // One sample from each half, away from the seam at x = 8, where colours may mix.
    for (const auto& [x, y] : {std::pair(2, 4), std::pair(13, 4)}) {
        const Color4B want = drawn.getPixel(x, y);
        const Color4B got = decoded.getPixel(x, y);
        // The three channel differences are added up, so 12 allows for example 4 in each or 12 in
        // a single one.
        EXPECT_LE(std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b), 12) << x;
    }
    EXPECT_TRUE(std::all_of(decoded.getPixels().begin(), decoded.getPixels().end(),
                            [](Color4B pixel) { return pixel.a == 255; }));
    const Image::Outline outline = Image::outline(bytes);
    EXPECT_EQ(outline.width, 16);
    EXPECT_EQ(outline.height, 8);
    EXPECT_TRUE(outline.opaque);

    // One input is a real file cut after 20 bytes, the other has a JPEG's opening bytes followed
    // by text. Recognising the format must not be enough to give a picture.
    for (const std::string& damaged : {bytes.substr(0, 20), std::string("\xff\xd8not a picture")})
        EXPECT_TRUE(Image::decode(damaged).isEmpty()) << damaged.size() << " bytes";
}

// A damaged file is no picture, and nothing else happens.
TEST_F(ImageTest, DamagedPngsDecodeToNothing) {
    // A byte of the compressed pixels changed, so the chunk's checksum no longer holds.
    std::string badChecksum = bytesOf(kRgb);
    // An exclusive or with a value other than zero is sure to change the byte, whatever it was.
    badChecksum[45] = static_cast<char>(badChecksum[45] ^ 0x5a);
    // The lengths reach different stages: 50 bytes break off within the pixel data, 8 are the PNG
    // signature alone, and "\x89PNG" is only half of that signature.
    for (const std::string& damaged : {bytesOf(kRgb).substr(0, 50), bytesOf(kRgb).substr(0, 8), badChecksum,
                                       std::string("\x89PNG"), std::string("not a picture")})
        EXPECT_TRUE(Image::decode(damaged).isEmpty()) << damaged.size() << " bytes";
}

// A picture's outline, read without holding it, tells what its decoded pixels would: its size, and whether every one
// of them hides what lies beneath, wherever in the file the one see-through pixel lies.
TEST_F(ImageTest, AnOutlineGivesTheSizeAndOpacityOfTheDecodedPicture) {
    Image opaque(40, 30, {10, 20, 30, 255});
    ASSERT_TRUE(opaque.savePng(tempPath("opaque.png")));
    Image lastPixel = opaque;
    // Alpha 254 is the smallest step away from opaque, and this is the last pixel in reading
    // order. An outline that stops early or rounds would call the picture opaque.
    lastPixel.setPixel(39, 29, {200, 100, 50, 254});
    ASSERT_TRUE(lastPixel.savePng(tempPath("last.png")));
    std::string truncated = FileUtils::readFile(tempPath("last.png"));
    // Half a file still has the PNG header with its width and height at the front. The outline
    // must nevertheless give the size that decode arrives at, not simply repeat the header.
    truncated.resize(truncated.size() / 2);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"with alpha, all opaque", FileUtils::readFile(tempPath("opaque.png"))},
        {"with alpha, the last pixel see-through", FileUtils::readFile(tempPath("last.png"))},
        {"without alpha", bytesOf(kRgb)},
        {"a palette with a transparent colour", bytesOf(kPalette)},
        {"grey", bytesOf(kGrey)},
        {"cut short", truncated},
        {"no picture", "not a picture"},
    };
    for (const auto& c : cases) {
        const Image decoded = Image::decode(c.bytes);
        const Image::Outline outline = Image::outline(c.bytes);
        EXPECT_EQ(outline.width, decoded.getWidth()) << c.name;
        EXPECT_EQ(outline.height, decoded.getHeight()) << c.name;
        // Opacity is compared only when there are pixels. For an empty image all_of would be true
        // without having looked at anything.
        if (!decoded.isEmpty()) {
            const bool opaqueness = std::all_of(decoded.getPixels().begin(), decoded.getPixels().end(),
                                                [](Color4B pixel) { return pixel.a == 255; });
            EXPECT_EQ(outline.opaque, opaqueness) << c.name;
        }
    }
}

} // namespace
