#pragma once

#include "board/BoardModel.h"

#include <array>
#include <random>
#include <vector>

namespace bot {

/// What the level still asks for, as the bot weighs a link.
struct Wants {
    /// By colour 1 to 5, entry colour - 1.
    std::array<bool, kColorCount> colors{};
    /// Diamonds, which a link collects beside it.
    bool diamonds = false;
};

/// The link the bot draws on a board: the longest that serves what the level wants, else the longest of all; ties
/// are drawn with `random`. Empty on a board without a link. The search is capped, so a large board of one colour
/// gives a long link rather than the longest.
[[nodiscard]] std::vector<GridPos> chooseLink(const BoardModel& model, const Wants& wants, std::mt19937& random);

} // namespace bot
