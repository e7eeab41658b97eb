#pragma once

#include "data/GameConfig.h"
#include "engine/base/WeakPtr.h"
#include "services/BaseViewLayer.h"

namespace engine::ui {
class Button;
class Widget;
} // namespace engine::ui

/// The popup of a gate level that is still locked: it asks for owned skills and skills at a level, and a diamond
/// price that enough skills halve and enough skilled ones waive. An unlock breaks the lock, tells the map, and hands
/// over to the pre-level popup of the same level.
class UnlockLevelView : public BaseViewLayer {
public:
    static constexpr const char* kLayoutFile = "LevelInfoView/UnlockLevelView.csb";
    static constexpr const char* kLockArmatureFile = "LevelInfoView/suotou/suotou.ExportJson";
    static constexpr int kTag = 11009;
    static constexpr int kZOrder = 1000;
    static constexpr float kBreakDelay = 0.6f;
    static constexpr float kHandOverDelay = 0.8f;

    /// Made on first use while none is open; null when its layout cannot be used.
    static UnlockLevelView* getInstance();
    static UnlockLevelView* create() { return engine::createObject<UnlockLevelView>(); }
    ~UnlockLevelView() override;

    bool init() override;

    /// The gate row of `GD_CURRENTLEVEL_ID`; zeros for a level that is no gate.
    [[nodiscard]] static UnlockLevelData getCurrentLevelUnlockData();
    void unlockLevel();
    void toGrowView();
    void toKeyView();

    [[nodiscard]] int getPrice() const { return m_price; }
    [[nodiscard]] bool isFree() const { return m_free; }

private:
    friend class engine::Creation;
    UnlockLevelView();
    void unlockNow();
    void breakLock();
    void handOver();

    UnlockLevelData m_gate;
    int m_price = 0;
    bool m_free = false;
    engine::Node* m_panel = nullptr;
    engine::ui::Button* m_unlockButton = nullptr;
    engine::ui::Widget* m_splash = nullptr;

    static engine::WeakPtr<UnlockLevelView> Instance;
};
