/*
 * Describes the diamond-spending list to StageListView, which gets its activity, achievement,
 * layouts and label names from one constant, and ties the sprite sheet to the view's lifetime.
 */
#include "features/activities/CostDiamondView.h"

#include "engine/media/SpriteFrameCache.h"
#include "features/activities/ClaimViewParts.h"

namespace {

constexpr const char* kSheet = "Diamond_consumption/Plist.plist";

constexpr StageListView::Kind kDiamondsSpent{
    CostDiamondView::kActivity,       ACHI_DIAMONDS_SPENT, CostDiamondView::kZOrder, CostDiamondView::kLayoutFile,
    CostDiamondView::kCellLayoutFile, {588, 138},          "BitmapFontLabel_cost",   "BitmapFontLabel_cost"};

} // namespace

CostDiamondView::CostDiamondView() : StageListView(kDiamondsSpent) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

CostDiamondView::~CostDiamondView() {
    // Counterpart of the load in the constructor, so the sheet must be the same in both.
    claim_view::releasePictures(kSheet,
                                {"Diamond_consumption/Plist.png", "Diamond_consumption/Diamond_consumption.png"});
}
