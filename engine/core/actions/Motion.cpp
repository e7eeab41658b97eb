/*
 * Moves, scales, turns and shakes a node through Tween closures. Start values are read when the
 * action begins, not when it is created, so each round of a repeated "By" action goes on from
 * where the last one ended. Plain moves are jumps with no height. The helpers capture the node by
 * reference, and the tween calls them with its progress.
 */
#include "engine/core/actions/Motion.h"

#include "engine/base/Algorithm.h"
#include "engine/base/Random.h"
#include "engine/core/Node.h"
#include "engine/core/actions/Tween.h"

namespace engine {
namespace {

Tween::Apply followCurve(Node& node, const BezierPath& path) {
    return [&node, start = node.getPosition(), path](float t) {
        const float u = 1 - t;
        // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At t = 1 just
        // the end point is left.
        node.setPosition(start * (u * u * u) + path.control1 * (3 * u * u * t) + path.control2 * (3 * u * t * t) +
                         path.end * (t * t * t));
    };
}

Tween::Apply travel(Node& node, Vec2 end, float jumpHeight = 0, int jumps = 0) {
    return [=, &node, start = node.getPosition()](float t) {
        const float jumped = t * static_cast<float>(jumps);
        // The phase within the current jump. Taking the floor keeps it from going negative when an
        // easing dips below 0.
        const float phase = jumped - std::floor(jumped);
        // 4 * phase * (1 - phase) is a parabola that peaks at 1 in mid-jump. With 2 jumps, t =
        // 0.25 gives phase 0.5 and the full height; at t = 1 the phase is 0, so nothing is added
        // to the end point.
        node.setPosition(lerp(start, end, t) + Vec2(0, jumpHeight * 4 * phase * (1 - phase)));
    };
}

Tween::Apply resize(Node& node, Vec2 end) {
    return [&node, start = Vec2(node.getScaleX(), node.getScaleY()), end](float t) {
        const Vec2 scale = lerp(start, end, t);
        node.setScale(scale.x, scale.y);
    };
}

Tween::Apply turn(Node& node, float start, float end) {
    return [=, &node](float t) { node.setRotation(lerp(start, end, t)); };
}

float reciprocal(float factor) {
    // A factor of 0 has no reciprocal; 0 stands in to keep infinity out of the scale.
    return factor != 0 ? 1 / factor : 0;
}

} // namespace

Action* MoveTo::create(float seconds, Vec2 position) {
    return JumpTo::create(seconds, position, 0, 0);
}

Action* MoveBy::create(float seconds, Vec2 offset) {
    return JumpBy::create(seconds, offset, 0, 0);
}

Action* BezierTo::create(float seconds, const BezierPath& path) {
    return Tween::create(seconds, [=](Node& node) { return followCurve(node, path); });
}

Action* BezierBy::create(float seconds, const BezierPath& path) {
    const auto begin = [=](Node& node) {
        const Vec2 start = node.getPosition();
        return followCurve(node, {start + path.control1, start + path.control2, start + path.end});
    };
    return Tween::create(seconds, begin, [=] {
        // The same curve seen from its end, with the control points swapped. On one axis, controls
        // 1 and 4 with end 10 become -6, -9 and -10, which lead from 10 by way of 4 and 1 back to
        // 0.
        return create(seconds, {path.control2 - path.end, path.control1 - path.end, -path.end});
    });
}

Action* JumpTo::create(float seconds, Vec2 position, float height, int jumps) {
    return Tween::create(seconds, [=](Node& node) { return travel(node, position, height, jumps); });
}

Action* JumpBy::create(float seconds, Vec2 offset, float height, int jumps) {
    return Tween::create(
        seconds, [=](Node& node) { return travel(node, node.getPosition() + offset, height, jumps); },
        [=] { return create(seconds, -offset, height, jumps); });
}

Action* Shake::create(float seconds, float strengthX, float strengthY) {
    return Tween::create(seconds, [=](Node& node) {
        // Each shake takes back only its own offset. Sixteenths add and subtract without rounding.
        return [=, &node, applied = Vec2()](float t) mutable {
            const auto jitter = [](float strength) {
                // Truncating towards zero keeps the jitter from growing past the strength: 3.99
                // becomes 63 / 16 = 3.9375.
                return std::trunc(Random::getInstance()->nextFloat(-strength, strength) * 16) / 16;
            };
            // The last call takes the remaining offset back and adds none.
            const Vec2 offset = t < 1 ? Vec2{jitter(strengthX), jitter(strengthY)} : Vec2();
            node.setPosition(node.getPosition() - std::exchange(applied, offset) + offset);
        };
    });
}

Action* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    return Tween::create(seconds, [=](Node& node) { return resize(node, {scaleX, scaleY}); });
}

Action* ScaleBy::create(float seconds, float factorX, float factorY) {
    const auto begin = [=](Node& node) {
        return resize(node, {node.getScaleX() * factorX, node.getScaleY() * factorY});
    };
    return Tween::create(seconds, begin, [=] { return create(seconds, reciprocal(factorX), reciprocal(factorY)); });
}

Action* RotateTo::create(float seconds, float degrees) {
    return Tween::create(seconds, [=](Node& node) {
        // Shifts the start by whole turns, which looks the same, and keeps the end exact. From 350
        // to 10 degrees the difference is -340 and its remainder 20, so the node turns from -10 to
        // 10.
        return turn(node, degrees - std::remainder(degrees - node.getRotation(), 360.0f), degrees);
    });
}

Action* RotateBy::create(float seconds, float degrees) {
    return Tween::create(
        seconds, [=](Node& node) { return turn(node, node.getRotation(), node.getRotation() + degrees); },
        [=] { return create(seconds, -degrees); });
}

} // namespace engine
