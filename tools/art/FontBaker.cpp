/*
 * Rasterises the requested characters of a font with SDL2_ttf, packs them into one page and writes
 * the matching BMFont text. For each character, bake draws a tinted edge and a gradient fill on a
 * canvas, crops that to its visible pixels and gives it to the packer under the decimal code
 * point. The same string keys the glyph map, which is how placements find their way back to
 * glyphs. fntOf only formats a finished Baked, and takes size and outline from the style, so it
 * needs the style the font was baked with.
 */
#include "tools/art/FontBaker.h"

#include "tools/art/SheetPacker.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

namespace art {
namespace {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// TTF_Init counts its callers, so each bake opens and closes its own use.
struct TtfSession {
    bool ready = TTF_Init() == 0;
    ~TtfSession() {
        if (ready)
            TTF_Quit();
    }
};

/// The glyph in white as an RGBA picture; empty for a glyph with no pixels.
Image renderWhite(TTF_Font* font, char32_t character) {
    const Surface rendered(TTF_RenderGlyph32_Blended(font, character, SDL_Color{255, 255, 255, 255}));
    if (!rendered)
        return {};
    // RGBA32 means red, green, blue, alpha in memory on either byte order, which is the layout
    // Image keeps.
    const Surface rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return {};
    Image image(rgba->w, rgba->h);
    // Copied row by row because a surface's pitch may be larger than four bytes times its width.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(image.at(0, row), static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    return image;
}

// Rounds to nearest, with t from 0 to 1: mix(200, 100, 0.25) is 175.5 before the cast and gives
// 175.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(a + (b - a) * t + 0.5f);
}

/// Draws `alpha` coverage of `colour` over the pixel, as ordinary alpha blending does.
void blendOver(std::uint8_t* pixel, const Rgba& colour, float alpha) {
    // Colours are stored without alpha multiplied in, hence the division by the combined coverage.
    // White at 0.5 over opaque black gives 128 with alpha 255; over an empty pixel it stays 255
    // with alpha 128.
    const float below = pixel[3] / 255.0f;
    const float out = alpha + below * (1 - alpha);
    if (out <= 0)
        return;
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = static_cast<std::uint8_t>((colour[channel] * alpha + pixel[channel] * below * (1 - alpha)) / out + 0.5f);
    pixel[3] = static_cast<std::uint8_t>(out * 255 + 0.5f);
}

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// Right stays -1 when no pixel has alpha, and the box then has zero width, which bake reads as a
// glyph without ink.
Box opaqueBox(const Image& image) {
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y)[3] > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? Box{} : Box{left, top, right - left + 1, bottom - top + 1};
}

// The box must lie inside the image and not be empty, since at() indexes straight into the pixel
// vector.
Image crop(const Image& image, const Box& box) {
    Image out(box.width, box.height);
    for (int row = 0; row < box.height; ++row)
        std::memcpy(out.at(0, row), image.at(box.x, box.y + row), static_cast<size_t>(box.width) * 4);
    return out;
}

} // namespace

