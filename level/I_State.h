#pragma once

#include "level/GState.h"

class GameScene;

/// One phase of a level. A state holds only its id and hands each of its three moments to the level scene, which
/// decides everything. The scene may replace the state from inside any of them, so after a call into the scene a
/// state touches nothing of its own.
class I_State {
public:
    explicit I_State(GState stateId) : id(stateId) {}
    virtual ~I_State() = default;
    I_State(const I_State&) = delete;
    I_State& operator=(const I_State&) = delete;

    virtual void onEnter(GameScene* game) = 0;
    virtual void execute(GameScene* game, float dt) = 0;
    virtual void onExit(GameScene* game) = 0;

    const GState id;
};
