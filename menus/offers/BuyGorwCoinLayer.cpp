/*
 * Works out and takes the payment for an upgrade the player cannot fully afford in coins.
 * `setNeedCoin` splits each currency into coins to spend and coins missing, prices the missing
 * ones in diamonds and keeps three amounts. `buyCallback` later charges exactly those amounts, so
 * `setNeedCoin` has to run before the player can press buy. Success is announced by notification,
 * and the listener completes the upgrade.
 */
#include "menus/offers/BuyGorwCoinLayer.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Widgets.h"
#include "services/AboveDisplay.h"
#include "services/Util.h"

#include <algorithm>

using namespace engine;

namespace {

// For this value of `game_version` an unaffordable purchase sends no request for the diamonds
// page; the popup just stays open.
constexpr int kEditionWithoutShop = 2;

/// A negative amount can only be a caller's mistake; it counts as none.
int atLeastZero(int amount, const char* what) {
    if (amount >= 0)
        return amount;
    logWarningf("Offers", "coin top-up: %s %d counts as 0", what, amount);
    return 0;
}

// A label absent from the layout is skipped; `init` does not require these labels.
void setLabel(Node* panel, const char* name, int value) {
    if (auto* label = ui::findUnder<ui::TextWidget>(panel, name))
        label->setString(Util::toStirng(value));
}

} // namespace

BuyGorwCoinLayer::CoinCost BuyGorwCoinLayer::costOf(int have, int need, int price) {
    have = atLeastZero(have, "balance");
    need = atLeastZero(need, "need");
    price = atLeastZero(price, "price");
    // With a need and a balance of 0, the division below would be 0 by 0 and give no usable
    // number.
    if (need == 0)
        return {};
    if (have > need)
        return {0, need, 0};
    // For 300 held, 1000 needed and a price of 50, 700 are missing and 300 are spent. The rate is
    // 1000 / 50 = 20 coins per diamond, so the part is 700 / 20 = 35. A balance equal to the need
    // also comes here and gives 0 missing and a part of 0.
    CoinCost cost{need - have, have, 0};
    // The rate is coins per diamond, as it has always been worked out.
    if (price > 0)
        cost.diamondPart = static_cast<float>(cost.missing) / (static_cast<float>(need) / static_cast<float>(price));
    return cost;
}

int BuyGorwCoinLayer::diamondCost(const CoinCost& yellow, const CoinCost& blue) {
    // Rounding happens once, on the sum. Parts of 0.4 and 0.4 make 0.8 and cost 1 diamond, while
    // rounding each part first would give 0.
    return static_cast<int>(yellow.diamondPart + blue.diamondPart + 0.5f);
}

bool BuyGorwCoinLayer::init() {
    if (!BaseViewLayer::init())
        return false;
    // Hero growth lays the top-up in its own tree, beneath the heads-up display.
    AboveDisplay::lift(this);
    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    m_root = ui::findChild<Node>(layout, "root");
    m_panel = ui::findChild<Node>(m_root, "Image_bg");
    auto* close = ui::findUnder<ui::Button>(m_panel, "Button_closed");
    auto* buy = ui::findUnder<ui::Button>(m_panel, "Button_buy");
    if (!layout || !m_panel || !close || !buy) {
        logWarningf("Offers", "no coin top-up: %s cannot be used", kLayoutFile);
        return false;
    }
    Util::popView(m_panel);
    // Keeps a tint set on the panel from spreading to its children.
    m_panel->setCascadeColorEnabled(false);
    m_closeButton = close;
    close->addClickEventListener([this](ui::Widget*) { closeCallback(); });
    buy->addClickEventListener([this](ui::Widget*) { buyCallback(); });
    return true;
}

void BuyGorwCoinLayer::setNeedCoin(int haveYellow, int needYellow, int yellowPrice, int haveBlue, int needBlue,
                                   int bluePrice) {
    const CoinCost yellow = costOf(haveYellow, needYellow, yellowPrice);
    const CoinCost blue = costOf(haveBlue, needBlue, bluePrice);
    // The labels show what is missing, while the spend amounts are kept for `buyCallback`.
    m_yellowSpend = yellow.spend;
    m_blueSpend = blue.spend;
    m_diamondCost = diamondCost(yellow, blue);
    setLabel(m_panel, "AtlasLabel_cost_yellow", yellow.missing);
    setLabel(m_panel, "AtlasLabel_cost_blue", blue.missing);
    setLabel(m_panel, "AtlasLabel_cost_diamond", m_diamondCost);
}

void BuyGorwCoinLayer::buyCallback() {
    GlobalData* data = GlobalData::getInstance();
    // All three are checked before anything is taken: a payment refused halfway would keep the diamonds.
    const bool affordable = toReal(data->getDiamond()) >= m_diamondCost &&
                            toReal(data->getCoinYellow()) >= m_yellowSpend &&
                            toReal(data->getCoinBlue()) >= m_blueSpend;
    // Diamonds go first because `addDiamond` can still refuse, and at that point no coins have
    // been taken.
    if (!affordable || !data->addDiamond(-m_diamondCost)) {
        if (game_version != kEditionWithoutShop)
            NotificationCenter::getInstance()->postNotification(kOpenDiamondsPageMsg);
        return;
    }
    data->addCoinYellow(-m_yellowSpend);
    data->addCoinBlue(-m_blueSpend);
    // Sent after all three amounts are taken, so listeners see the reduced balances.
    NotificationCenter::getInstance()->postNotification(kDidBuyNeedCoinSuccessNotification);
    closeCallback();
}
