/*
 * Answers what a finger may link and what a link, a pick or a blast takes, reading the board model
 * and changing nothing. Colour matching and touchability are the base: nextStep joins them with
 * the walls to judge one move, and isDrawable replays a whole path through it. The search for
 * possible links looks at each cell as the middle of three. The functions that gather takings
 * share one wall collector, which keeps an edge from being listed twice.
 */
#include "board/LinkRules.h"

#include <algorithm>
#include <cstdlib>

using namespace ElementId;

namespace {

// One offset serves for every colour, so the skill ids must follow the same order as the colour
// ids.
constexpr int kSkillOffset = PurpleSkill - Purple;

bool hasBaseColor(int id) {
    return id == Cover || id == GlowWorm;
}

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

/// The edges of a square in the order below, above, left, right.
std::array<EdgeRef, 4> edgesOf(GridPos square) {
    // wallsInBlast picks from this array by position, so the order must stay: entries 0 and 1 lie
    // below and above, 2 and 3 left and right.
    return {{{EdgeRef::BetweenRows, grid::edgeUnder(square)},
             {EdgeRef::BetweenRows, grid::edgeUnder({square.column, square.row + 1})},
             {EdgeRef::BetweenColumns, grid::edgeLeftOf(square)},
             {EdgeRef::BetweenColumns, grid::edgeLeftOf({square.column + 1, square.row})}}};
}

/// The neighbours of a square without a wall between, in the order left, right, below, above. Diagonals never count.
std::vector<GridPos> openSidesOf(const BoardModel& model, GridPos square) {
    std::vector<GridPos> sides;
    for (const GridPos offset : {GridPos{-1, 0}, GridPos{1, 0}, GridPos{0, -1}, GridPos{0, 1}}) {
        const GridPos side{square.column + offset.column, square.row + offset.row};
        // takenBy reads the cell of each returned side without a null test, so a square off the
        // board must never count as an open step.
        if (model.isStepOpen(square, side))
            sides.push_back(side);
    }
    return sides;
}

bool isItem(const CellState& cell) {
    return cell.isDisorder && !cell.isFixed;
}

bool isBlock(const CellState& cell) {
    return cell.isDisorder && cell.isFixed;
}

// `taken` carries over from call to call, so a wall between two linked cells is credited to the
// first of them alone; `into` receives just the new ones.
void takeBreakableWalls(const BoardModel& model, const std::vector<EdgeRef>& edges, std::vector<EdgeRef>& taken,
                        std::vector<EdgeRef>& into) {
    for (const EdgeRef edge : edges) {
        if (model.valueOf(edge) == EdgeValue::Breakable && !contains(taken, edge)) {
            taken.push_back(edge);
            into.push_back(edge);
        }
    }
}

} // namespace

bool LinkRules::isSameColor(int a, int b, int baseA, int baseB) {
    // Two covers are not equal by id alone and go on to the base colours below. Two glow worms
    // match here, whatever their colours, and ground never links, even with itself.
    if (a == b && a != Cover)
        return a != Ground;
    if (isColor(a) ? b == a + kSkillOffset : isColor(b) && a == b + kSkillOffset)
        return true;
    // The inner calls pass no base colours, which ends the recursion. A cover with base 3 matches
    // a plain 3 by the first call, and another cover with base 3 by the second.
    if (hasBaseColor(a))
        return isSameColor(baseA, b) || isSameColor(baseA, baseB);
    if (hasBaseColor(b))
        return isSameColor(baseB, a) || isSameColor(baseB, baseA);
    return false;
}

int LinkRules::linkColorOf(const CellState& cell) {
    const int id = hasBaseColor(cell.id) ? cell.baseColor : cell.id;
    return colorOf(id);
}

bool LinkRules::matchesLinkColor(int linkColor, const CellState& cell) {
    // The first call knows no base colour, so a cover or glow worm has to be compared again by its
    // own.
    return isSameColor(linkColor, cell.id) || (hasBaseColor(cell.id) && isSameColor(linkColor, cell.baseColor));
}

bool LinkRules::isTouchable(const CellState& cell, bool pickArmed) {
    // A pick goes by the id range and ignores canLink and isFixed, so the order of the ids matters
    // here.
    if (pickArmed)
        return cell.id >= Purple && cell.id <= GlowWorm;
    return cell.canLink && (!cell.isFixed || hasBaseColor(cell.id));
}

bool LinkRules::mayStartLink(const CellState& cell, bool pickArmed) {
    return isTouchable(cell, pickArmed) && (pickArmed || !(cell.isSkill && cell.skillType == SkillType::Recolor));
}

LinkRules::LinkStep LinkRules::nextStep(const BoardModel& model, const std::vector<GridPos>& link, int linkColor,
                                        GridPos square) {
    const CellState* cell = model.cellAt(square);
    if (!cell || !isTouchable(*cell))
        return LinkStep::Ignored;
    // The first cell sets the link's colour, so `linkColor` is not looked at yet.
    if (link.empty())
        return mayStartLink(*cell) ? LinkStep::Starts : LinkStep::Ignored;
    if (!matchesLinkColor(linkColor, *cell) || square == link.back())
        return LinkStep::Ignored;
    // Must come before the test for linked cells, which would swallow it. With A, B, C linked,
    // arriving at B steps back, while arriving at A is ignored.
    if (link.size() >= 2 && square == link[link.size() - 2])
        return LinkStep::StepsBack;
    if (contains(link, square) || !model.isStepOpen(link.back(), square))
        return LinkStep::Ignored;
    return LinkStep::Extends;
}

