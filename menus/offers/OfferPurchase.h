#pragma once

#include <string>

namespace engine::ui {
class Button;
}

/// The purchase an offer's buy button starts. The button stays off from the start of the purchase to its end, so a
/// purchase still in flight at the store cannot be started a second time: a refusal turns it back on, a grant leaves
/// it off for good (one offer sells once; it then closes, or whoever watches the grant refreshes it).
class OfferPurchase {
public:
    /// Starts the purchase of `itemKey` (`arg` as for `GlobalData::SDKBuy`) with `button` off.
    void start(engine::ui::Button* button, const std::string& itemKey, int arg = 0);
    /// Each frame: gives the button back once the purchase was refused.
    void poll();
    /// Started and not refused: in flight, or granted.
    [[nodiscard]] bool isStarted() const { return !m_item.empty(); }

private:
    engine::ui::Button* m_button = nullptr;
    std::string m_item;
};
