#pragma once

#include "engine/ui/TableView.h"
#include "menus/offers/DimmedPopup.h"

/// The cumulative recharge rebate: how much was recharged while its activity is open, and one row per threshold with
/// up to two rewards and a claim button that wakes once the total reaches it. The shop opens it by itself.
class RechargeActivityView : public DimmedPopup,
                             public engine::ui::TableViewDataSource,
                             public engine::ui::TableViewDelegate {
public:
    static constexpr const char* kLayoutFile = "confirm/newyearfansong.csb";
    static constexpr const char* kRowFile = "confirm/chunjiechongzhi.csb";
    static constexpr const char* kSheet = "confirm/Plist.plist";
    static constexpr int kZOrder = 10003;
    static constexpr int kRowTag = 334412;
    static constexpr engine::Size kCellSize{588, 144};
    /// From this many rows on, the table scrolls.
    static constexpr int kScrollingRows = 6;

    /// Null, logged, when its layout cannot be used.
    static RechargeActivityView* create() { return engine::createObject<RechargeActivityView>(); }
    RechargeActivityView();
    ~RechargeActivityView() override;
    bool init() override;
    void onKeyReleased(engine::KeyCode key) override;

    int numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::ui::TableView*, int) override { return kCellSize; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, int index) override;
    void updateCellContent(engine::ui::TableViewCell* cell, int index);

    void clickBtnCloseCallback();
    /// Grants the row of the button's tag, once: the row is looked at again at the tap, since another view of the
    /// rebate may have claimed it since this one was drawn.
    void clickGetBtnCallback(engine::Node* sender);
    void clickGotoBtnCallback();

    [[nodiscard]] engine::ui::TableView* getTableView() const { return m_tableView; }

private:
    engine::ui::TableView* m_tableView = nullptr;
};
