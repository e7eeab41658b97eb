#include "bot/LinkChooser.h"

#include "board/LinkRules.h"
#include "data/Tunables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace bot {
namespace {

using namespace ElementId;

/// Steps of the search from one start; plenty for a real board, and a bound for a board of one colour.
constexpr int kSearchBudget = 400;
/// Links kept per start: enough variety for the casual draw, few enough for the expert's lookahead.
constexpr size_t kKeptPerStart = 3;
/// Links the expert looks past.
constexpr size_t kLookedAhead = 8;
constexpr double kNextTurnWeight = 0.5;

// What each thing a link does is worth, in points; a plain cell of a link is worth one.
constexpr double kWantedCell = 3;
constexpr double kWantedItem = 5;
constexpr double kKey = 1;
constexpr double kBlockHit = 1;
constexpr double kThreatHit = 2;
constexpr double kWall = 0.5;
constexpr double kSkillElement = 2;
constexpr double kDamagePerBlood = 4.0;

float comboFactor(size_t length) {
    const int cells = static_cast<int>(length);
    if (COMBO_ADDCOUNT3 > 0 && cells >= COMBO_ADDCOUNT3)
        return COMBO_ADDVALUE3;
    if (COMBO_ADDCOUNT2 > 0 && cells >= COMBO_ADDCOUNT2)
        return COMBO_ADDVALUE2;
    if (COMBO_ADDCOUNT1 > 0 && cells >= COMBO_ADDCOUNT1)
        return COMBO_ADDVALUE1;
    return 1.0f;
}

/// The colour a cell of a link counts for: a cover or glow worm by what it holds.
int countedColor(const CellState& cell) {
    const int own = colorOf(cell.id);
    if (own != 0)
        return own;
    return isColor(cell.baseColor) ? cell.baseColor : 0;
}

/// A run of squares to walk with a range for.
struct Cells {
    const GridPos* first;
    size_t length;
    [[nodiscard]] const GridPos* begin() const { return first; }
    [[nodiscard]] const GridPos* end() const { return first + length; }
};

/// What a link is worth on one board, for one player: what each cell counts for, and what it collects and damages
/// round it, worked out once for the board, since the search weighs every path it finds.
class Scorer {
public:
    Scorer(const BoardModel& model, const Wants& wants) : m_model(model), m_wants(wants) {
        for (int index = 0; index < grid::kCellCount; ++index)
            m_cells[static_cast<size_t>(index)] = factsOf(grid::squareAt(index));
    }

    [[nodiscard]] double score(const GridPos* path, size_t length) const;

private:
    /// What one cell collects and damages round it, in the order of `LinkRules::takenBy`: items and blocks on the
    /// open sides left, right, below and above, then the breakable walls below, above, left and right.
    struct Facts {
        bool takes = false;
        std::array<std::int8_t, 4> items{};
        std::array<std::int8_t, 4> blocks{};
        std::uint8_t itemCount = 0;
        std::uint8_t blockCount = 0;
        std::array<EdgeRef, 4> walls{};
        std::uint8_t wallCount = 0;
    };

    [[nodiscard]] Facts factsOf(GridPos square) const;

