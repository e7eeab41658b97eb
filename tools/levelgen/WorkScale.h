#pragma once

#include "level/LevelData.h"

#include <vector>

namespace levelgen {

/// A longer level of the same kind: `factor` times the colours to collect, the enemies' blood and the lanterns and
/// boxes, as far as the board's glow worms (about three lightings each) and cages can give them. Diamonds drop by
/// chance, so more of them would add luck rather than work: they stay.
[[nodiscard]] LevelData withWork(const LevelData& level, double factor);

/// Whether `withWork` can make the level longer at all.
[[nodiscard]] bool hasWork(const LevelData& level);

/// The moves each play of a measure needed to win, `kNeverWon` where it lost, in any order.
constexpr int kNeverWon = 1 << 20;

/// The share of `needs` won within `moves`.
[[nodiscard]] double shareWithin(const std::vector<int>& needs, int moves);

/// The fewest moves within which at least `share` of `needs` were won; `kNeverWon` when no number of moves did.
[[nodiscard]] int movesForShare(std::vector<int> needs, double share);

} // namespace levelgen
