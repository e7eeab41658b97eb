#pragma once

#include "engine/base/Json.h"
#include "level/LevelData.h"

#include <optional>
#include <string>

namespace levelgen {

/// What the generator learned of a level, kept in the file's "generator" member, which the game's reader ignores.
struct Provenance {
    std::uint32_t seed = 0;
    /// The candidate of that seed that kept the rules.
    int candidate = 0;
    /// The held-out measure, on seeds from `reportSeed` that no tuning saw: the rates the level is judged by.
    std::uint32_t reportSeed = 0;
    int plays = 0;
    double rate = 0;
    double expertRate = 0;
    int expertPlays = 0;
    /// Of those casual plays, the ones lost on a board without a link after the first move.
    int deadBoards = 0;
    /// The last measure on the seeds from `tuningSeed` that the moves and the blood were fitted to.
    std::uint32_t tuningSeed = 0;
    int tunedPlays = 0;
    double tunedRate = 0;
    /// How often it was tuned again after a held-out measure off the plan.
    int retunes = 0;
    /// A feature of the plan row left out, because every candidate with it met a fault; empty for none.
    std::string without;
    /// How many times the row's work the level asks, in more moves (its colours, lanterns, boxes and blood); 1 as
    /// the row built it.
    double work = 1;
    /// The player profile the bot played with, as `PlayerProfile::describe` gives it.
    std::string profile;
    /// The plan line the level was made from.
    std::string planRow;
};

/// What a level file's "generator" member says; none without a held-out measure in it.
[[nodiscard]] std::optional<Provenance> readProvenance(const engine::JsonValue& generator);

/// A level file's text, laid out the same way every time: the board in rows of seven, top row last as in the file.
[[nodiscard]] std::string writeLevel(const LevelData& level, const Provenance& provenance);

} // namespace levelgen
