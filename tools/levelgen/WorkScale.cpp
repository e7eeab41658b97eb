#include "tools/levelgen/WorkScale.h"

#include <algorithm>
#include <cmath>

namespace levelgen {
namespace {

/// Lightings a glow worm gives over a level, as the generator places them.
constexpr int kLightingsPerWorm = 3;

int countOf(const LevelData& level, int kind) {
    return static_cast<int>(std::count_if(level.board.cells.begin(), level.board.cells.end(),
                                          [kind](int code) { return GridCode::kindOf(code) == kind; }));
}

int scaled(int count, double factor) {
    return count > 0 ? std::max(count, static_cast<int>(std::lround(count * factor))) : count;
}

} // namespace

LevelData withWork(const LevelData& level, double factor) {
    LevelData longer = level;
    for (int kind = TargetKind::Purple; kind <= TargetKind::Yellow; ++kind)
        longer.targets[kind - 1] = scaled(level.targets[kind - 1], factor);
    int& lanterns = longer.targets[TargetKind::Lantern - 1];
    lanterns = std::max(level.targets[TargetKind::Lantern - 1],
                        std::min(scaled(lanterns, factor), kLightingsPerWorm * countOf(level, ElementId::GlowWorm)));
    int& boxes = longer.targets[TargetKind::Box - 1];
    boxes = std::max(level.targets[TargetKind::Box - 1],
                     std::min(scaled(boxes, factor), countOf(level, ElementId::Cage)));
    for (EnemyData& enemy : longer.enemies)
        enemy.blood = scaled(enemy.blood, factor);
    return longer;
}

bool hasWork(const LevelData& level) {
    const LevelData longer = withWork(level, 2);
    if (longer.targets != level.targets)
        return true;
    return !level.enemies.empty();
}

double shareWithin(const std::vector<int>& needs, int moves) {
    if (needs.empty())
        return 0;
    const auto within = std::count_if(needs.begin(), needs.end(), [moves](int need) { return need <= moves; });
    return static_cast<double>(within) / static_cast<double>(needs.size());
}

int movesForShare(std::vector<int> needs, double share) {
    if (needs.empty())
        return kNeverWon;
    std::sort(needs.begin(), needs.end());
    // The k-th fewest, where k plays of all are the share.
    const auto count = static_cast<size_t>(std::ceil(share * static_cast<double>(needs.size()) - 1e-9));
    const size_t index = std::min(needs.size() - 1, count == 0 ? 0 : count - 1);
    return needs[index];
}

} // namespace levelgen
