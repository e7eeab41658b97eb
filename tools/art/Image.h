#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace art {

/// An RGBA picture in memory, so the packer and the font tool can compose pages without holding SDL surfaces.
struct Image {
    int width = 0;
    int height = 0;
    /// Row by row, four bytes a pixel: red, green, blue, alpha.
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    [[nodiscard]] std::uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    [[nodiscard]] const std::uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
    /// Copies `source` with its top left at (x, y); the caller keeps it inside.
    void paste(const Image& source, int x, int y);
};

[[nodiscard]] std::optional<Image> loadPng(const std::string& path);
/// Both write beside the place and rename, so a link already there is replaced and its target left alone.
[[nodiscard]] bool savePng(const Image& image, const std::string& path);
[[nodiscard]] bool saveText(const std::string& text, const std::string& path);

} // namespace art
