#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/actions/Action.h"

// Actions on a node's place, size and angle. The "By" forms count from the value at their first step and have a
// reverse; all of them end on their exact end value.

namespace engine {

struct MoveTo {
    static Action* create(float seconds, Vec2 position);
};

struct MoveBy {
    static Action* create(float seconds, Vec2 offset);
};

/// A cubic curve from the node's position.
struct BezierPath {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

struct BezierTo {
    static Action* create(float seconds, const BezierPath& path);
};

/// All three points are relative to the start.
struct BezierBy {
    static Action* create(float seconds, const BezierPath& path);
};

struct JumpTo {
    static Action* create(float seconds, Vec2 position, float height, int jumps);
};

struct JumpBy {
    static Action* create(float seconds, Vec2 offset, float height, int jumps);
};

/// Jitters by up to the given strengths and ends where it began, also when shakes overlap.
struct Shake {
    static Action* create(float seconds, float strengthX, float strengthY);
};

struct ScaleTo {
    static Action* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static Action* create(float seconds, float scaleX, float scaleY);
};

struct ScaleBy {
    static Action* create(float seconds, float factor) { return create(seconds, factor, factor); }
    static Action* create(float seconds, float factorX, float factorY);
};

/// Turns the shorter way round.
struct RotateTo {
    static Action* create(float seconds, float degrees);
};

struct RotateBy {
    static Action* create(float seconds, float degrees);
};

} // namespace engine
