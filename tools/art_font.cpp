// Bakes one bitmap font: the .fnt file and its page beside it, named after it.
// Usage: art_font <out.fnt> <font file> <size> <outline> <top colour> <bottom colour> <edge colour> [characters]
#include "tools/art/FontBaker.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Reads up to two hex digits per channel and goes by the number of channels converted. "#ff8000"
// converts three and keeps alpha at 255; "#ff800080" converts four, with alpha 128. Fewer than
// three give nothing.
std::optional<art::Rgba> colourOf(const std::string& text) {
    unsigned red = 0, green = 0, blue = 0, alpha = 255;
    const int read = std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &red, &green, &blue, &alpha);
    if (read < 3)
        return std::nullopt;
    return art::Rgba{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue),
                     static_cast<std::uint8_t>(alpha)};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 8 && argc != 9) {
        std::cerr << "Usage: art_font <out.fnt> <font file> <size> <outline> <top> <bottom> <edge> [characters]\n";
        return 2;
    }
    art::FontBaker::Style style;
    style.fontFile = argv[2];
    style.size = std::atoi(argv[3]);
    style.outline = std::atoi(argv[4]);
    const auto top = colourOf(argv[5]), bottom = colourOf(argv[6]), edge = colourOf(argv[7]);
    // atoi turns text without a number into 0, which the lower bound refuses. The three colours
    // must be known to be present before they are dereferenced below.
    if (style.size < 4 || style.size > 256 || !top || !bottom || !edge) {
        std::cerr << "error: want a size of 4 to 256 and colours as #rrggbb[aa]\n";
        return 2;
    }
    style.top = *top;
    style.bottom = *bottom;
    style.edge = *edge;
    // Plain ASCII unless the recipe names the characters.
    for (char32_t c = 32; c < 127; ++c)
        style.characters += c;
    // The given characters replace the ASCII set; they are not added to it.
    if (argc == 9) {
        style.characters.clear();
        // The cast makes byte 0xE9 count as 233 even where char is signed and would hold a
        // negative value.
        for (const char c : std::string(argv[8]))
            style.characters += static_cast<unsigned char>(c);
    }

    std::string problem;
    const std::optional<art::FontBaker::Baked> baked = art::FontBaker::bake(style, problem);
    if (!baked) {
        std::cerr << "error: " << argv[1] << ": " << problem << '\n';
        return 1;
    }
    // Nothing is written until baking has succeeded. The page takes the font's path with another
    // extension, "out/big.png" for "out/big.fnt", and the .fnt gets only the file name "big.png".
    std::filesystem::path fnt = argv[1];
    std::filesystem::create_directories(fnt.parent_path());
    std::filesystem::path page = fnt;
    page.replace_extension(".png");
    if (!art::savePng(baked->page, page.string())) {
        std::cerr << "error: cannot write " << page.string() << '\n';
        return 1;
    }
    // Written after the page, so a page that fails to save leaves no new .fnt pointing to it.
    if (!art::saveText(art::FontBaker::fntOf(*baked, style, page.filename().string()), fnt.string())) {
        std::cerr << "error: cannot write " << fnt.string() << '\n';
        return 1;
    }
    return 0;
}
