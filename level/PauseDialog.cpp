/*
 * Builds the pause popup once, hidden, and afterwards only shows or hides it. While it is open the
 * director is paused and the board and the hero strip get no input, so every way out has to resume
 * the director. The handlers share `m_busy`, which keeps a second button from acting while one is
 * being handled. Giving up and restarting end in a call to `LevelScreens` that replaces the level
 * and this dialog, so their own state is settled before that call.
 */
#include "level/PauseDialog.h"

#include "board/Board.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlainStore.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/GameScene.h"
#include "level/LevelScreens.h"
#include "level/heroes/HeroStage.h"
#include "services/DifficultyAdjustManager.h"
#include "services/GameSound.h"
#include "services/host/AdmobHelper.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

constexpr const char* kIngameMusic = "sound/ogg/music_ingame.ogg";
constexpr const char* kSwitchSound = "sound/ogg/LevelCompletedPetri.ogg";
// A hidden dialog is moved away as well as made invisible; `showDialog` brings it back to the
// origin.
const Vec2 kOffScreen{-10000, -10000};

/// A button's handlers act once, on the touch's end.
bool isEnd(ui::Widget::TouchEventType type) {
    return type == ui::Widget::TouchEventType::Ended;
}

} // namespace

bool PauseDialog::init() {
    m_open = m_busy = m_energyShort = false;
    // Not the base's init: a dialog made hidden is no open popup (see the class comment).
    if (!initWithColor(Color4B{0, 0, 0, kOpacity}))
        return false;
    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    if (!layout) {
        logWarningf("Level", "no pause dialog: %s cannot be used", kLayoutFile);
        return false;
    }
    Node* panel = ui::findChild<Node>(layout, "root/Node_1");
    auto* music = ui::findUnder<ui::Button>(panel, "Button_game_music");
    auto* sound = ui::findUnder<ui::Button>(panel, "Button_game_sound");
    auto* close = ui::findUnder<ui::Button>(panel, "Button_Close");
    auto* resume = ui::findUnder<ui::Button>(panel, "Button_Continue");
    auto* restart = ui::findUnder<ui::Button>(panel, "Button_Restart");
    auto* giveUp = ui::findUnder<ui::Button>(panel, "Button_Giveup");
    auto* levelNumber = ui::findUnder<ui::TextBMFont>(panel, "Label_LevelNumber");
    m_energyLabel = ui::findUnder<ui::TextBMFont>(panel, "Label_energy");
    m_musicCross = ui::findUnder<ui::ImageView>(music, "Image_notfound_music");
    m_soundCross = ui::findUnder<ui::ImageView>(sound, "Image_notfound_volume");
    // All lookups are judged together, before any listener is attached, so a layout that lacks one
    // widget fails as a whole.
    if (!panel || !music || !sound || !close || !resume || !restart || !giveUp || !levelNumber || !m_energyLabel ||
        !m_musicCross || !m_soundCross) {
        logWarningf("Level", "no pause dialog: %s lacks a widget it needs", kLayoutFile);
        return false;
    }
    panel->setTag(kPanelTag);
    listenToKeys();
    // Made hidden: closing it here would resume an engine and listeners that someone else may hold.
    setPosition(kOffScreen);
    setVisible(false);

    GameSound* audio = GameSound::getInstance();
    music->addClickEventListener([this](ui::Widget*) { handleMusicCallback(); });
    // A cross marks something switched off, hence the negation here and for the sound.
    m_musicCross->setVisible(!audio->getMusicEnable());
    sound->addClickEventListener([this](ui::Widget*) { handleVolumeCallback(); });
    m_soundCross->setVisible(!audio->getSoundEnable());
    // The close button and the continue button do the same thing, so they share this handler.
    const auto onContinue = [this](ui::Widget* sender, ui::Widget::TouchEventType type) {
        touchContinueEvent(sender, type);
    };
    close->addTouchEventListener(onContinue);
    resume->addTouchEventListener(onContinue);
    restart->addTouchEventListener(
        [this](ui::Widget* sender, ui::Widget::TouchEventType type) { touchRestartEvent(sender, type); });
    giveUp->addTouchEventListener(
        [this](ui::Widget* sender, ui::Widget::TouchEventType type) { touchGiveupEvent(sender, type); });

    // The boss rush allows no restart: the button is dimmed and takes no touches.
    const bool inRush = BossActivityManager::getInstance()->m_inBossRush;
    restart->setBright(!inRush);
    restart->setEnabled(!inRush);
    // This picture stays disabled in either mode; only its brightness follows the button.
    if (auto* image = dynamic_cast<ui::Widget*>(restart->findDescendantByName("Image_4"))) {
        image->setEnabled(false);
        image->setBright(!inRush);
    }
    levelNumber->setString(std::to_string(GD_CURRENTLEVEL_ID));
    updateCostEnrgyShow();
    // The rush shows neither a level number nor an energy cost. The two pictures are optional: a
    // layout without them still works.
    if (inRush) {
        for (const char* name : {"Image_Energy", "Image_zantingjiemnianguanqiazitihhh"}) {
            if (Node* image = panel->findDescendantByName(name))
                image->setVisible(false);
        }
        levelNumber->setVisible(false);
        m_energyLabel->setVisible(false);
    }
    return true;
}

