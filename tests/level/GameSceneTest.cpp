/*
 * Opens whole levels through the screen switcher and checks what a player or a later session would
 * notice: state changes, moves, targets, energy, the tutorial hand, stored values and the art
 * given back on leaving. A test first sets the globals that opening reads, such as the style, the
 * restart flag or the boss rush, then opens a fixture level, steps frames and reads the scene, the
 * globals or the log. Counts of logged lines cover the time since the last clearLog, so where the
 * log is cleared decides what a count means.
 */
#include "level/GameScene.h"

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/tables/LevelTables.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Label.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "features/PlayMode.h"
#include "level/BossRushLevel.h"
#include "level/DungeonSkillLend.h"
#include "level/PauseDialog.h"
#include "level/stage/Enemy.h"
#include "level/stage/PlantStage.h"
#include "level/states/StateLink.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/BossRush.h"

using engine::FileUtils;

namespace {

/// Past the last level the game ships, in every folder.
constexpr int kNoSuchLevel = 999;

// Logged when the opening ends and the player's first turn begins, so a count of one shows that
// the hand-over ran once.
constexpr const char* kReadyToLink = "Gstate = STATE_READY , GEvent = EVENT_INPUT";

class GameSceneTest : public GameSceneFixture {
protected:
    /// The position of the first line holding `text`; -1 for none.
    [[nodiscard]] int lineOf(const std::string& text) const {
        const std::vector<std::string> lines = logLines();
        for (size_t index = 0; index < lines.size(); ++index) {
            if (lines[index].find(text) != std::string::npos)
                return static_cast<int>(index);
        }
        return -1;
    }

    /// Every boss of the rush with these bands, read as the game reads its file.
    void useBossRush(const std::vector<std::string>& bands) const {
        // The file has to be in place before initBossActivityCfg, which loads the bosses from it.
        // The tests must still set m_inBossRush, and call calcCurrentBossInfo to choose the
        // current boss.
        writeResource(BossActivityManager::kConfigFile, bossrush::config({4, 5, 3, 6, 8}, bands));
        BossActivityManager::getInstance()->initBossActivityCfg();
    }

    // Reads back the level reports queued in the writable folder. With nothing reported the result
    // is an empty string, which the test without energy relies on.
    static std::string levelQueue() {
        return FileUtils::readFile(FileUtils::getInstance()->getWritablePath() + "levelData.json");
    }
};

TEST_F(GameSceneTest, TheOpeningHandsOverToThePlayerAfterItsTime) {
    GameScene* game = openLevel(fixture::BottomLink);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getParent(), scene());
    EXPECT_EQ(game->getLocalZOrder(), GameScene::kZOrder);
    EXPECT_EQ(countLogged("Gstate = NULL , GEvent = EVENT_INIT"), 1);
    EXPECT_EQ(stateOf(game), STATE_READY);
    EXPECT_EQ(game->turn.mNextEnemyNumber, 1);

    // The opening lasts 1.25 s, which at 60 frames a second is 75 frames. Stepping 74 and then 1
    // pins the change to the exact frame, so an opening that is one frame shorter or longer fails.
    stepFrames(kOpeningFrames - 1);
    EXPECT_EQ(stateOf(game), STATE_READY) << "1.25 s is not over before its last frame";
    stepFrames(1);
    EXPECT_EQ(stateOf(game), STATE_LINK);
    EXPECT_EQ(countLogged(kReadyToLink), 1);
    EXPECT_EQ(game->turn.mNextEnemyNumber, 2);
    EXPECT_TRUE(game->board()->link.mInLinkState);
}

