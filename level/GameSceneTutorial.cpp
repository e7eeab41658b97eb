// The tutorial hand and the level-start target dialog.

#include "level/GameScene.h"

#include "board/Board.h"
#include "board/LinkRules.h"
#include "data/CommonData.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "features/PlayMode.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/TargetDialog.h"

using namespace engine;

namespace {

// Only the first demonstration waits this long; the second shows its hand at once.
constexpr float kFirstHandDelay = 0.6f;
constexpr float kHandStepSeconds = 0.5f;
// Shorter paths count as undrawable, and so does an empty one.
constexpr int kMinLink = 3;

constexpr int kTargetDialogZ = 15000;
// Left of the visible area, where the panel waits until it is allowed to slide in.
constexpr float kDialogWaitX = -460;
constexpr float kDialogInDelay = 0.5f;
constexpr float kDialogSlideSeconds = 0.25f;
// Counted from the moment the panel has reached the centre. A row slides for 0.25 s, so the first
// is done at 0.4 s, before the second starts at 0.5 s. The array is sized by `kMaxRows`: raising
// that without adding entries here would give the new rows a delay of 0.
constexpr std::array<float, TargetDialog::kMaxRows> kRowDelays{0.15f, 0.5f, 0.85f};
constexpr Vec2 kRowSlide{940, 0};
constexpr float kRowIconScale = 1.35f;
constexpr float kDialogStaySeconds = 2.0f;
constexpr Vec2 kDialogSlideOut{800, 0};
/// The guide's moment when the target dialog opens, and the guide feature that lets it slide in.
constexpr int kGuideDialogPoint = 1;
constexpr int kGuideDialogFeature = 2;

/// Whether a finger can draw the path on that board, cell after cell.
bool isDrawableOn(const BoardModel& model, const std::vector<GridPos>& path) {
    if (path.size() < kMinLink)
        return false;
    // The path is replayed through the same step rules cell by cell, with `link` holding the cells
    // accepted so far and `color` staying 0 until the first one is in.
    std::vector<GridPos> link;
    int color = 0;
    for (const GridPos square : path) {
        const LinkRules::LinkStep step = LinkRules::nextStep(model, link, color, square);
        // The first cell has to start a link and each later one has to extend it; any other answer
        // fails the whole path.
        if (step != (link.empty() ? LinkRules::LinkStep::Starts : LinkRules::LinkStep::Extends))
            return false;
        // The first cell fixes the link's colour. `cellAt` is dereferenced only here, after
        // `nextStep` has accepted the square.
        if (link.empty())
            color = LinkRules::linkColorOf(*model.cellAt(square));
        link.push_back(square);
    }
    return true;
}

// Cells are printed as column, then row, each with a leading space, for example " (2, 3) (3, 3)".
void logPath(int step, const std::vector<GridPos>& path) {
    std::string cells;
    for (const GridPos square : path)
        cells += format(" (%d, %d)", square.column, square.row);
    logWarningf("Level", "tutorial link %d cannot be drawn on this board:%s; the level is played without it", step,
                cells.c_str());
}

} // namespace

// Keeps up to two demonstrated links and then cuts the count back to the ones that can be played.
// Steps are numbered from 1, and a missing path is stored as an empty one.
void GameScene::addTutorial(const LevelData& level) {
    session.mTutorialStep = 1;
    tutorial.mTutorialCount = static_cast<int>(level.tutorialPaths.size());
    session.mTutorialPath1 = tutorial.mTutorialCount >= 1 ? level.tutorialPaths[0] : std::vector<GridPos>();
    session.mTutorialPath2 = tutorial.mTutorialCount >= 2 ? level.tutorialPaths[1] : std::vector<GridPos>();

    // The board accepts nothing but a demonstrated link, so one that cannot be drawn would lock the level.
    BoardLayout drawn = level.board;
    // The check runs on the cells the board holds now, not on those of the file; edges and side
    // lists stay as loaded. The copy relies on `drawn.cells` having room for every entry of the
    // board's grid.
    std::copy(parts.mBoard->grid.mGrid.begin(), parts.mBoard->grid.mGrid.end(), drawn.cells.begin());
    const BoardModel model = BoardModel::fromLayout(drawn);
    for (int step = 1; step <= tutorial.mTutorialCount; ++step) {
        const std::vector<GridPos>& path = step == 1 ? session.mTutorialPath1 : session.mTutorialPath2;
        if (!isDrawableOn(model, path)) {
            logPath(step, path);
            // Lowering the count also ends the loop. With two paths, a bad first one gives 0 and
            // drops the second as well, while a bad second one gives 1 and keeps the first.
            tutorial.mTutorialCount = step - 1;
        }
    }
}

