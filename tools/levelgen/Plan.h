#pragma once

#include "features/PlayMode.h"
#include "level/LevelData.h"

#include <optional>
#include <string>
#include <vector>

namespace levelgen {

/// One enemy as the plan asks for it; its blood is tuned.
struct PlannedEnemy {
    int type = 1;
    int freq = 0;
    /// What it throws when it acts.
    int skill = 0;
    int immune = 0;
    bool boss = false;
};

/// One row of the plan: what a level is made of and how hard it should be. docs/level-plan.md tells the columns.
struct PlanRow {
    PlayMode mode = PlayMode::Normal;
    int number = 0;
    int style = 1;
    int substyle = 1;
    /// How many colours drop: 3 to 5.
    int colors = 5;
    /// The colour each drop takes first, when fewer than five drop; 0 lets the generator choose.
    int firstColor = 0;
    /// What the generator may place, and the one thing the level shows for the first time ("-" for none).
    std::vector<std::string> features;
    std::string introduces;
    /// By `TargetKind`; the enemy count is filled from the enemies.
    TargetCounts targets{};
    std::vector<PlannedEnemy> enemies;
    /// The blood of all enemies together before tuning.
    int bloodBudget = 0;
    /// The casual bot's win rate the level is tuned to, 0 to 1.
    double rate = 1;
    std::uint32_t seed = 1;
    /// The board's shape, by its number in the generator's list (0 is the whole board); a hand-made board ignores it.
    int shape = 0;
    /// A hand-made board under tools/levelgen/hand/, or empty.
    std::string hand;
    /// The line as written, so that a file can tell which row it came from.
    std::string text;

    [[nodiscard]] bool has(const std::string& feature) const;
    /// "levels/level001.json" and the like.
    [[nodiscard]] std::string fileName() const;
};

/// The rows of a plan file; a line that cannot be read is logged with its number and skipped.
[[nodiscard]] std::vector<PlanRow> readPlan(const std::string& text, std::vector<std::string>& problems);
[[nodiscard]] std::optional<PlanRow> parseRow(const std::string& line, std::string& problem);

[[nodiscard]] const char* modeName(PlayMode mode);

} // namespace levelgen
