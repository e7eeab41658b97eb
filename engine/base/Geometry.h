/*
 * Plain value types for points, sizes and rectangles, with the arithmetic that layout and hit
 * tests need. A rectangle is a corner with the lowest x and y plus a size, and its edges, centre
 * and overlaps are derived from those two. Nothing here rejects a negative size.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;

constexpr float toRadians(float degrees) {
    return degrees * (kPi / 180.0f);
}

/// A point or an offset. In the scene x grows to the right and y upwards.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    // Compares exactly, without a tolerance, and so do Size and Rect: two results that differ by
    // rounding are unequal.
    constexpr bool operator==(Vec2 other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(Vec2 other) const { return !(*this == other); }

    [[nodiscard]] float length() const { return std::hypot(x, y); }
    [[nodiscard]] float distance(Vec2 other) const { return (*this - other).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(Size other) const { return width == other.width && height == other.height; }
    constexpr bool operator!=(Size other) const { return !(*this == other); }

    // One side of zero or less is enough. Written as a negation so that a NaN side counts as empty
    // too.
    [[nodiscard]] constexpr bool isEmpty() const { return !(width > 0 && height > 0); }
    /// The point at a fraction of this size: (0.5, 0.5) is the centre.
    [[nodiscard]] constexpr Vec2 pointAt(Vec2 fraction) const { return {width * fraction.x, height * fraction.y}; }
    [[nodiscard]] constexpr Vec2 center() const { return pointAt({0.5f, 0.5f}); }
};

// The containment and overlap tests assume a size that is not negative; with a negative width the
// minimum would lie right of the maximum.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 corner, Size extent) : origin(corner), size(extent) {}
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

    constexpr bool operator==(const Rect& other) const { return origin == other.origin && size == other.size; }
    constexpr bool operator!=(const Rect& other) const { return !(*this == other); }

    [[nodiscard]] constexpr float getMinX() const { return origin.x; }
    [[nodiscard]] constexpr float getMaxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float getMinY() const { return origin.y; }
    [[nodiscard]] constexpr float getMaxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr Vec2 center() const { return origin + size.center(); }

    /// Of empty size when the two do not overlap.
    [[nodiscard]] constexpr Rect intersection(const Rect& other) const {
        // The overlap runs from the larger minimum to the smaller maximum: for x ranges 0 to 10
        // and 5 to 20, from 5 to 10.
        const Vec2 low(std::max(getMinX(), other.getMinX()), std::max(getMinY(), other.getMinY()));
        const Vec2 high(std::min(getMaxX(), other.getMaxX()), std::min(getMaxY(), other.getMaxY()));
        // Ranges 0 to 10 and 20 to 30 would give a width of -10, which becomes 0. The origin then
        // stays at 20, so an empty result still has a position that means nothing.
        return {low, {std::max(high.x - low.x, 0.0f), std::max(high.y - low.y, 0.0f)}};
    }

    /// Edges count as inside.
    [[nodiscard]] constexpr bool containsPoint(Vec2 point) const {
        return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
    }
    // Touching edges count as meeting, so this can be true while `intersection` is empty: 0 to 10
    // and 10 to 20 share only the line at 10.
    [[nodiscard]] constexpr bool intersectsRect(const Rect& other) const {
        return getMinX() <= other.getMaxX() && other.getMinX() <= getMaxX() && getMinY() <= other.getMaxY() &&
               other.getMinY() <= getMaxY();
    }
};

} // namespace engine
