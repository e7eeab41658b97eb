/*
 * Runs one purchase at a time for a buy button, comparing the shared record of the refused item
 * with its own to learn of a refusal.
 */
#include "menus/offers/OfferPurchase.h"

#include "data/GlobalData.h"
#include "engine/ui/Button.h"

namespace {

void setBuyable(engine::ui::Button* button, bool buyable) {
    if (!button)
        return;
    button->setEnabled(buyable);
    button->setBright(buyable);
}

} // namespace

void OfferPurchase::start(engine::ui::Button* button, const std::string& itemKey, int arg) {
    if (isStarted())
        return;
    m_button = button;
    m_item = itemKey;
    setBuyable(m_button, false);
    GlobalData* data = GlobalData::getInstance();
    // An old refusal of the same item would otherwise make `poll` end this purchase at once.
    data->purchases.m_refusedItem.clear();
    data->SDKBuy(itemKey, arg);
    // A purchase paid inside the game ends here, granted or refused.
    poll();
}

void OfferPurchase::poll() {
    std::string& refused = GlobalData::getInstance()->purchases.m_refusedItem;
    // When idle both strings may be empty and equal, hence the first test.
    if (!isStarted() || refused != m_item)
        return;
    refused.clear();
    m_item.clear();
    setBuyable(m_button, true);
}
