// The level-start target dialog: the panel for the number of targets, its timings, its rows, and what happens
// without it.

#include "level/TargetDialog.h"
#include "engine/core/Director.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/RenderTest.h"

#include <cstdlib>
#include <map>

namespace {

/// One enemy of 900 blood over a board without blockers.
constexpr int kOneEnemy = 70;

/// The level's targets: one enemy, and the extra counts by kind.
std::string targetsText(const std::map<std::string, int>& extra) {
    // Each kind is written out, with 0 for those not asked for: {"purple": 5} gives an enemy of 1,
    // purple 5 and seven zeros. A key outside this list is dropped without a word, so a misspelt
    // kind in a test would just leave the target out.
    std::string text = R"({"enemy": 1)";
    for (const char* kind : {"purple", "red", "green", "blue", "yellow", "diamond", "box", "bomb"}) {
        const auto count = extra.find(kind);
        text += engine::format(R"(, "%s": %d)", kind, count == extra.end() ? 0 : count->second);
    }
    return text + "}";
}

class TargetDialogTest : public GameSceneFixture {
protected:
    TargetDialogTest() { loadConfigFiles(); }

    // Overrides only the target field of the one-enemy level. The enemy always takes one slot, so
    // the slot count is one more than the number of extra kinds with a count above 0.
    GameScene* openWithTargets(const std::map<std::string, int>& extra) {
        return openLevel(kOneEnemy, {{"target", targetsText(extra)}});
    }
};

// Walks the panel along its whole timeline for one, two and three rows, checking just before and
// just after each turning point. Each further row adds 0.35 s, so the panel is done after 4.2 s,
// 4.55 s and 4.9 s.
TEST_F(TargetDialogTest, ThePanelForTheSlotCountSlidesThroughItsRowsAndGoes) {
    const struct {
        std::map<std::string, int> extra;
        int rows;
        /// When the panel has slid out: 0.8 s + 0.5 s + 0.25 s in, the last row's delay and slide, 2 s, 0.25 s out.
        float doneAt;
    } cases[] = {
        {{}, 1, 0.8f + 0.75f + 0.15f + 0.25f + 2.25f},
        {{{"purple", 5}}, 2, 0.8f + 0.75f + 0.5f + 0.25f + 2.25f},
        {{{"purple", 5}, {"red", 4}}, 3, 0.8f + 0.75f + 0.85f + 0.25f + 2.25f},
    };
    const float visibleHeight = director()->getVisibleSize().height;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        GameScene* game = openWithTargets(c.extra);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->targets.mTargetSlotCount, c.rows);
        // Stops one frame short of 0.8 s, so that the single frame after it pins down the moment
        // the panel appears.
        stepSeconds(0.8f - kFrameSeconds);
        EXPECT_EQ(game->dialogs.mTargetDialog, nullptr);
        stepFrames(1);
        engine::Node* panel = game->dialogs.mTargetDialog;
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getName(), TargetDialog::panelName(c.rows));
        EXPECT_EQ(panel->getParent(), game);
        // The panel starts left of the screen and slides along x only; its height stays at the
        // middle of the visible area.
        EXPECT_THAT(panel->getPosition(), IsNear(engine::Vec2(-460, visibleHeight * 0.5f)));

        stepSeconds(0.75f);
        EXPECT_THAT(panel->getPosition(), IsNear(engine::Vec2(360, visibleHeight * 0.5f)));
        for (int row = 1; row <= c.rows; ++row) {
            const TargetDialog::Row parts = TargetDialog::rowOf(panel, c.rows, row);
            ASSERT_NE(parts.text, nullptr);
            // Rows count from 1 while mSlotNeed counts from 0, hence the row - 1.
            EXPECT_EQ(parts.text->getString(), std::to_string(game->targets.mSlotNeed[static_cast<size_t>(row - 1)]));
            EXPECT_FALSE(parts.icon->isVisible()) << "the slot's own icon stands in its place";
            // The enemy comes first and keeps the layout's wording; a colour says "collect".
            EXPECT_EQ(parts.result->getTextureName(), row == 1 ? "target_defeat.png" : "shoujizitisgkaogksdag.png");
        }

        // 1.55 s have passed by now: 0.8 s of waiting and 0.75 s of sliding in. This stops two
        // frames before the end and the next step goes two frames past it, which leaves room for
        // rounding in the summed delays.
        stepSeconds(c.doneAt - 1.55f - 2 * kFrameSeconds);
        EXPECT_FALSE(game->dialogs.mTargetDialogDone);
        stepFrames(4);
        EXPECT_TRUE(game->dialogs.mTargetDialogDone);
        EXPECT_EQ(panel->getOpacity(), 0);
        EXPECT_EQ(panel->getParent(), game) << "it stays in the level, faded";
    }
}

