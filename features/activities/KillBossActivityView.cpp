/*
 * Shows the kill-boss rows in a table and turns a tap on a row's button into a granted reward. The
 * table asks for each cell through the data source methods, updateCellContent fills it from the
 * activity manager, and the button carries its row index as its tag, which clickGetBtnCallback
 * reads back. The claim checks the row's state again before it grants, then plays the effects and
 * refreshes the row. Nothing about the rows is cached here, so the manager stays the single source
 * for counts, claimed marks and rewards.
 */
#include "features/activities/KillBossActivityView.h"

#include "engine/base/WeakPtr.h"
#include "engine/core/Director.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/activities/ClaimViewParts.h"
#include "features/activities/CommonActivityManager.h"
#include "services/Util.h"

#include <string>

using namespace engine;

namespace {

constexpr const char* kSheet = "confirm/Plist.plist";
constexpr int kItemSlots = 2;

CommonActivityManager* activities() {
    return CommonActivityManager::getInstance();
}

// The count is the first counter the manager gives for this activity; an empty list counts as 0,
// which leaves rows with a positive condition unreached.
int enemiesKilled() {
    const std::vector<int> counters = activities()->getActivityConditionInfo(KillBossActivityView::kActivity);
    return counters.empty() ? 0 : counters.front();
}

// Returns a copy, so a reference into the result is good only while the caller keeps the vector in
// a local.
std::vector<CommonActivityManager::Condition> rows() {
    return activities()->getActivityRewardCfg(KillBossActivityView::kActivity).conditions;
}

/// The row's item grounds, by slot 1 and 2.
ui::Widget* itemGround(const Node* row, int slot) {
    return dynamic_cast<ui::Widget*>(row->findDescendantByName("Image_dikuang" + std::to_string(slot)));
}

} // namespace

// The sprite frames are added before init loads the layouts, and the destructor hands the same
// sheet to releasePictures.
KillBossActivityView::KillBossActivityView() : ActivityPopupLayer(kZOrder) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

KillBossActivityView::~KillBossActivityView() {
    claim_view::releasePictures(kSheet,
                                {"confirm/Plist.png", "confirm/chongguanshuzi.png", "confirm/chongzhifanlishuzi.png",
                                 "confirm/cleaning.png", "confirm/newyearfansong.png", "confirm/red_envelope.png"});
}

bool KillBossActivityView::init() {
    if (!ActivityPopupLayer::init())
        return false;
    ui::LoadedLayout* layout = loadLayout(kLayoutFile);
    Node* panel = layout ? layout->findDescendantByName("Image_1") : nullptr;
    auto* frame = ui::findUnder<ui::Widget>(panel, "Panel_jichu");
    // A layout without its panel or frame makes init fail; the labels and buttons below are
    // optional.
    if (!panel || !frame)
        return false;
    Util::popView(panel);
    claim_view::bindClick(ui::findUnder<ui::Button>(panel, "Button_guanbi"), this,
                          &KillBossActivityView::clickBtnCloseCallback);
    if (auto* count = ui::findUnder<ui::TextWidget>(panel, "BitmapFontLabel_4"))
        count->setString(std::to_string(enemiesKilled()));

    m_tableView = claim_view::addTable(frame, this, this);
    // With the limit at 6, five rows (5 x 138 = 690 high) stay still and six (828) scroll.
    m_tableView->setTouchEnabled(static_cast<int>(rows().size()) >= kScrollingRows);
    return true;
}

void KillBossActivityView::clickBtnCloseCallback() {
    Util::playSoundButtonPress();
    close();
}

int KillBossActivityView::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<int>(rows().size());
}

Size KillBossActivityView::tableCellSizeForIndex(ui::TableView*, int) {
    return kCellSize;
}

ui::TableViewCell* KillBossActivityView::tableCellAtIndex(ui::TableView* table, int index) {
    ui::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    // Only a new cell loads the row layout; a dequeued one keeps its row and is merely refilled.
    // If the layout cannot be loaded the cell stays empty, and updateCellContent leaves it alone.
    if (!cell) {
        cell = ui::TableViewCell::create();
        ui::LoadedLayout* layout = ui::loadLayout(kRowLayoutFile);
        auto* row = layout ? ui::findChild<ui::Widget>(layout, "root") : nullptr;
        if (row) {
            row->setSwallowTouches(false);
            // Holds a reference while the row has no parent: removeFromParent drops the layout's
            // hold on it, and without this one the row could be destroyed before the cell takes
            // it.
            const RefPtr<ui::Widget> keep(row);
            row->removeFromParent();
            row->setAnchorPoint({0, 0});
            row->setPosition({0, -2});
            row->setTag(kRowTag);
            cell->addChild(row);
        }
    }
    updateCellContent(cell, index);
    return cell;
}