TEST_F(GameSceneTest, EveryLevelArmatureIsLoadedWithTheMovementsTheLevelPlays) {
    openLevel(fixture::BottomLink);
    // The level must stay open during these checks, because leaving it for good gives the armature
    // files back.
    for (const char* file : levelArmatureFile)
        EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->hasArmatureFileInfo(file)) << file;
    // Movements are looked up by text, so the names must be spelled as in the armature data, as
    // with lase_five inside last_five. A mismatch shows up here rather than as an animation that
    // never plays.
    const struct {
        const char* armature;
        std::vector<const char*> movements;
    } played[] = {
        {"lianxian", {"lianxian", "lianxian_2", "lianxian_3", "lianxian_4"}},
        {"shovel", {"shovel"}},
        {"u_winwin", {"u_winwin"}},
        {"last_five", {"lase_five"}},
        {"glow_worm_1", {"glow_worm_1", "glow_worm_5"}},
        {"bad_octopus", {"standby", "attack", "attacked"}},
    };
    for (const auto& [name, movements] : played) {
        engine::Armature* armature = engine::Armature::create(name);
        for (const char* movement : movements)
            EXPECT_TRUE(armature->hasMovement(movement)) << name << " " << movement;
    }
    // The log has not been cleared since the level was opened, so this covers both the opening and
    // the armatures created above.
    EXPECT_EQ(countLogged("missing armature"), 0);
}

