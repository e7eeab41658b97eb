/*
 * GameScene does the work on entry and each frame; exit undoes nothing.
 */
#include "level/states/StateWin.h"

#include "level/GameScene.h"

void StateWin::onEnter(GameScene* game) {
    game->enterWinState();
}

void StateWin::execute(GameScene* game, float dt) {
    game->updateWin(dt);
}

void StateWin::onExit(GameScene*) {}
