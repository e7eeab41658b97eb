#pragma once

#include "level/I_State.h"

/// The board fills its holes, then the creatures and enemies take their turn.
class StateRemap final : public I_State {
public:
    StateRemap() : I_State(STATE_REMAP) {}

    void onEnter(GameScene* game) override;
    void execute(GameScene* game, float dt) override;
    void onExit(GameScene* game) override;
};
