#pragma once

#include "features/recharge/MilestoneTablePopup.h"

/// The level milestones: one row per level to reach with its rewards, and either the claimed mark, a claim button
/// (reached, not yet claimed) or a go button that takes the player to the level he is at. The display opens a new
/// one from its milestone button.
class LevelOpenActivityView : public MilestoneTablePopup {
public:
    static constexpr const char* kLayoutFile = "confirm/confirm.csb";
    static constexpr const char* kRowFile = "confirm/Layer.csb";
    static constexpr int kTag = 11017;
    static constexpr int kZOrder = 915;
    static constexpr int kRowTag = 651213;
    /// A start from the go button waits this long, so it never runs inside the tap.
    static constexpr float kStartDelay = 0.01f;

    /// Null, logged, when its layout cannot be used.
    static LevelOpenActivityView* create() { return engine::createObject<LevelOpenActivityView>(); }
    bool init() override;

    int numberOfCellsInTableView(engine::ui::TableView* table) override;
    void updateCellContent(engine::ui::TableViewCell* cell, int index) override;

    /// Grants the row of the button's tag, once: the row is looked at again at the tap, since another view of the
    /// milestones may have claimed it since this one was drawn.
    void clickGetBtnCallback(engine::Node* sender) override;
    void clickGoToBtnCallback();

protected:
    void bindRow(engine::ui::Widget* row) override;
};
