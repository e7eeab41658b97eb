#pragma once

#include "engine/base/Geometry.h"

class SpriteEX;

namespace engine {
class Node;
} // namespace engine

// The rising reward pictures with their amounts. They only show a payment; whoever calls them has credited it.

/// The coins of a killed enemy: a yellow or blue coin at a world point, rising in `holder` (the board's element
/// layer). Nothing without a holder.
void makeEnemyRewards(engine::Node* holder, bool yellow, int amount, engine::Vec2 worldPosition);
/// Grows, rises, fades and removes itself, carrying its amount.
void makeAnRewardItem(SpriteEX* picture, int amount);
/// The amount's label, at the picture's right.
void addItemNumber(SpriteEX* picture, int amount);
