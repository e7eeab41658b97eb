/*
 * Offers more moves when a level runs out of them, or just the end of the attempt when the board
 * is stuck. The level fills in targets and results, picks the case with setType and then calls
 * showDialog, which swaps touch input between level and dialog. Accepting pays with diamonds at
 * once or starts a store purchase that update notices later; both ways meet in addMoves. Declining
 * goes through endGameEvent to the results screen. The dialog is made once, hidden, and shown and
 * hidden from then on.
 */
#include "level/EndsDialog.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlainStore.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "level/GameScene.h"
#include "level/LevelScreens.h"
#include "services/DifficultyAdjustManager.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

constexpr const char* kSheet = "guid/guid_ui.plist";
const Vec2 kOffScreen{-10000, -10000};
constexpr float kSlotY = 875;
constexpr float kIconScale = 1.6f;
constexpr float kCheckScale = 1.5f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseGrowth = 0.1f;
/// The purchase record of the moves offer.
constexpr int kMovesToll = 8;

// Horizontal places on the panel. In the tables below the label sits 90 and the check 75 to the
// right of the icon; they may overlap because setResult hides the label when it shows the check.
struct SlotPlace {
    float icon;
    float label;
    float check;
};

/// Where the visible slots go, by how many there are.
constexpr SlotPlace kOne[] = {{430, 520, 505}};
constexpr SlotPlace kTwo[] = {{340, 430, 415}, {520, 610, 595}};
constexpr SlotPlace kThree[] = {{265, 355, 340}, {435, 525, 510}, {605, 695, 680}};

bool isEnd(ui::Widget::TouchEventType type) {
    return type == ui::Widget::TouchEventType::Ended;
}

} // namespace

// addMoves sets this key, so with game_version 0 the first moves cost diamonds and later ones go
// through the store.
bool EndsDialog::buysThroughStore() {
    return game_version == 0 && KeyValueStore::getInstance()->getBoolForKey(kFirstBuyKey);
}

// Zero means that no diamonds are taken, not that the moves are free: the store charges for them.
int EndsDialog::diamondPrice() {
    if (buysThroughStore())
        return 0;
    return game_version == 0 ? FirstAddMovesCostDiamond : AddMovesCostDiamond;
}

// The layout is a parameter because the boss rush's dialog uses another file than this one.
void EndsDialog::readAhead(const char* layoutFile) {
    Util::readSheetAhead(kSheet);
    ui::preloadLayoutPictures(layoutFile);
}

bool EndsDialog::init() {
    return initDialog(kLayoutFile, true);
}

