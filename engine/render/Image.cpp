/*
 * Turns the bytes of picture files into RGBA pixels in memory, writes such pixels out as PNG, and
 * paints on them. `Image::decode` goes by the leading bytes: PNG is read through libpng, what may
 * be JPEG through SDL2_image, and anything else gives an empty image. libpng reports errors by a
 * long jump, so each PNG job is split in two: an outer function owns the buffers and libpng's
 * structures, and an inner one calls `setjmp` and only borrows them. Failure shows as an empty
 * image, zero sides, or false from `savePng`.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"
#include "engine/render/SdlSurface.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace engine {
namespace {

/// The file's bytes, handed to libpng as it asks for them.
struct PngSource {
    const char* bytes;
    size_t size;
    // Never above `size`, so the subtraction in `readPngBytes` cannot wrap.
    size_t read;
};

void readPngBytes(png_structp png, png_bytep into, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // `png_error` does not return, so a short file never reaches the copy below.
    if (length > source->size - source->read)
        png_error(png, "truncated");
    std::memcpy(into, source->bytes + source->read, length);
    source->read += length;
}

// libpng requires that an error handler never return; this one drops the message and lands in the
// `setjmp` of the inner function at work.
[[noreturn]] void failPng(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

/// Any PNG as 8-bit RGBA, rows straight into the image: libpng jumps back here on a damaged file, so nothing in this
/// frame may need destroying.
bool readPngInto(png_structp png, png_infop info, Image* image, std::vector<png_bytep>* rows) {
    // Zero on the first call; an error in any libpng call below comes back here with 1.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    // These requests bring palette, grey, 16-bit and tRNS pictures to four bytes a pixel. They
    // must come before `png_read_update_info`, which works out the row size from them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Checked before any memory is taken for pixels. A row of exactly `width * 4` bytes is what
    // lets libpng write rows back to back into the image without running over the next one.
    if (width > static_cast<png_uint_32>(Image::kMaxSide) || height > static_cast<png_uint_32>(Image::kMaxSide) ||
        png_get_rowbytes(png, info) != width * 4)
        return false;
    *image = Image(static_cast<int>(width), static_cast<int>(height));
    if (image->isEmpty())
        return false;
    rows->resize(height);
    // The pointers lead into the image's own vector, so the image must not be resized or replaced
    // until the rows are read.
    for (png_uint_32 row = 0; row < height; ++row)
        (*rows)[row] = reinterpret_cast<png_bytep>(image->data() + static_cast<size_t>(row) * width);
    png_read_image(png, rows->data());
    // Reads on past the pixels to the end of the file, so an error raised there fails the decode
    // too.
    png_read_end(png, nullptr);
    return true;
}

/// The size and opacity of any PNG, read as `readPngInto` reads it, a row at a time into `row`; stops at the first
/// see-through pixel.
bool readPngOutline(png_structp png, png_infop info, Image::Outline* outline, std::vector<Color4B>* row) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    // Asked before the update below, after which the added filler makes the colour type report
    // alpha for every picture.
    const bool mayShowThrough =
        (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // 1 for a plain file, 7 for an interlaced one; reading row by row, unlike `png_read_image`,
    // leaves the passes to the caller.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width < 1 || height < 1 || width > static_cast<png_uint_32>(Image::kMaxSide) ||
        height > static_cast<png_uint_32>(Image::kMaxSide) || png_get_rowbytes(png, info) != width * 4)
        return false;
    *outline = {static_cast<int>(width), static_cast<int>(height), true};
    if (!mayShowThrough)
        return true;
    // An interlaced file fills a row over several passes; what a pass leaves is a pixel already looked at.
    row->assign(width, colors::White);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 line = 0; line < height; ++line) {
            png_read_row(png, reinterpret_cast<png_bytep>(row->data()), nullptr);
            if (std::any_of(row->begin(), row->end(), [](Color4B pixel) { return pixel.a != 255; })) {
                outline->opaque = false;
                return true;
            }
        }
    }
    return true;
}

/// Decoded into the image's own pixels: SDL_image would decode into a surface of its own, and the converted copy
/// would hold a large sheet twice for a moment.
Image decodePng(std::string_view fileContent) {
    // Null when libpng cannot start; `info` is then null too, and the image stays empty.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Image image;
    std::vector<png_bytep> rows;
    PngSource source{fileContent.data(), fileContent.size(), 0};
    if (info) {
        png_set_read_fn(png, &source, readPngBytes);
        // An error midway leaves some rows filled, so the half-read picture is thrown away.
        if (!readPngInto(png, info, &image, &rows))
            image = Image();
    }
    // Reached after success and failure alike, since the jump ends in the inner function; null
    // stands for whatever was not created.
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    return image;
}

Image::Outline outlinePng(std::string_view fileContent) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Image::Outline outline;
    std::vector<Color4B> row;
    PngSource source{fileContent.data(), fileContent.size(), 0};
    if (info) {
        png_set_read_fn(png, &source, readPngBytes);
        // The outline is filled in before the rows are scanned, so an error during the scan has to
        // clear it again.
        if (!readPngOutline(png, info, &outline, &row))
            outline = {};
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    return outline;
}

bool isPng(std::string_view fileContent) {
    // Shorter content is compared only as far as it goes: four matching bytes pass here, and the
    // read then fails as truncated.
    return png_sig_cmp(reinterpret_cast<png_const_bytep>(fileContent.data()), 0,
                       std::min<size_t>(fileContent.size(), 8)) == 0;
}

/// As 8-bit RGBA straight from the image's rows; libpng jumps back here when it cannot write, as in `readPngInto`.
bool writePngFrom(png_structp png, png_infop info, const Image& image, std::FILE* file, std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    const auto width = static_cast<png_uint_32>(image.getWidth());
    const auto height = static_cast<png_uint_32>(image.getHeight());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    rows->resize(height);
    // libpng's signature wants non-const rows, though writing only reads them.
    for (png_uint_32 row = 0; row < height; ++row)
        (*rows)[row] = const_cast<png_bytep>(
            reinterpret_cast<png_const_bytep>(image.getPixels().data() + static_cast<size_t>(row) * width));
    png_write_image(png, rows->data());
    png_write_end(png, nullptr);
    return true;
}

// A cheap look that keeps other files from opening the library; the decoder's own `isJpeg` has the
// last word.
bool mayBeJpeg(std::string_view fileContent) {
    return fileContent.size() >= 2 && static_cast<unsigned char>(fileContent[0]) == 0xFF &&
           static_cast<unsigned char>(fileContent[1]) == 0xD8;
}

/// SDL2_image's JPEG decoder, opened at the first JPEG met: the game's pictures are mostly PNG files, and the
/// library brings the TIFF and WebP decoders along.
struct JpegDecoder {
    decltype(&IMG_isJPG) isJpeg = nullptr;
    decltype(&IMG_LoadJPG_RW) load = nullptr;
};

const JpegDecoder* jpegDecoder() {
    // Runs once, even with several threads calling, and a failure is remembered as well: the
    // library is not looked for again.
    static const std::optional<JpegDecoder> opened = []() -> std::optional<JpegDecoder> {
        const SharedLibrary library("Image", "libSDL2_image-2.0.so.0");
        decltype(&IMG_Init) initialize = nullptr;
        JpegDecoder decoder;
        if (!library.find("IMG_Init", initialize) || !library.find("IMG_isJPG", decoder.isJpeg) ||
            !library.find("IMG_LoadJPG_RW", decoder.load))
            return std::nullopt;
        // Left to itself SDL_image sets up its decoder on first use, which two threads may reach together.
        initialize(IMG_INIT_JPG);
        return decoder;
    }();
    return opened ? &*opened : nullptr;
}

} // namespace

Image imageOf(const SdlSurface& surface) {
    // Most pictures convert straight into the image's own pixels, without a whole converted copy between.
    if (surface && !SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && !SDL_HasColorKey(surface.get())) {
        Image image(surface->w, surface->h);
        if (!image.isEmpty() &&
            SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_RGBA32, image.data(), surface->w * 4) == 0)
            return image;
    }
    const SdlSurface rgba(surface ? SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba)
        return {};
    Image image(rgba->w, rgba->h);
    // Row by row, because a surface's pitch may be wider than its pixels. For a surface beyond
    // `kMaxSide` the image is empty, its height 0, and nothing is copied.
    for (int y = 0; y < image.getHeight(); ++y) {
        const auto* row = reinterpret_cast<const Color4B*>(static_cast<const char*>(rgba->pixels) + y * rgba->pitch);
        std::copy_n(row, rgba->w, image.data() + y * rgba->w);
    }
    return image;
}

// The surface borrows the image's pixels without copying: the image must outlive it and keep its
// size, and nothing may draw into the surface, as the image is const.
SdlSurface surfaceOver(const Image& image) {
    return SdlSurface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color4B*>(image.getPixels().data()),
                                                         image.getWidth(), image.getHeight(), 32, image.getWidth() * 4,
                                                         SDL_PIXELFORMAT_RGBA32));
}

// A refused size leaves both sides 0 and no pixels, so the sides and `isEmpty` agree. The largest
// image has 8192 * 8192 = 67108864 pixels, 256 MiB at four bytes each.
Image::Image(int width, int height, Color4B fill) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return;
    m_width = width;
    m_height = height;
    m_pixels.assign(static_cast<size_t>(width) * height, fill);
}

Image Image::decode(std::string_view fileContent) {
    if (fileContent.empty())
        return {};
    if (isPng(fileContent))
        return decodePng(fileContent);
    const JpegDecoder* jpeg = mayBeJpeg(fileContent) ? jpegDecoder() : nullptr;
    if (!jpeg)
        return {};
    // Reads the caller's bytes in place. `IMG_LoadJPG_RW` does not close the stream, so the handle
    // does.
    const Handle<SDL_RWops, SDL_RWclose> file(
        SDL_RWFromConstMem(fileContent.data(), static_cast<int>(fileContent.size())));
    return imageOf(SdlSurface(jpeg->isJpeg(file.get()) ? jpeg->load(file.get()) : nullptr));
}

Image::Outline Image::outline(std::string_view fileContent) {
    if (!fileContent.empty() && isPng(fileContent))
        return outlinePng(fileContent);
    // Other kinds are small and rare: decoded whole.
    const Image image = decode(fileContent);
    // For bytes that are no picture, `all_of` over no pixels gives true, so the sides, not
    // `opaque`, tell whether there is one.
    return {image.getWidth(), image.getHeight(),
            std::all_of(image.getPixels().begin(), image.getPixels().end(),
                        [](Color4B pixel) { return pixel.a == 255; })};
}

bool Image::savePng(const std::string& path) const {
    // An empty image opens no file, and each later step is skipped once an earlier one gives null,
    // down to the warning.
    Handle<std::FILE, std::fclose> file(isEmpty() ? nullptr : std::fopen(path.c_str(), "wb"));
    png_structp png =
        file ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning) : nullptr;
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows;
    bool saved = info && writePngFrom(png, info, *this, file.get(), &rows);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Buffered bytes may reach the disk only on closing, so its result counts. `saved` is tested
    // last so that the file is closed even after a failed write.
    saved = file && std::fclose(file.release()) == 0 && saved;
    if (saved)
        return true;
    logWarningf("Image", "cannot write %s", path.c_str());
    return false;
}

void Image::setPixel(int x, int y, Color4B color) {
    // Rows lie one after another: in an image 10 wide, (3, 2) is pixel 2 * 10 + 3 = 23.
    if (contains(x, y))
        m_pixels[y * m_width + x] = color;
}

void Image::fillRect(int x, int y, int width, int height, Color4B color) {
    // Replaces pixels without blending; a zero or negative side paints nothing.
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column)
            setPixel(column, row, color);
    }
}

void Image::drawImage(const Image& other, int x, int y, Color4B tint) {
    for (int row = 0; row < other.m_height; ++row) {
        for (int column = 0; column < other.m_width; ++column) {
            const Color4B top = other.getPixel(column, row) * tint;
            // A clear pixel changes nothing, and skipping it keeps `alpha` below from being zero
            // as a divisor.
            if (top.a == 0)
                continue;
            const Color4B under = getPixel(x + column, y + row);
            const int showing = modulate(under.a, static_cast<std::uint8_t>(255 - top.a));
            const int alpha = top.a + showing;
            // Colours are not premultiplied, so each is weighted by its share of the final alpha:
            // with `top.a` 128 and `showing` 127, `alpha` is 255 and mix(200, 100) gives 38300 /
            // 255 = 150.
            const auto mix = [&](int upper, int lower) {
                return static_cast<std::uint8_t>((upper * top.a + lower * showing) / alpha);
            };
            setPixel(x + column, y + row,
                     {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), static_cast<std::uint8_t>(alpha)});
        }
    }
}

} // namespace engine
