#pragma once

#include "features/PlayMode.h"
#include "level/LevelData.h"

#include <string>
#include <vector>

namespace bot {

/// The rules every shipped level keeps, so that no player meets a level that cannot be won or that jams: its targets
/// can be met, its board fills and links, its tutorial can be followed. The generator refuses candidates by them and a
/// test holds every shipped level to them.
namespace LevelRules {

/// Seeds of the opening draw that `check` tries: each must open on a board with a link of three.
constexpr int kOpeningSeeds = 24;
constexpr int kLeastLinkableCells = 30;
constexpr int kSmallestPocket = 3;

/// The cells of the board holding that kind, wrapped or bare.
[[nodiscard]] int countKind(const LevelData& level, int kind);

/// One line per broken rule; empty when the level keeps them all.
[[nodiscard]] std::vector<std::string> check(const LevelData& level, PlayMode mode);

/// The refill rule of `check` with slime and covers holding their cells, as they do until broken: a cell fed only
/// through them stays a hole meanwhile, which a play meets as a stuck hole. The generator holds its candidates to it.
[[nodiscard]] std::vector<std::string> checkHeldRefill(const LevelData& level);

/// The opening board the game would draw for that seed, colours left to chance drawn as the board's build does.
[[nodiscard]] std::array<int, grid::kCellCount> openingCodes(const LevelData& level, std::uint32_t seed);

/// A special element (fixed walls, cages, skill elements, slime, covers, swamps, piranhas, glow worms, octopuses)
/// counts as back once it was first shown this many levels before, and before the newest one.
constexpr int kRecallAge = 5;
/// No run of this many levels goes without one coming back.
constexpr int kRecallRun = 5;

/// What stands on the level's board or drops into it, by the plan's feature names ("key", "wall", "slime2",
/// "octopus1", ...), in a fixed order.
[[nodiscard]] std::vector<std::string> elementsOf(const LevelData& level);

/// The rules of a run of levels of one mode, numbered from `firstNumber`: no two in a row with the same elements,
/// targets and shape of ground; no run of `kRecallRun` without a special element taught earlier coming back, once one
/// can.
[[nodiscard]] std::vector<std::string> checkRun(const std::vector<LevelData>& levels, int firstNumber = 1);

/// The colour a dungeon's lent hero fights with; 0 on the world map.
[[nodiscard]] int lentHeroColor(PlayMode mode);

} // namespace LevelRules

} // namespace bot
