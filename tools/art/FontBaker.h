#pragma once

#include "tools/art/Image.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace art {

using Rgba = std::array<std::uint8_t, 4>;

/// Turns an outline font into a bitmap font (the BMFont text format and one page), so numbers and captions get
/// their outline and colours once at build time instead of on every frame.
class FontBaker {
public:
    struct Style {
        std::string fontFile;
        /// Pixels, as SDL2_ttf takes them.
        int size = 32;
        /// Width of the dark edge around each glyph; 0 for none.
        int outline = 0;
        Rgba top{255, 255, 255, 255};
        /// The fill runs from `top` to `bottom` down the line.
        Rgba bottom{255, 255, 255, 255};
        Rgba edge{0, 0, 0, 255};
        std::u32string characters;
    };
    struct Glyph {
        char32_t character = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int xoffset = 0;
        int yoffset = 0;
        int xadvance = 0;
    };
    struct Baked {
        Image page;
        int lineHeight = 0;
        /// From the top of the line down to the baseline.
        int base = 0;
        std::vector<Glyph> glyphs;
    };

    /// Empty with `problem` set when the font cannot be opened or yields no glyph.
    [[nodiscard]] static std::optional<Baked> bake(const Style& style, std::string& problem);
    [[nodiscard]] static std::string fntOf(const Baked& font, const Style& style, const std::string& pageFileName);
};

} // namespace art
