#pragma once

#include "engine/core/Resident.h"
#include "engine/scene/Layer.h"

/// The heads-up display over the screens outside a level, one for the whole run. It has no buttons yet: it only
/// knows whether its advertisement button still shows.
class MainViewLayer : public engine::Layer {
public:
    static MainViewLayer* create() { return engine::createObject<MainViewLayer>(); }
    static MainViewLayer* getInstance() { return engine::Resident<MainViewLayer>::get(); }

    /// Shows the advertisement button while advertisements are on, and observes the purchase that ends them.
    bool init() override;

    void hideadsBtn() { m_adsButtonShown = false; }
    /// Puts the display in a mode: 0 is the world map's. It has no buttons yet, so it only keeps the mode.
    void showIn(int mode) {
        m_mode = mode;
        setVisible(true);
    }
    [[nodiscard]] int getMode() const { return m_mode; }

    // The display's actions that other screens borrow. Until its buttons exist each opens its screen directly.
    /// Hero growth.
    void showFiendsCallback();
    /// The lottery.
    void openBoxCallback();
    /// The shop on its diamonds page.
    void addStoneCallback() { addStoneView(false); }
    /// The shop; `fullShop` false opens it on its diamonds page.
    void addStoneView(bool fullShop);
    [[nodiscard]] bool isAdsButtonShown() const { return m_adsButtonShown; }

private:
    bool m_adsButtonShown = false;
    int m_mode = -1;
};
