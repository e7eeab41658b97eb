#pragma once

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

#include <map>

namespace engine::ui {

class TableView;

/// Supplies a table's rows. The table does not keep it alive; it is usually the popup around the table.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, int index) = 0;
    /// A cell from `dequeueCell`, filled for this row, or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int index) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    /// A tap on the cell that no widget inside it swallowed.
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
};

/// A scrolling list that holds cells only for the rows in view. Row 0 is at the top, or at the left.
/// It first asks its source when it enters the scene or is reloaded, so it can be set up in any order before that.
class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* source, Size viewSize);

    [[nodiscard]] std::string getDescription() const override { return "TableView"; }

    void setDirection(Direction direction) override;

    /// Asks for every row again and stays where it is scrolled to, as far as the rows still reach.
    void reloadData();
    /// Asks for one row again, if it is in view.
    void updateCellAtIndex(int index);
    /// Null for a row out of view.
    [[nodiscard]] TableViewCell* cellAtIndex(int index) const;
    /// A cell that left the view, with its children as they were but their actions stopped; null when there is none.
    TableViewCell* dequeueCell();

    void onEnter() override;

protected:
    void onViewMoved() override;
    void onClicked(Touch* touch) override;
    [[nodiscard]] Widget* createCloneInstance() const override { return create(m_source, {}); }
    /// The copy gets its cells from the source.
    void copyClonedWidgetChildren(const Widget*) override {}

private:
    [[nodiscard]] int rowCount() const { return static_cast<int>(m_rowEnds.size()); }
    [[nodiscard]] int askRowCount();
    [[nodiscard]] float rowStart(int index) const { return index == 0 ? 0 : m_rowEnds[index - 1]; }
    /// `rowCount` for a distance past the last row.
    [[nodiscard]] int rowAt(float distance) const;
    [[nodiscard]] bool isRowInView(int index) const;
    void addCell(int index);
    void placeCell(TableViewCell& cell) const;
    void recycleCell(int index);

    TableViewDataSource* m_source = nullptr;
    /// How far from the start each row ends.
    std::vector<float> m_rowEnds;
    std::map<int, RefPtr<TableViewCell>> m_cells;
    std::vector<RefPtr<TableViewCell>> m_spareCells;
    bool m_loaded = false;
};

} // namespace engine::ui
