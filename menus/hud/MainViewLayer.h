#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Resident.h"
#include "engine/scene/Layer.h"

/// The heads-up display over the screens outside a level, one for the whole run. It has no buttons or counters yet:
/// it knows its form, whether its advertisement button still shows, and where its counters will stand, and it leads
/// from the results back to the map.
class MainViewLayer : public engine::Layer {
public:
    /// The forms of `showIn`.
    enum MainViewType {
        kMapView = 0,
        kLotteryView = 1,
        kGrowView = 2,
        kLoseView = 3,
        kWinView = 4,
        kTreeView = 5,
        kLevelView = 7
    };

    static MainViewLayer* create() { return engine::createObject<MainViewLayer>(); }
    static MainViewLayer* getInstance() { return engine::Resident<MainViewLayer>::get(); }

    /// Shows the advertisement button while advertisements are on, and observes the purchase that ends them.
    bool init() override;

    void hideadsBtn() { m_adsButtonShown = false; }
    [[nodiscard]] bool isAdsButtonShown() const { return m_adsButtonShown; }

    /// Sets the display up for a screen; inside a level it is hidden. The map form clears the first-show flag.
    void showIn(int mode);
    [[nodiscard]] int getViewType() const { return m_viewType; }

    /// From the results to the map: the level's sheets go, an interstitial is asked for, the analytics hear of the
    /// highest level when they were on, and the map shows.
    void backToMapCallback();
    /// The lottery, when there is one to open; until then the map.
    void openBoxCallback();
    /// The shop on its diamonds page; nothing in edition 2.
    static void addStoneView(bool autoOpen);
    /// The energy shop. It does not exist yet: the request is logged.
    void addPowerCallback();
    /// The gain effect on the counter of type 2 yellow coins, 3 blue coins, 4 diamonds or 6 energy; others are
    /// ignored.
    void showAddStuffEffect(int type);
    /// How many gain effects a counter has shown, by the same types.
    [[nodiscard]] int stuffEffectCount(int type) const;

    /// Where the counter of a currency (2 yellow, 3 blue, 4 diamonds) stands, in world coordinates: the top of the
    /// screen, where the display's counters go.
    [[nodiscard]] engine::Vec2 getCounterWorldPosition(int type) const;

private:
    bool m_adsButtonShown = false;
    int m_viewType = kMapView;
    int m_stuffEffects[7] = {};
};
