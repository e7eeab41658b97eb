/*
 * Plays a level up to the player's turn, opens its pause dialog by touch and checks what the
 * dialog's buttons and the back key do to the level, the director and the results. The fixture
 * opens the level and finds the buttons; the tests then read the outcome from the director's
 * paused state, the children of the scene and the logged result values. The pause, the restart
 * flag and the energy charged live outside the level, so they have to be put back before another
 * level is opened.
 */
#include "data/CommonData.h"
#include "data/PlayerRecord.h"
#include "engine/core/Actions.h"
#include "engine/ui/Widgets.h"
#include "level/PauseDialog.h"
#include "menus/power/PowerViewLayer.h"
#include "menus/results/FinishScene.h"
#include "level/heroes/HeroStage.h"

#include "tests/level/GameSceneFixture.h"

using namespace engine;

namespace {

// Game time run after a level is opened and before its dialog is used. The tests read mPauseDialog
// straight afterwards, so this has to cover the wait until the dialog has been made.
constexpr float kDialogSeconds = 3.1f;

class PauseDialogTest : public GameSceneFixture {
protected:
    // A test that stops at a failed assertion may leave the director paused or the restart flag
    // set. Both outlive the level, so they are reset before the base fixture takes its own part
    // down.
    void TearDown() override {
        director()->resume();
        GameScene::RestarGame = false;
        GameSceneFixture::TearDown();
    }

    /// A level in the player's turn with its pause dialog made.
    GameScene* openWithDialog() {
        GameScene* game = openLevel(fixture::BottomLink);
        if (!game)
            return nullptr;
        stepSeconds(kDialogSeconds);
        game->killTargetDialog();
        return game;
    }

    /// The pause button as the player taps it.
    static void tapPause(GameScene* game) { tapWidget(game->dialogs.mPauseButton); }

    // A widget's position is given in its parent's space, so it is the parent that converts it to
    // world space, and the widget must have one. The assertion only returns from this helper: the
    // test marks a failure but runs on.
    static void tapWidget(const Node* widget) {
        ASSERT_NE(widget, nullptr);
        tap(widget->getParent()->convertToWorldSpace(widget->getPosition()));
    }

    // The dialog is used without a check, so call this only when mPauseDialog exists.
    static Node* button(GameScene* game, const char* name) {
        return game->dialogs.mPauseDialog->findDescendantByName(name);
    }

    /// The values `LayerManager::AddFinishScene` logged, or empty.
    [[nodiscard]] std::vector<int> finishLogged() const {
        for (const std::string& line : logLines()) {
            const auto at = line.find("AddFinishScene ");
            if (at == std::string::npos)
                continue;
            std::vector<int> values;
            // The searched text is 15 characters long with its space, so reading starts at the
            // first number: "AddFinishScene 0 -1" gives {0, -1}. Reading ends at the first thing
            // that is not an integer.
            std::istringstream in(line.substr(at + 15));
            for (int value = 0; in >> value;)
                values.push_back(value);
            return values;
        }
        return {};
    }
};

TEST_F(PauseDialogTest, WhileOpenNothingAdvancesYetItsButtonsAnswer) {
    GameScene* game = openWithDialog();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->dialogs.mPauseDialog, nullptr);
    int ticks = 0;
    // The probe is driven by the scheduler and the mover below by an action, so a pause has to
    // stop both.
    game->schedule("probe", [&ticks](float) { ++ticks; });
    Node* mover = Node::create();
    game->addChild(mover);
    // Ten seconds is long enough for the move to be still under way after Continue, when the
    // position must change again.
    mover->runAction(MoveBy::create(10, {600, 0}));
    const int moves = game->getMovesLeft();

