#pragma once

#include "board/BoardOwner.h"
#include "board/LinkSession.h"
#include "data/RecordTypes.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "level/FinishData.h"
#include "level/GEvent.h"
#include "level/LevelData.h"
#include "level/heroes/HeroStageOwner.h"
#include "level/stage/FightStageOwner.h"

#include <array>
#include <string>
#include <vector>

class Board;
class EndsBossDialog;
class EndsDialog;
class GameFSM;
class HeroStage;
class PauseDialog;
class PropDialog;
class PlantStage;

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

/// One attempt at a level: the layer that reads the level file, builds the battle stage, the hero strip, the board and
/// the heads-up display, and referees the attempt through its state machine. The states call its operations, the
/// board and the two strips reach it through the interfaces they own, and nothing else moves the level on but events to
/// `fsm()`.
///
/// The members keep the game's names, grouped by concern; the operations are spread over GameScene*.cpp by the same
/// concerns. The attempt is torn down in `onExit`, because a layer removed in a callback dies only after the next
/// screen was built, and that may be this level again.
class GameScene : public engine::Layer, public BoardOwner, public HeroStageOwner, public FightStageOwner {
public:
    static constexpr int kTag = 11003;
    static constexpr int kZOrder = 1000;
    /// The three target slots of the heads-up display.
    static constexpr int kSlotCount = 3;
    static constexpr float kOpeningSeconds = 1.25f;

