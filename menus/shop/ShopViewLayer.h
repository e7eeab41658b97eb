#pragma once

#include "data/RecordTypes.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Resident.h"
#include "engine/render/Texture2D.h"
#include "services/BaseViewLayer.h"

#include <array>
#include <vector>

class PropDialog;

namespace engine::ui {
class Button;
class TextWidget;
class Widget;
} // namespace engine::ui

/// The shop, one for the whole run: diamond packs bought through the store and the three level props bought with
/// diamonds. It stays in the running scene while hidden, so it is shown and hidden rather than made and closed, and it
/// posts the popup notifications itself.
class ShopViewLayer : public BaseViewLayer {
public:
    static constexpr const char* kLayoutFile = "ShopView/ShopView.csb";
    static constexpr int kZOrder = 10003;
    static constexpr int kPropDialogZOrder = 10103;
    /// The values of `setOpenShopType`.
    enum ShopType { kFullShop = 0, kDiamondsPage = 1 };

    /// Null when "prop_config" cannot be read: there is no shop then.
    static ShopViewLayer* create() { return engine::createObject<ShopViewLayer>(); }
    static ShopViewLayer* getInstance() { return engine::Resident<ShopViewLayer>::get(); }
    /// The shop is made when first wanted; until then `owner`, which lives for the run, hears for it the
    /// notification that opens its diamonds page.
    static void openWhenAsked(engine::Ref* owner);
    /// Makes the shop well before it shows, as behind the start-up bar, holding none of the pixels of the pictures it
    /// reads: `readAhead` has them decoded on the worker when an opening is near, such as a press on a shop button.
    static void makeAhead();
    static void readAhead();
    static inline ShopViewLayer* Instance = nullptr;
    /// The shop may open the recharge rebate view by itself.
    static inline bool s_autoOpenPushView = false;

    ShopViewLayer();
    ~ShopViewLayer() override;
    bool init() override;
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key) override;
    void closeCallback() override;

    void popVisibleToSceneTop();
    /// Up and visible.
    [[nodiscard]] bool isShown() const;
    /// The same: a shop taken off the screen counts as hidden, whatever its flag says.
    [[nodiscard]] bool isVisible() const { return isShown(); }
    /// A shop taken off the screen without its close button is closed all the same.
    void onExit() override;
    void setOpenShopType(int type);
    /// Opened by a purchase that lacked diamonds, rather than by the player: it may open the rebate view.
    static void setAutoOpen(bool autoOpen) { s_autoOpenPushView = autoOpen; }
    [[nodiscard]] static bool isAutoOpen() { return s_autoOpenPushView; }
    [[nodiscard]] int getOpenShopType() const { return m_shopType; }

    void clickShopBtnCallback(engine::ui::Widget* tab, bool withSound);
    void setSelectedShopBtn(engine::ui::Widget* tab);
    void buyDiamondCallback(engine::ui::Widget* button);
    void buyPropCallback(engine::ui::Widget* button);
    void showPropCallback(engine::ui::Widget* button);
    void updateDiamondNum();
    void updateDoubleFlag();
    void makeAnPropItem(engine::Node* node, float startScale, float endScale);

    [[nodiscard]] int getBuyKeyNeedDiamond() const;
    [[nodiscard]] int getBuyYellowNum() const;
    [[nodiscard]] int getBuyBlueNum() const;

    [[nodiscard]] int countOf(Enum_Prop prop) const;
    [[nodiscard]] int priceOf(Enum_Prop prop) const;
    [[nodiscard]] engine::ui::Widget* diamondTab() const { return m_diamondTab; }
    [[nodiscard]] engine::ui::Widget* propTab() const { return m_propTab; }
    [[nodiscard]] engine::ui::Widget* diamondList() const { return m_diamondList; }
    [[nodiscard]] engine::ui::Widget* propList() const { return m_propList; }
    [[nodiscard]] engine::ui::Widget* titleBackground() const { return m_titleBg; }
    /// Made the first time a prop's information is asked for.
    [[nodiscard]] PropDialog* propDialog();
    /// The row of the shop's prop pictures, which run bomb, shield, pick, for a prop.
    [[nodiscard]] static int pictureRow(Enum_Prop prop);

private:
    bool readPropConfig();
    bool findWidgets();
    void setUpPacks();
    /// Each pack's diamonds, bonus and price; a pack without diamonds yet is hidden.
    void showPackAmounts();
    void setUpProps();

    /// What `makeAhead` left without pixels.
    std::vector<engine::WeakPtr<engine::Texture2D>> m_setAside;
    int m_shopType = kFullShop;
    int m_lastDiamonds = -1;
    std::array<int, kPropCount> m_counts{};
    std::array<int, kPropCount> m_prices{};
    bool m_shown = false;
    PropDialog* m_propDialog = nullptr;
    bool m_propDialogFailed = false;
    engine::Node* m_panel = nullptr;
    engine::ui::Widget* m_diamondTab = nullptr;
    engine::ui::Widget* m_propTab = nullptr;
    engine::ui::Widget* m_titleBg = nullptr;
    engine::ui::TextWidget* m_diamondLabel = nullptr;
    engine::ui::Widget* m_diamondList = nullptr;
    engine::ui::Widget* m_propList = nullptr;
};