void PauseDialog::updateCostEnrgyShow() {
    // What a start of this level costs; what this attempt has been charged stays 0 until its first link.
    if (m_energyLabel)
        m_energyLabel->setString(std::to_string(std::max(GD_CURRENTLEVEL_ENERGY, 0)));
}

// Pauses or resumes the input of the board and the hero strip. Either may be missing and is then
// passed over.
void PauseDialog::setBoardTouches(bool paused) {
    if (!m_level)
        return;
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // Their own listeners only: the dialog's buttons are no children of theirs, and the engine keeps no other list.
    for (Node* node : {static_cast<Node*>(m_level->board()), static_cast<Node*>(m_level->heroStage())}) {
        if (!node)
            continue;
        if (paused)
            events->pauseEventListenersForTarget(node);
        else
            events->resumeEventListenersForTarget(node);
    }
}

// Opens or closes the dialog, but leaves the level's pause button alone; the callers here set that
// themselves.
void PauseDialog::showDialog(bool open) {
    if (open) {
        AdmobHelper::interstitialAdP();
        if (game_version == 2)
            GlobalData::getInstance()->showInterstitialAd();
        m_open = true;
        setPosition(0, 0);
        setVisible(true);
        // The cost may have changed since the dialog was built, so the label is written at each
        // opening.
        updateCostEnrgyShow();
        if (GameSound::getInstance()->getSoundEnable())
            GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
        setBoardTouches(true);
        // Last, so that everything the opening needs has been started before the engine stands
        // still.
        Director::getInstance()->pause();
        return;
    }
    Director::getInstance()->resume();
    m_open = false;
    setPosition(kOffScreen);
    setVisible(false);
    setBoardTouches(false);
}

void PauseDialog::onKeyReleased(KeyCode key) {
    // A closed dialog ignores the key, so from here on `m_open` is true and `showDialog(!m_open)`
    // can only close.
    if (key != KeyCode::Back || !m_open || !isVisible() || !m_level)
        return;
    const Board* board = m_level->board();
    if (!board || NewPlayerGuiderManager::getInstance()->isInGuiding() || m_level->isGameWin())
        return;
    // `takeBackKey` stands last on purpose: the key is claimed only when nothing else forbids the
    // closing.
    if (board->battle.mFightRunning || m_level->isEndsDialogShowing() || board->isTouchingElement() || !takeBackKey())
        return;
    showDialog(!m_open);
    // `m_open` is false again by now, so this enables the button.
    if (m_level->dialogs.mPauseButton)
        m_level->dialogs.mPauseButton->setEnabled(!m_open);
}

void PauseDialog::touchContinueEvent(ui::Widget*, ui::Widget::TouchEventType type) {
    if (!isEnd(type) || m_busy)
        return;
    m_busy = true;
    showDialog(false);
    if (m_level && m_level->dialogs.mPauseButton)
        m_level->dialogs.mPauseButton->setEnabled(true);
    if (GameSound::getInstance()->getSoundEnable())
        GameSound::getInstance()->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    // The dialog lives on after a continue, so its buttons have to work at the next opening.
    m_busy = false;
}

// Adds the manager's step to the stored number of failures: with 2 stored and a step of 1 it saves
// 3. Without a level it does nothing.
void PauseDialog::raiseDifficultyFailCount(const GameScene* level) {
    DifficultyAdjustManager* difficulty = DifficultyAdjustManager::getInstance();
    // An attempt left before its first move says nothing about the level's difficulty.
    if (level && difficulty->isNeedDifficultyAdjust(GD_CURRENTLEVEL_ID) && level->moves.mMovesUsed > 0)
        difficulty->saveNewDifficultyFailNum(GRD_DIFFICULTY_FAIL_NUM + difficulty->m_failAddStepNum);
}

