#pragma once

#include "bot/LinkChooser.h"
#include "engine/core/Input.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

class GameScene;

namespace bot {

/// Plays a level as a player would: whenever the board waits for a link it picks one (`chooseLink`) and draws it as
/// touches through the director, one event a frame. A play runs on past the win or the loss to the results screen,
/// as a player sees it: the end bonus and its timers run, and a lost level's offer of moves is declined. Seeded, so a
/// run repeats; capped in time, so a level that hangs ends the run instead of the test. Tests and benchmarks drive it
/// frame by frame.
class LevelBot {
public:
    struct Options {
        std::uint32_t seed = 1;
        /// Game time after which `play` gives up.
        double maxSeconds = 1800;
        /// Game time from the win or the loss to the results screen after which the play is a hang: the bonus and
        /// the results together take well under a minute.
        double maxEndingSeconds = 120;
        /// How long the bot looks at a settled board before it draws.
        float thinkSeconds = 0.5f;
        Policy policy;
    };
    /// `Won` and `Lost` once the results screen shows that end; `TimedOut` when it did not come in time.
    enum class Outcome { Playing, Won, Lost, TimedOut, NoLevel };
    /// How the level itself ended, before its results.
    enum class Ending { None, Won, Lost };

    LevelBot() : LevelBot(Options{}) {}
    explicit LevelBot(Options options);

    /// Call once before each frame: posts at most one touch for it.
    Outcome step(const GameScene* level, float dt);
    /// Steps until the results of a win or a loss show or the time runs out; `tick` runs one frame of `dt` seconds.
    Outcome play(const std::function<const GameScene*()>& level, const std::function<void(float)>& tick,
                 float dt = 1.0f / 60);

    /// The touches posted so far as input-script lines (docs/desktop.md), timed from the first step, so that the
    /// desktop program replays them when it opens the level at launch.
    [[nodiscard]] const std::string& script() const { return m_script; }
    [[nodiscard]] int linksDrawn() const { return m_linksDrawn; }
    [[nodiscard]] double elapsedSeconds() const { return m_elapsed; }
    /// Turns on which the board waited for a link with a square left empty by the refill.
    [[nodiscard]] int turnsWithHoles() const { return m_turnsWithHoles; }
    /// Turns that found a square empty that was empty at the turn before.
    [[nodiscard]] int turnsWithStuckHoles() const { return m_turnsWithStuckHoles; }
    /// The cells' ids at the first of those turns, top row first; empty when there was none.
    [[nodiscard]] const std::string& stuckBoard() const { return m_stuckBoard; }
    /// The cell index of the first such square; -1 for none.
    [[nodiscard]] int firstHole() const { return m_firstHole; }
    /// Turns on which the waiting board offered no link that the bot could find.
    [[nodiscard]] int turnsWithoutLink() const { return m_turnsWithoutLink; }
    /// How the level ended, and what it showed in the frame it did: the moves used and left, and whether it was lost
    /// on a board without a link. The level is gone once its results show.
    [[nodiscard]] Ending ending() const { return m_ending; }
    [[nodiscard]] int movesUsedAtEnd() const { return m_movesUsedAtEnd; }
    [[nodiscard]] int movesLeftAtEnd() const { return m_movesLeftAtEnd; }
    [[nodiscard]] bool deadLockAtEnd() const { return m_deadLockAtEnd; }
    [[nodiscard]] double endingSeconds() const { return m_endedAt; }

private:
    [[nodiscard]] bool boardIsWaiting(const GameScene& level) const;
    void planLink(const GameScene& level);
    void record(const engine::InputEvent& event);
    void noteEnding(const GameScene& level, Ending ending);
    /// Declines the offer of moves once its dialog has settled.
    void declineOffer(const GameScene& level, float dt);

    Options m_options;
    std::mt19937 m_random;
    std::deque<engine::InputEvent> m_touches;
    double m_elapsed = 0;
    float m_settled = 0;
    int m_linksDrawn = 0;
    int m_turnsWithHoles = 0;
    int m_firstHole = -1;
    int m_turnsWithStuckHoles = 0;
    std::string m_stuckBoard;
    std::array<bool, grid::kCellCount> m_lastHoles{};
    int m_turnsWithoutLink = 0;
    std::string m_script;
    Ending m_ending = Ending::None;
    double m_endedAt = 0;
    int m_movesUsedAtEnd = 0;
    int m_movesLeftAtEnd = 0;
    bool m_deadLockAtEnd = false;
};

} // namespace bot