// Shared by both dialogs. Any missing widget makes it fail here, so the other methods can use the
// widgets without null checks.
bool EndsDialog::initDialog(const char* file, bool withTargets) {
    mEndType = 0;
    mIsShowing = mIsBusy = false;
    // Not the base's init: a dialog made hidden is no open popup (see the class comment).
    if (!initWithColor(Color4B{0, 0, 0, kOpacity}))
        return false;
    // Shared with the guide's screens, so it stays loaded when the dialog goes.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    ui::LoadedLayout* layout = loadPopupLayout(file);
    if (!layout) {
        logWarningf("Level", "no out-of-moves dialog: %s cannot be used", file);
        return false;
    }
    mPanel = ui::findChild<Node>(layout, "root/Panel_mask");
    mAddButton = ui::findUnder<ui::Button>(mPanel, "Button_Add");
    auto* end = ui::findUnder<ui::Button>(mPanel, "Button_End");
    mEndButton2 = ui::findUnder<ui::Button>(mPanel, "Button_End2");
    mCostBg = ui::findUnder<Node>(mPanel, "Image_cost_bg");
    mDeadLock = ui::findUnder<Node>(mPanel, "Sprite_dead_lock");
    mOutOfMoves = ui::findUnder<Node>(mPanel, "Sprite_out_moves");
    mStorePrice = ui::findUnder<ui::TextWidget>(mPanel, "BitmapFontLabel_addSteps_price");
    mStorePriceImage = ui::findUnder<Node>(mPanel, "Image_xingdongshibaihouyuanziti");
    mDiamondPrice = ui::findUnder<ui::TextWidget>(mPanel, "BitmapFontLabel_zuanshishuszuzi");
    bool complete = mPanel && mAddButton && end && mEndButton2 && mCostBg && mDeadLock && mOutOfMoves && mStorePrice &&
                    mStorePriceImage && mDiamondPrice;
    // The "almost" picture and the counters are looked up for the target layout alone, which is
    // why setType checks mAlmost before using it.
    if (complete && withTargets) {
        mAlmost = ui::findUnder<Node>(mPanel, "almost3_1");
        for (int slot = 1; slot <= kSlotCount; ++slot)
            mLabels[static_cast<size_t>(slot - 1)] =
                ui::findUnder<ui::TextWidget>(mPanel, "Label_Counter" + std::to_string(slot));
        complete = mAlmost && std::all_of(mLabels.begin(), mLabels.end(), [](auto* label) { return label; });
    }
    if (!complete) {
        logWarningf("Level", "no out-of-moves dialog: %s lacks a widget it needs", file);
        return false;
    }
    // The slot methods return early without this flag, since no icons or checks are created for a
    // dialog without targets.
    mHasTargets = withTargets;
    mPanel->setTag(kPanelTag);

    mAddButton->addTouchEventListener(
        [this](ui::Widget* sender, ui::Widget::TouchEventType type) { addStepEvent(sender, type); });
    // Read before the pulse starts, so that the button swings between its layout size and 0.1
    // above it, one second a round.
    const float scale = mAddButton->getScale();
    mAddButton->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(kPulseSeconds, scale + kPulseGrowth), ScaleTo::create(kPulseSeconds, scale))));
    const auto onEnd = [this](ui::Widget* sender, ui::Widget::TouchEventType type) { endGameEvent(sender, type); };
    end->addTouchEventListener(onEnd);
    mEndButton2->addTouchEventListener(onEnd);
    // Not diamondPrice(), which is 0 when the store is used; showDialog hides this label in that
    // case.
    mDiamondPrice->setString(std::to_string(game_version == 0 ? FirstAddMovesCostDiamond : AddMovesCostDiamond));

    if (mHasTargets) {
        for (size_t at = 0; at < kSlotCount; ++at) {
            // A starting place only: setTarget and setResult lay the slots out again by how many
            // are visible.
            const SlotPlace place = kThree[at];
            mIcons[at] = Sprite::createWithSpriteFrameName("gui_icon_enemy.png");
            mIcons[at]->setScale(kIconScale);
            mIcons[at]->setPosition(place.icon, kSlotY);
            // Slot 1 is visible from the start; setTarget reveals the others as they are given a
            // target.
            mIcons[at]->setVisible(at == 0);
            mPanel->addChild(mIcons[at]);
            mChecks[at] = Sprite::createWithSpriteFrameName("gui_icon_right.png");
            mChecks[at]->setScale(kCheckScale);
            mChecks[at]->setPosition(place.check, kSlotY);
            mChecks[at]->setVisible(false);
            mPanel->addChild(mChecks[at]);
            mLabels[at]->setPosition({place.label, kSlotY});
            mLabels[at]->setScale(1.0f);
            mLabels[at]->setVisible(at == 0);
        }
    }
    // Made hidden, its own touches shut off until it shows.
    setPosition(kOffScreen);
    setVisible(false);
    // update runs while the dialog is hidden too, and checks mIsShowing itself.
    scheduleUpdate();
    return true;
}

// Slots count from 1 and the arrays from 0; a slot out of range gives null.
Sprite* EndsDialog::slotIcon(int slot) const {
    return isValidSlot(slot) ? mIcons[static_cast<size_t>(slot - 1)] : nullptr;
}

Sprite* EndsDialog::slotCheck(int slot) const {
    return isValidSlot(slot) ? mChecks[static_cast<size_t>(slot - 1)] : nullptr;
}

