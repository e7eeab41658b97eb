// The loss: the out-of-moves dialog, and the moves it sells.

#include "level/GameScene.h"

#include "data/CommonData.h"
#include "engine/core/Actions.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "features/PlayMode.h"
#include "level/GameFSM.h"
#include "services/DifficultyAdjustManager.h"
#include "services/GameSound.h"

#include <string>

using namespace engine;

namespace {

constexpr int kBoughtMoves = 5;
constexpr float kCountStep = 0.1f;

} // namespace

void GameScene::showEndDialog(float) {
    const bool outOfMoves = attempt.mDeadLockLose == 0;
    if (currentPlayMode() == PlayMode::BossRush) {
        EndsDialog& dialog = ending.mEndsBossDialog;
        if (dialog.isShowing())
            return;
        dialog.setType(attempt.mDeadLockLose);
        dialog.showDialog(true);
        if (outOfMoves)
            ++showMovesTimes;
        return;
    }
    EndsDialog& dialog = ending.mEndsDialog;
    if (!dialog.isShowing()) {
        // Four or more targets do not fit the dialog's three rows: it shows none.
        if (targets.mTargetSlotCount >= 1 && targets.mTargetSlotCount <= kSlotCount) {
            for (int slot = 0; slot < targets.mTargetSlotCount; ++slot) {
                const size_t at = static_cast<size_t>(slot);
                dialog.setResult(slot + 1, targets.mSlotNeed[at] - targets.mSlotHave[at],
                                 targets.mSlotHave[at] >= targets.mSlotNeed[at]);
            }
        }
        dialog.setType(attempt.mDeadLockLose);
        dialog.showDialog(true);
        if (outOfMoves)
            ++showMovesTimes;
    }
    if (dialogs.mPauseButton)
        dialogs.mPauseButton->setEnabled(false);
    GameSound* sound = GameSound::getInstance();
    if (sound->getSoundEnable())
        sound->playEffect("sound/ogg/SFX_Shuffle.ogg");
}

void GameScene::addStepsForGame() {
    // Six back and one spent again brings the label to the new remainder and its warnings.
    moves.mMovesUsed -= kBoughtMoves + 1;
    changeStepAndUI();
    ending.mEndsDialog.showDialog(false);
    ending.mEndsBossDialog.showDialog(false);
    if (dialogs.mPauseButton)
        dialogs.mPauseButton->setEnabled(true);
    parts.mGameFSM->processEvent(EVENT_ADDSTEP);
    Label* label = moves.mMovesLabel;
    for (int count = 1; count <= kBoughtMoves; ++count) {
        label->runAction(Sequence::create(
            DelayTime::create(kCountStep * static_cast<float>(count)), CallFunc::create([label, count] {
                label->setString(std::to_string(count));
                label->runAction(Sequence::create(ScaleTo::create(0.2f, 1.5f), ScaleTo::create(0.3f, 1.0f)));
            })));
    }
    DifficultyAdjustManager* difficulty = DifficultyAdjustManager::getInstance();
    if (difficulty->isNeedDifficultyAdjust(attempt.mLevelFileNumber))
        difficulty->saveNewDifficultyPoint(0);
    ++addMovesTimes;
}
