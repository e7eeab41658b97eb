#include "engine/ui/TableView.h"

#include "engine/base/Log.h"

namespace engine::ui {

TableView* TableView::create(TableViewDataSource* source, Size viewSize) {
    TableView* table = createObject<TableView>();
    table->m_source = source;
    table->setViewSize(viewSize);
    return table;
}

void TableView::onEnter() {
    ScrollView::onEnter();
    if (!m_loaded)
        reloadData();
}

void TableView::setDirection(Direction direction) {
    const bool turned = direction != getDirection();
    ScrollView::setDirection(direction);
    if (turned && m_loaded)
        reloadData();
}

int TableView::askRowCount() {
    return m_source ? std::max(0, m_source->numberOfCellsInTableView(this)) : 0;
}

void TableView::reloadData() {
    m_loaded = true;
    while (!m_cells.empty())
        recycleCell(m_cells.rbegin()->first);
    m_rowEnds.clear();
    for (int index = 0, count = askRowCount(); index < count; ++index)
        m_rowEnds.push_back(rowStart(index) + std::max(0.0f, lengthOf(m_source->tableCellSizeForIndex(this, index))));
    setInnerLength(rowStart(rowCount()));
}

void TableView::updateCellAtIndex(int index) {
    recycleCell(index);
    onViewMoved();
}

TableViewCell* TableView::cellAtIndex(int index) const {
    const auto found = m_cells.find(index);
    return found == m_cells.end() ? nullptr : found->second.get();
}

TableViewCell* TableView::dequeueCell() {
    if (m_spareCells.empty())
        return nullptr;
    TableViewCell* cell = m_spareCells.back();
    cell->retain();
    m_spareCells.pop_back();
    return autoreleased(cell);
}

int TableView::rowAt(float distance) const {
    return static_cast<int>(std::upper_bound(m_rowEnds.begin(), m_rowEnds.end(), distance) - m_rowEnds.begin());
}

bool TableView::isRowInView(int index) const {
    const float start = getScrolledDistance();
    return index < rowCount() && m_rowEnds[index] > start && rowStart(index) < start + lengthOf(getViewSize());
}

void TableView::onViewMoved() {
    if (!m_loaded)
        return;
    // A list can shrink without a reload (a failed request empties it); never ask for a row that is gone.
    if (askRowCount() != rowCount()) {
        reloadData();
        return;
    }
    for (const auto& [index, cell] : std::map(m_cells)) {
        if (isRowInView(index))
            placeCell(*cell);
        else
            recycleCell(index);
    }
    for (int index = rowAt(getScrolledDistance()); isRowInView(index); ++index) {
        if (!cellAtIndex(index))
            addCell(index);
    }
    // A source that always makes new cells must not pile up the old ones.
    m_spareCells.resize(std::min(m_spareCells.size(), m_cells.size() + 1));
}

void TableView::addCell(int index) {
    TableViewCell* cell = m_source->tableCellAtIndex(this, index);
    if (!cell || cell->getParent()) {
        logWarningf("TableView", "row %d got no cell, or one that is in use", index);
        return;
    }
    cell->m_index = index;
    cell->setContentSize(m_source->tableCellSizeForIndex(this, index));
    placeCell(*cell);
    m_cells[index] = cell;
    addChild(cell);
}

void TableView::placeCell(TableViewCell& cell) const {
    const int index = cell.getIdx();
    cell.setPosition(isVertical() ? Vec2(0, getInnerContainerSize().height - m_rowEnds[index])
                                  : Vec2(rowStart(index), 0));
}

void TableView::recycleCell(int index) {
    const RefPtr<TableViewCell> cell = cellAtIndex(index);
    if (!cell)
        return;
    m_cells.erase(index);
    cell->removeFromParent();
    cell->m_index = TableViewCell::kNoIndex;
    m_spareCells.push_back(cell);
}

void TableView::onClicked(Touch* touch) {
    const Vec2 point = getInnerContainer()->convertToNodeSpace(touch->getLocation());
    const float distance = isVertical() ? getInnerContainerSize().height - point.y : point.x;
    TableViewCell* cell = distance < 0 ? nullptr : cellAtIndex(rowAt(distance));
    if (auto* delegate = dynamic_cast<TableViewDelegate*>(getDelegate()); delegate && cell)
        delegate->tableCellTouched(this, cell);
}

} // namespace engine::ui
