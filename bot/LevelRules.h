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

/// One line per broken rule; empty when the level keeps them all.
[[nodiscard]] std::vector<std::string> check(const LevelData& level, PlayMode mode);

/// The opening board the game would draw for that seed, colours left to chance drawn as the board's build does.
[[nodiscard]] std::array<int, grid::kCellCount> openingCodes(const LevelData& level, std::uint32_t seed);

/// The colour a dungeon's lent hero fights with; 0 on the world map.
[[nodiscard]] int lentHeroColor(PlayMode mode);

} // namespace LevelRules

} // namespace bot