// With a count of 2 this holds for steps 1 and 2 and ends at step 3. A count of 0 means no
// tutorial, because the step begins at 1.
bool GameScene::isUnderTutorial() const {
    return tutorial.mTutorialCount >= session.mTutorialStep;
}

// Asks the board as it stands now, unlike `addTutorial`, which builds a model of its own.
bool GameScene::isPathDrawable(const std::vector<GridPos>& path) const {
    return isDrawableOn(parts.mBoard->model(), path);
}

void GameScene::startTutorial() {
    const int step = session.mTutorialStep;
    // There are only two stored paths, so a step beyond them has nothing to show.
    if (step != 1 && step != 2)
        return;
    const std::vector<GridPos>& path = step == 1 ? session.mTutorialPath1 : session.mTutorialPath2;
    // The refill after the first link may have broken the second.
    if (!isPathDrawable(path)) {
        logPath(step, path);
        // This puts the count below the current step, so `isUnderTutorial` turns false and the
        // level goes on without a demonstration.
        tutorial.mTutorialCount = step - 1;
        return;
    }
    // Greying comes after the check, so a path that is given up leaves the board as it was.
    parts.mBoard->greyElementForTutorial();
    Node* hand = session.mTutorialHand;
    if (step == 1) {
        // The callback runs after this function has returned, so it takes its own copy of the
        // path.
        hand->runAction(Sequence::create(DelayTime::create(kFirstHandDelay), CallFunc::create([this, path] {
                                             session.mTutorialHand->setVisible(true);
                                             showTutorialPath(path);
                                         })));
    } else {
        hand->setVisible(true);
        showTutorialPath(path);
    }
}

// Builds one endless round for the hand: jump to the first cell, glide to each next one, rest,
// begin again. A path of three cells takes two glides and a rest, 1.5 s a round. `startTutorial`
// has already refused paths that are too short, so there is a first cell.
void GameScene::showTutorialPath(const std::vector<GridPos>& path) {
    Board* board = parts.mBoard;
    Node* hand = session.mTutorialHand;
    std::vector<Action*> steps;
    for (size_t index = 0; index < path.size(); ++index) {
        // The board answers in world coordinates, while the hand is placed in this scene's space.
        const Vec2 place = convertToNodeSpace(board->getElementWorldPosition(path[index].column, path[index].row));
        if (index == 0) {
            board->setTutorialStartElement(path[index].column, path[index].row);
            hand->setPosition(place);
            // Every round has to begin with this jump. Without it the hand would glide from the
            // last cell straight to the second one from the second round on.
            steps.push_back(Place::create(place));
        } else {
            steps.push_back(MoveTo::create(kHandStepSeconds, place));
        }
    }
    steps.push_back(DelayTime::create(kHandStepSeconds));
    hand->runAction(RepeatForever::create(Sequence::create(steps)));
}

