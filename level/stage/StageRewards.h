#pragma once

#include "board/RewardPicture.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
} // namespace engine

// The coins of a kill, shown as the board shows its own payments.

/// The coins of a killed enemy: a yellow or blue coin at a world point, rising in `holder` (the board's element
/// layer). Nothing without a holder.
void makeEnemyRewards(engine::Node* holder, bool yellow, int amount, engine::Vec2 worldPosition);
