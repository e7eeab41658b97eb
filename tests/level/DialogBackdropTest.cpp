// The level's three dialogs stand over the whole level: their backdrop dims the board too, and a link drawn beside
// their panel never reaches it.

#include "data/PlayerRecord.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widgets.h"
#include "level/EndsDialog.h"
#include "level/PauseDialog.h"
#include "level/PropDialog.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/RenderTest.h"

#include <functional>

using namespace engine;

namespace {

/// Through the target dialog, so that the pause and prop buttons answer.
constexpr float kDialogSeconds = 3.1f;

class DialogBackdropTest : public GameSceneFixture {
protected:
    /// Cells of the bottom row, below every dialog's panel.
    static std::vector<Vec2> boardPoints() {
        std::vector<Vec2> points;
        for (int column = 1; column <= 5; ++column)
            points.push_back(cellCentre(column, 0) + Vec2(0, -30));
        return points;
    }
    static void tapNode(const Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->getParent()->convertToWorldSpace(node->getPosition()));
    }
};

TEST_F(DialogBackdropTest, EachDialogDimsTheBoardAndKeepsItsTouches) {
    const struct {
        const char* name;
        std::function<bool(GameScene*)> open;
        bool tryALink;
    } cases[] = {
        {"pause",
         [](GameScene* game) {
             tapNode(game->dialogs.mPauseButton);
             return game->dialogs.mPauseDialog->isShowing();
         },
         true},
        {"prop",
         [](GameScene* game) {
             data()->addPropNum(PROP_PICK, -toReal(data()->getPropNum(PROP_PICK)));
             tapNode(game->props.mPickButton);
             stepSeconds(0.6f);
             return game->props.mPropDialog && game->props.mPropDialog->isShowing();
         },
         true},
        {"out of moves",
         [](GameScene* game) {
             game->moves.mMovesUsed = game->moves.mMoves;
             game->fsm().processEvent(EVENT_LOSE);
             return stepUntil([game] { return game->ending.mEndsDialog && game->ending.mEndsDialog->isShowing(); });
         },
         false},
    };
    // The built pictures, so that the board shows what a player sees.
    FileUtils::getInstance()->setResourceRoot(ART_BUILT_RESOURCES);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene* game = openLevel(fixture::BottomLink);
        ASSERT_NE(game, nullptr);
        stepSeconds(kDialogSeconds);
        game->killTargetDialog();
        stepFrames(2);
        const Screenshot before;
        ASSERT_TRUE(c.open(game));
        stepFrames(1);
        const Screenshot after;
        for (const Vec2 point : boardPoints()) {
            const Color3B lit = before.at(point);
            const Color3B dimmed = after.at(point);
            ASSERT_GT(lit.r + lit.g + lit.b, 150) << "the board shows at " << point.x << ", " << point.y;
            // A backdrop of black at 150 leaves 105 of every 255.
            for (const auto& [shown, was] : {std::pair{dimmed.r, lit.r}, {dimmed.g, lit.g}, {dimmed.b, lit.b}})
                EXPECT_NEAR(shown, was * 105 / 255, 4) << point.x << ", " << point.y;
        }
        if (c.tryALink) {
            const int moves = game->getMovesLeft();
            const int state = stateOf(game);
            drag(cellCentre(0, 0), cellCentre(2, 0));
            stepFrames(5);
            EXPECT_EQ(game->getMovesLeft(), moves) << "the board heard a link under the dialog";
            EXPECT_EQ(stateOf(game), state);
        }
        if (c.name == std::string("pause"))
            tapNode(game->dialogs.mPauseDialog->findDescendantByName("Button_Continue"));
        scene()->removeChildByTag(GameScene::kTag);
        stepFrames(2);
    }
}

} // namespace
