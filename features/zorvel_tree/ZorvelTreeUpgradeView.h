#pragma once

#include "engine/base/WeakPtr.h"
#include "features/zorvel_tree/ZorvelTreePopup.h"

namespace engine::ui {
class Button;
class ImageView;
class TextWidget;
} // namespace engine::ui

class ZorvelTreeView;

/// The tree's next level: its price in diamonds, the player level it asks for (each in red while the player lacks
/// it), a picture of what it improves, and the upgrade button.
class ZorvelTreeUpgradeView : public ZorvelTreePopup {
public:
    static constexpr const char* kLayoutFile = "Zorvel_trees/next_level.csb";
    static constexpr engine::Color3B kShort{255, 0, 0};

    static ZorvelTreeUpgradeView* create() { return engine::createObject<ZorvelTreeUpgradeView>(); }

    ZorvelTreeUpgradeView();
    bool init() override;
    void update(float) override { updateLayer(); }
    bool onTouchBegan(engine::Touch*) override { return true; }

    void setTreeView(ZorvelTreeView* screen);
    void updateLayer();
    void clickUpgradeBtnCallback();
    void clickCloseBtnCallback() { close(); }

    [[nodiscard]] engine::ui::Button* getUpgradeButton() const { return m_upgrade; }
    [[nodiscard]] engine::ui::TextWidget* getCostLabel() const { return m_cost; }
    [[nodiscard]] engine::ui::TextWidget* getPlayerLevelLabel() const { return m_playerLevel; }
    [[nodiscard]] engine::ui::ImageView* getImprovement() const { return m_improvement; }

private:
    void openDiamondShop() const;

    engine::WeakPtr<ZorvelTreeView> m_treeView;
    engine::ui::Button* m_upgrade = nullptr;
    engine::ui::ImageView* m_improvement = nullptr;
    engine::ui::TextWidget* m_cost = nullptr;
    engine::ui::TextWidget* m_playerLevel = nullptr;
    engine::ui::TextWidget* m_needLevel = nullptr;
    engine::ui::TextWidget* m_needLevelToo = nullptr;
    int m_shownLevel = -1;
};
