#pragma once

#include "engine/scene/LayerColor.h"
#include "menus/offers/OfferPurchase.h"

#include <string>

namespace engine::ui {
class Button;
class Widget;
} // namespace engine::ui

/// What the one-level and the full-level offers share: a modal black layer that swallows every touch, the offer's
/// layout with its panel, close and buy buttons, the pending purchase record of the analytics, and the skill's
/// pictures, level and attack now. The two offers differ in their targets, prices and how a purchase ends.
///
/// They are not counted popups: each removes itself when closed and posts no popup notifications.
class SkillUpgradeOffer : public engine::LayerColor {
public:
    static constexpr engine::Color4B kBackdrop{0, 0, 0, 224};
    static constexpr int kFirstFigureTag = 11011;
    static constexpr int kSecondFigureTag = 11012;

    /// Stores the skill and fills the offer for it. A skill outside 1 to 15 is refused and logged, leaving the offer
    /// empty.
    void setSkillID(int skill);
    [[nodiscard]] int getSkillID() const { return m_skill; }
    [[nodiscard]] engine::Node* getPanel() const { return m_panel; }
    [[nodiscard]] engine::ui::Button* getBuyButton() const { return m_buyButton; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch*) override { return true; }

    void clickCloseBtnCallback(engine::Node* sender);
    virtual void clickUpgradeBtnCallback(engine::Node* sender) = 0;

    /// Flushes the pending purchase record, so an offer closed without a purchase is recorded as abandoned.
    ~SkillUpgradeOffer() override;

protected:
    SkillUpgradeOffer() = default;

    /// False, logged, for a missing layout or one without the panel or the two buttons.
    bool initOffer(const std::string& layoutFile, int tollType, int tag);
    /// Fills the offer for `m_skill` at its present level.
    virtual void updateLayerInfo() = 0;
    /// The common part: the skill's element, caption and colour tile, its level and attack now, and the target
    /// level and attack; the description with its grade value.
    void fillSkill(int targetLevel, const std::string& targetLevelText, int grade);
    /// A hero figure in the panel above the rest.
    void addFigure(int hero, int skillLevel, engine::Vec2 anchor, engine::Vec2 position, int tag);

    int m_skill = -1;
    OfferPurchase m_purchase;
    engine::Node* m_panel = nullptr;
    engine::ui::Button* m_closeButton = nullptr;
    engine::ui::Button* m_buyButton = nullptr;
};