    tapPause(game);
    ASSERT_TRUE(game->dialogs.mPauseDialog->isShowing());
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FALSE(game->dialogs.mPauseButton->isEnabled());
    // Read after the tap, so that frames run before the pause do not count against it.
    const int ticksAtPause = ticks;
    const Vec2 moverAtPause = mover->getPosition();
    // A link drawn over the board goes nowhere.
    drag(cellCentre(0, 0), cellCentre(2, 0));
    stepFrames(60);
    EXPECT_EQ(ticks, ticksAtPause);
    EXPECT_EQ(mover->getPosition(), moverAtPause);
    EXPECT_EQ(game->getMovesLeft(), moves);

    // Widgets must answer while the director is paused, or the player could never leave the
    // dialog.
    tapWidget(button(game, "Button_game_sound"));
    EXPECT_FALSE(GRD_IS_SOUNDON);
    EXPECT_TRUE(button(game, "Image_notfound_volume")->isVisible());
    tapWidget(button(game, "Button_Continue"));
    EXPECT_FALSE(game->dialogs.mPauseDialog->isShowing());
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(game->dialogs.mPauseButton->isEnabled());
    stepFrames(10);
    EXPECT_GT(ticks, ticksAtPause);
    EXPECT_NE(mover->getPosition(), moverAtPause);

    // The board hears the player again.
    drag(cellCentre(0, 0), cellCentre(2, 0));
    stepFrames(5);
    // The same drag that cost nothing under the pause now spends exactly one move.
    EXPECT_EQ(game->getMovesLeft(), moves - 1);
}

TEST_F(PauseDialogTest, TheBackKeyClosesAnOpenDialogOnly) {
    GameScene* game = openWithDialog();
    ASSERT_NE(game, nullptr);
    // With the dialog closed, the key must not open it.
    pressBack();
    EXPECT_FALSE(game->dialogs.mPauseDialog->isShowing());
    tapPause(game);
    ASSERT_TRUE(game->dialogs.mPauseDialog->isShowing());
    pressBack();
    EXPECT_FALSE(game->dialogs.mPauseDialog->isShowing());
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(game->dialogs.mPauseButton->isEnabled());
}

TEST_F(PauseDialogTest, GivingUpEndsTheAttemptWithNoMovesLeftCounted) {
    GameScene* game = openWithDialog();
    ASSERT_NE(game, nullptr);
    const int failCount = GRD_DIFFICULTY_FAIL_NUM;
    tapPause(game);
    // Leaves only what the tap below logs for finishLogged to find.
    clearLog();
    tapWidget(button(game, "Button_Giveup"));
    const std::vector<int> result = finishLogged();
    // An assertion and not an expectation, because the lines below index into the vector.
    ASSERT_EQ(result.size(), 13U);
    EXPECT_EQ(result[FinishData::kWon], 0);
    // Giving up reports -1 in place of the moves still left, and the results scene further down
    // must hold the same value.
    EXPECT_EQ(result[FinishData::kMovesLeft], -1);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(GRD_DIFFICULTY_FAIL_NUM, failCount) << "no move was made";
    // On a later frame the results take the level's place.
    stepFrames(2);
    EXPECT_EQ(level(), nullptr);
    auto* results = dynamic_cast<FinishScene*>(scene()->getChildByTag(FinishScene::kTag));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->mStepLeft, -1);
    EXPECT_EQ(results->mIsWin, 0);
}

// Before the first link nothing is charged, yet the dialog tells what the level costs.
TEST_F(PauseDialogTest, TheEnergyShownIsTheLevelsCostBeforeTheFirstLinkToo) {
    // The level's cost is set to 5 while the attempt has been charged 0, so the label shows which
    // of the two it reads.
    GameScene* game = openLevel(fixture::BottomLink, {{"energy", "5"}});
    ASSERT_NE(game, nullptr);
    stepSeconds(kDialogSeconds);
    game->killTargetDialog();
    ASSERT_EQ(GD_COST_ENERGY, 0);
    tapPause(game);
    ASSERT_TRUE(game->dialogs.mPauseDialog->isShowing());
    EXPECT_EQ(dynamic_cast<ui::TextBMFont*>(button(game, "Label_energy"))->getString(), "5");
}

