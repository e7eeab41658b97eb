#pragma once

#include "bot/PlayerProfile.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/Plan.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace levelgen {

/// The seeds the moves and the blood are fitted to start here, one play a seed.
constexpr std::uint32_t kTuningSeed = 1;
/// The seeds a level is measured and reported on, which no tuning sees, start here. A level tuned again after its
/// held-out measure is measured on the next block, since the tuning has now seen this one.
constexpr std::uint32_t kReportSeed = 1'000'001;
constexpr std::uint32_t kReportBlock = 100'000;
/// How far the held-out rate may lie from the plan, and the expert's rate below which a level is too hard.
constexpr double kPlanBand = 0.07;
constexpr double kExpertFloor = 0.9;

/// How hard the generator works at one level.
struct TuneSettings {
    /// Plays per measure while the bisection looks for the moves and the blood.
    int tunePlays = 40;
    /// Plays of the last measure on the tuning seeds, and of the held-out measure written into the file.
    int finalPlays = 200;
    /// The expert's plays on the tuning seeds, and on the held-out ones: as many, since over 60 plays a level that
    /// looked well above its aim by chance fell below the floor on the held-out seeds (spring 19: 98 % over 60
    /// tuning plays, 89 % held out).
    int expertPlays = 100;
    int reportExpertPlays = 100;
    /// The game's resources folder, and a scratch folder laid over it for the candidates.
    std::string shipped;
    std::string scratch;
    /// The folder of hand-made boards.
    std::string handFolder;
    /// The player a row's level is tuned for; without it, the one that just opens the gates
    /// (`PlayerProfile::forLevel`).
    std::function<bot::PlayerProfile(const PlanRow&)> profileOf;
    /// Where a candidate given up for a fault is kept, named for its level, candidate and seed; empty keeps none.
    std::string faultFolder;
};

/// A level made from a plan row, and how it was measured.
struct Generated {
    LevelData level;
    Provenance provenance;
    std::string text;
};

/// The 95 % interval (Wilson's) of a rate of `won` in `plays`, as fractions.
struct Interval {
    double low = 0;
    double high = 1;
};
[[nodiscard]] Interval intervalOf(double rate, int plays);

/// Builds the row's level and tunes its moves, then its enemies' blood, by bisection on the casual bot's win rate on
/// the tuning seeds; then measures it on held-out seeds, and tunes it again (measuring on a fresh block) while that
/// rate lies more than `kPlanBand` from the plan or the expert wins less than `kExpertFloor`. A candidate whose plays
/// meet a dead board before the first move, a stuck hole or a hang in any measure is given up for the next one.
/// None when no candidate keeps the rules and plays clean. The same row and settings give the same text.
[[nodiscard]] std::optional<Generated> generate(const PlanRow& row, const TuneSettings& settings,
                                                const std::function<void(const std::string&)>& say);

} // namespace levelgen