// Entering the turn decides the level before the board starts it: the win first, then the loss.
TEST_F(GameSceneTest, ALevelDecidedAtTheStartOfATurnNeverStartsIt) {
    // The third case is the one that fixes the order. With no targets and its single move spent,
    // the level is both won and lost, and the win must be chosen.
    const struct {
        int level;
        fixture::Edits edits;
        int movesSpent;
        int expected;
        const char* line;
    } cases[] = {
        {fixture::NoTargets, {}, 0, STATE_WIN, "Gstate = STATE_LINK , GEvent = EVENT_WIN"},
        {fixture::OneMove, {}, 1, STATE_LOSE, "Gstate = STATE_LINK , GEvent = EVENT_LOSE"},
        {fixture::NoTargets, {{"moves", "1"}}, 1, STATE_WIN, "Gstate = STATE_LINK , GEvent = EVENT_WIN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The first and third cases expect the same line exactly once, so the log of one must not
        // reach the next.
        clearLog();
        GameScene* game = openLevel(c.level, c.edits);
        ASSERT_NE(game, nullptr);
        // Set while the opening still runs, because the outcome is decided on entering the turn at
        // frame 75. For OneMove this leaves 1 - 1 = 0 moves.
        game->moves.mMovesUsed = c.movesSpent;
        // Starts at 1 so that the 0 expected after a loss proves that the loss itself wrote it.
        game->attempt.mDeadLockLose = 1;
        stepFrames(kOpeningFrames);

        EXPECT_EQ(stateOf(game), c.expected);
        EXPECT_EQ(countLogged(c.line), 1);
        EXPECT_FALSE(game->board()->link.mInLinkState) << "the board's turn never started";
        EXPECT_EQ(game->moves.mMovesLeft, game->moves.mMoves - c.movesSpent);
        EXPECT_EQ(game->attempt.mIsWin, c.expected == STATE_WIN);
        if (c.expected == STATE_LOSE) {
            EXPECT_EQ(game->attempt.mDeadLockLose, 0) << "out of moves is no dead lock";
        }
        // Later frames run the final state's step, not the freed link state's.
        stepFrames(3);
        EXPECT_EQ(stateOf(game), c.expected);
    }
}

TEST_F(GameSceneTest, ARestartReportsTheAttemptItEndsAndStartsItsOwnCounters) {
    GameScene* first = openToFirstTurn(fixture::BottomLink);
    ASSERT_NE(first, nullptr);
    // Marks the attempt as one that has taken its energy. Without this the restart would report
    // nothing, as the test ARestartOfAnAttemptThatTookNoEnergyReportsNothing shows.
    first->board()->battle.mEnergyTaken = true;
    first->attempt.mDeadLockLose = 0;
    // These counters are static and so outlive a scene. The values differ, 3 and 4, so that the
    // report can't pass with the two swapped.
    GameScene::usePickNum = 3;
    GameScene::clickBombNum = 4;
    // Drops the loadData line of the first opening, so that the zero counts below speak of the
    // restart only.
    clearLog();

    // Must be set before the level is opened again. The flag serves one restart: opening the level
    // clears it, as checked below.
    GameScene::RestarGame = true;
    GameScene* second = openWritten(fixture::BottomLink);

    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(GameScene::RestarGame);
    EXPECT_EQ(scene()->getChildrenCount(), 1) << "the old level has gone";
    // The old values 3 and 4 are in the queue although the counters are 0 by now, so the report
    // has to be made before the new attempt resets them.
    const std::string queue = levelQueue();
    EXPECT_NE(queue.find(R"("chuizi":"3")"), std::string::npos) << queue;
    EXPECT_NE(queue.find(R"("zhadan_click":"4")"), std::string::npos) << queue;
    EXPECT_NE(queue.find(R"("clearance_type":"0")"), std::string::npos) << queue;
    EXPECT_EQ(GameScene::usePickNum, 0);
    EXPECT_EQ(GameScene::clickBombNum, 0);
    EXPECT_EQ(countLogged("GameScene removeData"), 0) << "a restart keeps what the level loaded";
    EXPECT_EQ(countLogged("GameScene loadData"), 0);

    // Leaving for good gives it back once, so the armature counts come out even.
    scene()->removeChildByTag(GameScene::kTag);
    // Still counted from before the restart: two scenes have gone, yet the shared data was given
    // back once.
    EXPECT_EQ(countLogged("GameScene removeData"), 1);
    EXPECT_FALSE(engine::ArmatureDataManager::getInstance()->hasArmatureFileInfo(levelArmatureFile[0]));
}

TEST_F(GameSceneTest, ALevelLeftForOneOfAnotherStyleGivesBackItsOwnStylesArt) {
    // Both openings use the same level file, so it is this global that makes their art differ.
    GD_LEVEL_STYLE = 2;
    ASSERT_NE(openLevel(fixture::BottomLink), nullptr);
    // The next level's pre-level popup names its style before this level is left.
    GD_LEVEL_STYLE = 3;
    clearLog();
    ASSERT_NE(openWritten(fixture::BottomLink), nullptr);
    // The global already says 3 when the ice level goes, so the scene must give back the art it
    // loaded and not look the style up again.
    EXPECT_EQ(countLogged("GameScene removeData IceStage/Plist.plist"), 1) << "the ice art goes with its level";
    scene()->removeChildByTag(GameScene::kTag);
    EXPECT_EQ(countLogged("GameScene removeData DesertStage/Plist.plist"), 1);
}

TEST_F(GameSceneTest, ARestartOfAnAttemptThatTookNoEnergyReportsNothing) {
    openToFirstTurn(fixture::BottomLink);
    GameScene::RestarGame = true;
    openWritten(fixture::BottomLink);
    EXPECT_EQ(levelQueue(), "");
}

TEST_F(GameSceneTest, ALevelThatCannotBeReadLeavesNoLayerAndChargesNothing) {
    // Crosses the two ways a read can fail, a bad file and no file, with the two ways a level is
    // opened, normally and as a boss map.
    const struct {
        const char* name;
        bool written;
        bool bossRush;
    } cases[] = {
        {"broken", true, false},
        {"missing", false, false},
        {"broken boss map", true, true},
        {"missing boss map", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Broken is written below, while 999 never is. The rush's map names the same number, so a
        // rush case fails on the same file as its normal counterpart.
        const int number = c.written ? fixture::Broken : kNoSuchLevel;
        useBossRush({bossrush::band(1, 1, MAX_LEVEL_NUM, 4, {bossrush::map(number, 20)})});
        BossActivityManager::getInstance()->m_inBossRush = c.bossRush;
        // Comes after the configuration and the rush flag are set, so that the current boss is
        // worked out from this case's map.
        BossActivityManager::getInstance()->calcCurrentBossInfo();
        GRD_ENERGY = toHeld(20);
        // Stands in for the screen being left. It starts hidden, so seeing it visible afterwards
        // proves that the failed opening brought it back. It is removed at the end of the case so
        // that the next one finds a single node with this tag.
        engine::Node* map = addToScene(engine::Node::create());
        map->setTag(LayerManager::kMapTag);
        map->setVisible(false);
        if (c.written)
            writeLevel(fixture::Broken);
        clearLog();

        EXPECT_EQ(openWritten(number), nullptr);

        EXPECT_EQ(countLogged("get level json data err!"), 1);
        // Only a file that exists can be faulted in detail. Broken is number 35 in SceneLevel,
        // hence level035.
        if (c.written) {
            EXPECT_GE(countLogged("levels/level035.json: "), 1) << "the log says why";
        }
        EXPECT_EQ(GRD_ENERGY, toHeld(20));
        EXPECT_EQ(BossActivityManager::getInstance()->m_challengeNum, 0) << "no rush began";
        EXPECT_TRUE(map->isVisible()) << "the screen left shows again";
        EXPECT_EQ(countLogged("GameScene removeData"), 1) << "what the level loaded is given back";
        map->removeFromParent();
    }
}

// The level file gives the board and the moves; the rush's map gives the boss, the targets and the odds, its band
// the cost. Only the first boss of a rush counts against the day.
TEST_F(GameSceneTest, ABossFightIsBuiltFromItsMapAndChargesItsBand) {
    // The values are chosen to differ from the level file's: red is the target instead of purple,
    // and the band costs 4 where the file's energy is 3. A value taken from the wrong source
    // therefore fails.
    useBossRush({bossrush::band(
        1, 1, MAX_LEVEL_NUM, 4,
        {bossrush::map(fixture::BottomLink, 20, {{"enemy", 1}, {"red", 6}}, 77, "[0,50,0,0,50,0.5,0,0.25]")})});
    BossActivityManager* rush = BossActivityManager::getInstance();
    rush->m_inBossRush = true;
    GRD_ENERGY = toHeld(10);
    writeLevel(fixture::BottomLink);
    // Both bosses come from the same band and open the same map, so the index is the only
    // difference between the rounds.
    for (const int boss : {0, 1}) {
        SCOPED_TRACE(boss);
        rush->m_bossIndex = boss;
        rush->calcCurrentBossInfo();
        ASSERT_TRUE(rush->isCurrentBossInfoValid());
        GameScene* game = openWritten(rush->m_curMapID);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->attempt.mLevelFileNumber, fixture::BottomLink);
        // Target kinds start at 1 while the array starts at 0, hence the - 1.
        EXPECT_EQ(game->session.mTargetNeed[TargetKind::Red - 1], 6);
        EXPECT_EQ(game->session.mTargetNeed[TargetKind::Purple - 1], 0) << "not the file's purple";
        // The odds are in file order: purple 0 comes first, red 50 second, diamond 0.5 sixth and
        // bomb 0.25 last.
        EXPECT_FLOAT_EQ(Board::redbility, 50);
        EXPECT_FLOAT_EQ(Board::purbility, 0);
        EXPECT_FLOAT_EQ(Board::diamondbility, 0.5f);
        EXPECT_FLOAT_EQ(Board::bombbility, 0.25f);
        ASSERT_NE(game->fightStage()->getCurEnemy(), nullptr);
        EXPECT_EQ(game->fightStage()->getCurEnemy()->getRecord().blood, 77);
        EXPECT_EQ(game->attempt.mEnemyCount, 1);
        EXPECT_EQ(GD_CURRENTLEVEL_ENERGY, 3) << "the file's energy";
    }
    // Two fights at 4 each take 10 down to 2. The next line reads the store, so the charge must be
    // saved as well as held in memory.
    EXPECT_EQ(GRD_ENERGY, toHeld(2));
    EXPECT_EQ(GlobalData::getSafeIntForKey("GRD_ENERGY"), toHeld(2));
    EXPECT_EQ(rush->m_challengeNum, 1);
    EXPECT_NE(GlobalData::getSafeStringForKey("GRD_BOSS_ACTIVITY").find("\"challengeNum\":1"), std::string::npos);

    // The band asks for 4 again with only 2 held, so a plain subtraction would give -2.
    GRD_ENERGY = toHeld(2);
    openWritten(fixture::BottomLink);
    EXPECT_EQ(GRD_ENERGY, toHeld(0)) << "energy stops at 0";
}

TEST_F(GameSceneTest, TheTargetSlotsShowTheFirstThreeTargets) {
    GameScene* game = openLevel(fixture::FourTargets);
    ASSERT_NE(game, nullptr);
    // The count includes the bomb target, although only the first three targets get a slot on
    // screen.
    EXPECT_EQ(game->targets.mTargetSlotCount, 4);
    EXPECT_EQ(GD_TARGETID_1, TargetKind::Enemy);
    EXPECT_EQ(GD_TARGETID_2, TargetKind::Red);
    EXPECT_EQ(GD_TARGETID_3, TargetKind::Diamond);
    EXPECT_EQ(game->targets.mSlotText[0], "Defeat");
    EXPECT_EQ(game->targets.mSlotIcon[0], "gui_icon_enemy.png");
    EXPECT_EQ(game->targets.mSlotText[1], "Collect");
    EXPECT_EQ(game->targets.mTargetLabels[1]->getString(), "5");

    // Collects more than the 5 needed. The label must stop at 0 instead of showing -2, while
    // mSlotHave keeps the full 7.
    game->session.targetHave(TargetKind::Red) = 7;
    game->checkElementTarget();
    EXPECT_EQ(game->targets.mTargetLabels[1]->getString(), "0");
    EXPECT_FALSE(game->targets.mTargetLabels[1]->isVisible());
    EXPECT_EQ(game->targets.mSlotHave[1], 7);
    EXPECT_FALSE(game->isGameWin()) << "the bomb target has no slot but counts";
}

TEST_F(GameSceneTest, AMoveIsSpentUnlessAPropResolvesBeforeTheWin) {
    // A running prop makes the move free, but not once the level is won. The last case has both
    // and still spends the move.
    const struct {
        bool propRunning;
        bool won;
        int movesUsed;
    } cases[] = {{false, false, 1}, {true, false, 0}, {true, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "prop " << c.propRunning << ", won " << c.won);
        GameScene* game = openToFirstTurn(fixture::BottomLink);
        game->session.mPropMoveRunning = c.propRunning;
        if (c.won)
            game->session.targetHave(TargetKind::Purple) = 10;
        // Called directly, without playing a link, so only the flags above decide. The label
        // starts from 20 and must follow in the same call, to 19 or 20.
        game->changeStepAndUI();
        EXPECT_EQ(game->moves.mMovesUsed, c.movesUsed);
        EXPECT_EQ(game->moves.mMovesLabel->getString(), std::to_string(20 - c.movesUsed));
    }
}

TEST_F(GameSceneTest, ThePauseButtonWaitsForItsDialogAndAQuietBoard) {
    // 2.9 s and 3.1 s lie on either side of the moment the dialog is made. The later cases change
    // one condition each, so a failure names the condition that was ignored.
    const struct {
        const char* name;
        float seconds;
        bool touchHeld;
        bool won;
        bool shows;
    } cases[] = {
        {"before the dialog exists", 2.9f, false, false, false},
        {"while a touch is held", 3.1f, true, false, false},
        {"after the win", 3.1f, false, true, false},
        {"on a quiet board", 3.1f, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene* game = openLevel(fixture::BottomLink);
        stepSeconds(c.seconds);
        // Set after the frames have run and just before the tap, so that no step of the level
        // comes between these values and the handler.
        game->board()->link.mTouchTaken = c.touchHeld;
        game->attempt.mIsWin = c.won;
        game->touchPauseEvent(nullptr, engine::ui::Widget::TouchEventType::Ended);
        // The pointer is tested first because the dialog may not exist yet, and that counts as not
        // showing.
        EXPECT_EQ(game->dialogs.mPauseDialog && game->dialogs.mPauseDialog->isShowing(), c.shows);
        EXPECT_EQ(game->dialogs.mPauseButton->isEnabled(), !c.shows);
    }
}

TEST_F(GameSceneTest, TheTutorialHandWaitsThenWalksThePath) {
    GameScene* game = openToFirstTurn(fixture::TutorialLink);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->isUnderTutorial());
    engine::Node* hand = game->session.mTutorialHand;
    // Stops one frame short of the 0.6 s wait, so that the next single frame must reveal the hand
    // at the start of the path.
    stepSeconds(0.6f - kFrameSeconds);
    EXPECT_FALSE(hand->isVisible());
    stepFrames(1);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_THAT(hand->getPosition(), IsNear(cellCentre(0, 0)));
    // A frame of walking is 94 / 30 points.
    stepSeconds(0.5f);
    // The hand crosses a cell in half a second. One frame covers 94 / 30, about 3.13 points, so a
    // tolerance of 3.2 forgives being one frame off and no more.
    EXPECT_THAT(hand->getPosition(), IsNear(cellCentre(1, 0), 3.2f));
    stepSeconds(0.5f);
    EXPECT_THAT(hand->getPosition(), IsNear(cellCentre(2, 0), 3.2f));
    // The hand rests half a second on the last cell. One frame before that ends it must stand
    // exactly there, hence the tighter default tolerance, and the next frame takes it back to the
    // start.
    stepSeconds(0.5f - kFrameSeconds);
    EXPECT_THAT(hand->getPosition(), IsNear(cellCentre(2, 0))) << "it waits at the end";
    stepFrames(1);
    EXPECT_THAT(hand->getPosition(), IsNear(cellCentre(0, 0))) << "it starts over";
}

TEST_F(GameSceneTest, ATutorialThatCannotBeDrawnIsDropped) {
    GameScene* game = openToFirstTurn(fixture::BrokenTutorial);
    ASSERT_NE(game, nullptr);
    // The bad path costs the level its tutorial, not the level itself: the state below is still
    // the player's turn.
    EXPECT_EQ(game->tutorialCount(), 0);
    EXPECT_FALSE(game->isUnderTutorial());
    EXPECT_EQ(countLogged("W/Level: tutorial link 1 cannot be drawn"), 1);
    EXPECT_FALSE(game->session.mTutorialHand->isVisible());
    EXPECT_EQ(stateOf(game), STATE_LINK);
}

TEST_F(GameSceneTest, TheSpringDungeonLendsItsSkillInMemoryOnly) {
    // Set before opening, because the play mode chooses the folder. The level is therefore written
    // to levels_spring_festival, not to levels.
    DungeonsManager::getInstance()->m_inSpringDungeon = true;
    // Kept so that the end of the test can prove that the player's own choice of skill comes back.
    const int selectedBefore = GRD_HERO3_CURRENT_SKILL;
    writeLevel(fixture::BottomLink, {}, "levels_spring_festival");
    ASSERT_NE(openWritten(fixture::BottomLink), nullptr);
    EXPECT_EQ(toReal(GRD_LEVEL_SKILL8), 1);
    EXPECT_EQ(GRD_HERO3_CURRENT_SKILL, 8);
    // The second argument is returned when the key is absent, so this passes whether nothing or a
    // zero was stored, and fails if the lent level was saved.
    EXPECT_EQ(GlobalData::getSafeIntForKey("GRD_LEVEL_SKILL8", toHeld(0)), toHeld(0)) << "nothing is stored";

    GameScene::RestarGame = true;
    openWritten(fixture::BottomLink);
    EXPECT_EQ(toReal(GRD_LEVEL_SKILL8), 1) << "a restart keeps the lend";

    // Only leaving for good ends the lend: the skill level drops to 0 and the earlier selection
    // returns.
    scene()->removeChildByTag(GameScene::kTag);
    EXPECT_EQ(toReal(GRD_LEVEL_SKILL8), 0);
    EXPECT_EQ(GRD_HERO3_CURRENT_SKILL, selectedBefore);
    EXPECT_EQ(DungeonSkillLend::lentSkill(), 0);
}

} // namespace
