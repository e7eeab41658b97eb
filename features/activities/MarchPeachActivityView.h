#pragma once

#include "features/activities/StageListView.h"

namespace engine::ui {
class Button;
class Widget;
} // namespace engine::ui

/// The peach-collecting activity: the peaches collected and the stages they reach, and the activity's featured skill,
/// offered by its state: bought while locked, raised to full level while it is between levels 1 and 19, a full-level
/// mark at level 20. It watches the purchases it offers and refreshes itself when one is granted, without closing.
class MarchPeachActivityView : public StageListView {
public:
    static constexpr int kActivity = 6;
    static constexpr int kZOrder = 1000;
    static constexpr int kTag = 11012;
    static constexpr int kFeaturedSkill = 9;
    static constexpr const char* kLayoutFile = "March/MarchCollect.csb";
    static constexpr const char* kCellLayoutFile = "March/MarchCollectCell.csb";

    static MarchPeachActivityView* create() { return engine::createObject<MarchPeachActivityView>(); }
    /// The popup on screen, made on first use and forgotten when it goes.
    static MarchPeachActivityView* getInstance();
    static inline MarchPeachActivityView* Instance = nullptr;
    ~MarchPeachActivityView() override;

    bool init() override;
    /// Polls the purchase flags of the unlock and of the rise to full level.
    void update(float dt) override;

    /// Shows the skill's buy button, its rise button or its full-level mark, by its level.
    void updatePeachInfo();
    /// The skill's card with its buy button.
    void showSkillInfo();
    /// The offer of the skill's rise to full level.
    void upgradeToTop();

private:
    friend class engine::Creation;
    MarchPeachActivityView();

    engine::ui::Button* m_buy = nullptr;
    engine::ui::Button* m_upgrade = nullptr;
    engine::ui::Widget* m_fullLevel = nullptr;
};
