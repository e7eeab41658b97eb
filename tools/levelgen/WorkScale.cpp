#include "tools/levelgen/WorkScale.h"

#include "bot/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace levelgen {
namespace {

/// Lightings a glow worm gives over a level, as the generator places them.
constexpr int kLightingsPerWorm = 3;
/// Glow worms stand in the lower rows, up to this one, as the generator places them.
constexpr int kHighestRow = 4;
/// Draws of the worms added that are tried at one count before one fewer is.
constexpr int kDraws = 8;

int scaled(int count, double factor) {
    return count > 0 ? std::max(count, static_cast<int>(std::lround(count * factor))) : count;
}

int& target(LevelData& level, int kind) {
    return level.targets[static_cast<size_t>(kind - 1)];
}

int targetOf(const LevelData& level, int kind) {
    return level.targets[static_cast<size_t>(kind - 1)];
}

int pick(std::mt19937& random, size_t count) {
    return static_cast<int>(random() % static_cast<std::uint32_t>(count));
}

/// Places `worms` glow worms on bare cells of the lower rows, each of one of the colours that drop, its colour listed
/// in the order of the cells as the board reads them. Fewer where the rows run out of bare cells.
void addWorms(LevelData& level, int worms, std::mt19937& random) {
    std::vector<int> colors;
    for (int color = 1; color <= kColorCount; ++color) {
        if (level.odds[static_cast<size_t>(color - 1)] > 0)
            colors.push_back(color);
    }
    for (int added = 0; added < worms && !colors.empty(); ++added) {
        std::vector<int> bare;
        for (int index = 0; index < grid::kSide * (kHighestRow + 1); ++index) {
            if (level.board.cells[static_cast<size_t>(index)] == GridCode::AnyColor)
                bare.push_back(index);
        }
        if (bare.empty())
            return;
        const int cell = bare[static_cast<size_t>(pick(random, bare.size()))];
        const auto before = std::count_if(level.board.cells.begin(), level.board.cells.begin() + cell,
                                          [](int code) { return GridCode::kindOf(code) == ElementId::GlowWorm; });
        level.board.cells[static_cast<size_t>(cell)] = ElementId::GlowWorm;
        std::vector<int>& listed = level.board.glowWormColors;
        listed.insert(listed.begin() + std::min(static_cast<std::ptrdiff_t>(listed.size()), before),
                      colors[static_cast<size_t>(pick(random, colors.size()))]);
    }
}

/// The lanterns wanted, as far as the board's glow worms give them, and never fewer than the level asked.
void fitLanterns(LevelData& longer, int asked, int wanted) {
    target(longer, TargetKind::Lantern) =
        std::max(asked, std::min(wanted, kLightingsPerWorm * bot::LevelRules::countKind(longer, ElementId::GlowWorm)));
}

bool keepsRules(const LevelData& level, PlayMode mode) {
    return bot::LevelRules::check(level, mode).empty() && bot::LevelRules::checkHeldRefill(level).empty();
}

} // namespace

LevelData withWork(const LevelData& level, double factor, PlayMode mode, std::uint32_t seed) {
    LevelData longer = level;
    bool colours = false;
    for (int kind = TargetKind::Purple; kind <= TargetKind::Yellow; ++kind) {
        target(longer, kind) = scaled(targetOf(level, kind), factor);
        colours = colours || targetOf(level, kind) > 0;
    }
    // Beside colours to collect, more blood would add moves that both players need alike.
    if (!colours) {
        for (EnemyData& enemy : longer.enemies)
            enemy.blood = scaled(enemy.blood, factor);
    }
    target(longer, TargetKind::Box) =
        std::max(targetOf(level, TargetKind::Box),
                 std::min(scaled(targetOf(level, TargetKind::Box), factor), bot::LevelRules::countKind(level, ElementId::Cage)));
    const int asked = targetOf(level, TargetKind::Lantern);
    const int lanterns = scaled(asked, factor);
    const int worms =
        asked > 0
            ? std::max(0, (lanterns + kLightingsPerWorm - 1) / kLightingsPerWorm - bot::LevelRules::countKind(level, ElementId::GlowWorm))
            : 0;
    std::mt19937 random(seed);
    for (int fewer = 0; fewer < worms; ++fewer) {
        for (int draw = 0; draw < kDraws; ++draw) {
            LevelData placed = longer;
            addWorms(placed, worms - fewer, random);
            fitLanterns(placed, asked, lanterns);
            if (keepsRules(placed, mode))
                return placed;
        }
    }
    fitLanterns(longer, asked, lanterns);
    return longer;
}

bool hasWork(const LevelData& level, PlayMode mode, std::uint32_t seed) {
    const LevelData longer = withWork(level, 2, mode, seed);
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
