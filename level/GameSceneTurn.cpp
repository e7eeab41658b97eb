// The turn between two links: the refill, the heroes whose bars are full, the octopuses, the enemy, the piranhas
// and the swamps, a second refill when piranhas ate, the dead-board test and the return of input. Each step hands
// on to the next by a call back from the board or by a delay on the level, which dies with it.

#include "level/GameScene.h"

#include "board/Board.h"
#include "engine/core/Actions.h"
#include "level/GameFSM.h"
#include "level/heroes/HeroStage.h"
#include "level/stage/PlantStage.h"

using namespace engine;

namespace {

bool isFullEnergy(HeroStage& heroes, int color) {
    switch (color) {
    case ElementId::Purple:
        return heroes.isPurpleFullEnergy();
    case ElementId::Red:
        return heroes.isRedFullEnergy();
    case ElementId::Green:
        return heroes.isGreenFullEnergy();
    case ElementId::Blue:
        return heroes.isBlueFullEnergy();
    default:
        return heroes.isYellowFullEnergy();
    }
}

} // namespace

void GameScene::enterRemapState() {
    parts.mBoard->remap();
}

void GameScene::updateRemap(float dt) {
    parts.mBoard->updateRemap(dt);
}

void GameScene::exitRemapState() {}

void GameScene::checkSkillFull() {
    HeroStage* heroes = parts.mHeroStage;
    Board* board = parts.mBoard;
    bool fired = false;
    for (int color = ElementId::Purple; color <= ElementId::Yellow; ++color) {
        // The landing places first: asking a bar whether it is full empties its hero's count.
        if (board->creatures.mSkillCandidates.empty() || !isFullEnergy(*heroes, color))
            continue;
        const Hero* hero = heroes->getHero(color);
        heroes->showSkillAction(hero ? hero->data.currentSkill : 0);
        board->showSkillAction(color);
        fired = true;
    }
    if (fired) {
        // The first landing goes on with the turn.
        turn.mSpawnerStepDone = false;
        return;
    }
    // A prop's resolution gives the creatures no turn.
    if (session.mPropMoveRunning)
        return checkBoardDeadlock();
    const float seconds = board->layoutSpawerFight();
    runAction(delayedCall(seconds, [this] { checkEnemyFight(); }));
}

void GameScene::layoutSkillFinish() {
    if (turn.mSpawnerStepDone)
        return;
    turn.mSpawnerStepDone = true;
    const float seconds = parts.mBoard->layoutSpawerFight();
    runAction(delayedCall(seconds, [this] { checkEnemyFight(); }));
}

void GameScene::checkEnemyFight() {
    Board* board = parts.mBoard;
    const bool enemy = parts.mFightStage->CheckFight();
    const bool piranhas = board->CheckPiranhaFight();
    const bool swamps = board->CheckswampFight();
    if (enemy || piranhas || swamps) {
        turn.mEnemyTurnDone = false;
        return layoutEnemyFight(enemy, piranhas, swamps);
    }
    checkBoardDeadlock();
    board->resetAllJustBorn();
}

void GameScene::layoutEnemyFight(bool enemy, bool piranhas, bool swamps) {
    Board* board = parts.mBoard;
    float seconds = 0;
    // An enemy whose turn it is on a board with no colour at four cells does not throw.
    if (enemy && board->layoutHas4()) {
        const Enemy* current = parts.mFightStage->getCurEnemy();
        seconds = board->showEnemyAction(current ? current->mSkill : 0);
    }
    if (piranhas) {
        runAction(delayedCall(seconds, [this, enemy] { parts.mBoard->layoutPiranhaFight(enemy); }));
        seconds += board->caculatePiranhaFightTime();
    }
    const auto finish = [this, piranhas] {
        if (piranhas)
            remapAgain();
        else
            layoutEnemyFightFinish();
    };
    if (!swamps) {
        runAction(delayedCall(seconds, finish));
        return;
    }
    // A new swamp takes its cell only when it lands: the board is judged after that, not by the colour it covers.
    runAction(delayedCall(seconds, [this, finish] { runAction(delayedCall(parts.mBoard->layoutSwampFight(), finish)); }));
}

void GameScene::remapAgain() {
    parts.mBoard->resetAllJustBorn();
    parts.mBoard->remapAgain();
}

void GameScene::layoutEnemyFightFinish() {
    parts.mBoard->resetAllJustBorn();
    if (turn.mEnemyTurnDone)
        return;
    turn.mEnemyTurnDone = true;
    checkBoardDeadlock();
}

void GameScene::checkBoardDeadlock() {
    parts.mHeroStage->hideAllEnergy();
    parts.mBoard->checkDeadlock();
}

void GameScene::remapFinish() {
    const I_State* state = parts.mGameFSM ? parts.mGameFSM->state() : nullptr;
    if (state && (state->id == STATE_REMAP || state->id == STATE_NEXTBOSS))
        parts.mGameFSM->processEvent(EVENT_INPUT);
}

std::optional<BoardOwner::EnemyAim> GameScene::enemyAim() const {
    const Enemy* enemy = parts.mFightStage ? parts.mFightStage->getCurEnemy() : nullptr;
    if (!enemy)
        return std::nullopt;
    return EnemyAim{enemy->mAttackRandom, enemy->getMouthPosition()};
}

void GameScene::showEnemyThrow() {
    if (Enemy* enemy = parts.mFightStage ? parts.mFightStage->getCurEnemy() : nullptr)
        enemy->showFightAction();
}

int GameScene::getHeroSkillType(int color) const {
    return parts.mHeroStage ? parts.mHeroStage->getHeroSkillType(color) : 0;
}

Vec2 GameScene::getSkillPosision(int color) const {
    return parts.mHeroStage ? parts.mHeroStage->getSkillPosision(color) : Vec2();
}

void GameScene::resetEnergyBar(int skillElement) {
    if (parts.mHeroStage)
        parts.mHeroStage->resetEnergyBar(skillElement);
}
