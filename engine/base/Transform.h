#pragma once

#include "engine/base/Geometry.h"

#include <optional>

namespace engine {

/// A 2D affine map, given by where it sends the two unit axes and the origin.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    /// Scales and turns clockwise about `pivot`, which lands on `position`.
    static Transform place(Vec2 position, float degrees = 0, Vec2 scale = {1, 1}, Vec2 pivot = {});

    [[nodiscard]] constexpr Vec2 applyToOffset(Vec2 offset) const { return xAxis * offset.x + yAxis * offset.y; }
    [[nodiscard]] constexpr Vec2 apply(Vec2 point) const { return applyToOffset(point) + origin; }
    /// Whether upright rectangles stay upright: no turn but by quarters.
    [[nodiscard]] constexpr bool keepsAxes() const {
        return (xAxis.y == 0 && yAxis.x == 0) || (xAxis.x == 0 && yAxis.y == 0);
    }
    /// The upright box around the mapped rectangle.
    [[nodiscard]] Rect boundsOf(const Rect& rect) const;
    /// None when the map flattens the plane (a scale of 0).
    [[nodiscard]] std::optional<Transform> inverse() const;

    /// `outer * inner` applies `inner` first.
    constexpr Transform operator*(const Transform& inner) const {
        return {applyToOffset(inner.xAxis), applyToOffset(inner.yAxis), apply(inner.origin)};
    }
};

} // namespace engine
