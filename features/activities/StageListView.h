#pragma once

#include "data/AchievementManager.h"
#include "engine/ui/TableView.h"
#include "services/BaseViewLayer.h"

#include <vector>

namespace engine::ui {
class Button;
}

/// The two activities whose stages are targets of an achievement counter, the diamonds spent and the peaches
/// collected: the count so far and one row per stage, each with up to three reward items and a claim button. The store
/// remembers only the highest stage claimed, so only the stage after it can be claimed, once its target is reached:
/// no stage is ever marked claimed without its rewards. A claim is granted when its items have flown up, and goes to
/// disk at once with its mark.
class StageListView : public BaseViewLayer,
                      public engine::ui::TableViewDataSource,
                      public engine::ui::TableViewDelegate {
public:
    /// What sets one such list apart from the other.
    struct Kind {
        int activity;
        AchiType counter;
        int zOrder;
        const char* layoutFile;
        const char* cellLayoutFile;
        engine::Size cellSize;
        /// The label of the count so far, in the popup.
        const char* countLabel;
        /// The label of a stage's target, in its row.
        const char* targetLabel;
    };
    /// The row's layout inside its cell.
    static constexpr int kRowTag = 888;
    static constexpr int kItemSlots = 3;

    bool init() override;

    /// Reads the stages again and refreshes the rows.
    void reloadData();
    void setCellContent(engine::Node* row, int index);
    /// The claim of the stage that is the button's tag, in its row.
    void getReward(engine::Node* row, engine::ui::Button* button);

    /// The next stage after the highest claimed one, with its target reached.
    [[nodiscard]] bool isClaimable(const Achievement& stage) const;
    [[nodiscard]] const std::vector<Achievement>& getStages() const { return m_stages; }
    [[nodiscard]] engine::ui::TableView* getTableView() const { return m_tableView; }
    [[nodiscard]] engine::Node* getPanel() const { return m_panel; }

    int numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, int index) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, int index) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

protected:
    explicit StageListView(const Kind& kind);

private:
    void grant(const Achievement& stage);

    const Kind& m_kind;
    engine::Node* m_panel = nullptr;
    std::vector<Achievement> m_stages;
    engine::ui::TableView* m_tableView = nullptr;
    /// Off from a claim's tap until its rewards are granted.
    bool m_claimAllowed = true;
};
