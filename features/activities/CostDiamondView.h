/*
 * Fixes the activity number, draw order and layout files that describe this list to StageListView;
 * the constructor is private, so a view is made through create().
 */
#pragma once

#include "features/activities/StageListView.h"

/// The diamond-spending activity: the diamonds spent and the stages they reach.
class CostDiamondView : public StageListView {
public:
    static constexpr int kActivity = 7;
    static constexpr int kZOrder = 910;
    static constexpr const char* kLayoutFile = "Diamond_consumption/Diamond_consumption.csb";
    static constexpr const char* kCellLayoutFile = "Diamond_consumption/diamond_consu_cell.csb";

    static CostDiamondView* create() { return engine::createObject<CostDiamondView>(); }
    ~CostDiamondView() override;

private:
    friend class engine::Creation;
    CostDiamondView();
};
