// The loss: the out-of-moves dialog, and the moves it sells.

#include "level/GameScene.h"

#include "data/CommonData.h"
#include "engine/core/Actions.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "features/PlayMode.h"
#include "level/EndsBossDialog.h"
#include "level/EndsDialog.h"
#include "level/GameFSM.h"
#include "level/LevelScreens.h"
#include "services/DifficultyAdjustManager.h"
#include "services/GameSound.h"

#include <string>

using namespace engine;

namespace {

// Handles a lost attempt: the dialog is created hidden early in the level, shown by showEndDialog,
// and closed by addStepsForGame when more moves are bought. Boss rush and the other modes keep
// their dialogs in separate pointers, and endsDialog picks the one for the current mode. If there
// is none, the attempt goes straight to its results.
constexpr int kBoughtMoves = 5;
constexpr float kCountStep = 0.1f;
constexpr int kDialogZ = 20000;

} // namespace

void GameScene::createEndsDialog() {
    const bool rush = currentPlayMode() == PlayMode::BossRush;
    EndsDialog* dialog = nullptr;
    if (rush) {
        ending.mEndsBossDialog = EndsBossDialog::create();
        dialog = ending.mEndsBossDialog;
    } else {
        ending.mEndsDialog = EndsDialog::create();
        dialog = ending.mEndsDialog;
    }
    // Without its layout there is no offer: a loss goes straight to the results.
    if (!dialog)
        return;
    dialog->setGameScene(this);
    addChild(dialog, kDialogZ);
    dialog->showDialog(false);
    // The boss rush has no target rows, and a count above the slot limit would read past the icon
    // array.
    if (rush || targets.mTargetSlotCount < 1 || targets.mTargetSlotCount > kSlotCount)
        return;
    for (int slot = 0; slot < targets.mTargetSlotCount; ++slot)
        dialog->setTarget(slot + 1, targets.mSlotIcon[static_cast<size_t>(slot)]);
}

// Can be null, both before the timer in init has created the dialog and when creation failed, so
// callers test it.
EndsDialog* GameScene::endsDialog() const {
    if (currentPlayMode() == PlayMode::BossRush)
        return ending.mEndsBossDialog;
    return ending.mEndsDialog;
}

bool GameScene::isEndsDialogShowing() const {
    const EndsDialog* dialog = endsDialog();
    return dialog && dialog->isShowing();
}

void GameScene::showEndDialog(float) {
    const bool outOfMoves = attempt.mDeadLockLose == 0;
    EndsDialog* dialog = endsDialog();
    if (!dialog) {
        engine::log("no out-of-moves dialog: the attempt goes to its results");
        if (LevelScreens* screens = LevelScreens::get())
            screens->AddFinishScene(getFinishData());
        return;
    }
    const bool rush = currentPlayMode() == PlayMode::BossRush;
    // A repeated call while the dialog is up neither refills it nor counts the offer twice.
    if (!dialog->isShowing()) {
        // Four or more targets do not fit the dialog's three rows: it shows none.
        if (!rush && targets.mTargetSlotCount >= 1 && targets.mTargetSlotCount <= kSlotCount) {
            for (int slot = 0; slot < targets.mTargetSlotCount; ++slot) {
                const size_t at = static_cast<size_t>(slot);
                // Rows count from 1, slots from 0. With 10 needed and 7 collected the row gets 3
                // and false; with 12 collected it gets -2 and true.
                dialog->setResult(slot + 1, targets.mSlotNeed[at] - targets.mSlotHave[at],
                                  targets.mSlotHave[at] >= targets.mSlotNeed[at]);
            }
        }
        dialog->setType(attempt.mDeadLockLose);
        dialog->showDialog(true);
        // Most players who see the dialog go on to the results.
        if (LevelScreens* screens = LevelScreens::get())
            screens->prepareFinishScene(false);
        if (outOfMoves)
            ++showMovesTimes;
    }
    if (rush)
        return;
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
    // Both pointers are tried, so the mode need not be asked for; at least one is null or hidden.
    for (EndsDialog* dialog :
         {static_cast<EndsDialog*>(ending.mEndsDialog), static_cast<EndsDialog*>(ending.mEndsBossDialog)}) {
        if (dialog && dialog->isShowing())
            dialog->showDialog(false);
    }
    if (dialogs.mPauseButton)
        dialogs.mPauseButton->setEnabled(true);
    // Sent after the dialog is closed and the button enabled, so play resumes with both in order.
    parts.mGameFSM->processEvent(EVENT_ADDSTEP);
    Label* label = moves.mMovesLabel;
    // The steps are all queued now and fire 0.1 seconds apart, so the label counts from 1 to 5 and
    // reaches 5 after half a second.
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
