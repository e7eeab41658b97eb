// Building the level from its file: the charge, the stages, the board, the heads-up display and the state machine.

#include "level/GameScene.h"

#include "board/Board.h"
#include "data/GlobalData.h"
#include "data/Tunables.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "features/PlayMode.h"
#include "level/BossRushLevel.h"
#include "level/EndsBossDialog.h"
#include "level/GameFSM.h"
#include "level/LevelFile.h"
#include "level/PauseDialog.h"
#include "level/heroes/HeroStage.h"
#include "level/stage/PlantStage.h"
#include "services/DifficultyAdjustManager.h"

#include <algorithm>

using namespace engine;

namespace {

// Builds the level in one pass through init: load the file, charge a boss rush, copy the numbers
// into the scene, then add the stages, the board and the display. The order matters, because later
// steps read what earlier ones stored, such as the substyle, the moves and the target needs.
// Dialogs are left to timers that fire after init has returned. The state machine comes last and
// gets its first event when the parts it works on exist.
constexpr std::array<const char*, TargetKind::Lantern> kTargetIcons{
    "gui_icon_enemy.png",  "gui_icon_purple.png",  "gui_icon_red.png", "gui_icon_green.png", "gui_icon_blue.png",
    "gui_icon_yellow.png", "gui_icon_diamond.png", "gui_icon_box.png", "gui_icon_bomb.png",  "gui_icon_light.png"};
constexpr Vec2 kOffScreen{-1000, -1000};
constexpr Vec2 kFarOffScreen{-10000, -10000};
constexpr int kHudZ = 10000;
// One above the display's own layer, so labels added straight to the scene draw over the icons
// inside hud.mHud.
constexpr int kHudTopZ = 10001;
constexpr int kDialogZ = 20000;
constexpr float kPauseDialogDelay = 3.0f;
constexpr float kEndsDialogDelay = 0.7f;
constexpr float kTargetDialogDelay = 0.8f;
constexpr float kSlotLabelScale = 0.7f;
constexpr float kCheckGap = 10;
constexpr Color3B kMovesColor{255, 234, 0};
constexpr float kHandScale = 1.4f;
constexpr float kShieldPulseSeconds = 0.25f;
constexpr float kShieldPulseScale = 1.25f;

/// The energy the boss rush takes for a fight; energy never drops below 0. The first boss starts a rush, which
/// counts against the day's.
void chargeBossRush(const BossRushLevel& fight) {
    // Power is compared before the deduction, so a stamp is taken when the charge starts from a
    // full bar; with less power than that, no new stamp is made here.
    GlobalData* data = GlobalData::getInstance();
    if (data->getPower() >= data->getMaxPower())
        data->saveCurrentTimeStamp();
    // Too little energy does not stop the fight: with 3 left and a price of 5 the difference is
    // -2, and the maximum with 0 stores 0.
    GRD_ENERGY = std::max(GRD_ENERGY - fight.consume, toHeld(0));
    GlobalData::setSafeIntForKey("GRD_ENERGY", GRD_ENERGY);
    data->updateUserData(UpdateType::LevelBuilt);
    if (fight.bossIndex == 0) {
        BossActivityManager* rush = BossActivityManager::getInstance();
        ++rush->m_challengeNum;
        rush->saveDayBossInfo();
    }
}

// Null means that the mode reports no statistics, so the caller has to test the pointer. The
// normal mode leaves the switch and gets the key at the end.
const char* statisticsKey(PlayMode mode) {
    switch (mode) {
    case PlayMode::BossRush:
        return "STATICS_BOSS_LEVEL";
    case PlayMode::SpringDungeon:
        return "STATICS_SPRING_LEVEL";
    case PlayMode::LanternDungeon:
        return nullptr;
    case PlayMode::Normal:
        break;
    }
    return "STATICS_LEVEL_IN";
}

/// One selected skill per colour slot, purple first; 0 leaves the slot empty.
std::vector<int> heroesFor(PlayMode mode) {
    // A dungeon takes a single hero, and the position in the list decides its colour: index 2 is
    // green for the spring dungeon, index 1 is red for the lantern one.
    if (mode == PlayMode::SpringDungeon)
        return {0, 0, GRD_CURRENT_GREEN, 0, 0};
    if (mode == PlayMode::LanternDungeon)
        return {0, GRD_CURRENT_RED, 0, 0, 0};
    return {GRD_CURRENT_PURPLE, GRD_CURRENT_RED, GRD_CURRENT_GREEN, GRD_CURRENT_BLUE, GRD_CURRENT_YELLOW};
}

} // namespace

