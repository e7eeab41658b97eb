#pragma once

#include "engine/base/Color.h"
#include "engine/core/actions/Action.h"

// Actions on a node's opacity, colour and visibility. Fades start from the opacity the node has.

namespace engine {

struct FadeTo {
    static Action* create(float seconds, std::uint8_t opacity);
};

struct FadeIn {
    static Action* create(float seconds);
};

struct FadeOut {
    static Action* create(float seconds);
};

struct TintTo {
    static Action* create(float seconds, Color3B color);
};

struct TintBy {
    static Action* create(float seconds, int red, int green, int blue);
};

/// Hidden for the first half of each blink; ends as visible as it began.
struct Blink {
    static Action* create(float seconds, int blinks);
};

} // namespace engine
