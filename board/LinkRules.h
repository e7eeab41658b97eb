#pragma once

#include "board/BoardModel.h"

#include <vector>

/// The rules that decide what a finger may link, asked of a `BoardModel` alone. The board's touch handling follows
/// them, and tests and a level bot can ask them without a scene.
namespace LinkRules {

/// Whether two cells link with each other, given their ids and, for covers and glow worms, their base colours.
/// A colour links with its own skill elements, two glow worms always, and a cover or a glow worm by its base colour;
/// without base colours a cover or a glow worm matches nothing but its own kind.
[[nodiscard]] bool isSameColor(int a, int b, int baseA = 0, int baseB = 0);

/// The colour 1 to 5 of a link that starts on the cell; 0 when it has none.
[[nodiscard]] int linkColorOf(const CellState& cell);
/// Whether a cell may join a link of that colour.
[[nodiscard]] bool matchesLinkColor(int linkColor, const CellState& cell);

/// Whether the finger can take the cell at all. With a pick armed any element can, ground excepted; otherwise only a
/// linkable cell that moves, or a cover or glow worm.
[[nodiscard]] bool isTouchable(const CellState& cell, bool pickArmed = false);
/// Whether a link may start on the cell. A recolouring skill element cannot start one, except as a pick.
[[nodiscard]] bool mayStartLink(const CellState& cell, bool pickArmed = false);

/// What the finger arriving on a square does to the link being drawn.
enum class LinkStep {
    /// Nothing: an untouchable cell, another colour, a cell already linked, a wall or no neighbour.
    Ignored,
    /// The link was empty and starts here.
    Starts,
    Extends,
    /// It is the cell before the last one, so the last one leaves the link.
    StepsBack,
};

/// `link` holds the squares in drawing order and `linkColor` the colour it started with. Tutorial limits are left to
/// the caller.
[[nodiscard]] LinkStep nextStep(const BoardModel& model, const std::vector<GridPos>& link, int linkColor,
                                GridPos square);

/// Whether a finger can draw that path from its first square to its last, a link of three or more.
[[nodiscard]] bool isDrawable(const BoardModel& model, const std::vector<GridPos>& path);

/// The step code of a cell reached from `from`: 1 left, 2 up, 3 right, 4 down, 5 down-left, 6 up-left, 7 up-right,
/// 8 down-right; 0 for anything but a neighbour.
[[nodiscard]] int directionOf(GridPos from, GridPos to);

/// A cell and the linkable cells of any colour it can step to.
struct Neighbourhood {
    /// The cell itself first, then its neighbours in the order left, up-left, up, up-right, right, down-right, down,
    /// down-left.
    std::vector<GridPos> reachable;
    /// Those of its colour that a finger can take.
    std::vector<GridPos> sameColor;
    /// It can be the middle of a link of three.
    bool isMiddle = false;
};
/// Empty for a cell that cannot link.
[[nodiscard]] Neighbourhood neighbourhoodOf(const BoardModel& model, GridPos square);

/// A link of three that exists: the middle and two of `neighbours`, in either order.
struct PossibleLink {
    GridPos middle;
    /// Two or more.
    std::vector<GridPos> neighbours;
};
/// Every middle of a link of three, in index order. A dead board has none.
[[nodiscard]] std::vector<PossibleLink> possibleLinks(const BoardModel& model);
[[nodiscard]] bool hasLink(const BoardModel& model);

/// What one cell of a link collects and damages around it.
struct Takings {
    /// Items on the open sides: diamonds, keys, teeth and piranhas.
    std::vector<GridPos> items;
    /// Blocks, slime, swamps, cages and octopuses on the open sides.
    std::vector<GridPos> blocks;
    /// The breakable walls on its four sides.
    std::vector<EdgeRef> walls;

    bool operator==(const Takings& other) const {
        return items == other.items && blocks == other.blocks && walls == other.walls;
    }
};
/// For each cell of the link, in drawing order. A target next to two cells of the link goes to the first of them;
/// a cover takes nothing. `model` is the board the link was drawn on.
[[nodiscard]] std::vector<Takings> takenBy(const BoardModel& model, const std::vector<GridPos>& link);
/// What a pick on that square takes: the cell itself when it is an item, a bomb or a block.
[[nodiscard]] Takings takenByPick(const BoardModel& model, GridPos square);
/// The breakable walls that a blast of that `SkillType` breaks round a square: those left and right of it for a row,
/// under and above it for a column, all four for any other blast.
[[nodiscard]] std::vector<EdgeRef> wallsInBlast(const BoardModel& model, GridPos square, int skillType);

} // namespace LinkRules
