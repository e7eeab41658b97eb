/*
 * Leaves the whole change of enemy to GameScene, with matching calls on entry, each frame and
 * exit.
 */
#include "level/states/StateNextboss.h"

#include "level/GameScene.h"

void StateNextboss::onEnter(GameScene* game) {
    game->enterNextbossState();
}

void StateNextboss::execute(GameScene* game, float dt) {
    game->updateNextboss(dt);
}

void StateNextboss::onExit(GameScene* game) {
    game->exitNextbossState();
}