// Cells are reused, so whatever depends on the row has to be set in both directions here, shown or
// hidden, enabled or disabled. A setting made only in one case would linger from the row shown
// before.
void KillBossActivityView::updateCellContent(ui::TableViewCell* cell, int index) {
    Node* row = cell ? cell->getChildByTag(kRowTag) : nullptr;
    const std::vector<CommonActivityManager::Condition> all = rows();
    if (!row || index < 0 || index >= static_cast<int>(all.size()))
        return;
    const CommonActivityManager::Condition& shown = all[static_cast<std::size_t>(index)];
    const bool taken = activities()->getGetRewardInfo(kActivity, shown.condition);
    if (auto* text = ui::findUnder<ui::TextWidget>(row, "Text_wenben"))
        text->setString(claim_view::killBossText(activities()->m_killBossHint, shown.condition));

    auto* claim = ui::findUnder<ui::Button>(row, "Button_lingqu");
    auto* caption = ui::findUnder<ui::Button>(row, "Button_linqu");
    if (Node* mark = row->findDescendantByName("Image_yilingqu"))
        mark->setVisible(taken);
    if (claim) {
        claim->setVisible(!taken);
        // For a condition of 50, 49 kills leave the button dim and disabled, and 50 enable it. A
        // row without rewards stays disabled at any count.
        const bool reached = enemiesKilled() >= shown.condition && !shown.rewards.empty();
        claim->setEnabled(reached);
        claim->setBright(reached);
        // The tag is how the click finds its row, so it must be renewed whenever the cell is
        // filled for another index.
        claim->setTag(index);
        // The listener holds the popup weakly, so a tap that arrives after the popup is gone does
        // nothing.
        const WeakPtr<KillBossActivityView> self(this);
        claim->addClickEventListener([self](ui::Widget* button) {
            if (KillBossActivityView* view = self.get())
                view->clickGetBtnCallback(button);
        });
        if (caption) {
            caption->setBright(reached);
            // The caption is a button too; it is disabled in either state and only its brightness
            // follows the claim button.
            caption->setEnabled(false);
        }
    }

    for (int slot = 1; slot <= kItemSlots; ++slot) {
        ui::Widget* ground = itemGround(row, slot);
        if (!ground)
            continue;
        // Hidden first and shown again only once a picture is loaded, so a slot without a reward
        // or picture does not keep the items of the cell's previous row.
        ground->setVisible(false);
        // Slots are named from 1 and rewards indexed from 0: slot 2 uses Image_icon2 and
        // rewards[1].
        const std::size_t item = static_cast<std::size_t>(slot - 1);
        if (item >= shown.rewards.size())
            continue;
        const RewardProp& reward = shown.rewards[item];
        auto* icon = ui::findUnder<ui::ImageView>(ground, "Image_icon" + std::to_string(slot));
        auto* amount = ui::findUnder<ui::TextWidget>(ground, "BitmapFontLabel_shuzi" + std::to_string(slot));
        if (!icon || !claim_view::loadItemImage(icon, reward, claim_view::kEnvelopeItemPictures))
            continue;
        ground->setVisible(true);
        icon->setScale(claim_view::itemScale(reward.type));
        if (amount) {
            amount->setVisible(reward.type != CommonActivityManager::REWARD_SKILL);
            amount->setString("x" + std::to_string(reward.num));
        }
    }
}

void KillBossActivityView::clickGetBtnCallback(Node* button) {
    Util::playSoundButtonPress();
    if (!button)
        return;
    const int index = button->getTag();
    // The local copy keeps the row referred to below valid through the grant and the animation.
    const std::vector<CommonActivityManager::Condition> all = rows();
    if (index < 0 || index >= static_cast<int>(all.size()))
        return;
    const CommonActivityManager::Condition& shown = all[static_cast<std::size_t>(index)];
    // What the row showed may be out of date: claimed since, or its count reset by a new opening of the activity.
    if (activities()->getGetRewardInfo(kActivity, shown.condition) || enemiesKilled() < shown.condition ||
        shown.rewards.empty()) {
        // A refused claim only refreshes the row, so the button shows the state that the check
        // just found.
        m_tableView->updateCellAtIndex(index);
        return;
    }
    // Asked before anything is granted, so a refusal leaves the row unclaimed and it can be tapped
    // again.
    if (claim_view::refusesForFullCounters(shown.rewards))
        return;
    {
        // The rewards and the row's mark go to disk together: a claim is never granted twice or lost.
        const KeyValueStore::Batch batch;
        activities()->provideReward(kActivity, shown.condition);
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    claim_view::celebrate(this, {visible.width / 2, visible.height - 200});

    ui::TableViewCell* cell = m_tableView->cellAtIndex(index);
    Node* row = cell ? cell->getChildByTag(kRowTag) : nullptr;
    // The pictures are decoration, played after the grant: a row that has no cell at this moment
    // skips the loop and loses nothing of its rewards.
    for (int slot = 1; row && slot <= kItemSlots; ++slot) {
        const std::size_t item = static_cast<std::size_t>(slot - 1);
        ui::Widget* ground = itemGround(row, slot);
        if (!ground || item >= shown.rewards.size())
            continue;
        const RewardProp& reward = shown.rewards[item];
        const float scale = claim_view::itemScale(reward.type);
        if (Sprite* flying = claim_view::makeItemSprite(reward, claim_view::kEnvelopeItemPictures, scale)) {
            const Size size = ground->getContentSize();
            // The ground's centre is converted through world space into the popup's coordinates,
            // because the flying sprite becomes a child of the popup and not of the row, which is
            // refreshed below.
            flying->setPosition(convertToNodeSpace(ground->convertToWorldSpace({size.width / 2, size.height / 2})));
            addChild(flying, 10);
            claim_view::flyUpGranted(flying, scale);
        }
    }
    // Comes after the grant and after the positions are read, so the row now shows its claimed
    // mark in place of the button.
    m_tableView->updateCellAtIndex(index);
}
