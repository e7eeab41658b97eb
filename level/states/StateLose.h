#pragma once

#include "level/I_State.h"

/// The level is lost unless the player buys moves.
class StateLose final : public I_State {
public:
    StateLose() : I_State(STATE_LOSE) {}

    void onEnter(GameScene* game) override;
    void execute(GameScene* game, float dt) override;
    void onExit(GameScene* game) override;
};
