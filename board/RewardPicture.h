#pragma once

class SpriteEX;

// The rising pictures that show a payment with its amount. They only show it; whoever calls them has credited it.

/// Grows, rises, fades and removes itself, carrying its amount.
void makeAnRewardItem(SpriteEX* picture, int amount);
/// The amount's label, at the picture's right.
void addItemNumber(SpriteEX* picture, int amount);
