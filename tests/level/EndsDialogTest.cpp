// The offer of a lost level: its price by edition and first purchase, the store's late answers, its target slots,
// the dead board (which leaves the store's moves waiting), what it keeps from the level beneath, and a level without
// it.

#include "level/EndsDialog.h"
#include "data/CommonData.h"
#include "data/EditionPrices.h"
#include "data/PlainStore.h"
#include "data/PlayerRecord.h"
#include "engine/core/Resident.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widgets.h"
#include "level/EndsBossDialog.h"
#include "level/PauseDialog.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/results/FinishScene.h"
#include "menus/shop/ShopViewLayer.h"
#include "tests/level/GameSceneFixture.h"

using namespace engine;

namespace {

// Plays a lost level up to its offer and then acts on the dialog as a player would. The tests find
// widgets by their layout names and tap them where they stand on screen, so the frames stepped
// before a tap matter: a button tapped during the pop-in does not answer. The edition and the
// wallet are globals, which each test sets to the values it needs.
class EndsDialogTest : public GameSceneFixture {
protected:
    // Counted from the loss to the offer's showing, without the pop-in, so that a test can also
    // stop before the buttons answer.
    static constexpr int kLossFrames = 75;
    /// The offer pops in before its buttons can be hit.
    static constexpr int kPopInFrames = 31;

    // The edition is a global and outlives the fixture; left at 0 or 3 it would change the prices
    // in whichever test runs next.
    void TearDown() override {
        game_version = 1;
        GameSceneFixture::TearDown();
    }

    static void setEdition(int edition) {
        // The record is touched before the edition is written, so that nothing its first use sets
        // up comes after it. InitCommonData follows the write and so runs under the new edition.
        data();
        game_version = edition;
        InitCommonData();
    }

    /// The one-move level lost out of moves, its offer up.
    GameScene* loseOutOfMoves(const fixture::Edits& edits = {}) {
        // The edits replace single entries of the level's data, such as its "target".
        GameScene* game = openLevel(fixture::OneMove, edits);
        if (!game)
            return nullptr;
        // The only move is spent before the opening has run, so the level finds its own loss once
        // play begins and no event is sent from here. The frames after the opening are 75 for the
        // loss and 31 for the pop-in, 106 in all.
        game->moves.mMovesUsed = 1;
        stepFrames(kOpeningFrames + kLossFrames + kPopInFrames);
        return game;
    }

    // The names are those of the layout file, kept as they are spelled there.
    static Node* widget(const EndsDialog* dialog, const char* name) { return dialog->findDescendantByName(name); }

    // A node's position is in its parent's space, so the parent converts it to the screen. The
    // assertion leaves only this helper when the node is null; the test is marked failed but runs
    // on.
    static void tapWidget(const Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->getParent()->convertToWorldSpace(node->getPosition()));
    }

    // The wallet is kept in its held form; prices and sums are compared as real numbers.
    static int diamonds() { return toReal(GRD_DIAMOND); }
};