    const BoardModel& m_model;
    const Wants& m_wants;
    std::array<Facts, grid::kCellCount> m_cells{};
};

Scorer::Facts Scorer::factsOf(GridPos square) const {
    Facts facts;
    const CellState* cell = m_model.cellAt(square);
    if (!cell || cell->id == Cover)
        return facts;
    facts.takes = true;
    for (const GridPos offset : {GridPos{-1, 0}, GridPos{1, 0}, GridPos{0, -1}, GridPos{0, 1}}) {
        const GridPos side{square.column + offset.column, square.row + offset.row};
        if (!m_model.isStepOpen(square, side))
            continue;
        const CellState& neighbour = *m_model.cellAt(side);
        if (neighbour.isDisorder && !neighbour.isFixed)
            facts.items[facts.itemCount++] = static_cast<std::int8_t>(grid::indexOf(side));
        if (neighbour.isDisorder && neighbour.isFixed)
            facts.blocks[facts.blockCount++] = static_cast<std::int8_t>(grid::indexOf(side));
    }
    const std::array<EdgeRef, 4> edges{{{EdgeRef::BetweenRows, grid::edgeUnder(square)},
                                        {EdgeRef::BetweenRows, grid::edgeUnder({square.column, square.row + 1})},
                                        {EdgeRef::BetweenColumns, grid::edgeLeftOf(square)},
                                        {EdgeRef::BetweenColumns, grid::edgeLeftOf({square.column + 1, square.row})}}};
    for (const EdgeRef edge : edges) {
        if (m_model.valueOf(edge) == EdgeValue::Breakable)
            facts.walls[facts.wallCount++] = edge;
    }
    return facts;
}

/// Marks an entry of a bit set; whether it was not yet marked.
bool takeOnce(std::uint64_t& taken, int index) {
    const std::uint64_t bit = std::uint64_t{1} << index;
    const bool first = !(taken & bit);
    taken |= bit;
    return first;
}

double Scorer::score(const GridPos* path, size_t length) const {
    if (length == 0)
        return 0;
    const int color = LinkRules::linkColorOf(*m_model.cellAt(path[0]));
    double score = static_cast<double>(length);

    int wantedLeft = color >= 1 && color <= kColorCount ? m_wants.colors[color - 1] : 0;
    int lanternsLeft = m_wants.lanterns;
    for (const GridPos square : Cells{path, length}) {
        const CellState& cell = *m_model.cellAt(square);
        if (countedColor(cell) == color && wantedLeft > 0) {
            score += kWantedCell;
            --wantedLeft;
        }
        if (cell.isSkill)
            score += kSkillElement;
        if ((cell.id == GlowWorm || cell.baseColor == GlowWorm) && lanternsLeft > 0) {
            score += kWantedItem;
            --lanternsLeft;
        }
    }

    if (m_wants.enemy && color != m_wants.immune && color >= 1 && color <= kColorCount) {
        const double damage = static_cast<double>(length) * m_wants.attack[color - 1] * comboFactor(length);
        const double useful =
            m_wants.enemyBlood > 0 ? std::min(damage, static_cast<double>(m_wants.enemyBlood)) : damage;
        // As a share of what is left, so that a killing blow weighs as much on a strong enemy as on a weak one.
        score += kDamagePerBlood * useful / std::max(1.0, static_cast<double>(m_wants.attack[color - 1]));
    }

    // Each target is taken once, by the first cell of the link beside it; the score adds up in that order.
    int diamondsLeft = m_wants.diamonds;
    int boxesLeft = m_wants.boxes;
    int bombsLeft = m_wants.bombs;
    std::uint64_t itemsTaken = 0;
    std::uint64_t blocksTaken = 0;
    std::uint64_t rowWallsTaken = 0;
    std::uint64_t columnWallsTaken = 0;
    for (const GridPos square : Cells{path, length}) {
        const Facts& facts = m_cells[static_cast<size_t>(grid::indexOf(square))];
        if (!facts.takes)
            continue;
        for (size_t index = 0; index < facts.itemCount; ++index) {
            if (!takeOnce(itemsTaken, facts.items[index]))
                continue;
            const int id = m_model.cells[static_cast<size_t>(facts.items[index])].id;
            if (id == Diamond)
                score += diamondsLeft-- > 0 ? kWantedItem : kKey;
            else if (id == Key)
                score += kKey;
            else
                score += kThreatHit;
        }
        for (size_t index = 0; index < facts.blockCount; ++index) {
            if (!takeOnce(blocksTaken, facts.blocks[index]))
                continue;
            const int id = m_model.cells[static_cast<size_t>(facts.blocks[index])].id;
            if (id == Cage)
                score += boxesLeft-- > 0 ? kWantedItem : kBlockHit;
            else if (id == Bomb)
                score += bombsLeft-- > 0 ? kWantedItem : kBlockHit;
            else if (id == Swamp || id == Octopus || id == Piranha)
                score += kThreatHit;
            else
                score += kBlockHit;
        }
        int walls = 0;
        for (size_t index = 0; index < facts.wallCount; ++index) {
            const EdgeRef edge = facts.walls[index];
            walls +=
                takeOnce(edge.table == EdgeRef::BetweenRows ? rowWallsTaken : columnWallsTaken, edge.index) ? 1 : 0;
        }
        score += kWall * walls;
    }
    return score;
}

/// Every link a capped search finds from each start. The turn's own board keeps the best few of each start; the board
/// the expert looks ahead to needs only the best score, and keeps no link at all. The steps the rules allow are
/// worked out once for the board, as bit sets, rather than asked of the rules at every step.
class Search {
public:
    Search(const BoardModel& model, const Wants& wants, bool keepsLinks)
        : m_model(model), m_scorer(model, wants), m_keepsLinks(keepsLinks) {
        for (int index = 0; index < grid::kCellCount; ++index) {
            const GridPos square = grid::squareAt(index);
            for (size_t direction = 0; direction < kAround.size(); ++direction) {
                const GridPos next{square.column + kAround[direction].column, square.row + kAround[direction].row};
                if (model.isStepOpen(square, next))
                    m_openSteps[static_cast<size_t>(index)] |= static_cast<std::uint8_t>(1u << direction);
            }
        }
        if (keepsLinks)
            m_found.reserve(grid::kCellCount * kKeptPerStart);
    }

