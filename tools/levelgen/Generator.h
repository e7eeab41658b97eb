#pragma once

#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/Plan.h"

#include <functional>
#include <optional>
#include <random>
#include <string>

namespace levelgen {

/// How hard the generator works at one level.
struct TuneSettings {
    /// Plays per measure while the bisection looks for the moves and the blood.
    int tunePlays = 40;
    /// Plays of the measure written into the file.
    int finalPlays = 200;
    int expertPlays = 40;
    /// The game's resources folder, and a scratch folder laid over it for the candidates.
    std::string shipped;
    std::string scratch;
    /// The folder of hand-made boards.
    std::string handFolder;
};

/// A level made from a plan row, and how it was measured.
struct Generated {
    LevelData level;
    Provenance provenance;
    std::string text;
};

/// How many board shapes a plan row can name.
[[nodiscard]] int shapeCount();

/// The candidate of the row's seed that keeps every level rule, after `skip` others that kept them too, before
/// tuning; none when 200 candidates all break one, with the faults of the last in `faults`. `candidate` tells which.
[[nodiscard]] std::optional<LevelData> buildLevel(const PlanRow& row, const std::string& handFolder, int skip,
                                                  int& candidate, std::vector<std::string>& faults);

/// Builds the row's level and tunes its moves, then its enemies' blood, by bisection on the casual bot's win rate.
/// The same row and settings give the same text.
[[nodiscard]] std::optional<Generated> generate(const PlanRow& row, const TuneSettings& settings,
                                                const std::function<void(const std::string&)>& say);

} // namespace levelgen
