#pragma once

#include "engine/base/WeakPtr.h"
#include "services/BaseViewLayer.h"

namespace engine {
class ParticleSystem;
namespace ui {
class LoadingBar;
class TextWidget;
class Widget;
} // namespace ui
} // namespace engine

/// The energy shop: the energy against its maximum and the time to the next point, a refill to the maximum, and a
/// raise of the maximum by 5 that a player record can buy `MAX_BUY_LIMIT_POWER_TIMES` times at rising prices. It
/// redraws energy and prices every frame, so a purchase granted elsewhere shows at once.
class PowerViewLayer : public BaseViewLayer {
public:
    static constexpr const char* kLayoutFile = "PowerView/PowerView.csb";
    static constexpr int kZOrder = 1001;
    static constexpr int kRaiseAmount = 5;

    /// Made on first use while none is open; null when its layout cannot be used.
    static PowerViewLayer* getInstance();
    static PowerViewLayer* create() { return engine::createObject<PowerViewLayer>(); }
    ~PowerViewLayer() override;

    bool init() override;
    void update(float dt) override;

    void buyPowerCallback();
    void addLimitPowerCallback();
    void playAddPowerEffect();

private:
    friend class engine::Creation;
    PowerViewLayer();
    bool findWidgets(engine::Node* layout);
    /// Not enough diamonds: the shop's diamonds page instead, and this popup goes.
    void sendToDiamonds();

    engine::ui::Widget* m_panel = nullptr;
    engine::ui::Widget* m_mascot = nullptr;
    engine::ui::Widget* m_powerInfo = nullptr;
    engine::ui::Widget* m_notFull = nullptr;
    engine::ui::Widget* m_full = nullptr;
    engine::ui::Widget* m_refillArea = nullptr;
    engine::ui::Widget* m_raiseArea = nullptr;
    engine::ui::Widget* m_energyIcon = nullptr;
    engine::ui::TextWidget* m_currentPower = nullptr;
    engine::ui::Widget* m_recoverTitle = nullptr;
    engine::ui::TextWidget* m_recoveryTime = nullptr;
    engine::ui::LoadingBar* m_powerBar = nullptr;
    engine::ui::Widget* m_refillButton = nullptr;
    engine::ui::TextWidget* m_refillDiamonds = nullptr;
    engine::ui::TextWidget* m_refillMoney = nullptr;
    engine::Node* m_refillMax = nullptr;
    engine::ui::Widget* m_raiseButton = nullptr;
    engine::ui::TextWidget* m_raisePrice = nullptr;
    engine::Node* m_raiseMax = nullptr;
    engine::ParticleSystem* m_particles = nullptr;
    /// A diamond purchase here went through.
    bool m_bought = false;

    static engine::WeakPtr<PowerViewLayer> Instance;
};
