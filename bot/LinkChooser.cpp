#include "bot/LinkChooser.h"

#include "board/LinkRules.h"

#include <algorithm>

namespace bot {
namespace {

/// Steps of the search from one start; plenty for a real board, and a bound for a board of one colour.
constexpr int kSearchBudget = 2000;
constexpr int kServingBonus = 100;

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
        extend();
    }

    [[nodiscard]] const std::vector<std::vector<GridPos>>& best() const { return m_best; }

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
        const int score = scoreOf(m_path);
        if (score < m_bestScore)
            return;
        if (score > m_bestScore)
            m_best.clear();
        m_bestScore = score;
        m_best.push_back(m_path);
    }

    [[nodiscard]] int scoreOf(const std::vector<GridPos>& path) const {
        bool serves = m_color >= 1 && m_color <= kColorCount && m_wants.colors[m_color - 1];
        if (m_wants.diamonds && !serves) {
            for (const LinkRules::Takings& taken : LinkRules::takenBy(m_model, path)) {
                for (const GridPos item : taken.items)
                    serves = serves || m_model.cellAt(item)->id == ElementId::Diamond;
            }
        }
        return static_cast<int>(path.size()) + (serves ? kServingBonus : 0);
    }

    const BoardModel& m_model;
    const Wants& m_wants;
    int m_color = 0;
    int m_budget = kSearchBudget;
    int m_bestScore = 0;
    std::vector<GridPos> m_path;
    std::vector<std::vector<GridPos>> m_best;
};

} // namespace

std::vector<GridPos> chooseLink(const BoardModel& model, const Wants& wants, std::mt19937& random) {
    Search search(model, wants);
    for (int index = 0; index < grid::kCellCount; ++index)
        search.from(grid::squareAt(index));
    const std::vector<std::vector<GridPos>>& best = search.best();
    if (best.empty())
        return {};
    // By hand rather than by a distribution, whose mapping differs between standard libraries.
    return best[random() % best.size()];
}

} // namespace bot
