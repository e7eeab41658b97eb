#pragma once

#include "engine/core/Node.h"

namespace engine::ui {

/// Holds one row of a table view. The table places it by its bottom left corner and gives it the row's size.
class TableViewCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    static TableViewCell* create() { return createObject<TableViewCell>(); }

    /// The row it shows, or `kNoIndex` while it is not in the table.
    [[nodiscard]] int getIdx() const { return m_index; }

private:
    friend class TableView;

    int m_index = kNoIndex;
};

} // namespace engine::ui
