#pragma once

#include "features/PlayMode.h"
#include "level/LevelData.h"

#include <cstdint>
#include <vector>

namespace levelgen {

/// A longer level of the same kind: `factor` times the colours to collect and the lanterns, and the enemies' blood
/// where no colour is asked (beside one, the colour is the work that lets skill tell). Where the board's glow worms
/// (about three lightings each) are too few for the lanterns, more are placed on its bare cells of the lower five
/// rows, as the generator places them, drawn from `seed`; a board they would break a level rule on gets fewer, down
/// to none. The boxes grow as far as the board's cages give them: more cages, like more diamonds, which drop by chance
/// and stay, add luck rather than work.
[[nodiscard]] LevelData withWork(const LevelData& level, double factor, PlayMode mode, std::uint32_t seed);

/// Whether `withWork` can make the level longer at all.
[[nodiscard]] bool hasWork(const LevelData& level, PlayMode mode, std::uint32_t seed);

/// The moves each play of a measure needed to win, `kNeverWon` where it lost, in any order.
constexpr int kNeverWon = 1 << 20;

/// The share of `needs` won within `moves`.
[[nodiscard]] double shareWithin(const std::vector<int>& needs, int moves);

/// The fewest moves within which at least `share` of `needs` were won; `kNeverWon` when no number of moves did.
[[nodiscard]] int movesForShare(std::vector<int> needs, double share);

} // namespace levelgen
