// What the level does in each of its states. Any of these may send the event that replaces the calling state.

#include "level/GameScene.h"

#include "board/Board.h"
#include "engine/scene/Label.h"
#include "level/GameFSM.h"
#include "level/heroes/HeroStage.h"
#include "level/stage/PlantStage.h"
#include "services/GameSound.h"

void GameScene::readyGo() {
    parts.mFightStage->openStage();
    parts.mHeroStage->openStage();
    parts.mBoard->openStage();
    GameSound* sound = GameSound::getInstance();
    if (sound->getMusicEnable())
        sound->playBgSound("sound/ogg/music_ingame.ogg");
    if (sound->getSoundEnable())
        sound->playEffect("sound/ogg/LevelCompletedPetri.ogg");
    scheduleOnce(&GameScene::readyGoFinish, kOpeningSeconds);
}

void GameScene::readyGoFinish(float) {
    ++turn.mNextEnemyNumber;
    parts.mGameFSM->processEvent(EVENT_INPUT);
}

void GameScene::enterLinkState() {
    // Decided only here, at the start of a turn, so that the refill and the enemies' turn come first.
    if (isGameWin())
        return parts.mGameFSM->processEvent(EVENT_WIN);
    if (isGameLose()) {
        attempt.mDeadLockLose = 0;
        return parts.mGameFSM->processEvent(EVENT_LOSE);
    }
    parts.mBoard->enterLinkState();
}

void GameScene::updateLink(float dt) {
    parts.mBoard->updateLink(dt);
}

void GameScene::exitLinkState() {
    parts.mBoard->exitLinkState();
}

void GameScene::enterWinState() {
    moves.mMovesLeft = moves.mMoves - moves.mMovesUsed;
    attempt.mIsWin = true;
    parts.mFightStage->enterWinState();
    parts.mHeroStage->enterWinState();
    showYouWin();
    GameSound* sound = GameSound::getInstance();
    if (sound->getSoundEnable())
        sound->playEffect("sound/ogg/SFX_FiendCheer.ogg");
    if (sound->getMusicEnable()) {
        sound->stopBgSound();
        sound->playBgSound("sound/ogg/music_victory.ogg");
    }
}

void GameScene::updateWin(float dt) {
    attempt.mWinElapsed += dt;
}

void GameScene::enterLoseState() {
    moves.mMovesLeft = moves.mMoves - moves.mMovesUsed;
    attempt.mIsWin = false;
    scheduleOnce(&GameScene::showEndDialog, kOpeningSeconds);
}