// Each purchase in turn, from a player who never bought moves: the diamonds it takes, or the store.
TEST_F(EndsDialogTest, MovesCostDiamondsByEditionAndOnlyTheFirstInEditionZero) {
    const struct {
        int edition;
        std::vector<int> prices; // 0: through the store
    } cases[] = {
        {0, {30, 0, 0}},
        {1, {300, 300, 300}},
        {2, {300, 300}},
        {3, {500, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.edition);
        // The case before has set this flag, and in edition 0 it decides between the 30 diamonds
        // and the store.
        store()->setBoolForKey(EndsDialog::kFirstBuyKey, false);
        setEdition(c.edition);
        // Adding the difference brings the wallet to 2000 whatever the last case left: edition 0
        // ends with 1970, so edition 1 adds 30.
        data()->addDiamond(2000 - diamonds());
        GameScene* game = loseOutOfMoves();
        ASSERT_NE(game, nullptr);
        EndsDialog* dialog = game->ending.mEndsDialog;
        ASSERT_NE(dialog, nullptr);
        int purchase = 0;
        for (const int price : c.prices) {
            SCOPED_TRACE(testing::Message() << "purchase " << ++purchase);
            ASSERT_TRUE(dialog->isShowing());
            const bool throughStore = price == 0;
            // One of the two price labels shows, never both: the diamonds' or the store's.
            EXPECT_EQ(widget(dialog, "BitmapFontLabel_zuanshishuszuzi")->isVisible(), !throughStore);
            EXPECT_EQ(widget(dialog, "BitmapFontLabel_addSteps_price")->isVisible(), throughStore);
            const int before = diamonds();
            // Cleared before each tap, so that the count of store requests below belongs to this
            // purchase alone.
            clearLog();
            tapWidget(widget(dialog, "Button_Add"));
            if (throughStore) {
                EXPECT_EQ(diamonds(), before) << "the store takes no diamonds";
                EXPECT_EQ(countLogged("buyId = "), 1);
                // The moves come with the store's answer, whenever it arrives.
                if (dialog->isShowing()) {
                    // The flag stands for the store's answer, and the showing dialog picks it up
                    // on its next frame. If the store answered within the tap, the dialog is
                    // closed already and no flag may be left for the next offer.
                    data()->purchases.m_addMovesDone = true;
                    stepFrames(1);
                }
            } else {
                EXPECT_EQ(diamonds(), before - price);
            }
            EXPECT_FALSE(dialog->isShowing());
            EXPECT_EQ(stateOf(game), STATE_LINK) << "five more moves continue the level";
            EXPECT_EQ(game->getMovesLeft(), 5);
            EXPECT_TRUE(store()->getBoolForKey(EndsDialog::kFirstBuyKey));
            // Spent again: the next offer.
            game->moves.mMovesUsed = game->moves.mMoves;
            // The purchase brought the level back to the link state, from which a loss is accepted
            // again and shows the same dialog.
            game->fsm().processEvent(EVENT_LOSE);
            stepFrames(kLossFrames + kPopInFrames);
        }
    }
}

TEST_F(EndsDialogTest, TooFewDiamondsOpenTheShopAndKeepTheOffer) {
    setEdition(1);
    // One diamond short of edition 1's price of 300.
    data()->addDiamond(299 - diamonds());
    GameScene* game = loseOutOfMoves();
    ASSERT_NE(game, nullptr);
    EndsDialog* dialog = game->ending.mEndsDialog;
    tapWidget(widget(dialog, "Button_Add"));
    EXPECT_EQ(diamonds(), 299);
    EXPECT_TRUE(dialog->isShowing());
    // Staying in the lost state is what lets a later purchase still continue the level.
    EXPECT_EQ(stateOf(game), STATE_LOSE);
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    EXPECT_TRUE(shop->isVisible());
    EXPECT_EQ(shop->getOpenShopType(), ShopViewLayer::kDiamondsPage);
    EXPECT_TRUE(shop->isAutoOpen());
    // The shop is a shared layer; it is put away so that the next tap meets the offer's button.
    Resident<ShopViewLayer>::hide();

    // Bought in the shop, the same offer sells.
    data()->addDiamond(1);
    tapWidget(widget(dialog, "Button_Add"));
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(stateOf(game), STATE_LINK);
}

// The store's answer belongs to the offer the player sees: one that comes while no offer shows waits for the next.
TEST_F(EndsDialogTest, AStoreAnswerIsTakenOnlyWhileTheOfferShows) {
    setEdition(0);
    // With the first purchase marked as made, edition 0 sells through the store.
    storeBool(EndsDialog::kFirstBuyKey, true);
    GameScene* game = openLevel(fixture::OneMove);
    ASSERT_NE(game, nullptr);
    stepFrames(kOpeningFrames);
    EndsDialog* dialog = game->ending.mEndsDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->isShowing());
    // The answer comes while the dialog exists but is hidden; thirty frames give it ample chance
    // to take the moves wrongly.
    data()->purchases.m_addMovesDone = true;
    stepFrames(30);
    EXPECT_TRUE(data()->purchases.m_addMovesDone) << "a hidden offer leaves it";
    const int movesBefore = game->getMovesLeft();
    EXPECT_EQ(movesBefore, 1);

    game->moves.mMovesUsed = 1;
    game->fsm().processEvent(EVENT_LOSE);
    // Two frames past the loss and well before the pop-in ends: the paid moves need no tap. One
    // move of one is used and five are added, so 1 + 5 - 1 leaves 5.
    stepFrames(kLossFrames + 2);
    EXPECT_FALSE(data()->purchases.m_addMovesDone) << "the offer shown takes the paid moves";
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_EQ(game->getMovesLeft(), 5);
}

