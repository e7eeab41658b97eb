#pragma once

#include "menus/offers/DimmedPopup.h"
#include "menus/offers/OfferPurchase.h"

namespace engine::ui {
class Button;
}

/// The super-value pack ("SDK_ID_GIFT"): energy, keys and two of each prop, which can be bought any number of times.
/// Each opener makes a new one. It learns of a purchase from the pack's flag in `GlobalData`, which the grant sets
/// and it clears, then celebrates and closes.
class SalesPromotionView : public DimmedPopup {
public:
    /// The lottery opens one only while none stands under this tag.
    static constexpr int kTag = 991122;
    static constexpr const char* kLayoutFile = "bargain/bargain.csb";
    static constexpr const char* kSheet = "bargain/Plist.plist";
    static constexpr const char* kItem = "SDK_ID_GIFT";
    static constexpr int kTollType = 2;
    static constexpr int kZOrder = 911;

    /// Null, logged, when its layout cannot be used.
    static SalesPromotionView* create() { return engine::createObject<SalesPromotionView>(); }
    SalesPromotionView();
    ~SalesPromotionView() override;
    bool init() override;

    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key) override;

    void clickCloseBtnCallback(engine::Node* sender);
    /// The buy button stays off while the purchase runs.
    void clickPurchaseBtnCallback(engine::Node* sender);
    void buySuccessEffect();

    [[nodiscard]] engine::ui::Button* getBuyButton() const { return m_Button_2_discount_purchase; }

private:
    engine::ui::Button* m_Button_Shut_down = nullptr;
    engine::ui::Button* m_Button_2_discount_purchase = nullptr;
    engine::Node* m_Image_Time_base = nullptr;
    OfferPurchase m_purchase;
};
