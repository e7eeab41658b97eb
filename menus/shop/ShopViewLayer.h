#pragma once

#include "engine/core/Resident.h"
#include "engine/scene/Layer.h"

/// The shop popup, one for the whole run, shown over whichever screen is up. It has no pages yet: it only appears
/// and remembers which page it was opened on.
class ShopViewLayer : public engine::Layer {
public:
    /// Over the screens, under the toasts.
    static constexpr int kZOrder = 100;
    /// The values of `setOpenShopType`.
    enum ShopType { kFullShop = 0, kDiamondsPage = 1 };

    static ShopViewLayer* create() { return engine::createObject<ShopViewLayer>(); }
    static ShopViewLayer* getInstance() { return engine::Resident<ShopViewLayer>::get(); }

    /// Observes the requests for the diamonds page, which come from code that cannot see the shop.
    bool init() override;

    void popVisibleToSceneTop();
    [[nodiscard]] bool isVisible() const { return engine::Resident<ShopViewLayer>::isShown(); }
    void setOpenShopType(int type) { m_openShopType = type; }
    [[nodiscard]] int getOpenShopType() const { return m_openShopType; }
    /// Opened by a purchase that lacked diamonds, rather than by the player.
    void setAutoOpen(bool autoOpen) { m_autoOpen = autoOpen; }
    [[nodiscard]] bool isAutoOpen() const { return m_autoOpen; }

private:
    int m_openShopType = kFullShop;
    bool m_autoOpen = false;
};