// Each entry above 0 takes one slot, so these three targets fill one, two and three slots.
constexpr const char* kOneTarget =
    R"({"enemy": 0, "purple": 10, "red": 0, "green": 0, "blue": 0, "yellow": 0, "diamond": 0, "box": 0, "bomb": 0})";
constexpr const char* kTwoTargets =
    R"({"enemy": 0, "purple": 10, "red": 2, "green": 0, "blue": 0, "yellow": 0, "diamond": 0, "box": 0, "bomb": 0})";
constexpr const char* kThreeTargets =
    R"({"enemy": 0, "purple": 10, "red": 2, "green": 1, "blue": 0, "yellow": 0, "diamond": 0, "box": 0, "bomb": 0})";

TEST_F(EndsDialogTest, TheSlotsShowWhatIsLeftWhereTheirNumberPutsThem) {
    const struct {
        const char* name;
        const char* target;
        std::vector<float> iconX;
    } cases[] = {
        {"one", kOneTarget, {430}},
        {"two", kTwoTargets, {340, 520}},
        {"three", kThreeTargets, {265, 435, 605}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene* game = loseOutOfMoves({{"target", c.target}});
        ASSERT_NE(game, nullptr);
        EndsDialog* dialog = game->ending.mEndsDialog;
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isShowing());
        for (int slot = 1; slot <= EndsDialog::kSlotCount; ++slot) {
            // Slots count from 1 and the vector from 0. With two targets, slots 1 and 2 have their
            // icons at 340 and 520 and their labels 90 further right, at 430 and 610; a slot past
            // the last target stays hidden.
            const bool used = slot <= static_cast<int>(c.iconX.size());
            EXPECT_EQ(dialog->slotIcon(slot)->isVisible(), used) << slot;
            if (used) {
                EXPECT_FLOAT_EQ(dialog->slotIcon(slot)->getPosition().x, c.iconX[static_cast<size_t>(slot - 1)]);
                EXPECT_FLOAT_EQ(dialog->slotLabel(slot)->getPosition().x, c.iconX[static_cast<size_t>(slot - 1)] + 90);
            }
        }
    }
    // The level of the last case, with three targets, is still open, so slots 2 and 3 are both in
    // use.
    EndsDialog* dialog = level()->ending.mEndsDialog;
    dialog->setResult(2, -4, false);
    EXPECT_EQ(dialog->slotLabel(2)->getString(), "0") << "never below 0";
    // A target that is met shows its check mark in place of the number.
    dialog->setResult(3, 0, true);
    EXPECT_FALSE(dialog->slotLabel(3)->isVisible());
    EXPECT_TRUE(dialog->slotCheck(3)->isVisible());
}

TEST_F(EndsDialogTest, ADeadBoardOnlyEndsTheLevel) {
    GameScene* game = openLevel(fixture::BottomLink);
    ASSERT_NE(game, nullptr);
    stepFrames(kOpeningFrames);
    // The level is lost with all 20 of its moves left, so more moves could not help and the dialog
    // offers none.
    game->loseForDeadLock();
    stepFrames(kLossFrames + kPopInFrames);
    EndsDialog* dialog = game->ending.mEndsDialog;
    ASSERT_TRUE(dialog->isShowing());
    EXPECT_FALSE(widget(dialog, "Button_Add")->isVisible());
    EXPECT_FALSE(widget(dialog, "Image_cost_bg")->isVisible());
    EXPECT_FALSE(widget(dialog, "BitmapFontLabel_zuanshishuszuzi")->isVisible());
    EXPECT_TRUE(widget(dialog, "Sprite_dead_lock")->isVisible());
    EXPECT_EQ(GameScene::showMovesTimes, 0) << "no offer was made";
    // A store's moves paid for an earlier offer have no link to go to here: they wait for the next offer.
    data()->purchases.m_addMovesDone = true;
    stepFrames(2);
    EXPECT_TRUE(data()->purchases.m_addMovesDone);
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_EQ(game->getMovesLeft(), 20);
    // The dead board is left through a button of its own, not the Button_End of the ordinary
    // offer.
    tapWidget(widget(dialog, "Button_End2"));
    stepFrames(2);
    auto* results = dynamic_cast<FinishScene*>(scene()->getChildByTag(FinishScene::kTag));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->mIsWin, 0);
    // Moves remain here, unlike after a loss for want of moves, where the results get 0.
    EXPECT_GT(results->mStepLeft, 0);
}

