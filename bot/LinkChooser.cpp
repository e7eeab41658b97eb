#include "bot/LinkChooser.h"

#include "board/LinkRules.h"
#include "data/Tunables.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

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

class Search {
public:
    Search(const BoardModel& model, const Wants& wants) : m_model(model), m_wants(wants) {}

    void from(GridPos start) {
        const CellState* cell = m_model.cellAt(start);
        if (!cell || LinkRules::nextStep(m_model, {}, 0, start) != LinkRules::LinkStep::Starts)
            return;
        m_color = LinkRules::linkColorOf(*cell);
        m_budget = kSearchBudget;
        m_path = {start};
        m_kept.clear();
        extend();
        std::stable_sort(m_kept.begin(), m_kept.end(),
                         [](const ScoredLink& a, const ScoredLink& b) { return a.score > b.score; });
        if (m_kept.size() > kKeptPerStart)
            m_kept.resize(kKeptPerStart);
        m_found.insert(m_found.end(), m_kept.begin(), m_kept.end());
    }

    [[nodiscard]] std::vector<ScoredLink>& found() { return m_found; }

private:
    void extend() {
        if (--m_budget < 0)
            return;
        consider();
        static constexpr GridPos kAround[] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
        const GridPos last = m_path.back();
        for (const GridPos offset : kAround) {
            const GridPos next{last.column + offset.column, last.row + offset.row};
            if (LinkRules::nextStep(m_model, m_path, m_color, next) != LinkRules::LinkStep::Extends)
                continue;
            m_path.push_back(next);
            extend();
            m_path.pop_back();
        }
    }

    void consider() {
        if (m_path.size() < 3 || !LinkRules::isDrawable(m_model, m_path))
            return;
        m_kept.push_back({m_path, scoreLink(m_model, m_wants, m_path)});
    }

    const BoardModel& m_model;
    const Wants& m_wants;
    int m_color = 0;
    int m_budget = kSearchBudget;
    std::vector<GridPos> m_path;
    std::vector<ScoredLink> m_kept;
    std::vector<ScoredLink> m_found;
};

/// By hand rather than by a distribution, whose mapping differs between standard libraries.
double uniform(std::mt19937& random) {
    return static_cast<double>(random() >> 8) / static_cast<double>(1u << 24);
}

std::vector<GridPos> drawCasual(const std::vector<ScoredLink>& links, float temperature, std::mt19937& random) {
    double best = links.front().score;
    for (const ScoredLink& link : links)
        best = std::max(best, link.score);
    const double spread = std::max(0.05, static_cast<double>(temperature));
    std::vector<double> weights;
    double total = 0;
    for (const ScoredLink& link : links) {
        weights.push_back(std::exp((link.score - best) / spread));
        total += weights.back();
    }
    double x = uniform(random) * total;
    for (size_t index = 0; index < links.size(); ++index) {
        x -= weights[index];
        if (x < 0)
            return links[index].path;
    }
    return links.back().path;
}

double bestScore(const std::vector<ScoredLink>& links) {
    double best = 0;
    for (const ScoredLink& link : links)
        best = std::max(best, link.score);
    return best;
}

std::vector<GridPos> pickExpert(const BoardModel& model, const Wants& wants, std::vector<ScoredLink> links) {
    std::stable_sort(links.begin(), links.end(),
                     [](const ScoredLink& a, const ScoredLink& b) { return a.score > b.score; });
    if (links.size() > kLookedAhead)
        links.resize(kLookedAhead);
    const std::vector<GridPos>* chosen = &links.front().path;
    double chosenValue = -1;
    for (const ScoredLink& link : links) {
        const double value = link.score + kNextTurnWeight * bestScore(listLinks(afterLink(model, link.path), wants));
        if (value > chosenValue) {
            chosenValue = value;
            chosen = &link.path;
        }
    }
    return *chosen;
}

} // namespace

double scoreLink(const BoardModel& model, const Wants& wants, const std::vector<GridPos>& path) {
    if (path.empty())
        return 0;
    const int color = LinkRules::linkColorOf(*model.cellAt(path.front()));
    double score = static_cast<double>(path.size());

    int wantedLeft = color >= 1 && color <= kColorCount ? wants.colors[color - 1] : 0;
    int lanternsLeft = wants.lanterns;
    for (const GridPos square : path) {
        const CellState& cell = *model.cellAt(square);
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

    if (wants.enemy && color != wants.immune && color >= 1 && color <= kColorCount) {
        const double damage = static_cast<double>(path.size()) * wants.attack[color - 1] * comboFactor(path.size());
        const double useful = wants.enemyBlood > 0 ? std::min(damage, static_cast<double>(wants.enemyBlood)) : damage;
        // As a share of what is left, so that a killing blow weighs as much on a strong enemy as on a weak one.
        score += kDamagePerBlood * useful / std::max(1.0, static_cast<double>(wants.attack[color - 1]));
    }

    int diamondsLeft = wants.diamonds;
    int boxesLeft = wants.boxes;
    int bombsLeft = wants.bombs;
    for (const LinkRules::Takings& taken : LinkRules::takenBy(model, path)) {
        for (const GridPos item : taken.items) {
            const int id = model.cellAt(item)->id;
            if (id == Diamond)
                score += diamondsLeft-- > 0 ? kWantedItem : kKey;
            else if (id == Key)
                score += kKey;
            else
                score += kThreatHit;
        }
        for (const GridPos block : taken.blocks) {
            const int id = model.cellAt(block)->id;
            if (id == Cage)
                score += boxesLeft-- > 0 ? kWantedItem : kBlockHit;
            else if (id == Bomb)
                score += bombsLeft-- > 0 ? kWantedItem : kBlockHit;
            else if (id == Swamp || id == Octopus || id == Piranha)
                score += kThreatHit;
            else
                score += kBlockHit;
        }
        score += kWall * static_cast<double>(taken.walls.size());
    }
    return score;
}

std::vector<ScoredLink> listLinks(const BoardModel& model, const Wants& wants) {
    Search search(model, wants);
    for (int index = 0; index < grid::kCellCount; ++index)
        search.from(grid::squareAt(index));
    // The same cells drawn in another order take the same things: one of them is enough.
    std::vector<ScoredLink> links;
    std::set<std::vector<int>> seen;
    for (ScoredLink& link : search.found()) {
        std::vector<int> cells;
        for (const GridPos square : link.path)
            cells.push_back(grid::indexOf(square));
        std::sort(cells.begin(), cells.end());
        if (seen.insert(cells).second)
            links.push_back(std::move(link));
    }
    return links;
}

std::vector<GridPos> chooseLink(const BoardModel& model, const Wants& wants, const Policy& policy,
                                std::mt19937& random) {
    const std::vector<ScoredLink> links = listLinks(model, wants);
    if (links.empty())
        return {};
    if (policy.style == Policy::Style::Expert)
        return pickExpert(model, wants, links);
    return drawCasual(links, policy.temperature, random);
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
