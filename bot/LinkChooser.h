#pragma once

#include "board/BoardModel.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace bot {

/// What the level still asks for, and what it fights, as the bot weighs a link.
struct Wants {
    /// By colour 1 to 5, entry colour - 1: how many more of that colour a target needs.
    std::array<int, kColorCount> colors{};
    int diamonds = 0;
    int boxes = 0;
    int bombs = 0;
    int lanterns = 0;
    /// An enemy stands on the stage and a target asks for it.
    bool enemy = false;
    /// The colour the enemy shrugs off; 0 for none.
    int immune = 0;
    /// What the enemy has left, so that damage past its death is worth nothing.
    int enemyBlood = 0;
    /// Per colour, the damage one element of it does, by the hero of that colour; 0 for an empty slot.
    std::array<int, kColorCount> attack{1, 1, 1, 1, 1};
};

/// How a player of one kind chooses among the links on a board.
struct Policy {
    enum class Style {
        /// Weighs each link and draws one, the better ones more often: `temperature` points of score make a link
        /// e times likelier.
        Casual,
        /// Takes the link whose score, with the best link it leaves for the next turn, is highest.
        Expert,
    };
    Style style = Style::Casual;
    float temperature = 2.0f;
};

/// The squares of a link in drawing order, held in place: the search weighs thousands of them for each turn, and a
/// board has no longer link than its cells.
class LinkPath {
public:
    LinkPath() = default;
    LinkPath(const GridPos* cells, size_t length);

    [[nodiscard]] const GridPos* begin() const { return m_cells.data(); }
    [[nodiscard]] const GridPos* end() const { return m_cells.data() + m_length; }
    [[nodiscard]] size_t size() const { return m_length; }
    [[nodiscard]] bool empty() const { return m_length == 0; }
    [[nodiscard]] GridPos front() const { return m_cells[0]; }
    [[nodiscard]] std::vector<GridPos> toVector() const { return {begin(), end()}; }
    /// The cells as a set, one bit each by `grid::indexOf`.
    [[nodiscard]] std::uint64_t cellMask() const;

private:
    std::array<GridPos, grid::kCellCount> m_cells{};
    size_t m_length = 0;
};

/// A drawable link and what it is worth.
struct ScoredLink {
    LinkPath path;
    double score = 0;
};

/// What a link is worth to a player who wants `wants`: target progress first, then damage with the combo factor,
/// items, hits on blocks, cages and slime, creatures that threaten, skill elements. `comboFactor` maps a length to
/// the damage factor.
[[nodiscard]] double scoreLink(const BoardModel& model, const Wants& wants, const GridPos* path, size_t length);

/// The links worth considering on a board: for every start, the best few that a capped search finds. Empty on a board
/// without a link. In index order of their first cell, so that a seed replays.
[[nodiscard]] std::vector<ScoredLink> listLinks(const BoardModel& model, const Wants& wants);

/// The link to draw; empty on a board without one.
[[nodiscard]] std::vector<GridPos> chooseLink(const BoardModel& model, const Wants& wants, const Policy& policy,
                                              std::mt19937& random);

/// The board after a link, as far as it can be known: the linked cells and what they take are gone, what stands above
/// falls, and what would enter from the top is unknown (an empty square that links with nothing).
[[nodiscard]] BoardModel afterLink(const BoardModel& model, const std::vector<GridPos>& path);

} // namespace bot