// While the offer shows, the level's own buttons are deaf, and the offer's answer.
TEST_F(EndsDialogTest, TheLevelBeneathHearsNothingWhileTheOfferShows) {
    GameScene* game = openLevel(fixture::OneMove);
    ASSERT_NE(game, nullptr);
    // Long enough for the target dialog to go; while it stood, the pause button would be deaf for
    // another reason.
    stepSeconds(3.1f);
    game->moves.mMovesUsed = 1;
    game->fsm().processEvent(EVENT_LOSE);
    stepFrames(kLossFrames + kPopInFrames);
    EndsDialog* dialog = game->ending.mEndsDialog;
    ASSERT_TRUE(dialog->isShowing());
    ASSERT_NE(game->dialogs.mPauseDialog, nullptr);
    EXPECT_FALSE(game->dialogs.mPauseButton->isEnabled());
    // Enabled by hand, because a disabled button would ignore the tap anyway. What is left to stop
    // it is the paused listener, which is what the next check is about.
    game->dialogs.mPauseButton->setEnabled(true);
    tapWidget(game->dialogs.mPauseButton);
    EXPECT_FALSE(game->dialogs.mPauseDialog->isShowing()) << "the pause button's listener is paused";

    // The results replace the level, and the offer with it, within the tap.
    tapWidget(widget(dialog, "Button_End"));
    stepFrames(2);
    EXPECT_EQ(level(), nullptr);
    EXPECT_NE(scene()->getChildByTag(FinishScene::kTag), nullptr);
}

// Leaving a lost level stores the props, the level's failure count and the wallet: one durable commit takes all of
// it, made before the results' first frame, and the time gift's pictures were read while the offer showed.
TEST_F(EndsDialogTest, LeavingALostLevelCommitsOnceAndFindsTheTimeGiftRead) {
    // A tiny picture and a sheet of one frame are enough for the reading ahead to have something
    // to find.
    writeResource("time_gift0.png", Image(4, 4, colors::Red));
    writeResource("time_gift0.plist", R"(<plist><dict><key>frames</key><dict><key>time_gift_box.png</key><dict>
        <key>frame</key><string>{{0,0},{4,4}}</string></dict></dict></dict></plist>)");
    data();
    GRD_MAXLEVEL_ID = toHeld(12);
    GameScene* game = loseOutOfMoves();
    ASSERT_NE(game, nullptr);
    EndsDialog* dialog = game->ending.mEndsDialog;
    ASSERT_TRUE(dialog && dialog->isShowing());
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("time_gift0.png"), nullptr)
        << "the time gift's sheet is read on the worker while the offer shows";

    // Two changed props give the commit something to carry besides the failure count; if each
    // change were committed on its own, the saves would rise by more than one.
    data()->addPropNum(PROP_PICK, 1);
    data()->addPropNum(PROP_BOMB, 1);
    const std::string failures = FinishScene::failureKey(GD_CURRENTLEVEL_ID);
    const int failed = store()->getIntegerForKey(failures);
    const int saves = store()->savesMade();
    // The frame of the lifted finger ends the level and shows the results.
    tapWidget(widget(dialog, "Button_End"));
    ASSERT_NE(scene()->getChildByTag(FinishScene::kTag), nullptr);
    EXPECT_EQ(store()->savesMade(), saves + 1);
    // A second store opened on the same file sees what was committed, not what the running store
    // merely holds in memory.
    const KeyValueStore onDisk(FileUtils::getInstance()->getWritablePath() + "store.db");
    EXPECT_EQ(onDisk.getIntegerForKey(failures), failed + 1);
    const ui::Widget* box = MainViewLayer::getInstance()->widget("Button_open_box");
    ASSERT_TRUE(box && box->getParent());
    EXPECT_NE(box->getParent()->getChildByTag(MainViewLayer::kTimeGiftTag), nullptr) << "the results show the gift";
}

