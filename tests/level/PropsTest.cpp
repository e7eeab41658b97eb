// The three props in a level: when they may be used, what each does to the board or the enemy, what they cost, and
// the bar that shows their counts.

#include "data/PlayerRecord.h"
#include "engine/base/Boxed.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/PropDialog.h"
#include "level/stage/Enemy.h"
#include "level/stage/PlantStage.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/RenderTest.h"

#include <cstdlib>
#include <functional>

namespace {

namespace fixture_props {
enum Level : int {
    /// One enemy of 900 blood, immune to green, over a board without blockers; 20 moves.
    GreenShield = 70,
};
} // namespace fixture_props

// Counts are kept in a held form; toReal gives the plain number, and toHeld, used further down for
// stored values, goes the other way.
int propCount(Enum_Prop prop) {
    return toReal(GlobalData::getInstance()->getPropNum(prop));
}

class PropsTest : public GameSceneFixture {
protected:
    PropsTest() { loadConfigFiles(); }
    // The guide is shared and outlives the test, so a free prop left in it would reach later
    // tests. A value of -1 means that none is on offer.
    ~PropsTest() override { NewPlayerGuiderManager::getInstance()->m_freeGuideProp = -1; }

    /// In the player's first turn, with the target dialog gone and `count` of every prop.
    GameScene* openWithProps(int count, bool inOpening = false) {
        data();
        // Adds the difference to what is held, so the result is exactly count whatever an earlier
        // round left: from 3 to 1 adds -2.
        for (const Enum_Prop prop : {PROP_SHIELD, PROP_BOMB, PROP_PICK})
            data()->addPropNum(prop, count - propCount(prop));
        GameScene* game = openLevel(fixture_props::GreenShield);
        // With inOpening set, these frames are left out and the level is handed over before the
        // player's first turn.
        if (!inOpening)
            stepFrames(kOpeningFrames);
        if (game)
            game->killTargetDialog();
        return game;
    }

