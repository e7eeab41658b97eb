#pragma once

#include "tools/levelgen/Plan.h"

#include <optional>
#include <random>
#include <string>

namespace levelgen {

/// How many board shapes a plan row can name.
[[nodiscard]] int shapeCount();

/// The candidate of the row's seed that keeps every level rule, after `skip` others that kept them too, before
/// tuning; none when 200 candidates all break one, with the faults of the last in `faults`. `candidate` tells which.
[[nodiscard]] std::optional<LevelData> buildLevel(const PlanRow& row, const std::string& handFolder, int skip,
                                                  int& candidate, std::vector<std::string>& faults);

} // namespace levelgen
