/*
 * Starts readyGo once on entry; its frames and exit are empty.
 */
#include "level/states/StateReady.h"

#include "level/GameScene.h"

void StateReady::onEnter(GameScene* game) {
    game->readyGo();
}

void StateReady::execute(GameScene*, float) {}

void StateReady::onExit(GameScene*) {}
