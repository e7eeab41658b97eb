#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
}
} // namespace engine

/// What the two gift offers and the recharge views share: the price labels of an offer, and the fireworks of a
/// purchase or a claim.
namespace GiftOfferParts {

/// An offer closes this long after its success show began.
inline constexpr float kCloseDelay = 1.5f;

/// Edition 0 sells the item for money: the layout's money label shows, with the store's price text where the pack
/// configuration has one. The other editions charge `diamondPrice`, which the diamond label shows beside its icon.
void showPrice(engine::Node* panel, const std::string& itemKey, int diamondPrice);

/// "particle_fireworks.plist" at `at` in `parent`, gone once it has burnt out.
void addFireworks(engine::Node* parent, engine::Vec2 at);

/// An offer's success show: its buy button off for good, the fanfare and fireworks `rise` above the panel's middle,
/// and `close` run by the offer `kCloseDelay` later.
void celebratePurchase(engine::Node* offer, engine::ui::Button* buy, engine::Node* panel, float rise,
                       std::function<void()> close);

} // namespace GiftOfferParts
