/*
 * Forwards entry, each frame's dt and exit to GameScene's still-fight methods; the state object
 * itself stores nothing.
 */
#include "level/states/StateStillFight.h"

#include "level/GameScene.h"

void StateStillFight::onEnter(GameScene* game) {
    game->enterStillFightState();
}

void StateStillFight::execute(GameScene* game, float dt) {
    game->updateStillFight(dt);
}

void StateStillFight::onExit(GameScene* game) {
    game->exitStillFightState();
}