void GameScene::showTargetDialog() {
    // A touch before now has already dismissed it.
    if (dialogs.mTargetDialogDone)
        return;
    const int count = targets.mTargetSlotCount;
    // Without a panel the props wait for the first touch on the board.
    Node* panel = TargetDialog::loadPanel(count);
    if (!panel)
        return;
    const Size visible = Director::getInstance()->getVisibleSize();
    panel->setPosition(kDialogWaitX, visible.height * 0.5f);
    addChild(panel, kTargetDialogZ);
    // Stored before the early return below, so that `killTargetDialog` can also remove a panel
    // that never slid in.
    dialogs.mTargetDialog = panel;

    NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    guide->startGuidByTimePoint(kGuideDialogPoint);
    const PlayMode mode = currentPlayMode();
    const bool dungeon = mode == PlayMode::SpringDungeon || mode == PlayMode::LanternDungeon;
    // Outside the two dungeon modes the guide has a say. When it refuses, the panel keeps waiting
    // off the left edge and `mTargetDialogDone` stays unset here.
    if (!dungeon && !guide->isSystemLevelEnough(kGuideDialogFeature, GD_CURRENTLEVEL_ID))
        return;
    // The actions run on the panel itself, so stopping the panel's actions also cancels the
    // callback that holds its raw pointer. The rows begin 0.75 s after this call.
    panel->runAction(
        Sequence::create(DelayTime::create(kDialogInDelay),
                         MoveTo::create(kDialogSlideSeconds, Vec2(visible.width, visible.height) * 0.5f),
                         CallFunc::create([this, panel, count] { startTargetDialogChildrenAction(panel, count); })));
}

void GameScene::startTargetDialogChildrenAction(Node* panel, int count) {
    // The cap on `row` keeps the index into `kRowDelays` in range. The row equal to `count` is the
    // one that ends the dialog.
    for (int row = 1; row <= count && row <= TargetDialog::kMaxRows; ++row)
        makeOneTextEase(count, panel, row, kRowDelays[static_cast<size_t>(row - 1)], row == count);
}

void GameScene::makeOneTextEase(int count, Node* panel, int row, float delay, bool last) {
    // This local hides the scene's own member `parts` for the rest of the method.
    const TargetDialog::Row parts = TargetDialog::rowOf(panel, count, row);
    if (!parts.slide)
        return;
    // The move is relative, so the layout has to place the row 940 to the left of where it should
    // come to rest.
    std::vector<Action*> steps{DelayTime::create(delay),
                               EaseBackOut::create(MoveBy::create(kDialogSlideSeconds, kRowSlide))};
    // The member is read when the callback runs, not now. If the dialog has been killed by then,
    // it is null and `endTargetDialog` ignores it.
    if (last)
        steps.push_back(CallFunc::create([this] { endTargetDialog(dialogs.mTargetDialog); }));
    parts.slide->runAction(Sequence::create(steps));

    const size_t slot = static_cast<size_t>(row - 1);
    // The layout's picture only marks the place. The real icon becomes a child of the sliding node
    // and so travels with the row.
    if (parts.icon) {
        parts.icon->setVisible(false);
        Sprite* icon = Sprite::createWithSpriteFrameName(targets.mSlotIcon[slot]);
        icon->setScale(kRowIconScale);
        icon->setPosition(parts.icon->getPosition());
        parts.slide->addChild(icon);
    }
    if (parts.text)
        parts.text->setString(std::to_string(targets.mSlotNeed[slot]));
    // The enemy's row keeps the layout's wording.
    if (parts.result && targets.mSlotText[slot] == "Collect")
        parts.result->loadTexture("shoujizitisgkaogksdag.png", ui::TextureSource::Frame);
}

// The panel rests for 2 s and then slides and fades together, so the dialog counts as done after
// 2.25 s.
void GameScene::endTargetDialog(Node* panel) {
    if (!panel)
        return;
    panel->runAction(Sequence::create(
        DelayTime::create(kDialogStaySeconds),
        Spawn::create(MoveBy::create(kDialogSlideSeconds, kDialogSlideOut), FadeOut::create(kDialogSlideSeconds)),
        CallFunc::create([this] { dialogs.mTargetDialogDone = true; })));
}

// Takes the dialog away at once, whatever stage it is in. A second call does nothing.
void GameScene::killTargetDialog() {
    if (dialogs.mTargetDialogDone)
        return;
    if (Node* panel = dialogs.mTargetDialog) {
        // Stopped first, so that no pending slide or closing callback of the panel still runs.
        panel->stopAllActions();
        panel->setVisible(false);
        panel->removeFromParent();
        dialogs.mTargetDialog = nullptr;
    }
    // Set even when no panel exists yet: `showTargetDialog` then returns early and the dialog does
    // not appear later.
    dialogs.mTargetDialogDone = true;
}