TEST_F(EndsDialogTest, WithoutItsLayoutALossGoesToTheResults) {
    // The first layout has nothing in it; the second is well formed but lacks the dialog's
    // widgets. Both must leave the level without the dialog and still playable to its end.
    for (const char* layout : {"{}", R"({"size": [720, 1280], "children": [{"type": "Panel", "name": "root"}]})"}) {
        SCOPED_TRACE(layout);
        writeResource(EndsDialog::kLayoutFile, layout);
        GameScene* game = openLevel(fixture::OneMove);
        ASSERT_NE(game, nullptr);
        game->moves.mMovesUsed = 1;
        stepFrames(kOpeningFrames);
        EXPECT_EQ(game->ending.mEndsDialog, nullptr);
        // The log is not cleared until the end of the round, so the line written at the loss makes
        // the second of the two expected below.
        EXPECT_EQ(countLogged("no out-of-moves dialog"), 1) << "why it was not built";
        // The level is gone with the results; only what is on screen is looked at.
        stepFrames(kLossFrames + 3);
        EXPECT_EQ(countLogged("no out-of-moves dialog"), 2) << "where the loss went";
        EXPECT_EQ(level(), nullptr);
        auto* results = dynamic_cast<FinishScene*>(scene()->getChildByTag(FinishScene::kTag));
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->mStepLeft, 0);
        clearLog();
    }
}

TEST_F(EndsDialogTest, TheOfferIsMadeHiddenSevenTenthsOfASecondAfterTheLevelFromPicturesReadAhead) {
    writeResource("guid/guid_ui.plist", R"(<plist><dict><key>frames</key><dict><key>mark.png</key><dict>
        <key>frame</key><string>{{0,0},{4,4}}</string></dict></dict></dict></plist>)");
    writeResource("guid/guid_ui.png", Image(8, 8, {40, 90, 200, 255}));
    GameScene* game = openLevel(fixture::BottomLink);
    ASSERT_NE(game, nullptr);
    // At sixty frames a second 0.7 s is 42 frames: after 41 the dialog must not exist yet, after
    // 43 it must.
    stepFrames(41);
    EXPECT_EQ(game->ending.mEndsDialog, nullptr);
    // Its sheet was decoded on the loader thread meanwhile, not in the frame that makes it.
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("guid/guid_ui.png"), nullptr);
    stepFrames(2);
    ASSERT_NE(game->ending.mEndsDialog, nullptr);
    EXPECT_FALSE(game->ending.mEndsDialog->isShowing());
    EXPECT_FALSE(game->ending.mEndsDialog->isVisible());
    EXPECT_EQ(game->ending.mEndsBossDialog, nullptr) << "only the dialog of the level's mode";
}

TEST_F(EndsDialogTest, TheBossOfferShowsTheRushsProgress) {
    // Called for its effect: the scene exists before the dialog is made.
    scene();
    EndsBossDialog* dialog = EndsBossDialog::create();
    ASSERT_NE(dialog, nullptr);
    addToScene(dialog);
    Node* panel = dialog->findDescendantByName("Image_huangadjgjshgdi");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(dialog->slotIcon(1), nullptr) << "no target slots";
    // Each beaten boss is a quarter of the bar, so 0, 2 and 4 give 0, 50 and 100 percent. The
    // buttons count from 1: at index 2 it is the third that is disabled as the current one.
    for (const int boss : {0, 2, 4}) {
        SCOPED_TRACE(boss);
        // Set before the dialog is shown, since the bar and the buttons are filled from the shared
        // manager.
        BossActivityManager::getInstance()->m_bossIndex = boss;
        dialog->setType(0);
        dialog->showDialog(true);
        auto* bar = dynamic_cast<ui::LoadingBar*>(panel->findDescendantByName("LoadingBar_heisegklajkgsg2"));
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getPercent(), static_cast<float>(boss * 25));
        auto* current =
            dynamic_cast<ui::Button*>(panel->findDescendantByName(format("Button_huangadjgjshg%d", boss + 1)));
        ASSERT_NE(current, nullptr);
        EXPECT_FALSE(current->isEnabled());
        dialog->showDialog(false);
    }
    // The manager is shared, so index 4 would otherwise stay behind in it.
    BossActivityManager::getInstance()->m_bossIndex = 0;
}

} // namespace
