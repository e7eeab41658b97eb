#pragma once

#include "level/LevelData.h"

#include <string>

namespace levelgen {

/// What the generator learned of a level, kept in the file's "generator" member, which the game's reader ignores.
struct Provenance {
    std::uint32_t seed = 0;
    /// The candidate of that seed that kept the rules.
    int candidate = 0;
    int plays = 0;
    double rate = 0;
    double expertRate = 0;
    int expertPlays = 0;
    /// The plan line the level was made from.
    std::string planRow;
};

/// A level file's text, laid out the same way every time: the board in rows of seven, top row last as in the file.
[[nodiscard]] std::string writeLevel(const LevelData& level, const Provenance& provenance);

} // namespace levelgen
