// What the level does for its hero strip and its battle stage.

#include "level/GameScene.h"

#include "board/Board.h"
#include "data/CommonData.h"
#include "level/GameFSM.h"

int GameScene::getLevelId() const {
    return GD_CURRENTLEVEL_ID;
}

PlayMode GameScene::getPlayMode() const {
    return currentPlayMode();
}

void GameScene::showBoardMask(bool show) {
    if (parts.mBoard)
        parts.mBoard->showBoardMask(show, true);
}

void GameScene::addYellowWon(int amount) {
    session.mYellowWon += amount;
}

void GameScene::addBlueWon(int amount) {
    attempt.mBlueWon += amount;
}

engine::Node* GameScene::getRewardLayer() {
    return parts.mBoard ? parts.mBoard->display.mElementNode : nullptr;
}

// The board's hit that killed brings the next enemy in, once it has noted what is still on its way.
void GameScene::onEnemyKilled(bool) {}