// Ends the attempt and passes its result to the results screen. It serves the give-up button and
// also a restart the player has too little energy for.
void PauseDialog::giveUp() {
    // The director is still paused from the opening, and actions such as the delayed shop below
    // would not advance.
    Director::getInstance()->resume();
    engine::log("GD_CURRENTLEVEL_ID=%d", GD_CURRENTLEVEL_ID);
    raiseDifficultyFailCount(m_level);
    const bool openEnergyShop = m_energyShort;
    // Without a level the results screen gets a default result.
    const FinishData result = m_level ? m_level->getFinishData() : FinishData{};
    // The results replace the level and this dialog with it: every member is read and reset before.
    m_busy = false;
    if (openEnergyShop) {
        // The delay runs on the scene and its callback captures nothing, so it does not depend on
        // this dialog. The switcher is looked up anew when the callback runs.
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            scene->runAction(Sequence::create({DelayTime::create(kEnergyShopDelay), CallFunc::create([] {
                                                   if (LevelScreens* screens = LevelScreens::get())
                                                       screens->openEnergyShop();
                                               })}));
        }
    }
    if (LevelScreens* screens = LevelScreens::get())
        screens->AddFinishScene(result);
    else
        logWarning("Level", "no screen switcher: the attempt cannot end");
}

void PauseDialog::touchGiveupEvent(ui::Widget*, ui::Widget::TouchEventType type) {
    if (!isEnd(type) || m_busy)
        return;
    m_busy = true;
    giveUp();
}

void PauseDialog::touchRestartEvent(ui::Widget*, ui::Widget::TouchEventType type) {
    if (!isEnd(type) || m_busy)
        return;
    m_busy = true;
    if (LevelScreens* screens = LevelScreens::get())
        screens->reportLevelStart(GD_CURRENTLEVEL_ID);
    // Before the level's first fight nothing is charged yet and the cost is 0.
    if (toReal(GRD_ENERGY) < GD_COST_ENERGY) {
        // Has to be set before the call, because `giveUp` reads it to decide about the shop.
        m_energyShort = true;
        giveUp();
        return;
    }
    // A restart counts as a failed attempt too. It is counted after the energy check, since
    // `giveUp` does its own counting and the attempt would otherwise count twice.
    raiseDifficultyFailCount(m_level);
    // Raised before the new level is asked for, and taken back below when there is no switcher to
    // open one.
    GameScene::RestarGame = true;
    Director::getInstance()->resume();
    // The new level replaces this one: every step of the restart is done before it is asked for.
    m_busy = false;
    LevelScreens* screens = LevelScreens::get();
    if (!screens) {
        logWarning("Level", "no screen switcher: the level cannot restart");
        GameScene::RestarGame = false;
        return;
    }
    // Nothing of this dialog may be touched after this call.
    screens->AddGameScene();
}

void PauseDialog::handleMusicCallback() {
    GameSound* audio = GameSound::getInstance();
    audio->setMusicEnable(!audio->getMusicEnable());
    // Read back after the change, so the cross and the music follow the setting `GameSound` really
    // holds.
    const bool on = audio->getMusicEnable();
    if (m_musicCross)
        m_musicCross->setVisible(!on);
    if (on)
        audio->playBgSound(kIngameMusic);
    else
        audio->stopBgSound();
}

void PauseDialog::handleVolumeCallback() {
    GameSound* audio = GameSound::getInstance();
    audio->setSoundEnalbe(!audio->getSoundEnable());
    const bool on = audio->getSoundEnable();
    if (m_soundCross)
        m_soundCross->setVisible(!on);
    // The effect doubles as proof that sound is on again; switching off stays silent.
    if (on)
        audio->playEffect(kSwitchSound);
}

// Takes the new state instead of flipping the old one: 0 is off, any other value is on. It writes
// the global and the stored setting itself and leaves the cross as it is.
void PauseDialog::musicSelectedEvent(int event) {
    const bool on = event != 0;
    GRD_IS_MUSICON = on;
    storeBool("GRD_IS_MUSICON", on);
    if (on)
        GameSound::getInstance()->playBgSound(kIngameMusic);
    else
        GameSound::getInstance()->stopBgSound();
}

// The counterpart for sound effects, with the same meaning of `event`. The global is set before
// the effect is asked for.
void PauseDialog::soundSelectedEvent(int event) {
    const bool on = event != 0;
    GRD_IS_SOUNDON = on;
    storeBool("GRD_IS_SOUNDON", on);
    if (on)
        GameSound::getInstance()->playEffect(kSwitchSound);
}
