/*
 * Builds a 2D transform from two axis vectors and an origin, finds the bounds of a transformed
 * rectangle and inverts the mapping.
 */
#include "engine/base/Transform.h"

namespace engine {
namespace {

// Quarter turns are exact, so a wall or a page turned by 90 degrees keeps whole-number corners.
Vec2 clockwiseDirection(float degrees) {
    if (degrees == 0)
        return {1, 0};
    // The sine is negated so that positive degrees turn clockwise with y pointing up: 90 gives (0,
    // -1).
    const Vec2 direction(std::cos(toRadians(degrees)), -std::sin(toRadians(degrees)));
    if (std::fmod(degrees, 90.0f) == 0)
        return {std::round(direction.x), std::round(direction.y)};
    return direction;
}

} // namespace

Transform Transform::place(Vec2 position, float degrees, Vec2 scale, Vec2 pivot) {
    const Vec2 right = clockwiseDirection(degrees);
    Transform result{right * scale.x, Vec2(-right.y, right.x) * scale.y, {}};
    // The origin is set last, from the finished axes, so that `pivot` lands on `position`.
    result.origin = position - result.applyToOffset(pivot);
    return result;
}

Rect Transform::boundsOf(const Rect& rect) const {
    const Vec2 corner = apply(rect.origin);
    const Vec2 across = xAxis * rect.size.width;
    const Vec2 up = yAxis * rect.size.height;
    // Negative edge parts move the low corner. A 10 by 4 rectangle turned by 90 has across (0,
    // -10) and up (4, 0), so the box starts 10 below the corner and measures 4 by 10.
    return {corner.x + std::min(across.x, 0.0f) + std::min(up.x, 0.0f),
            corner.y + std::min(across.y, 0.0f) + std::min(up.y, 0.0f), std::abs(across.x) + std::abs(up.x),
            std::abs(across.y) + std::abs(up.y)};
}

std::optional<Transform> Transform::inverse() const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    // Refuses zero, subnormal, infinite and NaN determinants before anything is divided by them.
    if (!std::isnormal(determinant))
        return std::nullopt;
    Transform result{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant, {}};
    result.origin = -result.applyToOffset(origin);
    return result;
}

} // namespace engine
