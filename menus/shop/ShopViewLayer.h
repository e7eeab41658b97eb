#pragma once

#include "engine/base/Singleton.h"

/// The shop popup. It shows nothing yet and only remembers how it was opened.
class ShopViewLayer {
public:
    static ShopViewLayer* getInstance() { return engine::Singleton<ShopViewLayer>::get(); }

    void popVisibleToSceneTop() { m_visible = true; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    /// 0 the full shop, 1 the diamonds page only.
    void setOpenShopType(int type) { m_openShopType = type; }
    [[nodiscard]] int getOpenShopType() const { return m_openShopType; }

private:
    bool m_visible = false;
    int m_openShopType = 0;
};
