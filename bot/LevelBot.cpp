/*
 * Plays a level by itself through the same touch input a player uses, one step per frame. While
 * the board waits for a link, it reads the board and the remaining goals, has a link chosen and
 * queues it as touches, which later steps post one at a time and write to a replay script. Once
 * the level is won or lost it notes the figures, declines the offer of more moves after a loss,
 * and waits for the results screen. One timer, m_settled, serves both the pause before a link and
 * the pause before declining, so it is reset at each change between them.
 */
#include "bot/LevelBot.h"

#include "board/Board.h"
#include "board/BoardGeometry.h"
#include "bot/LinkChooser.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Lookup.h"
#include "level/EndsDialog.h"
#include "level/GameFSM.h"
#include "level/GameScene.h"
#include "level/LevelData.h"
#include "level/heroes/Hero.h"
#include "level/heroes/HeroStage.h"
#include "menus/results/FinishScene.h"

#include <algorithm>
#include <limits>

using engine::InputEvent;

namespace bot {
namespace {

Wants wantsOf(const GameScene& level) {
    const LinkSession& session = level.session;
    const auto left = [&session](int kind) {
        // Target kinds count from 1 and the list of collected amounts from 0. Collecting beyond
        // the goal counts as nothing left: a need of 12 with 15 collected gives 0, not -3.
        return std::max(0, session.targetNeed(kind) - session.mTargetHave[static_cast<size_t>(kind - 1)]);
    };
    Wants wants;
    for (int color = 1; color <= kColorCount; ++color)
        wants.colors[color - 1] = left(TargetKind::Purple + color - 1);
    wants.diamonds = left(LinkSession::kDiamondTarget);
    wants.boxes = left(LinkSession::kBoxTarget);
    wants.bombs = left(LinkSession::kBombTarget);
    wants.lanterns = left(LinkSession::kLanternTarget);
    const BoardOwner::FightTarget enemy = level.getFightTarget();
    wants.enemy = enemy.present && enemy.blood > 0;
    wants.immune = std::max(0, enemy.immune);
    wants.enemyBlood = enemy.blood;
    if (const HeroStage* heroes = level.heroStage()) {
        for (int color = 1; color <= kColorCount; ++color) {
            const Hero* hero = heroes->getHero(color);
            // A colour whose hero is present counts for at least 1, which keeps it distinct from a
            // colour without a hero at 0.
            wants.attack[color - 1] = hero ? std::max(1, hero->data.attack) : 0;
        }
    }
    return wants;
}

// Gives the index of the first empty cell in the model's order, or -1 when the board is full.
int holeIn(const BoardModel& model) {
    const auto hole = std::find_if(model.cells.begin(), model.cells.end(),
                                   [](const CellState& cell) { return cell.id == ElementId::Empty; });
    return hole == model.cells.end() ? -1 : static_cast<int>(hole - model.cells.begin());
}

const char* commandOf(InputEvent::Type type) {
    switch (type) {
    case InputEvent::Type::TouchBegan:
        return "down";
    case InputEvent::Type::TouchMoved:
        return "move";
    default:
        return "up";
    }
}

/// Whether the results screen of an attempt is up.
bool resultsShown() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const auto* results = scene ? dynamic_cast<const FinishScene*>(scene->getChildByTag(FinishScene::kTag)) : nullptr;
    return results && results->isShown();
}

/// How long a player looks at the offer of moves before ending the level: past its pop-in.
constexpr float kOfferSeconds = 1.0f;

} // namespace

LevelBot::LevelBot(Options options) : m_options(options), m_random(options.seed) {}

// The level's state alone is not enough: the board must also be idle, with no touch in progress
// and no skill in flight. Null states and boards are tested first, and planLink relies on that
// when it uses the board.
bool LevelBot::boardIsWaiting(const GameScene& level) const {
    const I_State* state = level.fsm().state();
    const Board* board = level.board();
    return state && state->id == STATE_LINK && board && board->link.mInLinkState && !board->link.mBoardBusy &&
           !board->link.mTouchTaken && !board->creatures.mSkillFlying;
}

