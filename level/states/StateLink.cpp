/*
 * Delegates all three state callbacks to GameScene's link methods, so the object carries nothing
 * between turns.
 */
#include "level/states/StateLink.h"

#include "level/GameScene.h"

void StateLink::onEnter(GameScene* game) {
    game->enterLinkState();
}

void StateLink::execute(GameScene* game, float dt) {
    game->updateLink(dt);
}

void StateLink::onExit(GameScene* game) {
    game->exitLinkState();
}
