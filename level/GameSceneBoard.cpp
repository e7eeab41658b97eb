// What the level does for its board, and the pause button.

#include "level/GameScene.h"

#include "board/Board.h"
#include "engine/ui/Button.h"
#include "level/GameFSM.h"
#include "level/PauseDialog.h"
#include "level/heroes/HeroStage.h"

// Passes the board's touch and hero notices to the hero stage, and turns a fight or a deadlock
// into an event for the state machine. The swamp bubble check allows for a state machine that is
// not there yet; the other calls need their part to be built already.
bool GameScene::canUseSwampBubble() const {
    const I_State* state = parts.mGameFSM ? parts.mGameFSM->state() : nullptr;
    return state && state->id == STATE_LINK;
}

void GameScene::noticeTouch(engine::Vec2 point) {
    parts.mHeroStage->noticeTouch(point);
}

void GameScene::noticeHeroReadyFight(int color) {
    parts.mHeroStage->noticeHeroReadyFight(color);
}

void GameScene::cancelHeroReadyFight(int color) {
    parts.mHeroStage->cancelHeroReadyFight(color);
}

bool GameScene::isHeroInfoShown() const {
    return parts.mHeroStage->isMessagesShown();
}

void GameScene::fight() {
    parts.mGameFSM->processEvent(EVENT_FIGHT);
}

void GameScene::loseForDeadLock() {
    // Set before the event, because showEndDialog reads it to choose the dialog's type and to
    // leave the out-of-moves count alone.
    attempt.mDeadLockLose = 1;
    parts.mGameFSM->processEvent(EVENT_LOSE);
}

void GameScene::touchPauseEvent(engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::Ended || !dialogs.mPauseDialog || attempt.mIsWin)
        return;
    const Board* board = parts.mBoard;
    // Pausing in the middle of a throw or of a link would leave it half done.
    if (board->creatures.mSkillFlying || board->link.mTouchTaken || dialogs.mPauseBusy)
        return;
    // Raised around showDialog so that a second tap arriving during the call is turned away.
    dialogs.mPauseBusy = true;
    if (!dialogs.mPauseDialog->isShowing()) {
        dialogs.mPauseDialog->showDialog(true);
        dialogs.mPauseButton->setEnabled(false);
    }
    dialogs.mPauseBusy = false;
}