ui::TextWidget* EndsDialog::slotLabel(int slot) const {
    return isValidSlot(slot) ? mLabels[static_cast<size_t>(slot - 1)] : nullptr;
}

void EndsDialog::setTarget(int slot, const std::string& frame) {
    if (!mHasTargets)
        return;
    if (isValidSlot(slot)) {
        const size_t at = static_cast<size_t>(slot - 1);
        mIcons[at]->setSpriteFrame(frame);
        if (slot > 1) {
            mIcons[at]->setVisible(true);
            mLabels[at]->setVisible(true);
        }
    }
    // Revealing a slot changes how many there are, so the visible ones are spread out again.
    resetTargetPos();
}

void EndsDialog::setResult(int slot, int remaining, bool reached) {
    if (!mHasTargets)
        return;
    if (isValidSlot(slot)) {
        const size_t at = static_cast<size_t>(slot - 1);
        // A target overshot by two, with -2 remaining, shows 0.
        mLabels[at]->setString(std::to_string(std::max(0, remaining)));
        if (reached) {
            mLabels[at]->setVisible(false);
            mChecks[at]->setVisible(true);
        }
    }
    resetTargetPos();
}

void EndsDialog::resetTargetPos() {
    if (!mHasTargets)
        return;
    std::vector<size_t> shown;
    for (size_t at = 0; at < kSlotCount; ++at) {
        // Counted by icon, because a reached target hides its label but keeps its icon. With slots
        // 1 and 3 visible, their icons go to 340 and 520.
        if (mIcons[at]->isVisible())
            shown.push_back(at);
    }
    const SlotPlace* places = shown.size() == 1   ? kOne
                              : shown.size() == 2 ? kTwo
                              : shown.size() == 3 ? kThree
                                                  : nullptr;
    // With no visible slot there is nothing to place.
    if (!places)
        return;
    for (size_t index = 0; index < shown.size(); ++index) {
        const size_t at = shown[index];
        mIcons[at]->setPosition(places[index].icon, kSlotY);
        mLabels[at]->setPosition({places[index].label, kSlotY});
        mChecks[at]->setPosition(places[index].check, kSlotY);
    }
}

// Type 0 is out of moves and any other value a board without a link, which hides the add button
// and leaves only ways to end. Call it before showDialog, which reads the type to decide on the
// diamond price.
void EndsDialog::setType(int type) {
    mEndType = type;
    const bool outOfMoves = type == 0;
    mAddButton->setVisible(outOfMoves);
    mCostBg->setVisible(outOfMoves);
    mOutOfMoves->setVisible(outOfMoves);
    if (mAlmost)
        mAlmost->setVisible(outOfMoves);
    mDeadLock->setVisible(!outOfMoves);
    mEndButton2->setVisible(!outOfMoves);
}

// The target scene goes first in both branches: if the dialog sits below it, the recursive call
// reaches the dialog too, and the second call then sets the dialog right.
void EndsDialog::setLevelListenersPaused(bool paused) {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    if (paused) {
        if (mGameScene)
            events->pauseEventListenersForTarget(mGameScene, true);
        events->resumeEventListenersForTarget(this, true);
        return;
    }
    if (mGameScene)
        events->resumeEventListenersForTarget(mGameScene, true);
    events->pauseEventListenersForTarget(this, true);
}

void EndsDialog::showDialog(bool show) {
    if (!show) {
        mIsShowing = false;
        setPosition(kOffScreen);
        setVisible(false);
        // The level gets its touches back here, so hiding the dialog by other means would leave
        // the level deaf.
        setLevelListenersPaused(false);
        return;
    }
    // Asked again on each show, since a purchase in between can change how the next one is paid.
    const bool store = buysThroughStore();
    mStorePrice->setVisible(store);
    mStorePriceImage->setVisible(store);
    mDiamondPrice->setVisible(!store && mEndType == 0);
    if (store) {
        mStorePrice->setString(kStorePriceText);
        mBuyItem = kStoreItem;
    }
    mIsShowing = true;
    setVisible(true);
    setPosition(0, 0);
    // Runs before the panel is animated, so what a derived dialog changes is in place when it
    // appears.
    refreshOnShow(mPanel);
    // Stops an animation left from an earlier show, so that popView starts from a transparent
    // panel.
    mPanel->stopAllActions();
    mPanel->setCascadeOpacityEnabled(false);
    mPanel->setOpacity(0);
    Util::popView(mPanel);
    setLevelListenersPaused(true);
}

