#pragma once

#include "engine/ui/TableView.h"
#include "features/activities/ActivityPopupLayer.h"

namespace engine {
class Node;
}

/// The kill-boss activity: the enemies defeated while it is open, and its reward rows, each claimable once when that
/// count reaches the row's condition. Every row is read again from the activity manager whenever the table asks, so
/// the popup keeps no state of its own.
class KillBossActivityView : public ActivityPopupLayer,
                             public engine::ui::TableViewDataSource,
                             public engine::ui::TableViewDelegate {
public:
    static constexpr int kActivity = 2;
    static constexpr int kZOrder = 907;
    static constexpr const char* kLayoutFile = "confirm/cleaning.csb";
    static constexpr const char* kRowLayoutFile = "confirm/ceiling.csb";
    static constexpr engine::Size kCellSize{588, 138};
    /// The row's layout inside its cell.
    static constexpr int kRowTag = 334412;
    /// From this many rows on the list scrolls.
    static constexpr int kScrollingRows = 6;

    /// Null when the layout cannot be used.
    static KillBossActivityView* create() { return engine::createObject<KillBossActivityView>(); }
    bool init() override;
    ~KillBossActivityView() override;

    void clickBtnCloseCallback();
    /// The claim of the row that is the button's tag.
    void clickGetBtnCallback(engine::Node* button);
    void updateCellContent(engine::ui::TableViewCell* cell, int row);

    int numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, int index) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, int index) override;

    [[nodiscard]] engine::ui::TableView* getTableView() const { return m_tableView; }

private:
    friend class engine::Creation;
    KillBossActivityView();

    engine::ui::TableView* m_tableView = nullptr;
};