// Returns false when the layer or the level file fails. At a failed file the statistics have
// already been reported, but no energy has been taken and no stage, board or state machine has
// been made.
bool GameScene::init() {
    if (!Layer::init())
        return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    const float cx = visible.width / 2;
    hud.mFireworkSpots = {{cx + 160, 1100}, {cx - 160, 1030}, {cx - 120, 992},  {cx + 55, 1060}, {cx + 99, 980},
                          {cx - 200, 992},  {cx + 120, 1230}, {cx + 132, 1150}, {cx - 221, 1223}};
    GD_COST_ENERGY = 0;
    WonAsNewestLevel = false;

    const PlayMode mode = currentPlayMode();
    // Outside the boss rush this is an empty default, so it may be read only under the same mode
    // test.
    const BossRushLevel rush = mode == PlayMode::BossRush ? currentBossRushLevel() : BossRushLevel{};
    if (const char* key = statisticsKey(mode)) {
        const int number =
            mode == PlayMode::BossRush ? BossActivityManager::getInstance()->m_curBossID : GD_CURRENTLEVEL_ID;
        GlobalData::getInstance()->SDKSTATICS(key, std::to_string(number));
    }
    listenToKeys();
    DifficultyAdjustManager* difficulty = DifficultyAdjustManager::getInstance();
    if (difficulty->isNeedDifficultyAdjust(GD_CURRENTLEVEL_ID))
        difficulty->m_levelDifficulty = difficulty->calculateLevelDifficulty();
    attempt.mLevelFileNumber = mode == PlayMode::BossRush ? rush.mapID : GD_CURRENTLEVEL_ID;

    std::optional<LevelData> level = LevelFile::load(mode, attempt.mLevelFileNumber);
    if (!level)
        return false;
    // Only a level that opens costs its fight.
    if (mode == PlayMode::BossRush) {
        chargeBossRush(rush);
        // Applied before anything is built, so the scene's numbers, the stages and the board all
        // come from the adjusted level.
        rush.applyTo(*level);
    }

    // Has to come first: addStages reads the substyle it stores, addTargetSlots the target needs
    // and addMovesAndButtons the number of moves.
    applyLevel(*level);
    addStages(*level);
    addBoard(*level);
    // The dialog is made three seconds in. touchPauseEvent tests the pointer, so a tap before that
    // does nothing.
    scheduleOnce(
        "pauseDialog",
        [this](float) {
            // Without its layout there is no dialog, and the pause button does nothing.
            dialogs.mPauseDialog = PauseDialog::create();
            if (!dialogs.mPauseDialog)
                return;
            dialogs.mPauseDialog->setGameScene(this);
            addChild(dialogs.mPauseDialog, kDialogZ);
        },
        kPauseDialogDelay);
    // The layout chosen here must match the dialog that createEndsDialog makes for the same mode.
    // That dialog also copies the target icons, which addTargetSlots fills further down, so it is
    // created by a timer and not on the spot.
    EndsDialog::readAhead(mode == PlayMode::BossRush ? EndsBossDialog::kLayoutFile : EndsDialog::kLayoutFile);
    scheduleOnce(
        "endsDialog", [this](float) { createEndsDialog(); }, kEndsDialogDelay);
    addTutorial(*level);
    // addHud goes before the next two calls: addTargetSlots looks up its icons by tag in hud.mHud,
    // and addMovesAndButtons adds the moves icon to the same node.
    addHud();
    addTargetSlots();
    addMovesAndButtons();
    initProps();
    scheduleOnce(
        "targetDialog", [this](float) { showTargetDialog(); }, kTargetDialogDelay);
    checkElementTarget();
    addChild(hud.mHud, kHudZ);

    parts.mGameFSM = GameFSM::createWithGame(*this);
    parts.mGameFSM->processEvent(EVENT_INIT);
    scheduleUpdate();
    return true;
}