// Three ways to have no panel: too many targets, an unreadable layout and a layout with a part
// missing. In each the done flag stays down, and the props with it, until the player touches the
// board.
TEST_F(TargetDialogTest, WithoutAPanelThePropsWaitForTheFirstTouch) {
    const struct {
        const char* name;
        std::map<std::string, int> extra;
        const char* layout;
        const char* logged;
    } cases[] = {
        {"four targets", {{"purple", 5}, {"red", 4}, {"green", 3}}, nullptr, nullptr},
        {"a layout that is not one", {}, "{", "W/Level: no target dialog: TargetDialog.csb cannot be loaded"},
        {"a panel without its text",
         {},
         R"({"size": [720, 1280], "children": [{"type": "Panel",)"
         R"( "name": "Image_TargetBase1", "children": [{"type": "Panel",)"
         R"( "name": "Image_InfoBase1_1"}]}]})",
         "W/Level: no target dialog: row 1 of Image_TargetBase1 in TargetDialog.csb is incomplete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case, so that the count of 1 below belongs to this case
        // alone.
        clearLog();
        // The case without a layout comes first, before either of the others writes over
        // TargetDialog.csb.
        if (c.layout)
            writeResource("TargetDialog.csb", c.layout);
        GameScene* game = openWithTargets(c.extra);
        ASSERT_NE(game, nullptr);
        // Longer than the 4.9 s of the slowest panel, so a flag that is still down is waiting for
        // the touch and not for a timer.
        stepSeconds(6.0f);
        EXPECT_EQ(game->dialogs.mTargetDialog, nullptr);
        EXPECT_FALSE(game->dialogs.mTargetDialogDone);
        if (c.logged) {
            EXPECT_EQ(countLogged(c.logged), 1);
        }
        ASSERT_EQ(stateOf(game), STATE_LINK);
        EXPECT_FALSE(game->isPropUsable(true));

        // Down and up on one cell draws no link; the press itself is enough to set the flag.
        touchDown(cellCentre(3, 3));
        touchUp(cellCentre(3, 3));
        EXPECT_TRUE(game->dialogs.mTargetDialogDone);
        EXPECT_TRUE(game->isPropUsable(true));
    }
}

// The panel appears at 0.8 s and slides in until 1.55 s, so at 1.4 s the touch meets it on its
// way.
TEST_F(TargetDialogTest, ATouchWhileItSlidesInRemovesItAtOnce) {
    GameScene* game = openWithTargets({{"purple", 5}});
    ASSERT_NE(game, nullptr);
    stepSeconds(1.4f);
    ASSERT_NE(game->dialogs.mTargetDialog, nullptr);
    touchDown(cellCentre(3, 3));
    EXPECT_EQ(game->dialogs.mTargetDialog, nullptr);
    EXPECT_TRUE(game->dialogs.mTargetDialogDone);
    // The name is that of the two-row panel, for the enemy and purple. Searching the tree proves
    // that the node has gone and not only the pointer to it.
    EXPECT_EQ(game->findDescendantByName(TargetDialog::panelName(2)), nullptr);
}

TEST_F(TargetDialogTest, APictureOfThePanelMidSlideBesideAMetTarget) {
    engine::FileUtils::getInstance()->setResourceRoot(ART_BUILT_RESOURCES);
    for (const char* sheet : {"game_ui.plist", "Plist1.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    GameScene* game = openWithTargets({{"purple", 5}, {"red", 4}});
    ASSERT_NE(game, nullptr);
    // The panel is in at 1.55 s and the rows start 0.15 s, 0.5 s and 0.85 s later, each taking
    // 0.25 s. The picture at 2.2 s therefore falls inside row 2's slide from 2.05 s to 2.3 s.
    stepSeconds(1.3f);
    // Meets purple's need of 5 by hand. The enemy holds slot 0, so purple's check is number 1 and
    // red's, still unmet, number 2.
    game->session.targetHave(TargetKind::Purple) = 5;
    game->checkElementTarget();
    // Row 1 is in, row 2 halfway, row 3 waiting.
    stepSeconds(2.2f - 1.3f);
    EXPECT_GT(game->targets.mTargetChecks[1]->getScale(), 0.0f) << "the met target shows its check";
    EXPECT_EQ(game->targets.mTargetChecks[2]->getScale(), 0.0f);
    const Screenshot shot;
    shot.image().savePng(tempPath("target_dialog.png"));
    if (const char* keep = std::getenv("KEEP_SCREENSHOTS"))
        shot.image().savePng(std::string(keep) + "/target_dialog.png");
}

} // namespace
