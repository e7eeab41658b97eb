#pragma once

#include "level/I_State.h"

/// The level is won. Final: the results replace the level.
class StateWin final : public I_State {
public:
    StateWin() : I_State(STATE_WIN) {}

    void onEnter(GameScene* game) override;
    void execute(GameScene* game, float dt) override;
    void onExit(GameScene* game) override;
};