    void from(GridPos start) {
        const CellState* cell = m_model.cellAt(start);
        if (!cell || LinkRules::nextStep(m_model, {}, 0, start) != LinkRules::LinkStep::Starts)
            return;
        m_joining = joiningOf(LinkRules::linkColorOf(*cell));
        m_budget = kSearchBudget;
        m_path[0] = start;
        m_length = 1;
        m_inPath = bitOf(start);
        m_keptCount = 0;
        extend();
        m_found.insert(m_found.end(), m_kept.begin(), m_kept.begin() + static_cast<std::ptrdiff_t>(m_keptCount));
    }

    [[nodiscard]] const std::vector<ScoredLink>& found() const { return m_found; }
    /// The best score of any link found, 0 without one.
    [[nodiscard]] double best() const { return m_best; }

private:
    /// In the order the search tries them.
    static constexpr std::array<GridPos, 8> kAround{
        {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};

    static std::uint64_t bitOf(GridPos square) { return std::uint64_t{1} << grid::indexOf(square); }

    /// The cells a finger can take into a link of that colour.
    std::uint64_t joiningOf(int color) {
        const bool cached = color >= 0 && color < static_cast<int>(m_joiningByColor.size());
        if (cached && m_joiningKnown[static_cast<size_t>(color)])
            return m_joiningByColor[static_cast<size_t>(color)];
        std::uint64_t joining = 0;
        for (int index = 0; index < grid::kCellCount; ++index) {
            const CellState& cell = m_model.cells[static_cast<size_t>(index)];
            if (LinkRules::isTouchable(cell) && LinkRules::matchesLinkColor(color, cell))
                joining |= std::uint64_t{1} << index;
        }
        if (cached) {
            m_joiningKnown[static_cast<size_t>(color)] = true;
            m_joiningByColor[static_cast<size_t>(color)] = joining;
        }
        return joining;
    }

    // What `LinkRules::nextStep` calls an extension: a cell that joins the colour, not yet in the link, one open
    // step from its end.
    void extend() {
        if (--m_budget < 0)
            return;
        consider();
        const GridPos last = m_path[m_length - 1];
        const unsigned open = m_openSteps[static_cast<size_t>(grid::indexOf(last))];
        for (size_t direction = 0; direction < kAround.size(); ++direction) {
            if (!(open & (1u << direction)))
                continue;
            const GridPos next{last.column + kAround[direction].column, last.row + kAround[direction].row};
            const std::uint64_t bit = bitOf(next);
            if (!(m_joining & bit) || (m_inPath & bit))
                continue;
            m_path[m_length++] = next;
            m_inPath |= bit;
            extend();
            m_inPath &= ~bit;
            --m_length;
        }
    }

    // A path that the search grew from a start by steps the rules allow is drawable: it needs no second check.
    void consider() {
        if (m_length < 3)
            return;
        const double score = m_scorer.score(m_path.data(), m_length);
        m_best = std::max(m_best, score);
        if (!m_keepsLinks)
            return;
        // Best first, and among equal scores the first found, as a stable sort of all of them would leave them.
        size_t at = m_keptCount;
        while (at > 0 && m_kept[at - 1].score < score)
            --at;
        if (at >= kKeptPerStart)
            return;
        for (size_t index = std::min(m_keptCount, kKeptPerStart - 1); index > at; --index)
            m_kept[index] = m_kept[index - 1];
        m_kept[at] = {LinkPath(m_path.data(), m_length), score};
        m_keptCount = std::min(m_keptCount + 1, kKeptPerStart);
    }

    const BoardModel& m_model;
    const Scorer m_scorer;
    const bool m_keepsLinks;
    std::array<std::uint8_t, grid::kCellCount> m_openSteps{};
    std::array<std::uint64_t, kColorCount + 1> m_joiningByColor{};
    std::array<bool, kColorCount + 1> m_joiningKnown{};
    std::uint64_t m_joining = 0;
    int m_budget = kSearchBudget;
    std::array<GridPos, grid::kCellCount> m_path{};
    size_t m_length = 0;
    std::uint64_t m_inPath = 0;
    std::array<ScoredLink, kKeptPerStart> m_kept{};
    size_t m_keptCount = 0;
    std::vector<ScoredLink> m_found;
    double m_best = 0;
};

static_assert(grid::kEdgeCount <= 64 && grid::kCellCount <= 64, "a bit set of 64 holds each table");

/// The most links a turn's search keeps.
constexpr size_t kMostLinks = grid::kCellCount * kKeptPerStart;

/// By hand rather than by a distribution, whose mapping differs between standard libraries.
double uniform(std::mt19937& random) {
    return static_cast<double>(random() >> 8) / static_cast<double>(1u << 24);
}

const LinkPath& drawCasual(const std::vector<ScoredLink>& links, float temperature, std::mt19937& random) {
    double best = links.front().score;
    for (const ScoredLink& link : links)
        best = std::max(best, link.score);
    const double spread = std::max(0.05, static_cast<double>(temperature));
    std::array<double, kMostLinks> weights{};
    double total = 0;
    for (size_t index = 0; index < links.size(); ++index) {
        weights[index] = std::exp((links[index].score - best) / spread);
        total += weights[index];
    }
    double x = uniform(random) * total;
    for (size_t index = 0; index < links.size(); ++index) {
        x -= weights[index];
        if (x < 0)
            return links[index].path;
    }
    return links.back().path;
}

/// The best score of the links on a board.
double bestScore(const BoardModel& model, const Wants& wants) {
    Search search(model, wants, false);
    for (int index = 0; index < grid::kCellCount; ++index)
        search.from(grid::squareAt(index));
    return search.best();
}

const LinkPath& pickExpert(const BoardModel& model, const Wants& wants, std::vector<ScoredLink>& links) {
    std::stable_sort(links.begin(), links.end(),
                     [](const ScoredLink& a, const ScoredLink& b) { return a.score > b.score; });
    if (links.size() > kLookedAhead)
        links.resize(kLookedAhead);
    const LinkPath* chosen = &links.front().path;
    double chosenValue = -1;
    for (const ScoredLink& link : links) {
        const double value = link.score + kNextTurnWeight * bestScore(afterLink(model, link.path.toVector()), wants);
        if (value > chosenValue) {
            chosenValue = value;
            chosen = &link.path;
        }
    }
    return *chosen;
}

} // namespace

LinkPath::LinkPath(const GridPos* cells, size_t length) : m_length(std::min(length, m_cells.size())) {
    std::copy(cells, cells + m_length, m_cells.begin());
}

std::uint64_t LinkPath::cellMask() const {
    std::uint64_t mask = 0;
    for (const GridPos square : *this)
        mask |= std::uint64_t{1} << grid::indexOf(square);
    return mask;
}

double scoreLink(const BoardModel& model, const Wants& wants, const GridPos* path, size_t length) {
    return Scorer(model, wants).score(path, length);
}

std::vector<ScoredLink> listLinks(const BoardModel& model, const Wants& wants) {
    Search search(model, wants, true);
    for (int index = 0; index < grid::kCellCount; ++index)
        search.from(grid::squareAt(index));
    // The same cells drawn in another order take the same things: one of them is enough.
    std::vector<ScoredLink> links;
    links.reserve(search.found().size());
    std::array<std::uint64_t, kMostLinks> seen{};
    size_t seenCount = 0;
    for (const ScoredLink& link : search.found()) {
        const std::uint64_t cells = link.path.cellMask();
        if (std::find(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(seenCount), cells) !=
            seen.begin() + static_cast<std::ptrdiff_t>(seenCount))
            continue;
        seen[seenCount++] = cells;
        links.push_back(link);
    }
    return links;
}

std::vector<GridPos> chooseLink(const BoardModel& model, const Wants& wants, const Policy& policy,
                                std::mt19937& random) {
    std::vector<ScoredLink> links = listLinks(model, wants);
    if (links.empty())
        return {};
    if (policy.style == Policy::Style::Expert)
        return pickExpert(model, wants, links).toVector();
    return drawCasual(links, policy.temperature, random).toVector();
}

BoardModel afterLink(const BoardModel& model, const std::vector<GridPos>& path) {
    BoardModel after = model;
    const auto clear = [&after](GridPos square) { *after.cellAt(square) = CellState{}; };
    for (const LinkRules::Takings& taken : LinkRules::takenBy(model, path)) {
        for (const GridPos item : taken.items)
            clear(item);
    }
    for (const GridPos square : path)
        clear(square);
    // What falls closes the holes under it, column by column; walls and fixed cells hold what stands above them.
    for (int column = 0; column < grid::kSide; ++column) {
        for (int row = 0; row < grid::kSide; ++row) {
            CellState* hole = after.cellAt({column, row});
            if (hole->id != Empty)
                continue;
            for (int above = row + 1; above < grid::kSide; ++above) {
                if (after.mGridW[grid::edgeUnder({column, above})] != EdgeValue::Open)
                    break;
                CellState* faller = after.cellAt({column, above});
                if (faller->id == Empty)
                    continue;
                const bool falls = (isLoose(faller->id) || faller->id == Tooth) && !faller->isFixed;
                if (!falls)
                    break;
                std::swap(*hole, *faller);
                break;
            }
        }
    }
    return after;
}

} // namespace bot