void LevelBot::planLink(const GameScene& level) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const BoardModel model = level.board()->model();
    if (const int hole = holeIn(model); hole >= 0) {
        ++m_turnsWithHoles;
        if (m_firstHole < 0)
            m_firstHole = hole;
    }
    // A hole still there a turn later is one the refill cannot reach.
    bool stuck = false;
    for (int index = 0; index < grid::kCellCount; ++index) {
        // The previous turn's flag is read before it is overwritten. A hole counts as stuck when
        // the same square was empty at both plans; several of them still add just one to the turn
        // count.
        const bool hole = model.cells[static_cast<size_t>(index)].id == ElementId::Empty;
        stuck = stuck || (hole && m_lastHoles[static_cast<size_t>(index)]);
        m_lastHoles[static_cast<size_t>(index)] = hole;
    }
    m_turnsWithStuckHoles += stuck ? 1 : 0;
    // Just the first stuck board is kept as text. Rows are written from the highest number down,
    // so row 0 ends up at the bottom.
    if (stuck && m_stuckBoard.empty()) {
        for (int row = grid::kSide - 1; row >= 0; --row) {
            for (int column = 0; column < grid::kSide; ++column)
                m_stuckBoard += engine::format("%4d", model.cellAt({column, row})->id);
            m_stuckBoard += "\n";
        }
    }
    // Under the tutorial only the demonstrated link is taken, as a player follows the hand.
    const LinkSession& session = level.session;
    // Step 1 of the tutorial uses the first path and any other step the second. If that path is
    // empty, the chooser decides as it does outside the tutorial.
    const std::vector<GridPos>& shown = session.mTutorialStep == 1 ? session.mTutorialPath1 : session.mTutorialPath2;
    const std::vector<GridPos> path = level.isUnderTutorial() && !shown.empty()
                                          ? shown
                                          : chooseLink(model, wantsOf(level), m_options.policy, m_random);
    if (path.empty()) {
        // Once per wait: the board may still be settling into one with a link.
        ++m_turnsWithoutLink;
        // Adding frame time to minus infinity leaves it there, so the think time is never reached
        // until something sets the timer back to 0, as step does when the board stops waiting.
        m_settled = -std::numeric_limits<float>::infinity();
        return;
    }
    const auto at = [&](GridPos square) { return BoardGeometry::cellCentre(square.column, square.row, visible); };
    // A path of three cells queues four events: down on the first, a move to each of the other
    // two, and up on the last.
    m_touches.push_back(InputEvent::touch(InputEvent::Type::TouchBegan, at(path.front())));
    for (size_t index = 1; index < path.size(); ++index)
        m_touches.push_back(InputEvent::touch(InputEvent::Type::TouchMoved, at(path[index])));
    m_touches.push_back(InputEvent::touch(InputEvent::Type::TouchEnded, at(path.back())));
    ++m_linksDrawn;
}

void LevelBot::record(const InputEvent& event) {
    // Half a frame early, so that the replay, which counts its time in frames, posts it in the same frame.
    constexpr double kFrame = 1.0 / 60;
    // At frame 10 the clock reads 0.1667 and the script gets 0.1583. The first frame would go
    // below zero, so it is held at 0.
    const double seconds = std::max(0.0, m_elapsed - kFrame / 2);
    m_script +=
        engine::format("%.4f %s %.0f %.0f\n", seconds, commandOf(event.type), event.location.x, event.location.y);
}

// The first ending wins. The level may stay in its final state for many steps, and later calls
// must not move the end time or overwrite the figures.
void LevelBot::noteEnding(const GameScene& level, Ending ending) {
    if (m_ending != Ending::None)
        return;
    m_ending = ending;
    m_endedAt = m_elapsed;
    m_movesUsedAtEnd = level.moves.mMovesUsed;
    m_movesLeftAtEnd = level.getMovesLeft();
    m_deadLockAtEnd = level.attempt.mDeadLockLose == 1;
    m_settled = 0;
}

