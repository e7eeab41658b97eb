#pragma once

#include "engine/core/actions/Action.h"
#include "engine/media/Animation.h"

// Actions for sprites. On any other node they take their time and change nothing.

namespace engine {

struct Animate {
    static Action* create(Animation* animation);
};

struct FlipX {
    static Action* create(bool flipped);
};

struct FlipY {
    static Action* create(bool flipped);
};

} // namespace engine
