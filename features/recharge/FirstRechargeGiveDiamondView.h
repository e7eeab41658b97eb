#pragma once

#include "menus/offers/DimmedPopup.h"

namespace engine::ui {
class Button;
}

/// The first-recharge gift. Before the player's first purchase while its activity is open it leads to the shop's
/// diamonds; after one it grants the gift once. The back key leaves it open.
class FirstRechargeGiveDiamondView : public DimmedPopup {
public:
    static constexpr const char* kLayoutFile = "MainUIView/shouchong.csb";
    static constexpr int kZOrder = 905;
    /// The popup goes this long after a claim, once its show is over.
    static constexpr float kCloseDelay = 1.8f;

    /// Null, logged, when its layout cannot be used.
    static FirstRechargeGiveDiamondView* create() { return engine::createObject<FirstRechargeGiveDiamondView>(); }
    bool init() override;
    /// Takes the back key so that nothing beneath hears it, and stays.
    void onKeyReleased(engine::KeyCode key) override;

    void clickCloseBtnCallback();
    /// Grants the gift unless the record, read at the tap, says it was claimed or nothing was bought.
    void clickGetBtnCallback();
    void clickButton_qiangwanganniu2();

    [[nodiscard]] engine::ui::Button* getClaimButton() const { return m_Button_qiangwanganniu; }
    [[nodiscard]] engine::ui::Button* getShopButton() const { return m_Button_qiangwanganniu2; }

private:
    engine::Node* m_Image_shouchongyouli = nullptr;
    engine::ui::Button* m_Button_qiangwanganniu = nullptr;
    engine::ui::Button* m_Button_qiangwanganniu2 = nullptr;
    engine::ui::Button* m_Image_qianwangziti = nullptr;
};