void GameScene::applyLevel(const LevelData& level) {
    // enterNextbossState passes this number on and then raises it, so the first change of enemy
    // asks for number 1.
    turn.mNextEnemyNumber = 1;
    GD_CURRENTLEVEL_ENERGY = level.energy;
    attempt.mSubstyle = level.substyle;
    moves.mMoves = level.moves;
    moves.mMovesUsed = 0;
    BoxReward = level.boxReward;
    session.mTargetNeed = level.targets;
    session.mTargetHave = {};
    turn.mSpawnerStepDone = false;
    turn.mComboLevel = 0;
    // The odds and caps belong to the Board class and not to one board, so they can be set here,
    // before addBoard creates the board and fills it.
    Board::initProbabilitys(level.odds);
    Board::initNumbers(level.caps);
    // A boss rush counts as one enemy, whatever the length of the level's list.
    attempt.mEnemyCount = currentPlayMode() == PlayMode::BossRush ? 1 : static_cast<int>(level.enemies.size());
}

void GameScene::addStages(const LevelData& level) {
    const Size visible = Director::getInstance()->getVisibleSize();
    parts.mFightStage = PlantStage::create();
    // Centres a stage 960 wide: on a view 640 wide x is (640 - 960) * 0.5 = -160, and both sides
    // run off the screen equally.
    parts.mFightStage->setPosition((visible.width - 960) * 0.5f, visible.height * 0.52f);
    addChild(parts.mFightStage, 1);
    parts.mFightStage->setGameScene(this);
    parts.mFightStage->makeSubstyle(attempt.mSubstyle);
    parts.mFightStage->initEnemys(level.enemies);

    parts.mHeroStage = HeroStage::create(*this);
    parts.mHeroStage->initHeros(heroesFor(currentPlayMode()));
    addChild(parts.mHeroStage, 3);
}

void GameScene::addBoard(const LevelData& level) {
    parts.mBoard = Board::create(*this, {level.style, level.substyle});
    // The board lies at 2, between the fight stage at 1 and the hero stage at 3, so heroes draw
    // over it.
    addChild(parts.mBoard, 2);
    parts.mBoard->build(level.board);
}

void GameScene::addHud() {
    const Size visible = Director::getInstance()->getVisibleSize();
    hud.mHud = Node::create();
    Sprite* corner = Sprite::createWithSpriteFrameName("bg_left_top.png");
    corner->setAnchorPoint({0, 1});
    corner->setPosition(0, visible.height);
    hud.mHud->addChild(corner);
    // An icon is made for each entry of the table and parked off screen. The tag is the index plus
    // one, which equals the target kind, so addTargetSlots can find an icon by its kind.
    for (size_t kind = 0; kind < kTargetIcons.size(); ++kind) {
        Sprite* icon = Sprite::createWithSpriteFrameName(kTargetIcons[kind]);
        icon->setPosition(kOffScreen);
        icon->setTag(static_cast<int>(kind) + 1);
        hud.mHud->addChild(icon);
    }

    // The text and font are placeholders: noticePrecutBlood sets both before it shows the label.
    // The pulse started below keeps running while the label is hidden.
    turn.mComboLabel = Label::createWithBMFont("fight_info_text/combo_text_12.fnt", CHINESE_TEXT_COMBO + "!\n1.2",
                                               TextHAlignment::Center);
    turn.mComboLabel->setPosition(135, 960);
    turn.mComboLabel->setVisible(false);
    turn.mComboLabel->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(COMBO_TEXT_SCALEBIG_TIME, COMBO_TEXT_SCALEBIG),
                                               ScaleTo::create(COMBO_TEXT_SCALESMALL_TIME, COMBO_TEXT_SCALESMALL))));
    addChild(turn.mComboLabel, kHudTopZ);
}

