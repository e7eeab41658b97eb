#pragma once

#include "engine/ui/TableView.h"
#include "features/recharge/MilestoneRows.h"
#include "menus/offers/DimmedPopup.h"

/// What the level milestones and the recharge rebate share: a dimmed popup whose panel holds a table of reward rows,
/// one row layout a cell, with a close button and the back key. A claim shows its fireworks and its items rising from
/// their slots, and the claimed row is drawn again.
class MilestoneTablePopup : public DimmedPopup,
                            public engine::ui::TableViewDataSource,
                            public engine::ui::TableViewDelegate {
public:
    static constexpr const char* kSheet = "confirm/Plist.plist";

    ~MilestoneTablePopup() override;
    void onKeyReleased(engine::KeyCode key) override;

    engine::Size tableCellSizeForIndex(engine::ui::TableView*, int) override { return m_look.cellSize; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, int index) override;
    virtual void updateCellContent(engine::ui::TableViewCell* cell, int index) = 0;

    void clickBtnCloseCallback();
    virtual void clickGetBtnCallback(engine::Node* sender) = 0;

    [[nodiscard]] engine::ui::TableView* getTableView() const { return m_tableView; }

protected:
    /// The names a view's layouts give the parts.
    struct Look {
        const char* layout;
        const char* panel;
        const char* tableFrame;
        const char* row;
        int rowTag;
        engine::Vec2 rowPlace;
        engine::Size cellSize;
        const char* claimButton;
    };

    MilestoneTablePopup();
    /// The popup with its panel popped in and its empty table. Null, logged, when the layout cannot be used.
    engine::Node* initTable(const Look& look);
    /// A new row's other buttons.
    virtual void bindRow(engine::ui::Widget* row) { (void)row; }
    /// The row layout shown for that row; null while it is out of view.
    [[nodiscard]] engine::Node* rowAt(int index) const;
    /// The show of a claim of that row, which is then drawn again.
    void showClaim(int index, const std::vector<RewardProp>& rewards, const MilestoneRows::Slots& slots);

    engine::ui::TableView* m_tableView = nullptr;

private:
    Look m_look{};
};
