#pragma once

#include "engine/base/WeakPtr.h"
#include "engine/scene/LayerColor.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"

#include <array>
#include <vector>

namespace engine {
class Armature;
namespace ui {
class Button;
class Layout;
class TextWidget;
class Widget;
} // namespace ui
} // namespace engine

/// Where the six prop buttons stand on screen, filled by the tree screen; the prop popup places its ring by them.
extern std::array<engine::Vec2, ZorvelTreeManager::kMaxProps> TreePropPosition;

/// The zorvel tree's screen: the tree with its level, six prop slots with their growth bars, a row of seeds for
/// today's gathers, a squirrel to tap, and buttons for closing, help and the upgrade. A gather confirmed in the prop
/// popup flies here to the display's counter before the manager grants it, so the reward lands where it is seen.
/// The heads-up display holds the screen as its child, beneath itself, and shows only its counters meanwhile.
class ZorvelTreeView : public engine::LayerColor {
public:
    static constexpr const char* kLayoutFile = "Zorvel_trees/Zorvel_trees.csb";
    static constexpr const char* kSheet = "Zorvel_trees/Plist_Zorvel_trees.plist";
    static constexpr int kPropButtonTag = 20010;
    static constexpr int kSparkleTag = 612345;
    static constexpr int kGlowTag = 712345;
    /// Below the heads-up display, which keeps its counters over the screen.
    static constexpr int kZOrderInDisplay = -1;
    /// The screen's popups stand on the running scene just above the display, so that they dim its counters too
    /// and take their touches; they go with the screen.
    static constexpr int kPopupZOrder = 901;
    static constexpr float kFlightZOrder = 20000000;

    static ZorvelTreeView* create() { return engine::createObject<ZorvelTreeView>(); }
    /// The heads-up display opens the screen by the name "ZorvelTreeView".
    static void registerView();

    ZorvelTreeView();
    ~ZorvelTreeView() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch*) override { return true; }
    void onKeyReleased(engine::KeyCode key) override;

    /// A gather the prop popup confirmed: the reward flies, and is granted when it lands.
    void onPropGather(int slot);
    /// The slot's new seed pops in.
    void onPropRebirth(int slot);
    /// The tree went up a level.
    void onTreeUpgrade();

    void clickCloseBtnCallback();
    void clickHelpBtnCallback();
    void clickUpgradeBtnCallback();
    void clickPropBtnCallback(engine::ui::Widget* button);
    void clickSquirrelCallback();

    [[nodiscard]] bool isGatherInFlight() const { return m_gatherInFlight; }
    [[nodiscard]] engine::ui::Button* getPropButton(int slot) const;
    [[nodiscard]] engine::ui::Layout* getSeedRow() const { return m_seedRow; }

private:
    void close();
    /// Shows a popup of the screen; null does nothing.
    void addPopup(engine::Node* popup);
    void updateSeedRow();
    void updateSlots();
    void updateSlot(int slot);
    void grantGather(int slot);
    void popSlot(int slot);
    /// A picture of the row, or of a seed where the row has none, so no slot shows an empty frame.
    [[nodiscard]] static std::string pictureOf(const ZorvelTreeManager::TreePropCfg& row);
    void pauseOwnInput(engine::Ref*);
    void resumeOwnInput(engine::Ref*);
    void onEnterBackground(engine::Ref*);

    engine::ui::Layout* m_seedRow = nullptr;
    engine::Armature* m_squirrel = nullptr;
    int m_shownCollected = -1;
    int m_shownPerDay = -1;
    /// From a confirmed gather until it is granted; the screen cannot close meanwhile.
    bool m_gatherInFlight = false;
    std::array<ZorvelTreeManager::TreeProp, ZorvelTreeManager::kMaxProps> m_shownProps;
    std::array<engine::ui::Button*, ZorvelTreeManager::kMaxProps> m_propButtons{};
    std::array<engine::ui::Widget*, ZorvelTreeManager::kMaxProps> m_slotPanels{};
    std::array<engine::Node*, ZorvelTreeManager::kMaxProps> m_stems{};
    engine::ui::TextWidget* m_levelLabel = nullptr;
    std::vector<engine::WeakPtr<engine::Node>> m_popups;
};
