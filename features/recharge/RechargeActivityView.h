#pragma once

#include "features/recharge/MilestoneTablePopup.h"

/// The cumulative recharge rebate: how much was recharged while its activity is open, and one row per threshold with
/// up to two rewards and a claim button that wakes once the total reaches it. The shop opens it by itself.
class RechargeActivityView : public MilestoneTablePopup {
public:
    static constexpr const char* kLayoutFile = "confirm/newyearfansong.csb";
    static constexpr const char* kRowFile = "confirm/chunjiechongzhi.csb";
    static constexpr int kZOrder = 10003;
    static constexpr int kRowTag = 334412;
    /// From this many rows on, the table scrolls.
    static constexpr int kScrollingRows = 6;

    /// Null, logged, when its layout cannot be used.
    static RechargeActivityView* create() { return engine::createObject<RechargeActivityView>(); }
    ~RechargeActivityView() override;
    bool init() override;

    int numberOfCellsInTableView(engine::ui::TableView* table) override;
    void updateCellContent(engine::ui::TableViewCell* cell, int index) override;

    /// Grants the row of the button's tag, once: the row is looked at again at the tap, since another view of the
    /// rebate may have claimed it since this one was drawn.
    void clickGetBtnCallback(engine::Node* sender) override;
    void clickGotoBtnCallback();
};