    /// The built pictures and fonts, for a screenshot worth looking at.
    static void useBuiltArt() {
        engine::FileUtils::getInstance()->setResourceRoot(ART_BUILT_RESOURCES);
        for (const char* sheet : {"game_ui.plist", "Plist1.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }

    /// Steps until the level is back in the player's turn; false when it is not within the limit.
    static bool backToLink(GameScene* game, int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            stepFrames(1);
            // The state alone is not enough: while the shovel digs, the level is still in
            // STATE_LINK with a prop move running. One frame is stepped before the first check, so
            // a state that is about to change is not taken for the end.
            if (stateOf(game) == STATE_LINK && !game->session.mPropMoveRunning)
                return true;
        }
        return false;
    }
};

TEST_F(PropsTest, EachGateStopsThePropsItGuardsAndSpendsNothing) {
    using Setup = std::function<void(GameScene*)>;
    const struct {
        const char* name;
        Setup setup;
        // Pick and bomb share one set of gates because both act on the cells. The shield acts on
        // the enemy, so a busy board does not stop it; the opening, the tutorial, the target
        // dialog and a paused engine stop all three.
        bool cellPropsRefused;
        bool shieldRefused;
        bool inOpening = false;
    } cases[] = {
        {"every gate open", [](GameScene*) {}, false, false},
        {"in the opening", [](GameScene*) {}, true, true, true},
        {"a skill element flying", [](GameScene* game) { game->board()->creatures.mSkillFlying = true; }, true, false},
        {"a pick armed", [](GameScene* game) { game->session.mPickPropArmed = true; }, true, false},
        {"a prop resolving", [](GameScene* game) { game->session.mPropMoveRunning = true; }, true, false},
        {"an octopus's throw landing", [](GameScene* game) { game->board()->link.mBoardBusy = true; }, true, false},
        {"the opening's throws in the air", [](GameScene* game) { game->board()->link.mThrowsLanding = true; }, true,
         false},
        {"under tutorial", [](GameScene* game) { game->tutorial.mTutorialCount = 1; }, true, true},
        {"the target dialog showing", [](GameScene* game) { game->dialogs.mTargetDialogDone = false; }, true, true},
        {"the engine paused", [](GameScene*) { director()->pause(); }, true, true},
    };
    const struct {
        Enum_Prop prop;
        void (GameScene::*use)(engine::Node*);
    } kinds[] = {{PROP_PICK, &GameScene::usePickProp},
                 {PROP_BOMB, &GameScene::useBombProp},
                 {PROP_SHIELD, &GameScene::useShieldProp}};
    for (const auto& c : cases) {
        // Each pair of gate and prop gets a new level, 30 in all, so a flag set by one setup
        // cannot reach the next round.
        for (const auto& kind : kinds) {
            SCOPED_TRACE(testing::Message() << c.name << ", prop " << kind.prop);
            GameScene* game = openWithProps(1, c.inOpening);
            ASSERT_NE(game, nullptr);
            // The opening may not have brought the enemy in yet.
            Enemy* enemy = game->parts.mFightStage->getCurEnemy();
            ASSERT_TRUE(enemy || c.inOpening);
            c.setup(game);
            (game->*kind.use)(game->props.mPickButton);
            // Only one case pauses the director, but it is shared, and the next level could not
            // run its opening frames while paused.
            director()->resume();

            const bool refused = kind.prop == PROP_SHIELD ? c.shieldRefused : c.cellPropsRefused;
            // One of each prop is held at the start, so a refusal leaves 1 and a use leaves 0; the
            // loop below makes sure that the other two are not touched.
            EXPECT_EQ(propCount(kind.prop), refused ? 1 : 0);
            for (const Enum_Prop other : {PROP_SHIELD, PROP_BOMB, PROP_PICK}) {
                if (other != kind.prop) {
                    EXPECT_EQ(propCount(other), 1);
                }
            }
            // The counters are static, so these numbers hold only if each new level starts them at
            // zero. A refused press is not counted as a click either.
            EXPECT_EQ(GameScene::clickPickNum + GameScene::clickBombNum + GameScene::clickShieldNum, refused ? 0 : 1);
            if (kind.prop == PROP_SHIELD && enemy) {
                // The enemy of this level starts with 3 as its immune colour, and breaking the
                // immunity sets it to 0.
                EXPECT_EQ(enemy->mImmune, refused ? 3 : 0);
            }
            ASSERT_NE(game->props.mPropDialog, nullptr);
            // With one prop in stock there is nothing to buy, so the dialog stays closed whether
            // the prop was used or refused.
            EXPECT_FALSE(game->props.mPropDialog->isShowing());
        }
    }
}

TEST_F(PropsTest, ThePickTakesOneCellOnceTheShovelHasDugAndSpendsNoMove) {
    GameScene* game = openWithProps(1);
    ASSERT_NE(game, nullptr);
    // The press only arms the pick, but the prop is already spent and counted here, before a cell
    // is chosen.
    game->usePickProp(game->props.mPickButton);
    ASSERT_TRUE(game->session.mPickPropArmed);
    EXPECT_EQ(propCount(PROP_PICK), 0);
    EXPECT_EQ(GameScene::usePickNum, 1);
    ASSERT_NE(game->props.mPickOverlay, nullptr);

    const MapElement* taken = game->board()->elementAt({3, 3});
    ASSERT_NE(taken, nullptr);
    // The press alone chooses the cell; the finger is lifted only after the fight has begun, and
    // that release must not start a link.
    touchDown(cellCentre(3, 3));
    EXPECT_FALSE(game->session.mPickPropArmed);
    EXPECT_TRUE(game->session.mPropMoveRunning);
    // The shovel's movement loops; the cell goes at the end of its first round, 0.6 s.
    stepSeconds(0.6f - 2 * kFrameSeconds);
    EXPECT_EQ(stateOf(game), STATE_LINK) << "the shovel is still digging";
    stepSeconds(4 * kFrameSeconds);
    EXPECT_EQ(stateOf(game), STATE_FIGHT);
    touchUp(cellCentre(3, 3));

    ASSERT_TRUE(backToLink(game));
    // Compares addresses only, as the taken element may no longer exist.
    EXPECT_NE(game->board()->elementAt({3, 3}), taken) << "the cell was taken and refilled";
    EXPECT_EQ(game->moves.mMovesUsed, 0);
    stepSeconds(0.5f);
    EXPECT_EQ(game->props.mPickOverlay, nullptr) << "the overlay fades once the pick is taken";
}

TEST_F(PropsTest, TheBombPropLandsOnTheBoardFiresAndSpendsNoMove) {
    GameScene* game = openWithProps(1);
    ASSERT_NE(game, nullptr);
    game->useBombProp(game->props.mBombButton);
    EXPECT_EQ(propCount(PROP_BOMB), 0);
    EXPECT_EQ(GameScene::useBombNum, 1);
    // Unlike the pick, the bomb needs no touch: it flies to a cell at once, and other cell props
    // are held back until it has landed.
    EXPECT_TRUE(game->board()->creatures.mSkillFlying);
    EXPECT_TRUE(game->session.mBombPropPending);

    bool fired = false;
    // Stepped frame by frame, because the fight state could come and go within a longer step.
    // After 600 frames the wait ends and the assertion below fails.
    for (int frame = 0; frame < 600 && !fired; ++frame) {
        stepFrames(1);
        fired = stateOf(game) == STATE_FIGHT;
    }
    ASSERT_TRUE(fired) << "the landed bomb resolves as a link of its own";
    EXPECT_FALSE(game->session.mBombPropPending);
    ASSERT_TRUE(backToLink(game));
    EXPECT_EQ(game->moves.mMovesUsed, 0);
    EXPECT_LT(game->parts.mFightStage->getCurEnemy()->mBlood, 900) << "the bomb has an attack of its own";
}

TEST_F(PropsTest, ABombWithNoCellToLandOnIsGivenBackAndLeavesNothingPending) {
    GameScene* game = openWithProps(1);
    ASSERT_NE(game, nullptr);
    // Turns every cell into a block, which leaves the bomb no cell to land on.
    for (MapElement* cell : game->board()->grid.mElements)
        cell->m_color = ElementId::Block1;
    game->useBombProp(game->props.mBombButton);
    // The bomb ends up back in stock, and as it never landed it is not counted as used.
    EXPECT_EQ(propCount(PROP_BOMB), 1);
    EXPECT_FALSE(game->session.mBombPropPending) << "a later pick would otherwise go off as a bomb";
    EXPECT_FALSE(game->board()->creatures.mSkillFlying);
    EXPECT_EQ(GameScene::useBombNum, 0);
}

TEST_F(PropsTest, TheShieldClearsTheImmuneColourAndAnEnemyWithoutOneCostsNothing) {
    GameScene* game = openWithProps(2);
    ASSERT_NE(game, nullptr);
    Enemy* enemy = game->parts.mFightStage->getCurEnemy();
    // The button's brightness is checked one frame after each change, so the bar has had a chance
    // to follow the enemy's immunity.
    stepFrames(1);
    EXPECT_TRUE(game->props.mShieldButton->isBright());

    game->useShieldProp(game->props.mShieldButton);
    EXPECT_EQ(enemy->mImmune, 0);
    EXPECT_EQ(propCount(PROP_SHIELD), 1);
    EXPECT_EQ(GameScene::useShieldNum, 1);
    EXPECT_EQ(game->moves.mMovesUsed, 0);
    stepFrames(1);
    EXPECT_FALSE(game->props.mShieldButton->isBright());

    // The guide has no words for the toast yet, so nothing shows.
    game->useShieldProp(game->props.mShieldButton);
    EXPECT_EQ(propCount(PROP_SHIELD), 1);
    // The second press finds no immunity left, so the count of clicks stays at the 1 from the
    // first press, as does the count of uses.
    EXPECT_EQ(GameScene::clickShieldNum, 1) << "a shield with nothing to break is no use of it";
    EXPECT_EQ(GameScene::useShieldNum, 1);
}

TEST_F(PropsTest, AnEmptyPropOffersItsPurchaseWhichThenUsesItWithoutAPress) {
    GameScene* game = openWithProps(0);
    ASSERT_NE(game, nullptr);
    game->usePickProp(game->props.mPickButton);
    ASSERT_NE(game->props.mPropDialog, nullptr);
    EXPECT_TRUE(game->props.mPropDialog->isShowing());
    EXPECT_EQ(game->props.mPropDialog->shownProp(), PROP_PICK);
    EXPECT_FALSE(game->session.mPickPropArmed);
    // The press is counted although the stock was empty and nothing could be used.
    EXPECT_EQ(GameScene::clickPickNum, 1);

    // The stock is raised before the notification goes out, since the notification uses the prop
    // at once: 0 + 1 - 1 leaves 0. The click count stays at 1, because a purchase is not a second
    // press.
    data()->addPropNum(PROP_PICK, 1);
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->postNotification("BUYPROPSUCCESSEDINGAMENOTIFICATION", engine::BoxedInt::create(PROP_PICK));
    EXPECT_TRUE(game->session.mPickPropArmed);
    EXPECT_EQ(propCount(PROP_PICK), 0);
    EXPECT_EQ(GameScene::clickPickNum, 1);
    EXPECT_EQ(GameScene::usePickNum, 1);

    // Anything but a prop's index does nothing.
    centre->postNotification("BUYPROPSUCCESSEDINGAMENOTIFICATION", engine::BoxedInt::create(7));
    // A string is not taken for an index, even when it reads as a number; the call after it
    // carries no object at all.
    centre->postNotification("BUYPROPSUCCESSEDINGAMENOTIFICATION", engine::BoxedString::create("1"));
    centre->postNotification("BUYPROPSUCCESSEDINGAMENOTIFICATION");
    EXPECT_EQ(GameScene::useBombNum, 0);
    EXPECT_EQ(GameScene::useShieldNum, 0);
}

TEST_F(PropsTest, TheGuidesFreeBombIsGivenOnceAndLeavesTheOtherPropsAlone) {
    GameScene* game = openWithProps(0);
    ASSERT_NE(game, nullptr);
    NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    // Here 2 stands for the bomb: pressing the pick leaves it as it is and offers a purchase,
    // while pressing the bomb takes it and sets it to -1.
    guide->m_freeGuideProp = 2;
    game->usePickProp(game->props.mPickButton);
    EXPECT_EQ(guide->m_freeGuideProp, 2);
    ASSERT_NE(game->props.mPropDialog, nullptr);
    EXPECT_EQ(game->props.mPropDialog->shownProp(), PROP_PICK);

    // Closed first, so that the last check tells whether the press on the bomb opened the dialog
    // again.
    game->props.mPropDialog->closeCallback();
    game->useBombProp(game->props.mBombButton);
    EXPECT_EQ(guide->m_freeGuideProp, -1);
    // The free bomb does not come out of the stock, which stays at 0 and does not drop below it.
    EXPECT_EQ(propCount(PROP_BOMB), 0);
    EXPECT_EQ(GameScene::useBombNum, 1);
    EXPECT_FALSE(game->props.mPropDialog->isShowing());
}

TEST_F(PropsTest, SpentPropsAreStoredWhenTheLevelIsLeft) {
    GameScene* game = openWithProps(3);
    ASSERT_NE(game, nullptr);
    // Stores the 3 props first, so that the value read after the use has a known starting point.
    data()->updatePropNum();
    game->useShieldProp(game->props.mShieldButton);
    // Storage keeps the held form, so the comparison is with toHeld(3) and not with a plain 3.
    EXPECT_EQ(GlobalData::getSafeIntForKey("PROP_0_NUM", 0), toHeld(3)) << "spent in memory only";
    // Removing the level is what writes the counts; until then the stored number is still one too
    // high.
    game->removeFromParent();
    EXPECT_EQ(GlobalData::getSafeIntForKey("PROP_0_NUM", 0), toHeld(2));
}

TEST_F(PropsTest, TheBarShowsAPlusAtZeroAndTheCountOtherwise) {
    for (const int count : {0, 3}) {
        SCOPED_TRACE(count);
        // Set before the level is opened, so that its bar is built with these pictures.
        useBuiltArt();
        GameScene* game = openWithProps(count);
        ASSERT_NE(game, nullptr);
        stepFrames(1);
        for (engine::Sprite* background :
             {game->props.mShieldPropBg, game->props.mBombPropBg, game->props.mPickPropBg}) {
            // Tag 100 is the plus and tag 300 the number; exactly one of them shows on each prop,
            // whichever count is held.
            EXPECT_EQ(background->getChildByTag(100)->isVisible(), count == 0);
            const auto* number = static_cast<engine::Label*>(background->getChildByTag(300));
            EXPECT_EQ(number->isVisible(), count > 0);
            if (count > 0) {
                EXPECT_EQ(number->getString(), "3");
            }
        }
        // Taken after the frame above, so the picture shows the bar with its counts already
        // updated.
        const Screenshot shot;
        shot.image().savePng(tempPath(engine::format("props_%d.png", count)));
        // The variable names a folder that must already be there for a second copy; without the
        // variable, only the temporary picture is written.
        if (const char* keep = std::getenv("KEEP_SCREENSHOTS"))
            shot.image().savePng(engine::format("%s/props_%d.png", keep, count));
    }
}

} // namespace
