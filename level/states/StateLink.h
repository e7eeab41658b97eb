#pragma once

#include "level/I_State.h"

/// The player's turn, unless the level is already decided when it would begin.
class StateLink final : public I_State {
public:
    StateLink() : I_State(STATE_LINK) {}

    void onEnter(GameScene* game) override;
    void execute(GameScene* game, float dt) override;
    void onExit(GameScene* game) override;
};
