#pragma once

#include "features/PlayMode.h"
#include "level/LevelData.h"

#include <optional>
#include <string>

/// Finds and reads level files. A file is checked as a whole before any of it is handed out, so nothing is ever built
/// from half a level: a missing or bad one gives none, and logs "get level json data err!" and what is wrong.
namespace LevelFile {

/// In the boss rush `number` is the map id.
[[nodiscard]] std::string pathFor(PlayMode mode, int number);

/// The boss rush brings its own odds and enemy, so in that mode the file's are neither read nor required.
[[nodiscard]] std::optional<LevelData> load(PlayMode mode, int number);

/// Looks at the members of the summary alone, and takes a target that is left out as 0.
[[nodiscard]] std::optional<LevelSummary> loadSummary(PlayMode mode, int number);

} // namespace LevelFile