TEST_F(PauseDialogTest, RestartOpensTheLevelAnewOrGivesUpForWantOfEnergy) {
    const struct {
        const char* name;
        // Added to the energy the player holds to make the charge. If 30 is held, a charge of 30
        // still restarts, while 31 is one too many and gives the level up.
        int costAboveEnergy;
        bool restarts;
    } cases[] = {
        {"energy enough", 0, true},
        {"energy short", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene* game = openWithDialog();
        ASSERT_NE(game, nullptr);
        // GRD_ENERGY has to go through toReal first, since the charge is set as a plain number.
        GD_COST_ENERGY = toReal(GRD_ENERGY) + c.costAboveEnergy;
        tapPause(game);
        EXPECT_EQ(dynamic_cast<ui::TextBMFont*>(button(game, "Label_energy"))->getString(), "3")
            << "the level's cost, whatever this attempt was charged";
        clearLog();
        tapWidget(button(game, "Button_Restart"));
        EXPECT_FALSE(director()->isPaused());
        // Only the address is compared: after the tap the old level may be gone, so game must not
        // be used any more.
        EXPECT_NE(level(), game) << "a new level, or the results of the one given up";
        EXPECT_EQ(level() != nullptr, c.restarts) << "a restart builds a new level";
        EXPECT_EQ(scene()->getChildByTag(FinishScene::kTag) != nullptr, !c.restarts);
        EXPECT_EQ(finishLogged().empty(), c.restarts);
        // The energy offer is looked for only after this wait, not on the frame of the tap.
        stepSeconds(0.6f);
        // Given up for want of energy, the player is offered energy over the results.
        PowerViewLayer* shop = nullptr;
        for (Node* child : scene()->getChildren()) {
            if (auto* found = dynamic_cast<PowerViewLayer*>(child))
                shop = found;
        }
        EXPECT_EQ(shop != nullptr, !c.restarts);
        if (shop)
            shop->closeCallback();
        EXPECT_EQ(countLogged("no energy shop"), 0);
        // Both values are shared by all levels; left as they are, they would carry over into the
        // next case.
        GameScene::RestarGame = false;
        GD_COST_ENERGY = 0;
    }
}

TEST_F(PauseDialogTest, TheRestartedLevelPausesAgain) {
    // Each step of a restart is done before the new level is asked for: the new one's dialog answers as the first did.
    GameScene* first = openWithDialog();
    ASSERT_NE(first, nullptr);
    tapPause(first);
    tapWidget(button(first, "Button_Restart"));
    GameScene* second = level();
    // As above, first serves only as an address once the restart has been tapped.
    ASSERT_NE(second, first);
    stepSeconds(kDialogSeconds);
    second->killTargetDialog();
    ASSERT_NE(second->dialogs.mPauseDialog, nullptr);
    tapPause(second);
    EXPECT_TRUE(second->dialogs.mPauseDialog->isShowing());
    tapWidget(button(second, "Button_Continue"));
    EXPECT_FALSE(second->dialogs.mPauseDialog->isShowing());
}

TEST_F(PauseDialogTest, WithoutItsLayoutThereIsNoDialogAndThePauseButtonDoesNothing) {
    // The first layout is not complete JSON. The second can be read but holds only an empty root
    // panel, without any of the buttons the dialog needs.
    for (const char* layout : {"{", R"({"size": [720, 1280], "children": [{"type": "Panel", "name": "root"}]})"}) {
        SCOPED_TRACE(layout);
        // Written before the level is opened, since the dialog is made while the level runs.
        writeResource(PauseDialog::kLayoutFile, layout);
        GameScene* game = openWithDialog();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->dialogs.mPauseDialog, nullptr);
        tapPause(game);
        EXPECT_FALSE(director()->isPaused());
        EXPECT_TRUE(game->dialogs.mPauseButton->isEnabled());
    }
}

} // namespace
