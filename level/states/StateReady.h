#pragma once

#include "level/I_State.h"

/// The opening: the stage, the heroes and the board come in, and the player waits.
class StateReady final : public I_State {
public:
    StateReady() : I_State(STATE_READY) {}

    void onEnter(GameScene* game) override;
    void execute(GameScene* game, float dt) override;
    void onExit(GameScene* game) override;
};
