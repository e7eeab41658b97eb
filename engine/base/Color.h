/*
 * Colours with 8-bit channels, with and without alpha, and the arithmetic to tint them.
 * Multiplying two colours multiplies each channel as a fraction, so white leaves the other colour
 * unchanged and black gives black.
 */
#pragma once

#include <cstdint>

namespace engine {

/// The product of two channels read as fractions of 255.
constexpr std::uint8_t modulate(std::uint8_t a, std::uint8_t b) {
    // Adding 127 rounds to the nearest value: 100 * 130 is 13000, and 13127 / 255 gives 51, where
    // plain division would give 50. The product is computed as int and cannot overflow.
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

/// The nearest channel value; easings overshoot, so the input may lie outside 0 to 255.
constexpr std::uint8_t toChannel(float value) {
    // Clamped before the cast, since converting a float outside the channel's range is undefined:
    // 300 gives 255, -20 gives 0 and 99.6 gives 100.
    return static_cast<std::uint8_t>(value >= 255 ? 255 : value > 0 ? value + 0.5f : 0);
}

struct Color3B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}

    constexpr Color3B operator*(Color3B tint) const {
        return {modulate(r, tint.r), modulate(g, tint.g), modulate(b, tint.b)};
    }
    constexpr bool operator==(Color3B other) const { return r == other.r && g == other.g && b == other.b; }
    constexpr bool operator!=(Color3B other) const { return !(*this == other); }
};

struct Color4B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // A default colour is fully transparent, unlike one made from a Color3B, which is opaque.
    std::uint8_t a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Not explicit, so a Color3B can be passed wherever a Color4B is expected.
    constexpr Color4B(Color3B color, std::uint8_t alpha = 255) : Color4B(color.r, color.g, color.b, alpha) {}

    [[nodiscard]] constexpr Color3B rgb() const { return {r, g, b}; }

    constexpr Color4B operator*(Color4B tint) const { return {rgb() * tint.rgb(), modulate(a, tint.a)}; }
    constexpr bool operator==(Color4B other) const { return rgb() == other.rgb() && a == other.a; }
    constexpr bool operator!=(Color4B other) const { return !(*this == other); }
};

namespace colors {
constexpr Color3B White{255, 255, 255};
constexpr Color3B Black{0, 0, 0};
constexpr Color3B Gray{166, 166, 166};
constexpr Color3B Red{255, 0, 0};
constexpr Color3B Green{0, 255, 0};
constexpr Color3B Blue{0, 0, 255};
constexpr Color3B Yellow{255, 255, 0};
} // namespace colors

} // namespace engine
