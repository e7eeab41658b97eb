#pragma once

#include "menus/offers/OfferPurchase.h"
#include "services/BaseViewLayer.h"

namespace engine::ui {
class Button;
}

/// The luxury gift ("SDK_ID_GIFT_29"), sold once for the player's lifetime: energy, keys, every hero and faster
/// energy. It learns of the purchase from the energy period becoming 8 minutes, which only that grant does, then
/// celebrates and closes. Kept in `Instance` while it stands.
class BigGiftViewLayer : public BaseViewLayer {
public:
    static constexpr const char* kLayoutFile = "luxury/luxury.csb";
    static constexpr const char* kSheet = "luxury/Plist.plist";
    static constexpr const char* kItem = "SDK_ID_GIFT_29";
    static constexpr int kTollType = 1;
    static constexpr int kZOrder = 10000;

    static BigGiftViewLayer* getInstance();
    static BigGiftViewLayer* create() { return engine::createObject<BigGiftViewLayer>(); }
    static inline BigGiftViewLayer* Instance = nullptr;

    BigGiftViewLayer();
    ~BigGiftViewLayer() override;
    bool init() override;
    void update(float dt) override;
    /// Over the running scene at its own z-order, with the open sound.
    void show() override;

    /// The buy button stays off while the purchase runs, and for good once it is granted.
    void buyGiftCallback();
    void buySuccessEffect();

    [[nodiscard]] engine::ui::Button* getBuyButton() const { return m_Button_buy; }
    [[nodiscard]] bool isSuccessShown() const { return m_successShown; }

private:
    engine::Node* m_Image_bg = nullptr;
    engine::ui::Button* m_Button_buy = nullptr;
    bool m_successShown = false;
    OfferPurchase m_purchase;
};
