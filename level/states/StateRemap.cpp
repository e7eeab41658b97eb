/*
 * Hands entry, frame time and exit to GameScene's remap methods, holding no progress of its own.
 */
#include "level/states/StateRemap.h"

#include "level/GameScene.h"

void StateRemap::onEnter(GameScene* game) {
    game->enterRemapState();
}

void StateRemap::execute(GameScene* game, float dt) {
    game->updateRemap(dt);
}

void StateRemap::onExit(GameScene* game) {
    game->exitRemapState();
}
