#pragma once

#include "level/I_State.h"

/// An enemy died and the next one walks in.
class StateNextboss final : public I_State {
public:
    StateNextboss() : I_State(STATE_NEXTBOSS) {}

    void onEnter(GameScene* game) override;
    void execute(GameScene* game, float dt) override;
    void onExit(GameScene* game) override;
};
