#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Pixels in memory, rows from the top, alpha not premultiplied. A plain value, usable on any thread.
class Image {
public:
    /// No side is longer; it keeps a damaged file or a runaway label from exhausting memory.
    static constexpr int kMaxSide = 8192;

    Image() = default;
    /// Empty when a side is not between 1 and `kMaxSide`.
    Image(int width, int height, Color4B fill = {});

    /// From the bytes of a PNG or JPEG file; empty when they are neither.
    static Image decode(std::string_view fileContent);

    /// What a picture's size is and whether none of its pixels shows anything through, as `decode` would give them.
    struct Outline {
        int width = 0;
        int height = 0;
        bool opaque = false;
    };
    /// From the same bytes, without holding the picture: a PNG is read a row at a time up to its first see-through
    /// pixel, and not past its header when it can have none. Zero sides when they are no picture; a file damaged
    /// further on may still have an outline, and then decodes to nothing.
    static Outline outline(std::string_view fileContent);
    /// Logs a failure.
    bool savePng(const std::string& path) const;

    [[nodiscard]] bool isEmpty() const { return m_pixels.empty(); }
    [[nodiscard]] int getWidth() const { return m_width; }
    [[nodiscard]] int getHeight() const { return m_height; }
    [[nodiscard]] Size getSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    [[nodiscard]] const std::vector<Color4B>& getPixels() const { return m_pixels; }
    [[nodiscard]] Color4B* data() { return m_pixels.data(); }

    /// Transparent outside the image.
    [[nodiscard]] Color4B getPixel(int x, int y) const {
        return contains(x, y) ? m_pixels[y * m_width + x] : Color4B();
    }
    /// These three leave out what falls outside the image.
    void setPixel(int x, int y, Color4B color);
    void fillRect(int x, int y, int width, int height, Color4B color);
    /// Blends `other` over this image, its top left corner at (x, y).
    void drawImage(const Image& other, int x, int y, Color4B tint = colors::White);

private:
    [[nodiscard]] bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    int m_width = 0;
    int m_height = 0;
    std::vector<Color4B> m_pixels;
};

} // namespace engine
