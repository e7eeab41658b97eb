/*
 * Builds fades, tints and blinking from Tween closures. The outer closure runs when the action
 * begins and captures the node's current value; the one it returns sets the state from the
 * progress. Reverses are made on request by a further closure, so FadeIn and FadeOut can name each
 * other without endless recursion.
 */
#include "engine/core/actions/Appearance.h"

#include "engine/base/Algorithm.h"
#include "engine/core/Node.h"
#include "engine/core/actions/Tween.h"

namespace engine {
namespace {

std::uint8_t blend(int from, int to, float progress) {
    return toChannel(lerp(static_cast<float>(from), static_cast<float>(to), progress));
}

Tween::Begin fade(std::uint8_t end) {
    return [end](Node& node) {
        return [&node, start = node.getOpacity(), end](float t) { node.setOpacity(blend(start, end, t)); };
    };
}

Tween::Apply tint(Node& node, int red, int green, int blue) {
    return [=, &node, start = node.getColor()](float t) {
        node.setColor({blend(start.r, red, t), blend(start.g, green, t), blend(start.b, blue, t)});
    };
}

} // namespace

Action* FadeTo::create(float seconds, std::uint8_t opacity) {
    return Tween::create(seconds, fade(opacity));
}

Action* FadeIn::create(float seconds) {
    return Tween::create(seconds, fade(255), [=] { return FadeOut::create(seconds); });
}

Action* FadeOut::create(float seconds) {
    return Tween::create(seconds, fade(0), [=] { return FadeIn::create(seconds); });
}

Action* TintTo::create(float seconds, Color3B color) {
    return Tween::create(seconds, [=](Node& node) { return tint(node, color.r, color.g, color.b); });
}

Action* TintBy::create(float seconds, int red, int green, int blue) {
    const auto begin = [=](Node& node) {
        const Color3B start = node.getColor();
        // The sums stay plain ints, so 200 + 100 aims at 300 instead of wrapping round; toChannel
        // is applied to the blended value afterwards.
        return tint(node, start.r + red, start.g + green, start.b + blue);
    };
    return Tween::create(seconds, begin, [=] { return create(seconds, -red, -green, -blue); });
}

Action* Blink::create(float seconds, int blinks) {
    const auto begin = [blinks](Node& node) {
        return [&node, blinks, wasVisible = node.isVisible()](float t) {
            // With 2 blinks, t = 0.1 gives 0.2 and hides the node, while t = 0.3 gives 0.6 and
            // shows it. The end is a case of its own because fmod gives 0 there, which would leave
            // the node hidden.
            node.setVisible(t >= 1 ? wasVisible : std::fmod(t * static_cast<float>(blinks), 1.0f) >= 0.5f);
        };
    };
    return Tween::create(seconds, begin, [=] { return create(seconds, blinks); });
}

} // namespace engine