bool LinkRules::isDrawable(const BoardModel& model, const std::vector<GridPos>& path) {
    if (path.size() < 3)
        return false;
    std::vector<GridPos> drawn;
    int linkColor = 0;
    for (const GridPos square : path) {
        const LinkStep step = nextStep(model, drawn, linkColor, square);
        // A step back fails too, so a path such as A, B, A is not drawable.
        if (step != LinkStep::Starts && step != LinkStep::Extends)
            return false;
        if (step == LinkStep::Starts)
            linkColor = linkColorOf(*model.cellAt(square));
        drawn.push_back(square);
    }
    return true;
}

int LinkRules::directionOf(GridPos from, GridPos to) {
    const int dx = to.column - from.column;
    const int dy = to.row - from.row;
    if (std::max(std::abs(dx), std::abs(dy)) != 1)
        return 0;
    // By dy from -1 up, then dx from -1 right.
    static constexpr int kCodes[3][3] = {{5, 4, 8}, {1, 0, 3}, {6, 2, 7}};
    // Up-left is dx -1 and dy 1, so it reads row 2, column 0, which is code 6. The distance test
    // above keeps both indices within 0 to 2.
    return kCodes[dy + 1][dx + 1];
}

LinkRules::Neighbourhood LinkRules::neighbourhoodOf(const BoardModel& model, GridPos square) {
    Neighbourhood result;
    const CellState* cell = model.cellAt(square);
    if (!cell || !cell->canLink)
        return result;
    result.reachable.push_back(square);
    static constexpr GridPos kAround[] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    for (const GridPos offset : kAround) {
        const GridPos next{square.column + offset.column, square.row + offset.row};
        const CellState* neighbour = model.cellAt(next);
        // Colour plays no part in `reachable`; a linkable cell behind a wall is left out of both
        // lists.
        if (!neighbour || !neighbour->canLink || !model.isStepOpen(square, next))
            continue;
        result.reachable.push_back(next);
        // A slime shares its base colour with a cover, but no finger can take it.
        if (isTouchable(*neighbour) && isSameColor(cell->id, neighbour->id, cell->baseColor, neighbour->baseColor))
            result.sameColor.push_back(next);
    }
    // A glow worm changes its colour, so it is never the middle.
    const bool canBeMiddle = isColor(cell->id) || isSkill(cell->id) || (cell->id == Cover && isColor(cell->baseColor));
    // Two matching neighbours are enough, as each links with the middle and they need not touch
    // one another.
    result.isMiddle = canBeMiddle && result.sameColor.size() >= 2;
    return result;
}

std::vector<LinkRules::PossibleLink> LinkRules::possibleLinks(const BoardModel& model) {
    std::vector<PossibleLink> links;
    for (int index = 0; index < grid::kCellCount; ++index) {
        const GridPos square = grid::squareAt(index);
        Neighbourhood around = neighbourhoodOf(model, square);
        if (around.isMiddle)
            links.push_back({square, std::move(around.sameColor)});
    }
    return links;
}

bool LinkRules::hasLink(const BoardModel& model) {
    return !possibleLinks(model).empty();
}

std::vector<LinkRules::Takings> LinkRules::takenBy(const BoardModel& model, const std::vector<GridPos>& link) {
    std::vector<Takings> takings;
    // These hold what earlier cells of the link have taken. If the first and second cells both
    // border one block, it appears in the first cell's takings only.
    std::vector<GridPos> items, blocks;
    std::vector<EdgeRef> walls;
    for (const GridPos square : link) {
        // Added before the cover test, so that entry i always belongs to cell i of the link, even
        // when it stays empty. The reference holds only until the next round adds another entry.
        Takings& taken = takings.emplace_back();
        const CellState* cell = model.cellAt(square);
        if (!cell || cell->id == Cover)
            continue;
        // A wall shields what stands behind it: a breakable one is taken below, but the cell
        // beyond it is not.
        for (const GridPos side : openSidesOf(model, square)) {
            const CellState& neighbour = *model.cellAt(side);
            if (isItem(neighbour) && !contains(items, side)) {
                items.push_back(side);
                taken.items.push_back(side);
            }
            if (isBlock(neighbour) && !contains(blocks, side)) {
                blocks.push_back(side);
                taken.blocks.push_back(side);
            }
        }
        const auto edges = edgesOf(square);
        takeBreakableWalls(model, {edges.begin(), edges.end()}, walls, taken.walls);
    }
    return takings;
}

LinkRules::Takings LinkRules::takenByPick(const BoardModel& model, GridPos square) {
    Takings taken;
    const CellState* cell = model.cellAt(square);
    if (!cell || cell->id == Cover)
        return taken;
    // A bomb is named separately so that it is taken whatever its flags say.
    if (isItem(*cell) || cell->id == Bomb)
        taken.items.push_back(square);
    if (isBlock(*cell))
        taken.blocks.push_back(square);
    // A scratch list for the collector; the four edges of one square differ, so nothing is
    // dropped.
    std::vector<EdgeRef> none;
    const auto edges = edgesOf(square);
    takeBreakableWalls(model, {edges.begin(), edges.end()}, none, taken.walls);
    return taken;
}

std::vector<EdgeRef> LinkRules::wallsInBlast(const BoardModel& model, GridPos square, int skillType) {
    if (!grid::contains(square))
        return {};
    const auto edges = edgesOf(square);
    std::vector<EdgeRef> considered = skillType == SkillType::Row ? std::vector<EdgeRef>{edges[2], edges[3]}
                                      : skillType == SkillType::Column
                                          ? std::vector<EdgeRef>{edges[0], edges[1]}
                                          : std::vector<EdgeRef>{edges.begin(), edges.end()};
    // Starts empty on every call, so a wall between two blasted squares is reported for both, and
    // a caller that joins the results has to expect duplicates.
    std::vector<EdgeRef> taken, walls;
    takeBreakableWalls(model, considered, taken, walls);
    return walls;
}
