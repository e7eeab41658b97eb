/*
 * Shows the recharge rebate as a table with one row per threshold and grants a row when its button
 * is tapped. The view keeps no copy of thresholds or total: `rows` and `recharged` ask the
 * activity manager again at each draw and each tap. `updateCellContent` writes the row's index
 * into the button's tag, and `clickGetBtnCallback` reads the tag back to find the threshold.
 */
#include "features/recharge/RechargeActivityView.h"

#include "data/GlobalData.h"
#include "data/tables/RewardTables.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Widgets.h"
#include "features/activities/CommonActivityManager.h"
#include "features/recharge/LevelAndRechargeOpenManager.h"
#include "features/recharge/MilestoneRows.h"
#include "data/tables/RewardTables.h"
#include "services/BaseViewLayer.h"
#include "services/Util.h"

using namespace engine;

namespace {

constexpr int kActivity = LevelAndRechargeOpenManager::kRebateActivity;
constexpr float kSignGap = 3;
/// Beside the sheet, which the milestones' popup base gives back.
constexpr const char* kTextures[] = {"confirm/chongguanshuzi.png", "confirm/chongzhifanlishuzi.png",
                                     "confirm/cleaning.png", "confirm/newyearfansong.png", "confirm/red_envelope.png"};

// An id outside the table gives an empty name instead of a read past the table's end.
std::string skillPicture(int skill) {
    return tableEntry(skillPicName, skill).value_or("");
}

/// Its rows' reward slots and the scales of their items by reward type.
const MilestoneRows::Slots kSlots{2,
                                  "Image_dikuang%d",
                                  "Image_icon%d",
                                  "BitmapFontLabel_shuzi%d",
                                  {0, 0.8f, 0.54f, 0.54f, 0.7f, 0.7f, 0.48f},
                                  skillPicture};

CommonActivityManager* activities() {
    return CommonActivityManager::getInstance();
}

/// The recharged total of the open rebate, in tenths.
int recharged() {
    // The first counter is the total. An activity without counters reads as 0, which leaves
    // thresholds above 0 out of reach.
    const std::vector<int> counters = activities()->getActivityConditionInfo(kActivity);
    return counters.empty() ? 0 : counters.front();
}

// Gives a copy, so a caller that refers to one of its elements has to hold the vector for as long.
std::vector<CommonActivityManager::Condition> rows() {
    return activities()->getActivityRewardCfg(kActivity).conditions;
}

void setBright(Node* node, bool bright) {
    if (auto* widget = dynamic_cast<ui::Widget*>(node))
        widget->setBright(bright);
}

} // namespace

RechargeActivityView::~RechargeActivityView() {
    if (auto* textures = Singleton<TextureCache>::peek()) {
        for (const char* texture : kTextures)
            textures->removeTextureForKey(texture);
    }
}

bool RechargeActivityView::init() {
    // The look is filled by position and must follow the order of its fields: {0, 5} is the row's
    // place in its cell, {588, 144} the size of a cell.
    Node* panel =
        initTable({kLayoutFile, "Image_diban", "Panel_1", kRowFile, kRowTag, {0, 5}, {588, 144}, "Button_anniu"});
    if (!panel)
        return false;
    // The total's label is optional; without it the popup still opens.
    if (auto* total = ui::findUnder<ui::TextWidget>(panel, "BitmapFontLabel_chongzhi"))
        total->setString(MilestoneRows::amountText(recharged()));
    // Five rows leave the table still, six let it be dragged.
    m_tableView->setTouchEnabled(static_cast<int>(rows().size()) >= kScrollingRows);
    return true;
}

int RechargeActivityView::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<int>(rows().size());
}

// The cell may have shown another row before, so the claimed mark and the button are set both
// ways, on as well as off.
void RechargeActivityView::updateCellContent(ui::TableViewCell* cell, int index) {
    Node* row = cell ? cell->getChildByTag(kRowTag) : nullptr;
    const std::vector<CommonActivityManager::Condition> all = rows();
    // Besides a cell without its row layout, this catches an index that no longer fits, since the
    // rows were just read again.
    if (!row || index < 0 || index >= static_cast<int>(all.size()))
        return;
    const CommonActivityManager::Condition& threshold = all[static_cast<std::size_t>(index)];
    const bool taken = activities()->getGetRewardInfo(kActivity, threshold.condition);

    auto* amount = dynamic_cast<ui::TextWidget*>(row->findDescendantByName("BitmapFontLabel_1"));
    Node* sign = row->findDescendantByName("Image_yuan");
    Node* box = row->findDescendantByName("Panel_jichurongqi");
    // The sign follows the amount, and the box is made as wide as both. With a label 60 wide and a
    // sign 20 wide, the sign stands at 63 and the box becomes 83 wide. The width has to be read
    // after the new text is set, or the sign would be placed by the old amount.
    if (amount && sign && box) {
        amount->setString(MilestoneRows::amountText(threshold.condition));
        const float labelWidth = amount->getContentSize().width;
        sign->setPositionX(labelWidth + kSignGap);
        box->setContentSize({labelWidth + kSignGap + sign->getContentSize().width, box->getContentSize().height});
    }

    auto* claim = dynamic_cast<ui::Button*>(row->findDescendantByName("Button_anniu"));
    auto* face = dynamic_cast<ui::Widget*>(row->findDescendantByName("Button_18"));
    if (Node* mark = row->findDescendantByName("Image_yilingqu"))
        mark->setVisible(taken);
    if (claim) {
        claim->setVisible(!taken);
        // A reused cell still carries the tag of its former row; without this line a tap would
        // claim that one.
        claim->setTag(index);
        const bool reached = recharged() >= threshold.condition;
        claim->setEnabled(reached);
        claim->setBright(reached);
        setBright(face, reached);
    }
    // The tap listener sits on `Button_anniu`, so this part is only to be looked at.
    if (face)
        face->setEnabled(false);
    MilestoneRows::fillSlots(row, threshold.rewards, kSlots);
}

void RechargeActivityView::clickGotoBtnCallback() {
    Util::playSoundButtonPress();
    close();
}

void RechargeActivityView::clickGetBtnCallback(Node* sender) {
    Util::playSoundButtonPress();
    if (!sender)
        return;
    const int index = sender->getTag();
    const std::vector<CommonActivityManager::Condition> all = rows();
    if (index < 0 || index >= static_cast<int>(all.size()))
        return;
    const CommonActivityManager::Condition threshold = all[static_cast<std::size_t>(index)];
    // Both conditions of the drawn button are tested again. With a threshold of 300, a total of
    // 299 is turned away and 300 passes. The row is drawn again so that it matches what was just
    // found.
    if (activities()->getGetRewardInfo(kActivity, threshold.condition) || recharged() < threshold.condition) {
        log("recharge rebate %d cannot be claimed now", index);
        m_tableView->updateCellAtIndex(index);
        return;
    }
    // A refusal carries the text for the player; it ends the tap before anything is granted.
    if (const auto refusal = MilestoneRows::refusal(threshold.rewards, true)) {
        GlobalData::getInstance()->addFloatLabel(*refusal, {0, 0});
        return;
    }
    // Granted before the show, because `showClaim` draws the row again and the row then asks
    // whether it is taken.
    activities()->provideReward(kActivity, threshold.condition);
    showClaim(index, threshold.rewards, kSlots);
}
