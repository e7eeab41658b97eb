#pragma once

// Shared by the files of the fire step only.

#include "board/Board.h"

#include <array>

/// How a released or blasted element travels.
namespace FlightMode {
enum : int {
    /// Up, to its hero, a wait, and on to the enemy.
    ViaHero = 0,
    /// Bursts where it is.
    InPlace,
    /// Up and to its hero, who gains energy.
    ToHero,
    /// Up and straight to the enemy.
    ToEnemy,
};

/// By where its hero stands ((0, 0) for none) and whether an enemy does; a prop's move ignores the heroes.
[[nodiscard]] int of(engine::Vec2 heroPoint, bool enemy, bool propMove);
} // namespace FlightMode

/// The working values of one fire step: where the link's elements go and how long everything it sets off takes.
struct Board::FirePlan {
    int mode = FlightMode::InPlace;
    int length = 0;
    engine::Vec2 heroPoint;
    BoardOwner::FightTarget target;
    bool propMove = false;
    int covers = 0;
    int glowWorms = 0;
    /// The link position of the first element that flies; -1 until one does.
    int firstFlier = -1;
    /// By colour: that hero has been told to attack in this move.
    std::array<bool, kColorCount> heroFought{};
    /// When the last thing the move sets off has landed, in seconds after the fire step.
    float resolution = 0;
};

/// The times of the fight, in seconds, from the tunables. A tunable at 0 makes its step take no time.
namespace FightTiming {
[[nodiscard]] float linkStart(int position);
/// The rise of a linked element: the first two rise longer, so the first three reach the top together.
[[nodiscard]] float linkRise(int position);
[[nodiscard]] float heroWait(int linkLength);
[[nodiscard]] float toEnemy();
[[nodiscard]] float blastStart(int delayStep, int originStep);
[[nodiscard]] float blastHeroWait(int delayStep, int originStep);
} // namespace FightTiming