std::optional<FontBaker::Baked> FontBaker::bake(const Style& style, std::string& problem) {
    // Declared before the font, so it is destroyed after it: the font must be closed before
    // TTF_Quit runs.
    const TtfSession session;
    if (!session.ready) {
        problem = std::string("SDL2_ttf does not start: ") + TTF_GetError();
        return std::nullopt;
    }
    const std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFont(style.fontFile.c_str(), style.size));
    if (!font) {
        problem = "cannot open " + style.fontFile + ": " + TTF_GetError();
        return std::nullopt;
    }
    const int outline = std::max(0, style.outline);
    Baked baked;
    // The edge adds its width above and below the line: ascent 30 and line skip 38 with outline 2
    // give base 32 and line height 42.
    baked.base = TTF_FontAscent(font.get()) + outline;
    baked.lineHeight = TTF_FontLineSkip(font.get()) + 2 * outline;

    SheetPacker packer;
    std::map<std::string, Glyph> byName;
    for (const char32_t character : style.characters) {
        // A character the font lacks is dropped without a message; bake fails only if no glyph at
        // all is left.
        if (!TTF_GlyphIsProvided32(font.get(), character))
            continue;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        // The outline is a lasting setting of the font. Metrics and fill need it off, so it is
        // also put back to 0 after the edge is drawn.
        TTF_SetFontOutline(font.get(), 0);
        if (TTF_GlyphMetrics32(font.get(), character, &minX, &maxX, &minY, &maxY, &advance) != 0)
            continue;
        Glyph glyph{character};
        // The edge widens every glyph by the outline on both sides; the pen moves on by one of them.
        glyph.xadvance = advance + outline;
        const Image fill = renderWhite(font.get(), character);
        Image canvas;
        if (outline > 0) {
            TTF_SetFontOutline(font.get(), outline);
            canvas = renderWhite(font.get(), character);
            TTF_SetFontOutline(font.get(), 0);
        }
        // The fill is drawn at (outline, outline), so the canvas must have that margin on all
        // sides or the writes would leave it. With no outline the canvas is still empty here and
        // becomes a clear one of the fill's size.
        if (canvas.width < fill.width + 2 * outline || canvas.height < fill.height + 2 * outline)
            canvas = Image(fill.width + 2 * outline, fill.height + 2 * outline);
        // The white edge render serves only as coverage: its colour is replaced and its alpha
        // scaled, so 128 with an edge alpha of 128 becomes 64.
        for (size_t at = 0; at < canvas.pixels.size(); at += 4) {
            std::uint8_t* pixel = &canvas.pixels[at];
            std::memcpy(pixel, style.edge.data(), 3);
            pixel[3] = static_cast<std::uint8_t>(pixel[3] * style.edge[3] / 255);
        }
        for (int y = 0; y < fill.height; ++y) {
            // The gradient spans the line height and not the single glyph. With line height 41 and
            // outline 2, row 18 gives 20 / 40, halfway between the colours.
            const float down = baked.lineHeight > 1 ? std::clamp((y + outline) / float(baked.lineHeight - 1), 0.0f, 1.0f) : 0;
            const Rgba colour{mix(style.top[0], style.bottom[0], down), mix(style.top[1], style.bottom[1], down),
                              mix(style.top[2], style.bottom[2], down), 255};
            for (int x = 0; x < fill.width; ++x) {
                const float alpha = fill.at(x, y)[3] / 255.0f * (style.top[3] / 255.0f);
                if (alpha > 0)
                    blendOver(canvas.at(x + outline, y + outline), colour, alpha);
            }
        }
        // Cropping saves page space, and the offsets put the picture back where it stood: a box
        // starting at column 3 with outline 2 gets xoffset 1.
        const Box box = opaqueBox(canvas);
        glyph.xoffset = box.x - outline;
        glyph.yoffset = box.y;
        glyph.width = box.width;
        glyph.height = box.height;
        const std::string name = std::to_string(static_cast<unsigned long>(character));
        // A glyph without ink, such as a space, has nothing to pack but is still recorded, because
        // its advance moves the pen.
        if (box.width > 0)
            packer.add(name, crop(canvas, box));
        byName[name] = glyph;
    }
    if (byName.empty()) {
        problem = "the font has none of the characters asked for";
        return std::nullopt;
    }

    bool anyPixels = false;
    for (const auto& [name, glyph] : byName)
        anyPixels = anyPixels || glyph.width > 0;
    if (anyPixels) {
        SheetPacker::Sheet sheet = packer.pack();
        // Something was added for packing, so a sheet without frames means failure.
        if (sheet.frames.empty()) {
            problem = packer.problems().empty() ? "the glyphs do not pack" : packer.problems().front();
            return std::nullopt;
        }
        for (const SheetPacker::Placement& placed : sheet.frames) {
            byName[placed.name].x = placed.x;
            byName[placed.name].y = placed.y;
        }
        baked.page = std::move(sheet.texture);
    } else {
        // savePng refuses a picture without pixels, so a font of blank glyphs still gets a page of
        // one clear pixel.
        baked.page = Image(1, 1);
    }
    for (const auto& [name, glyph] : byName)
        baked.glyphs.push_back(glyph);
    // The map orders its keys as text, with "100" before "65", so the glyphs are put in code point
    // order here.
    std::sort(baked.glyphs.begin(), baked.glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.character < b.character; });
    return baked;
}

std::string FontBaker::fntOf(const Baked& font, const Style& style, const std::string& pageFileName) {
    std::ostringstream out;
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
    out << "info face=\"" << style.fontFile.substr(style.fontFile.rfind('/') + 1) << "\" size=" << style.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << SheetPacker::kPadding << ',' << SheetPacker::kPadding << " outline=" << style.outline << '\n';
    out << "common lineHeight=" << font.lineHeight << " base=" << font.base << " scaleW=" << font.page.width
        << " scaleH=" << font.page.height << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << pageFileName << "\"\n";
    out << "chars count=" << font.glyphs.size() << '\n';
    for (const Glyph& glyph : font.glyphs) {
        out << "char id=" << static_cast<unsigned long>(glyph.character) << " x=" << glyph.x << " y=" << glyph.y
            << " width=" << glyph.width << " height=" << glyph.height << " xoffset=" << glyph.xoffset
            << " yoffset=" << glyph.yoffset << " xadvance=" << glyph.xadvance << " page=0 chnl=15\n";
    }
    return out.str();
}

} // namespace art
