#pragma once

#include "level/I_State.h"

/// A released link flies to the heroes and on to the enemy.
class StateFight final : public I_State {
public:
    StateFight() : I_State(STATE_FIGHT) {}

    void onEnter(GameScene* game) override;
    void execute(GameScene* game, float dt) override;
    void onExit(GameScene* game) override;
};
