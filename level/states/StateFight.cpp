/*
 * Passes the state's enter, per-frame and exit calls to GameScene and keeps no data itself.
 */
#include "level/states/StateFight.h"

#include "level/GameScene.h"

void StateFight::onEnter(GameScene* game) {
    game->enterFightState();
}

void StateFight::execute(GameScene* game, float dt) {
    game->updateFight(dt);
}

void StateFight::onExit(GameScene* game) {
    game->exitFightState();
}
