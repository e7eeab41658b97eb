#pragma once

#include "data/RecordTypes.h"
#include "services/BaseViewLayer.h"

#include <array>

namespace engine {
class Armature;
class Node;
namespace ui {
class Button;
class ImageView;
class TextWidget;
class Widget;
} // namespace ui
} // namespace engine

/// The popup that sells one in-level prop for diamonds, with its pictures, a looping demonstration and the count and
/// price of one purchase. The level and the shop each keep one, hidden, and open it for a prop; a purchase posts
/// "BUYPROPSUCCESSEDINGAMENOTIFICATION" with the prop's `Enum_Prop`, on which the level uses it at once.
///
/// Like the pause dialog it is made once and shown many times, so it is not counted among the open popups.
class PropDialog : public BaseViewLayer {
public:
    static constexpr const char* kLayoutFile = "PropDialog.csb";
    static constexpr const char* kConfigFile = "prop_config";
    static constexpr const char* kBoughtNotification = "BUYPROPSUCCESSEDINGAMENOTIFICATION";
    static constexpr const char* kDemoFile = "fight_info_text/demonstration_1/demonstration_1.ExportJson";
    static constexpr int kPropCount = 3;
    /// The most of one prop a player holds.
    static constexpr int kMaxProps = 99;
    /// `loadData`'s modes: below `kShopMode` the level's columns of "prop_config", from it on the shop's.
    static constexpr int kLevelMode = 1;
    static constexpr int kShopMode = 2;

    /// Null, having logged why, when "prop_config" or the layout is missing or invalid.
    static PropDialog* create() { return engine::createObject<PropDialog>(); }
    bool init() override;
    ~PropDialog() override;

    /// Once, right after `create`: the counts and prices of the level (`kLevelMode`) or the shop (`kShopMode`).
    void loadData(int mode);
    /// A prop (`Enum_Prop`) opens the dialog for it; a negative value closes it, as does anything else.
    void showDialog(int prop);
    void closeCallback() override;
    void onKeyReleased(engine::KeyCode key) override;
    void buyCallback();

    [[nodiscard]] bool isShowing() const { return m_shown >= 0 && isVisible(); }
    /// The prop shown, or negative while closed.
    [[nodiscard]] int shownProp() const { return m_shown; }
    /// After `loadData`; 0 before it.
    [[nodiscard]] int countOf(Enum_Prop prop) const;
    [[nodiscard]] int priceOf(Enum_Prop prop) const;
    /// The row of the picture tables, which run pick, shield, bomb, for a prop.
    [[nodiscard]] static int pictureRow(Enum_Prop prop);

    /// How a purchase of a prop ended.
    enum class Purchase { Bought, StockFull, TooFewDiamonds };
    /// Sells `count` of `prop` for `price` diamonds, for this dialog and the shop alike, and stores both at once. A
    /// stock that would pass `kMaxProps` is refused, with a line to the player, before any diamonds are taken: they
    /// would buy nothing.
    static Purchase purchase(Enum_Prop prop, int count, int price);

private:
    void removeDemonstration();

    /// By `Enum_Prop`, read from "prop_config" in `init`: shop count, shop price, level count, level price.
    std::array<std::array<int, 4>, kPropCount> m_config{};
    std::array<int, kPropCount> m_counts{};
    std::array<int, kPropCount> m_prices{};
    engine::Node* m_background = nullptr;
    engine::Node* m_video = nullptr;
    engine::ui::ImageView* m_icon = nullptr;
    engine::ui::ImageView* m_name = nullptr;
    engine::ui::ImageView* m_info = nullptr;
    engine::ui::TextWidget* m_count = nullptr;
    engine::ui::TextWidget* m_price = nullptr;
    engine::Armature* m_demonstration = nullptr;
    bool m_demoRegistered = false;
    int m_shown = -1;
};
