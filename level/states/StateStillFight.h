#pragma once

#include "level/I_State.h"

/// The hits still in flight land on the enemy that walked in.
class StateStillFight final : public I_State {
public:
    StateStillFight() : I_State(STATE_STILLFIGHT) {}

    void onEnter(GameScene* game) override;
    void execute(GameScene* game, float dt) override;
    void onExit(GameScene* game) override;
};