    /// Null, having logged why, when the level file cannot be read.
    static GameScene* create() { return engine::createObject<GameScene>(); }
    GameScene();
    bool init() override;
    ~GameScene() override;
    void onExit() override;
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key) override;

    [[nodiscard]] GameFSM& fsm() const { return *parts.mGameFSM; }
    [[nodiscard]] Board* board() const { return parts.mBoard; }
    [[nodiscard]] PlantStage* fightStage() const { return parts.mFightStage; }
    [[nodiscard]] HeroStage* heroStage() const { return parts.mHeroStage; }

    // What the states call (GameSceneStates.cpp)

    void readyGo();
    void readyGoFinish(float dt);
    void enterLinkState();
    void updateLink(float dt);
    void exitLinkState();
    void enterFightState();
    void updateFight(float dt);
    void exitFightState();
    void enterStillFightState();
    void updateStillFight(float dt);
    void exitStillFightState();
    void enterRemapState();
    void updateRemap(float dt);
    void exitRemapState();
    void enterNextbossState();
    void updateNextboss(float dt);
    void exitNextbossState();
    void enterWinState();
    void updateWin(float dt);
    void enterLoseState();

    // What the hero strip and the battle stage ask of their level (GameSceneStages.cpp)

    [[nodiscard]] int getLevelId() const override;
    [[nodiscard]] PlayMode getPlayMode() const override;
    void showBoardMask(bool show) override;
    void addYellowWon(int amount) override;
    void addBlueWon(int amount) override;
    [[nodiscard]] engine::Node* getRewardLayer() override;
    void onEnemyKilled(bool moreWaiting) override;

    // Targets and moves (GameSceneTargets.cpp)

    /// Brings the three slots up to the counts, and starts the win show the first time every target is met.
    void checkElementTarget() override;
    [[nodiscard]] bool isGameWin() const;
    [[nodiscard]] bool isGameLose() const;
    /// The result of the attempt as it stands.
    [[nodiscard]] FinishData getFinishData() const;

    // Tutorial and target dialog (GameSceneTutorial.cpp)

    /// The tutorial count after the build: 0 when the level has none, or its path cannot be drawn.
    [[nodiscard]] int tutorialCount() const { return tutorial.mTutorialCount; }

    /// The target dialog, 0.8 s after the build: it slides in, lists the targets row by row and slides out.
    void showTargetDialog();
    void startTargetDialogChildrenAction(engine::Node* panel, int count);
    void makeOneTextEase(int count, engine::Node* panel, int row, float delay, bool last);
    void endTargetDialog(engine::Node* panel);

    // Props (GameSceneProps.cpp)

    /// The prop bar on the heads-up display, and the purchases it listens for.
    void initProps();
    /// Each takes the button, or null when a purchase uses the prop.
    void useShieldProp(engine::Node* sender);
    void useBombProp(engine::Node* sender);
    void usePickProp(engine::Node* sender);
    /// The buy-a-prop dialog's purchase: the object is the prop's index as a `BoxedInt`.
    void buyPropSuccessed(engine::Ref* object);
    /// The buy-a-prop dialog for a prop the player has none of.
    void offerProp(Enum_Prop prop);
    /// Whether a prop may be used now. The shield touches no cell, so a busy board does not stop it.
    [[nodiscard]] bool isPropUsable(bool shield) const;
    /// The bar's counts, the pick's armed look and the shield button's brightness, every frame.
    void updateProps(float dt);

    /// The pause button's handler.
    void touchPauseEvent(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

    // BoardOwner (GameSceneBoard.cpp)

    [[nodiscard]] int getBoxReward() const override { return BoxReward; }
    [[nodiscard]] bool canUseSwampBubble() const override;
    [[nodiscard]] LinkSession& linkSession() override { return session; }
    void killTargetDialog() override;
    void noticeTouch(engine::Vec2 location) override;
    [[nodiscard]] bool isUnderTutorial() const override;
    void startTutorial() override;
    void noticeHeroReadyFight(int color) override;
    void cancelHeroReadyFight(int color) override;
    [[nodiscard]] bool isHeroInfoShown() const override;
    void cancelPrecutBlood() override;
    /// One move spent, unless a prop resolves before the level is won.
    void changeStepAndUI() override;
    void fight() override;
    void loseForDeadLock() override;

    // The fight, the next enemy and the services the board's fight asks for (GameSceneFight.cpp)

    /// The damage of one collected element on the current enemy, with the link's factor.
    [[nodiscard]] int calcElementAttack(const MapElement* element, float factor) const;
    /// 0 without an enemy.
    [[nodiscard]] int getCurrentEnemyBlood() const;
    [[nodiscard]] int getCurrentEnemyFullBlood() const;
    [[nodiscard]] FightTarget getFightTarget() const override;
    [[nodiscard]] bool hasNoEnemy() const override;
    [[nodiscard]] engine::Vec2 getHeroPostion(int color) const override;
    [[nodiscard]] int getHeroSkillLevel(int color) const override;
    void noticeHeroFight(int color) override;
    void reachHeroAddEnergy(int color) override;
    void noticePrecutBlood(const std::vector<MapElement*>& cells, const std::array<int, kColorCount>& counts,
                           float factor) override;
    void showFightingText() override;
    void clearEnemyIdle() override;
    void noticeEnemyBeaten() override;
    void stillBeatenEnemy() override;
    void hideEnemyHPBar() override;
    void hideShield() override;
    void cutEnemyBlood(MapElement* cell, float factor) override;
    void adjustEnemyBlood(int blood) override;
    void shakeScene(std::function<void()> done) override;
    void enemyKilledWithOthersWaiting() override;
    /// The next enemy when one died (or, without enemies, the next spot after progress), else the refill.
    void fightFinish() override;
    // The turn after the fight: the refill, the charged skills, the creatures and the dead board
    // (GameSceneTurn.cpp). Each may end the state it is called in.

    void checkSkillFull() override;
    void layoutSkillFinish() override;
    /// Who acts this turn: the enemy, the piranhas, the swamps.
    void checkEnemyFight();
    void layoutEnemyFight(bool enemy, bool piranha, bool swamp);
    /// The second refill, after piranhas ate cells.
    void remapAgain();
    void layoutEnemyFightFinish();
    void checkBoardDeadlock() override;
    void remapFinish() override;
    [[nodiscard]] std::optional<EnemyAim> enemyAim() const override;
    void showEnemyThrow() override;
    [[nodiscard]] int getHeroSkillType(int color) const override;
    [[nodiscard]] engine::Vec2 getSkillPosision(int color) const override;
    void resetEnergyBar(int skillElement) override;
    [[nodiscard]] bool isLevelWon() const override { return isGameWin(); }

    // Win and loss (GameSceneWin.cpp, GameSceneLose.cpp)

    /// Only a first pass of the newest level, outside the boss rush and the dungeons, earns the end bonus and
    /// advances the highest level.
    [[nodiscard]] bool isFirstPassOfNewestLevel() const;
    /// The board's end bonus is over: the results follow, never sooner than 6.0 s after the win.
    void finishRewards() override;
    /// The moves label shows "0".
    void changeRewordUI() override;
    [[nodiscard]] int getMovesLeft() const override { return moves.mMoves - moves.mMovesUsed; }
    /// A bomb reached in the end bonus leaves no moves to reward.
    void dropMovesLeft() override { moves.mMoves = moves.mMovesUsed; }
    [[nodiscard]] engine::Vec2 getMovesIconWorldPosition() const override;
    [[nodiscard]] engine::Node* getLevelNode() override { return this; }
    /// The out-of-moves dialog is up.
    [[nodiscard]] bool isEndsDialogShowing() const;
    /// Moves bought in the out-of-moves dialog: five more, and back to the player's turn.
    void addStepsForGame();
    /// The first unmet target as a fruit id, preferring a colour whose suggested skill is not owned; fills the unmet
    /// lists and hands them to the fail hints.
    int getNoFinishFruitID() const;

    // Process-wide, one set for all attempts.

    /// Set by the pause dialog's restart: the attempt being left is reported as given up, and what it loaded stays.
    static inline bool RestarGame = false;
    /// The attempt was won as the first pass of the newest level, decided at the win before the highest level moves
    /// on; false for any other ending and outside the map's levels.
    static inline bool WonAsNewestLevel = false;
    static inline int BoxReward = 0;
    static inline int addMovesTimes = 0, showMovesTimes = 0, usePickNum = 0, clickPickNum = 0, useBombNum = 0,
                      clickBombNum = 0, useShieldNum = 0, clickShieldNum = 0;
    static inline engine::Vec2 prop_pick_Pos, prop_shield_Pos, prop_bomb_Pos;

    /// The attempt's props, tutorial progress and collected counts, shared with the board.
    LinkSession session;

    /// The parts of the level, children of the layer but for the machine, which it retains.
    struct Parts {
        engine::RefPtr<GameFSM> mGameFSM;
        PlantStage* mFightStage = nullptr;
        Board* mBoard = nullptr;
        HeroStage* mHeroStage = nullptr;
    };

    /// What the attempt has come to.
    struct Attempt {
        /// The number of the file read: the level, or the boss rush's map.
        int mLevelFileNumber = 0;
        int mSubstyle = 0;
        bool mIsWin = false;
        /// 1 when lost for want of a link, 0 when the moves ran out.
        int mDeadLockLose = 0;
        float mWinElapsed = 0;
        int mBlueWon = 0;
        /// The file's enemies, handed to the battle stage.
        int mEnemyCount = 0;
    };

    struct Moves {
        int mMoves = 0;
        int mMovesUsed = 0;
        /// When the attempt ended; -1 until then.
        int mMovesLeft = -1;
        engine::Label* mMovesLabel = nullptr;
        engine::Sprite* mMovesIcon = nullptr;
    };

    /// The target slots of the heads-up display. The counts themselves are in `session`.
    struct Targets {
        /// Every target with a count above 0, though only three get a slot.
        int mTargetSlotCount = 0;
        std::array<engine::Label*, kSlotCount> mTargetLabels{};
        std::array<engine::Sprite*, kSlotCount> mTargetChecks{};
        std::array<std::string, kSlotCount> mSlotIcon;
        std::array<std::string, kSlotCount> mSlotText;
        std::array<int, kSlotCount> mSlotNeed{};
        std::array<int, kSlotCount> mSlotHave{};
        bool mWinShowDone = false;
    };

    /// The turn between the link and the next one.
    struct Turn {
        /// The enemy the stage brings in next, from 1.
        int mNextEnemyNumber = 1;
        bool mSpawnerStepDone = false;
        bool mEnemyTurnDone = false;
        /// The next-enemy state has started the refill.
        bool mNextbossRemapping = false;
        int mComboLevel = 0;
        engine::Label* mComboLabel = nullptr;
    };

    struct Tutorial {
        int mTutorialCount = 0;
    };

    struct Dialogs {
        /// Made 3.0 s after the build; until then the pause button does nothing.
        PauseDialog* mPauseDialog = nullptr;
        engine::ui::Button* mPauseButton = nullptr;
        bool mPauseBusy = false;
        engine::Node* mTargetDialog = nullptr;
        bool mTargetDialogDone = false;
    };

    struct Hud {
        engine::Node* mHud = nullptr;
        std::vector<engine::Vec2> mFireworkSpots;
    };

    /// The prop bar and the buy-a-prop dialog. The nodes belong to the heads-up display.
    struct Props {
        engine::Sprite* mPropBar = nullptr;
        engine::Sprite* mShieldPropBg = nullptr;
        engine::Sprite* mBombPropBg = nullptr;
        engine::Sprite* mPickPropBg = nullptr;
        engine::ui::Button* mShieldButton = nullptr;
        engine::ui::Button* mBombButton = nullptr;
        engine::ui::Button* mPickButton = nullptr;
        /// The strip shown while a pick waits for its cell; null once it has faded.
        engine::Sprite* mPickOverlay = nullptr;
        /// Null when its layout or "prop_config" cannot be used: a prop the player lacks then does nothing.
        PropDialog* mPropDialog = nullptr;
    };

    /// How the attempt is ending: the out-of-moves dialog and the unmet targets the result names.
    struct Ending {
        /// Made 0.7 s after the build, the one of the level's mode; null before, or without its layout, when a loss
        /// goes straight to the results.
        EndsDialog* mEndsDialog = nullptr;
        EndsBossDialog* mEndsBossDialog = nullptr;
        /// Fruit ids (target kind - 1), filled by `getNoFinishFruitID`, which a const result may call.
        mutable std::vector<int> mUnmetColourFruits;
        mutable std::vector<int> mUnmetOtherFruits;
    };

    Parts parts;
    Attempt attempt;
    Moves moves;
    Targets targets;
    Turn turn;
    Tutorial tutorial;
    Dialogs dialogs;
    Hud hud;
    Props props;
    Ending ending;

private:
    // GameScene.cpp
    void loadData();
    void removeData();
    /// The destructor's steps, run once, on leaving the scene or at the latest when destroyed.
    void tearDown();
    void reportAbandonedAttempt() const;

    // GameSceneBuild.cpp
    void applyLevel(const LevelData& level);
    void addStages(const LevelData& level);
    void addBoard(const LevelData& level);
    void addHud();
    void addTargetSlots();
    void addMovesAndButtons();
    void addTutorial(const LevelData& level);

    // GameSceneTutorial.cpp
    void showTutorialPath(const std::vector<GridPos>& path);
    [[nodiscard]] bool isPathDrawable(const std::vector<GridPos>& path) const;

    // GameSceneTargets.cpp
    void showWinAnimation(float dt);
    void showEndDialog(float dt);

    // GameSceneLose.cpp
    void createEndsDialog();
    /// The dialog of the level's mode, if it was made.
    [[nodiscard]] EndsDialog* endsDialog() const;

    // GameSceneWin.cpp
    void showYouWin();
    void updateYanHua(float dt);
    void beginShowWellDone(float dt);
    void showWellDone() {}
    void enterWinStateFinish(float dt);

    bool mTornDown = false;
    /// Once per level construction: the "last_five" warning armature.
    static inline bool sLastFiveShown = false;
};