// Clears the slots, then hands them out in order of target kind. If only kinds 3 and 7 are needed,
// slot 0 gets the red icon and slot 1 the diamond, while slot 2 keeps the defaults and a global of
// 0.
void GameScene::addTargetSlots() {
    const float h = Director::getInstance()->getVisibleSize().height;
    const std::array<Vec2, kSlotCount> iconPlaces{Vec2(145, h - 30), Vec2(110, h - 106), Vec2(35, h - 160)};
    const std::array<Vec2, kSlotCount> labelPlaces{Vec2(155, h - 60), Vec2(120, h - 136), Vec2(45, h - 190)};
    std::array<int*, kSlotCount> slotGlobals{&GD_TARGETID_1, &GD_TARGETID_2, &GD_TARGETID_3};
    targets.mTargetSlotCount = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        *slotGlobals[slot] = 0;
        targets.mSlotIcon[slot] = kTargetIcons[0];
        targets.mSlotText[slot] = "Collect";
        targets.mSlotNeed[slot] = targets.mSlotHave[slot] = 0;
    }
    for (int kind = TargetKind::Enemy; kind <= TargetKind::Lantern; ++kind) {
        const int need = session.targetNeed(kind);
        if (need <= 0)
            continue;
        // The count goes on past the last slot on purpose of the test below: a level with four
        // targets fills three slots but leaves a count of 4, which the out-of-moves dialog takes
        // as a sign to show no targets.
        const int slot = targets.mTargetSlotCount++;
        if (slot >= kSlotCount)
            continue;
        *slotGlobals[slot] = kind;
        hud.mHud->getChildByTag(kind)->setPosition(iconPlaces[slot]);
        targets.mSlotIcon[slot] = kTargetIcons[kind - 1];
        targets.mSlotNeed[slot] = need;
        if (kind == TargetKind::Enemy)
            targets.mSlotText[slot] = "Defeat";
    }

    // Labels and checks are made for unused slots too, so the arrays hold a valid pointer at each
    // index. An empty string and a scale of 0 keep them invisible for now.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Label* label = Label::createWithBMFont("target_text.fnt", "");
        label->setAnchorPoint({1, 0.5f});
        label->setPosition(labelPlaces[slot]);
        label->setScale(kSlotLabelScale);
        addChild(label, kHudTopZ);
        targets.mTargetLabels[slot] = label;

        Sprite* check = Sprite::createWithSpriteFrameName("gui_icon_right.png");
        check->setAnchorPoint({1, 0.5f});
        check->setPosition(labelPlaces[slot] + Vec2(kCheckGap, 0));
        check->setScale(0);
        addChild(check, kHudTopZ);
        targets.mTargetChecks[slot] = check;
    }
}

void GameScene::addMovesAndButtons() {
    const Size visible = Director::getInstance()->getVisibleSize();
    const float h = visible.height;
    moves.mMovesIcon = Sprite::createWithSpriteFrameName("gui_icon_move1.png");
    moves.mMovesIcon->setPosition(46, h - 50);
    hud.mHud->addChild(moves.mMovesIcon);
    // Shows the full allowance, which applyLevel has just stored.
    moves.mMovesLabel = Label::createWithBMFont("ui_common/White_digital.fnt", std::to_string(moves.mMoves));
    moves.mMovesLabel->setPosition(46, h - 52);
    moves.mMovesLabel->setColor(kMovesColor);
    addChild(moves.mMovesLabel, kHudTopZ);

    dialogs.mPauseButton =
        ui::Button::create("gui_btn_pause.png", "gui_btn_pause.png", "gui_btn_pause.png", ui::TextureSource::Frame);
    dialogs.mPauseButton->setPosition(visible.width - 44, h - 38);
    // The corner round it takes the tap too: the picture alone is smaller than a fingertip.
    dialogs.mPauseButton->setMinTouchSize({88, 88});
    dialogs.mPauseButton->addTouchEventListener(
        [this](ui::Widget* sender, ui::Widget::TouchEventType type) { touchPauseEvent(sender, type); });
    addChild(dialogs.mPauseButton, kHudTopZ);

    // Hidden until noticePrecutBlood finds that the linked colour is the one the enemy is immune
    // to. The pulse takes half a second for a full swing up to 1.25 and back.
    Sprite* shield = Sprite::createWithSpriteFrameName("gui_shield_glow.png");
    shield->setPosition(kFarOffScreen);
    shield->setVisible(false);
    shield->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kShieldPulseSeconds, kShieldPulseScale),
                                                             ScaleTo::create(kShieldPulseSeconds, 1.0f))));
    addChild(shield, kHudTopZ);
    session.mShieldWarning = shield;

    Sprite* hand = Sprite::createWithSpriteFrameName("gui_tutorial.png");
    hand->setScale(kHandScale);
    hand->setPosition(kFarOffScreen);
    hand->setVisible(false);
    addChild(hand, kHudTopZ);
    session.mTutorialHand = hand;
}
