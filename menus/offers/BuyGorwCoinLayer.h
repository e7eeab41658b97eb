#pragma once

#include "services/BaseViewLayer.h"

namespace engine {
class Node;
}

/// Opens when a skill upgrade lacks yellow or blue coins: it shows how many of each are missing and what they cost in
/// diamonds, and "buy" pays the diamonds, spends the coins the upgrade needs and tells hero growth to finish it.
class BuyGorwCoinLayer : public BaseViewLayer {
public:
    static constexpr const char* kLayoutFile = "grow_buy/grow_buy.csb";

    /// One currency's part of the purchase.
    struct CoinCost {
        int missing = 0;
        /// The coins taken: what the upgrade needs, or all that are held when that is not enough.
        int spend = 0;
        float diamondPart = 0;
    };

    /// `need` coins cost `price` diamonds in all; the missing ones are paid at that rate, in single precision.
    [[nodiscard]] static CoinCost costOf(int have, int need, int price);
    /// The two parts' sum, rounded half up.
    [[nodiscard]] static int diamondCost(const CoinCost& yellow, const CoinCost& blue);

    /// Null, logged, when its layout cannot be used.
    static BuyGorwCoinLayer* create() { return engine::createObject<BuyGorwCoinLayer>(); }
    bool init() override;

    /// The player's balances, the upgrade's needs and the needs' diamond prices, in real values.
    void setNeedCoin(int haveYellow, int needYellow, int yellowPrice, int haveBlue, int needBlue, int bluePrice);
    /// Takes all three amounts or, when any balance falls short, none; then the shop opens on its diamonds page and
    /// the popup stays.
    void buyCallback();

    [[nodiscard]] int getDiamondCost() const { return m_diamondCost; }
    [[nodiscard]] int getYellowSpend() const { return m_yellowSpend; }
    [[nodiscard]] int getBlueSpend() const { return m_blueSpend; }
    [[nodiscard]] engine::Node* getPanel() const { return m_panel; }

private:
    engine::Node* m_root = nullptr;
    engine::Node* m_panel = nullptr;
    engine::Node* m_closeButton = nullptr;
    int m_diamondCost = 0;
    int m_yellowSpend = 0;
    int m_blueSpend = 0;
};
