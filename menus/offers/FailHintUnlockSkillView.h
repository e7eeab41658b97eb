#pragma once

#include "engine/scene/LayerColor.h"
#include "menus/offers/OfferPurchase.h"

namespace engine {
class Label;
namespace ui {
class Button;
}
} // namespace engine

/// After a lost level, offers to unlock a skill the player does not own yet that would have helped: the skill's hero,
/// the skill, its attack at level 1, a hint text and a buy button with the price. It closes itself once the unlock
/// purchase has been granted, on its close button or on the back key, and stays open when a purchase fails.
///
/// A modal black layer of its own rather than a counted popup, though it posts the popup notifications.
class FailHintUnlockSkillView : public engine::LayerColor {
public:
    static constexpr engine::Color4B kBackdrop{0, 0, 0, 220};
    static constexpr int kTollType = 3;
    static constexpr engine::Color3B kPriceColour{122, 62, 9};
    static constexpr engine::Color3B kAttackColour{255, 227, 49};

    static FailHintUnlockSkillView* create() { return engine::createObject<FailHintUnlockSkillView>(); }
    /// Made for a skill and a hint text and put on the running scene where the fail hints keep it; null, logged,
    /// for a skill outside 1 to 15 or when it cannot be made.
    static FailHintUnlockSkillView* open(int skill, int hintIndex);
    FailHintUnlockSkillView();
    bool init() override;
    ~FailHintUnlockSkillView() override;

    /// Builds the content for a skill and a hint text of the fail hints. A skill outside 1 to 15 is refused and
    /// logged; the popup then shows no skill and sells nothing.
    void setPushSkillInfo(int skill, int hintIndex);
    [[nodiscard]] int getSkill() const { return m_skill; }
    [[nodiscard]] engine::ui::Button* getBuyButton() const { return m_buyButton; }
    [[nodiscard]] engine::ui::Button* getCloseButton() const { return m_closeButton; }
    [[nodiscard]] engine::Label* getHintLabel() const { return m_hintLabel; }
    /// Null in edition 0, which shows the store's price text instead.
    [[nodiscard]] engine::Label* getPriceLabel() const { return m_priceLabel; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch*) override { return true; }
    void onKeyReleased(engine::KeyCode key) override;

private:
    void buy();

    engine::Label* m_hintLabel = nullptr;
    engine::ui::Button* m_closeButton = nullptr;
    engine::ui::Button* m_buyButton = nullptr;
    engine::Label* m_priceLabel = nullptr;
    int m_skill = 0;
    OfferPurchase m_purchase;
};
