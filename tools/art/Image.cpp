/*
 * Moves pictures between PNG files and the tightly packed RGBA bytes of Image. Loading converts
 * whatever SDL_image decodes to that one layout, and saving lends the bytes to a temporary
 * surface. Both save functions report failure as false and rename only after the write has
 * succeeded.
 */
#include "tools/art/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace art {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

void Image::paste(const Image& source, int x, int y) {
    // Rows are copied singly because the two pictures may differ in width.
    for (int row = 0; row < source.height; ++row)
        std::memcpy(at(x, y + row), source.at(0, row), static_cast<size_t>(source.width) * 4);
}

std::optional<Image> loadPng(const std::string& path) {
    const Surface loaded(IMG_Load(path.c_str()));
    if (!loaded)
        return std::nullopt;
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return std::nullopt;
    Image image(rgba->w, rgba->h);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(image.at(0, row), static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    return image;
}

bool savePng(const Image& image, const std::string& path) {
    // An empty picture has no pixels to lend to a surface.
    if (image.width < 1 || image.height < 1)
        return false;
    // The surface borrows the pixels and does not own them, so the image must outlive it; freeing
    // the surface leaves them alone.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                             image.width, image.height, 32, image.width * 4,
                                                             SDL_PIXELFORMAT_RGBA32));
    // Written aside and renamed, so a link at the place is replaced, never written through.
    const std::string aside = path + ".part";
    if (!surface || IMG_SavePNG(surface.get(), aside.c_str()) != 0)
        return false;
    return std::rename(aside.c_str(), path.c_str()) == 0;
}

bool saveText(const std::string& text, const std::string& path) {
    const std::string aside = path + ".part";
    {
        // The inner block closes the stream before the rename.
        std::ofstream file(aside, std::ios::binary);
        if (!(file << text))
            return false;
    }
    return std::rename(aside.c_str(), path.c_str()) == 0;
}

} // namespace art
