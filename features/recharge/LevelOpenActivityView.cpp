/*
 * Draws the level milestones as table rows and handles the two taps a row offers: claiming its
 * rewards or going on to play. The rows and their taken marks stay in
 * `LevelAndRechargeOpenManager`; drawing and tapping both look them up there by row position,
 * which the claim button carries as its tag. A claim is checked again at the tap, then refused
 * with a toast or granted through `provideReward` and shown by `showClaim`. The go tap closes this
 * view before it opens another or starts the level.
 */
#include "features/recharge/LevelOpenActivityView.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/recharge/LevelAndRechargeOpenManager.h"
#include "features/recharge/MilestoneRows.h"
#include "menus/level_info/LevelInfoViewLayer.h"
#include "menus/level_info/UnlockLevelView.h"
#include "services/Util.h"

using namespace engine;

namespace {

constexpr int kPreLevelFeature = 3;

std::string skillPicture(int skill) {
    return format("confirm/jinenger%d.png", skill);
}

/// Its rows' reward slots and the scales of their items by reward type.
const MilestoneRows::Slots kSlots{
    3, "Image_diban%d", "Image_6_%d", "BitmapFontLabel_%d", {0, 1.0f, 0.54f, 0.54f, 0.7f, 0.7f, 0.48f}, skillPicture};

int highestLevel() {
    return toReal(GRD_MAXLEVEL_ID);
}

// The view keeps no copy of the rows, so a claim made elsewhere shows at the next draw.
LevelAndRechargeOpenManager* milestones() {
    return LevelAndRechargeOpenManager::getInstance();
}

/// The level milestone at that position, or null.
const LevelAndRechargeOpenManager::Condition* milestoneAt(int index) {
    // A negative index is ruled out before the cast, which would turn it into a huge position. The
    // pointer leads into the manager's own vector, so it holds only until those rows are replaced.
    const auto& rows = milestones()->getLevelConditions();
    return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(index)] : nullptr;
}

void show(Node* row, const char* name, bool visible) {
    if (Node* node = row->findDescendantByName(name))
        node->setVisible(visible);
}

/// The pre-level popup on the running scene, hidden until it is asked to show.
LevelInfoViewLayer* preLevelPopup() {
    LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
    Scene* scene = Director::getInstance()->getRunningScene();
    // Only a popup without a parent is hidden and attached; one already in a scene is returned as
    // it stands. With no running scene the popup may come back unattached.
    if (popup && !popup->getParent() && scene) {
        popup->setVisible(false);
        scene->addChild(popup, LevelInfoViewLayer::kZOrder);
    }
    return popup;
}

} // namespace

bool LevelOpenActivityView::init() {
    Node* panel =
        initTable({kLayoutFile, "Image_1", "Panel_jichu", kRowFile, kRowTag, {0, 4}, {574, 138}, "Button_lingqu"});
    if (!panel)
        return false;
    setLocalZOrder(kZOrder);
    setTag(kTag);
    if (auto* level = ui::findUnder<ui::TextWidget>(panel, "BitmapFontLabel_4"))
        level->setString(std::to_string(highestLevel()));
    return true;
}

int LevelOpenActivityView::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<int>(milestones()->getLevelConditions().size());
}

void LevelOpenActivityView::bindRow(ui::Widget* row) {
    if (auto* go = ui::findUnder<ui::Button>(row, "Button_qianwanganniu"))
        go->addClickEventListener([this](ui::Widget*) { clickGoToBtnCallback(); });
}

void LevelOpenActivityView::updateCellContent(ui::TableViewCell* cell, int index) {
    Node* row = cell ? cell->getChildByTag(kRowTag) : nullptr;
    const LevelAndRechargeOpenManager::Condition* milestone = milestoneAt(index);
    if (!row || !milestone)
        return;
    if (auto* level = dynamic_cast<ui::TextWidget*>(row->findDescendantByName("BitmapFontLabel_quantoushuzi")))
        level->setString(std::to_string(milestone->condition));
    auto* claim = dynamic_cast<ui::Button*>(row->findDescendantByName("Button_lingqu"));
    // `clickGetBtnCallback` finds its milestone by this tag, so it has to follow the index at
    // every update.
    if (claim)
        claim->setTag(index);
    // All three are hidden first, so at most one shows whatever the row displayed before.
    for (const char* name : {"Button_lingqu", "Image_yilingqu", "Button_qianwanganniu"})
        show(row, name, false);
    // Taken is tested first and wins over the level. Otherwise, with a highest level of 20, a
    // milestone of 20 shows the claim button (20 < 20 is false) and one of 21 shows the go button.
    if (milestones()->isTaken(LevelAndRechargeOpenManager::kLevelKind, index)) {
        show(row, "Image_yilingqu", true);
    } else if (highestLevel() < milestone->condition) {
        show(row, "Button_qianwanganniu", true);
    } else if (claim) {
        claim->setVisible(true);
        claim->setColor({255, 255, 255});
        claim->setEnabled(true);
    }
    MilestoneRows::fillSlots(row, milestone->rewards, kSlots);
}

void LevelOpenActivityView::clickGetBtnCallback(Node* sender) {
    Util::playSoundButtonPress();
    if (!sender)
        return;
    const int index = sender->getTag();
    const LevelAndRechargeOpenManager::Condition* milestone = milestoneAt(index);
    // The null test comes first because the level test reads through the pointer. On a stale tap
    // nothing is granted and the row is redrawn to its present state.
    if (!milestone || milestones()->isTaken(LevelAndRechargeOpenManager::kLevelKind, index) ||
        highestLevel() < milestone->condition) {
        log("level milestone %d cannot be claimed now", index);
        m_tableView->updateCellAtIndex(index);
        return;
    }
    // With `false`, rewards of type 7 never block the claim. A refusal returns before
    // `provideReward`, so the milestone stays untaken and can be claimed later.
    if (const auto refusal = MilestoneRows::refusal(milestone->rewards, false)) {
        GlobalData::getInstance()->addFloatLabel(*refusal, {0, 0});
        return;
    }
    // Copied before the grant, so the show does not depend on the manager's rows staying as they
    // were.
    const std::vector<RewardProp> rewards = milestone->rewards;
    milestones()->provideReward(LevelAndRechargeOpenManager::kLevelKind, index);
    showClaim(index, rewards, kSlots);
}

void LevelOpenActivityView::clickGoToBtnCallback() {
    Util::playSoundButtonPress();
    // Nothing after this touches a member of the view, so the rest does not rely on the view
    // outliving its closing.
    close();
    const int level = highestLevel();
    // Set before the branches, so it is in place whichever way the level is opened.
    GD_CURRENTLEVEL_ID = level;
    if (NewPlayerGuiderManager::getInstance()->isSystemLevelEnough(kPreLevelFeature, level)) {
        if (GlobalData::getInstance()->isLockLevel(level)) {
            if (UnlockLevelView* unlock = UnlockLevelView::getInstance())
                unlock->show();
        } else if (LevelInfoViewLayer* popup = preLevelPopup()) {
            popup->popVisibleToSceneTop();
        }
        return;
    }
    // Before the pre-level screen opens, the level starts at once.
    Scene* scene = Director::getInstance()->getRunningScene();
    if (LevelInfoViewLayer* popup = preLevelPopup(); popup && scene) {
        // The action runs on the scene because this view is already closed. The captured reference
        // keeps the popup alive through the delay, even if it is detached meanwhile.
        const RefPtr<LevelInfoViewLayer> held(popup);
        scene->runAction(
            Sequence::create(DelayTime::create(kStartDelay), CallFunc::create([held] { held->starGame(); })));
    }
}
