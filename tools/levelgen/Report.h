#pragma once

#include "tools/levelgen/Plan.h"

#include <string>
#include <vector>

namespace levelgen {

/// docs/level-report.md from the measures the generator wrote into the level files under `resources`: for every
/// row its tuned and held-out casual rate, the held-out ±7-point test with its interval, the expert's rate and the
/// profile played; then the ten-level means and a summary of what breaks the ramp.
[[nodiscard]] std::string levelReport(const std::vector<PlanRow>& rows, const std::string& resources);

} // namespace levelgen