void EndsDialog::addStepEvent(ui::Widget*, ui::Widget::TouchEventType type) {
    // Acts when the finger lifts. mIsBusy keeps a second press out while one is handled, and
    // mIsShowing rejects presses on a hidden dialog.
    if (!isEnd(type) || mIsBusy || !mIsShowing)
        return;
    mIsBusy = true;
    if (!buysThroughStore()) {
        // A false answer means that the price was not paid, so no moves are given and the shop
        // opens instead.
        if (GlobalData::getInstance()->addDiamond(-diamondPrice())) {
            addMoves(nullptr);
        } else if (LevelScreens* screens = LevelScreens::get()) {
            // The dialog stays: the player may buy diamonds and try again.
            screens->openDiamondShop();
        }
    } else {
        GlobalData* data = GlobalData::getInstance();
        // This only starts the purchase. The dialog stays up, and the moves come from update once
        // m_addMovesDone is set.
        data->SDKBuy(mBuyItem.empty() ? kStoreItem : mBuyItem);
        data->SDKSTATICS("STATICS_MOVES", "1");
    }
    mIsBusy = false;
}

// Reached from addStepEvent after diamonds are paid and from update after a store purchase; it
// takes no payment itself.
void EndsDialog::addMoves(Ref*) {
    storeBool(kFirstBuyKey, true);
    showDialog(false);
    AnalyseManager::getInstance()->analyseBuy(kMovesToll, 1, 1);
    // Last: the level hides its dialogs again and its machine moves on.
    if (mGameScene)
        mGameScene->addStepsForGame();
}

void EndsDialog::endGameEvent(ui::Widget*, ui::Widget::TouchEventType type) {
    if (!isEnd(type) || mIsBusy || !mIsShowing)
        return;
    mIsBusy = true;
    // What the end stores here goes to the disk with what the results store, in one commit.
    const KeyValueStore::Batch oneFlush;
    showDialog(false);
    // The last argument tells a declined offer, 0, from the 1 that addMoves reports. A stuck board
    // had no offer, so nothing is reported.
    if (mEndType == 0)
        AnalyseManager::getInstance()->analyseBuy(kMovesToll, 1, 0);
    DifficultyAdjustManager* difficulty = DifficultyAdjustManager::getInstance();
    // For a level the manager selects, giving up raises the stored fail count by m_failAddStepNum.
    if (difficulty->isNeedDifficultyAdjust(GD_CURRENTLEVEL_ID))
        difficulty->saveNewDifficultyFailNum(GRD_DIFFICULTY_FAIL_NUM + difficulty->m_failAddStepNum);
    // Taken before the switch to the results screen; without a level the results get default data.
    const FinishData result = mGameScene ? mGameScene->getFinishData() : FinishData{};
    mIsBusy = false;
    if (LevelScreens* screens = LevelScreens::get())
        screens->AddFinishScene(result);
    else
        logWarning("Level", "no screen switcher: the attempt cannot end");
}

void EndsDialog::update(float) {
    GlobalData* data = GlobalData::getInstance();
    // A board without a link would get moves it can do nothing with: they wait for an offer of moves.
    if (!mIsShowing || mEndType != 0 || !data->purchases.m_addMovesDone)
        return;
    // Cleared before the moves are added, so one purchase is honoured once. Until the dialog shows
    // an offer of moves the flag stays set, and the purchase waits.
    data->purchases.m_addMovesDone = false;
    addMoves(nullptr);
}