void LevelBot::declineOffer(const GameScene& level, float dt) {
    if (!level.isEndsDialogShowing()) {
        m_settled = 0;
        return;
    }
    m_settled += dt;
    if (m_settled < kOfferSeconds)
        return;
    // Restarting the timer also sets the pace of retries: if the dialog is still up after the
    // press, or no button was found, the next try comes a full wait later.
    m_settled = 0;
    // On a board without a link the dialog only ends the level, with its second button.
    const engine::Node* panel = engine::ui::findUnderByTag(&level, EndsDialog::kPanelTag);
    const engine::ui::Button* end = nullptr;
    for (const char* name : {"Button_End2", "Button_End"}) {
        const auto* button =
            dynamic_cast<const engine::ui::Button*>(panel ? panel->findDescendantByName(name) : nullptr);
        // The first visible button in the list is kept, so "Button_End2" takes precedence when
        // both are showing.
        if (!end && button && button->isVisible())
            end = button;
    }
    if (!end)
        return;
    const engine::Size size = end->getContentSize();
    // The button's centre is converted from its own coordinates to world space, where touches are
    // given.
    const engine::Vec2 centre = end->convertToWorldSpace({size.width / 2, size.height / 2});
    m_touches.push_back(InputEvent::touch(InputEvent::Type::TouchBegan, centre));
    m_touches.push_back(InputEvent::touch(InputEvent::Type::TouchEnded, centre));
}

LevelBot::Outcome LevelBot::step(const GameScene* level, float dt) {
    // The results screen is checked before the missing level, because the level may already be
    // gone when it appears. Results without a noted win count as a loss.
    if (resultsShown())
        return m_ending == Ending::Won ? Outcome::Won : Outcome::Lost;
    if (!level && m_ending == Ending::None)
        return Outcome::NoLevel;
    // There are two limits: one for the whole run, and one counted from the noted ending, so that
    // a stalled ending does not use up the full time.
    if (m_elapsed >= m_options.maxSeconds ||
        (m_ending != Ending::None && m_elapsed - m_endedAt >= m_options.maxEndingSeconds))
        return Outcome::TimedOut;
    const I_State* state = level ? level->fsm().state() : nullptr;
    if (state && state->id == STATE_WIN)
        noteEnding(*level, Ending::Won);
    if (state && state->id == STATE_LOSE)
        noteEnding(*level, Ending::Lost);

    // Queued touches go first and one per step, so each move gets a frame of its own and no new
    // link is planned while one is still being drawn.
    if (!m_touches.empty()) {
        record(m_touches.front());
        engine::Director::getInstance()->postInput(m_touches.front());
        m_touches.pop_front();
    } else if (m_ending == Ending::Lost && level) {
        declineOffer(*level, dt);
    } else if (m_ending != Ending::None || !level) {
        // The bonus, the well-done show and the switch to the results run on their own.
    } else if (boardIsWaiting(*level)) {
        m_settled += dt;
        if (m_settled >= m_options.thinkSeconds) {
            m_settled = 0;
            planLink(*level);
        }
    } else {
        m_settled = 0;
    }
    // The clock moves after the touch is recorded, so the script holds the time at which the step
    // began.
    m_elapsed += dt;
    return Outcome::Playing;
}

// The level is asked for again each round, since the scene can change or disappear between ticks.
// The tick follows the step, so it runs with the touch just posted. With a positive dt, the time
// limit in step ends the loop at the latest.
LevelBot::Outcome LevelBot::play(const std::function<const GameScene*()>& level, const std::function<void(float)>& tick,
                                 float dt) {
    for (;;) {
        const Outcome outcome = step(level(), dt);
        if (outcome != Outcome::Playing)
            return outcome;
        tick(dt);
    }
}

} // namespace bot
