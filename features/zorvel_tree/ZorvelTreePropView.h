#pragma once

#include "engine/base/WeakPtr.h"
#include "features/zorvel_tree/ZorvelTreePopup.h"

namespace engine::ui {
class Button;
class ImageView;
class TextWidget;
class Widget;
} // namespace engine::ui

class ZorvelTreeView;

/// The ring of three buttons round one prop of the tree: gather, speed up and rebirth, with the prop's reward, the
/// gathers left today and the time to its next growth roll. A touch anywhere but on the buttons closes it. The rules
/// are the manager's; this checks the limits and the price first.
class ZorvelTreePropView : public ZorvelTreePopup {
public:
    static constexpr const char* kLayoutFile = "Zorvel_trees/Three_buttons.csb";
    /// The ring stands this far below its prop.
    static constexpr float kRingDrop = 66;
    /// The least room between the ring and the screen's edge.
    static constexpr float kEdgeGap = 10;

    static ZorvelTreePropView* create() { return engine::createObject<ZorvelTreePropView>(); }

    ZorvelTreePropView();
    bool init() override;
    void update(float dt) override;
    /// Any touch the buttons do not take closes the popup.
    bool onTouchBegan(engine::Touch*) override;

    /// Which prop, 1 to 6; the ring moves beneath it.
    void setPropIndex(int slot);
    void setTreeView(ZorvelTreeView* screen);

    void clickGatherBtnCallback();
    void clickSpeedupBtnCallback();
    void clickRebirthBtnCallback();
    void clickCloseBtnCallback() { close(); }

    [[nodiscard]] engine::ui::Button* getGatherButton() const { return m_gather; }
    [[nodiscard]] engine::ui::Button* getSpeedupButton() const { return m_speedup; }
    [[nodiscard]] engine::ui::Button* getRebirthButton() const { return m_rebirth; }
    [[nodiscard]] engine::ui::TextWidget* getCountdown() const { return m_countdown; }
    [[nodiscard]] engine::ui::Widget* getRing() const { return m_ring; }

private:
    int m_slot = -1;
    engine::WeakPtr<ZorvelTreeView> m_treeView;
    engine::ui::Button* m_rebirth = nullptr;
    engine::ui::Button* m_speedup = nullptr;
    engine::ui::Button* m_gather = nullptr;
    engine::ui::Widget* m_ring = nullptr;
    engine::ui::Widget* m_zorvelMark = nullptr;
    engine::ui::ImageView* m_reward = nullptr;
    engine::ui::TextWidget* m_amount = nullptr;
    engine::ui::Widget* m_gathersMark = nullptr;
    engine::ui::TextWidget* m_gathersLeft = nullptr;
    engine::ui::TextWidget* m_countdown = nullptr;
};
