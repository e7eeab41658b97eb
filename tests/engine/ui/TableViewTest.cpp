/*
 * Checks that a table asks its data source only for the rows that come into view, reuses their
 * cells and turns taps into row indexes. The fixture is both data source and delegate, and records
 * what was asked, made and touched. A test sets the row count, the tall row and the reuse flag
 * first and then calls show, which builds the table; a later change of the row count takes effect
 * through reloadData. Row r starts 100 * r px from the top when no row is tall.
 */
#include "engine/ui/TableView.h"
#include "engine/base/WeakPtr.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;
using testing::ElementsAre;

namespace {

/// Rows of 200 x 100 with a button on their right half, in a view of 200 x 250.
class TableViewTest : public EngineTest, public TableViewDataSource, public TableViewDelegate {
protected:
    int numberOfCellsInTableView(TableView*) override { return rows; }
    Size tableCellSizeForIndex(TableView*, int index) override { return {200, index == tallRow ? 200.f : 100.f}; }

    TableViewCell* tableCellAtIndex(TableView* view, int index) override {
        // Runs in every test, so a request past the current row count fails wherever it happens.
        EXPECT_LT(index, rows);
        asked.push_back(index);
        // A dequeued cell brings its button along, so only a new cell gets one and is entered in
        // the list of made cells.
        TableViewCell* cell = reuses ? view->dequeueCell() : nullptr;
        if (!cell) {
            cell = TableViewCell::create();
            addTarget(cell, {100, 0, 100, 100}, clicks)->setName("button");
            made.emplace_back(cell);
        }
        // The tag ties the cell to its present row, which shownRows reads back; a reused cell
        // would otherwise keep its former number.
        cell->setTag(index);
        return cell;
    }

    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

    void show(TableView::Direction direction = TableView::Direction::Vertical) {
        table = TableView::create(this, {50, 50});
        table->setDirection(direction);
        table->setDelegate(this);
        table->setInertiaEnabled(false);
        table->setViewSize({200, 250});
        addToScene(table);
    }

    [[nodiscard]] std::vector<int> shownRows() const {
        std::vector<int> shown;
        for (const Node* cell : table->getInnerContainer()->getChildren())
            shown.push_back(cell->getTag());
        // The order of the children depends on when cells were added, not on their rows.
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    [[nodiscard]] Vec2 cornerOf(int row) const { return table->cellAtIndex(row)->convertToWorldSpace({}); }

    TableView* table = nullptr;
    int rows = 50;
    int tallRow = -1;
    bool reuses = true;
    int clicks = 0;
    int scrolls = 0;
    std::vector<int> asked;
    std::vector<int> touched;
    // Weak pointers, so that the list can tell destroyed cells from living ones without keeping
    // them alive.
    std::vector<WeakPtr<TableViewCell>> made;
};

TEST_F(TableViewTest, FillsFromTheTopAndAsksOnceForEachRowInView) {
    tallRow = 1;
    show();
    // Row 0 takes 100 px and row 1 takes 200, which more than fills the 250 px, so row 2 is not
    // asked for.
    EXPECT_THAT(asked, ElementsAre(0, 1));
    EXPECT_EQ(cornerOf(0), Vec2(0, 150));
    EXPECT_EQ(cornerOf(1), Vec2(0, -50));
}

TEST_F(TableViewTest, AShortListStaysAtTheTopAndAnEmptyOneIsHarmless) {
    rows = 1;
    show();
    EXPECT_EQ(cornerOf(0), Vec2(0, 150));
    // Falls below the only row, in the empty part of the view.
    tap({50, 50});
    rows = 0;
    table->reloadData();
    tap({50, 200});
    drag({50, 50}, {50, 200});
    EXPECT_THAT(touched, ElementsAre());
    EXPECT_THAT(shownRows(), ElementsAre());
}

TEST_F(TableViewTest, ReusesCellsWhileScrollingAndTheirButtonsStillWork) {
    show();
    // Begins on a button, whose cell is recycled long before the finger lifts.
    drag({150, 20}, {150, 1240}, 40);
    // After 1220 px the lower edge of row 13 is at 250 - 1400 + 1220 = 70. The moves of 30.5 px
    // are shorter than a row, so rows 0 to 14 are each asked for once, while four cells suffice
    // because no more than four rows touch the view at a time.
    EXPECT_THAT(shownRows(), ElementsAre(12, 13, 14));
    EXPECT_THAT(cornerOf(13), IsNear({0, 70}));
    EXPECT_EQ(made.size(), 4u);
    EXPECT_EQ(asked.size(), 15u);
    EXPECT_GT(scrolls, 0);

    // The button takes the first tap for itself; only the second, on the left half, touches the
    // row.
    tap({150, 100});
    tap({50, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(touched, ElementsAre(13));

    tap({150, 260}); // the part of row 12 that is clipped away
    EXPECT_EQ(clicks, 1);
}

TEST_F(TableViewTest, RunsFromTheLeftWhenHorizontal) {
    show(TableView::Direction::Horizontal);
    drag({190, 200}, {-260, 200});
    // Cells are 200 wide, so after 450 px cell 2 starts at 400 - 450 = -50 and cell 3 at 150. The
    // tap at y 200 is above the 100 px high cell and still counts for it.
    EXPECT_THAT(shownRows(), ElementsAre(2, 3));
    EXPECT_THAT(cornerOf(2), IsNear({-50, 0}));
    tap({160, 200});
    EXPECT_THAT(touched, ElementsAre(3));
}

TEST_F(TableViewTest, ReloadingKeepsThePlaceAsFarAsTheRowsReach) {
    show();
    drag({50, 0}, {50, 1000});
    asked.clear();
    // Row 11 is in view and is asked for again; row 40 is not, so its update asks for nothing.
    table->updateCellAtIndex(11);
    table->updateCellAtIndex(40);
    rows = 60;
    table->reloadData();
    EXPECT_THAT(asked, ElementsAre(11, 10, 11, 12));
    EXPECT_THAT(cornerOf(10), IsNear({0, 150}));

    rows = 4;
    table->reloadData();
    // Four rows are 400 px high and allow only 150 px of scrolling, so the old place is pulled
    // back until row 3 rests on the lower edge.
    EXPECT_THAT(shownRows(), ElementsAre(1, 2, 3));
    EXPECT_EQ(cornerOf(3), Vec2());
}

TEST_F(TableViewTest, NeverAsksForARowThatWentWithoutAReload) {
    show();
    rows = 2;
    drag({50, 0}, {50, 500});
    stepSeconds(1);
    EXPECT_THAT(shownRows(), ElementsAre(0, 1));
}

TEST_F(TableViewTest, AButtonMayReloadItsOwnTable) {
    reuses = false;
    show();
    auto* button = static_cast<Widget*>(table->cellAtIndex(0)->getChildByName("button"));
    // The first tap reloads while the button is pressed, so the button goes with its old cell and
    // does not click. The second tap meets a fresh button without this listener and gives the one
    // click.
    button->addTouchEventListener([this](Widget*, Widget::TouchEventType) { table->reloadData(); });
    tap({150, 200});
    tap({150, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TableViewTest, CellsThatAreNeverDequeuedDoNotPileUp) {
    reuses = false;
    show();
    drag({50, 0}, {50, 4000}, 100);
    EXPECT_GT(made.size(), 40u);
    // More than 40 cells were made, one for each row that appeared, but those that left the view
    // must be gone.
    EXPECT_LE(std::count_if(made.begin(), made.end(), [](auto& cell) { return !cell.isDestroyed(); }), 9);
}

} // namespace
