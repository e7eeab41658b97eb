/*
 * Acts on entry alone; frames and exit do nothing here.
 */
#include "level/states/StateLose.h"

#include "level/GameScene.h"

void StateLose::onEnter(GameScene* game) {
    game->enterLoseState();
}

void StateLose::execute(GameScene*, float) {}

void StateLose::onExit(GameScene*) {}
