// The win: the fireworks, the end bonus of a first pass, the advance of the highest level, and the results.

#include "level/GameScene.h"

#include "board/Board.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/core/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "features/PlayMode.h"
#include "level/LevelScreens.h"
#include "services/DifficultyAdjustManager.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace engine;

namespace {

constexpr float kWellDoneSeconds = 3.5f;
// Counted from the win, like `kWellDoneSeconds`, which leaves 2.5 s between the two.
constexpr float kResultsSeconds = 6.0f;
/// The results follow the well-done show by this much.
constexpr float kWellDoneToResults = kResultsSeconds - kWellDoneSeconds;
constexpr float kFireworkRound = 1.0f;
// A round has nine fireworks at most, so its last one starts at 0.9 s, before the next round
// begins at 1.0 s.
constexpr float kFireworkStep = 0.1f;
constexpr int kFireworkZ = 888;

} // namespace

// `GRD_MAXLEVEL_ID` is kept in its held form and has to go through `toReal` before it is compared
// with a plain level number.
bool GameScene::isFirstPassOfNewestLevel() const {
    return currentPlayMode() == PlayMode::Normal && GD_CURRENTLEVEL_ID == toReal(GRD_MAXLEVEL_ID) &&
           !GlobalData::getInstance()->isPassedLevel(GD_CURRENTLEVEL_ID);
}

// An ordinary win sets both timers here. A first pass plays the end bonus first and leaves the
// timers to `finishRewards`.
void GameScene::showYouWin() {
    if (LevelScreens* screens = LevelScreens::get())
        screens->prepareFinishScene(true);
    schedule(&GameScene::updateYanHua, kFireworkRound);
    // Has to be stored before the highest level advances below; afterwards the same question would
    // be answered with false.
    WonAsNewestLevel = isFirstPassOfNewestLevel();
    if (!WonAsNewestLevel) {
        scheduleOnce(&GameScene::beginShowWellDone, kWellDoneSeconds);
        scheduleOnce(&GameScene::enterWinStateFinish, kResultsSeconds);
        return;
    }
    DifficultyAdjustManager* difficulty = DifficultyAdjustManager::getInstance();
    if (difficulty->isNeedDifficultyAdjust(GD_CURRENTLEVEL_ID)) {
        difficulty->saveNewDifficultyPoint(difficulty->calculateNewDifficultyPoint());
        difficulty->saveNewDifficultyFailNum(0);
    }
    // Both sides are in held form. On the last level the sum exceeds the limit, so the value stays
    // where it is.
    GRD_MAXLEVEL_ID = std::min(GRD_MAXLEVEL_ID + 1, toHeld(MAX_LEVEL_NUM));
    GlobalData::setSafeIntForKey("GRD_MAXLEVEL_ID", GRD_MAXLEVEL_ID);
    // Last: a board without anything to fire hands back at once.
    parts.mBoard->useLastSkillElements();
}

// Keeps the usual timing if the bonus was short. With 2 s gone since the win, the show starts in
// 1.5 s and the results in 4 s, the usual 6 s in all. With 5 s gone, the show starts at once and
// the results follow 2.5 s later.
void GameScene::finishRewards() {
    const float wellDone = std::max(0.0f, kWellDoneSeconds - attempt.mWinElapsed);
    scheduleOnce(&GameScene::beginShowWellDone, wellDone);
    scheduleOnce(&GameScene::enterWinStateFinish, wellDone + kWellDoneToResults);
}

void GameScene::changeRewordUI() {
    moves.mMovesLabel->setString("0");
}

// Without a parent the icon's own position is returned unconverted.
Vec2 GameScene::getMovesIconWorldPosition() const {
    const Node* parent = moves.mMovesIcon->getParent();
    return parent ? parent->convertToWorldSpace(moves.mMovesIcon->getPosition()) : moves.mMovesIcon->getPosition();
}

void GameScene::beginShowWellDone(float) {
    showWellDone();
}

void GameScene::enterWinStateFinish(float) {
    unschedule(&GameScene::updateYanHua);
    if (LevelScreens* screens = LevelScreens::get())
        screens->AddFinishScene(getFinishData());
}

void GameScene::updateYanHua(float) {
    // Also protects the remainder below from a division by zero.
    if (hud.mFireworkSpots.empty())
        return;
    // From 0 to 9, so a round may pass without any firework.
    const int count = static_cast<int>(lrand48() % 10);
    for (int index = 1; index <= count; ++index) {
        const Vec2 spot = hud.mFireworkSpots[static_cast<size_t>(lrand48()) % hud.mFireworkSpots.size()];
        runAction(Sequence::create(
            DelayTime::create(kFireworkStep * static_cast<float>(index)), CallFunc::create([this, spot] {
                // The three effects share one spot and together make a single firework.
                for (const char* file :
                     {"particle/yanhua_1.plist", "particle/yanhua_2.plist", "particle/yanhua_3.plist"}) {
                    ParticleSystem* firework = ParticleSystem::create(file);
                    // Without this, each finished effect would stay a child of the scene.
                    firework->setAutoRemoveOnFinish(true);
                    firework->setPosition(spot);
                    addChild(firework, kFireworkZ);
                }
            })));
    }
}
