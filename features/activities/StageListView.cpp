/*
 * Builds a list of achievement stages from a Kind and pays out their rewards one stage at a time.
 * init fills m_stages and then adds the table, whose cells are built by setCellContent. A tap runs
 * getReward, which checks the stage, locks further claims and starts the flying items; after a
 * delay grant pays the rewards, stores the new highest stage, reloads the rows and lifts the lock.
 * The achievement manager holds the count and the claimed level, while m_stages is a copy renewed
 * by reloadData.
 */
#include "features/activities/StageListView.h"

#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/activities/ClaimViewParts.h"
#include "features/activities/CommonActivityManager.h"
#include "services/Util.h"

#include <string>

using namespace engine;

namespace {

constexpr float kFlyUpGrowth = 0.4f;
constexpr int kItemZOrder = 100;

AchievementManager* achievements() {
    return AchievementManager::getInstance();
}

ui::Widget* itemOf(Node* row, int slot) {
    return dynamic_cast<ui::Widget*>(row->findDescendantByName("item" + std::to_string(slot)));
}

} // namespace

// Only the reference is stored, so a subclass must pass a Kind that lives longer than the view.
StageListView::StageListView(const Kind& kind) : m_kind(kind) {
    setLocalZOrder(kind.zOrder);
}

bool StageListView::init() {
    if (!BaseViewLayer::init())
        return false;
    ui::LoadedLayout* layout = loadPopupLayout(m_kind.layoutFile);
    m_panel = layout ? layout->findDescendantByName("Image_bg") : nullptr;
    auto* frame = ui::findUnder<ui::Widget>(m_panel, "Panel_content");
    if (!m_panel || !frame)
        return false;
    Util::popView(m_panel);
    claim_view::bindClick<BaseViewLayer>(ui::findUnder<ui::Button>(m_panel, "Button_close"), this,
                                         &BaseViewLayer::closeCallback);
    // Looked up before the rows exist: the diamonds' rows name their targets' labels alike.
    if (auto* count = ui::findUnder<ui::TextWidget>(m_panel, m_kind.countLabel))
        count->setString(std::to_string(achievements()->getAchieveCount(m_kind.counter)));
    // Runs before the table exists, so it only fills m_stages; the rows are then ready when the
    // table first counts them.
    reloadData();
    m_tableView = claim_view::addTable(frame, this, this);
    return true;
}

void StageListView::reloadData() {
    m_stages = achievements()->getAchievements(m_kind.counter);
    if (m_tableView)
        m_tableView->reloadData();
}

// With stage 2 as the highest claimed and a count of 120, stage 3 with target 100 is claimable.
// Stage 4 with target 110 is not, though its target is reached, until stage 3 has been claimed.
bool StageListView::isClaimable(const Achievement& stage) const {
    return stage.stage == achievements()->getRewardedLevel(m_kind.counter) + 1 &&
           achievements()->getAchieveCount(m_kind.counter) >= stage.target;
}

int StageListView::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<int>(m_stages.size());
}

Size StageListView::tableCellSizeForIndex(ui::TableView*, int) {
    return m_kind.cellSize;
}

ui::TableViewCell* StageListView::tableCellAtIndex(ui::TableView*, int index) {
    // Makes a new cell every time and dequeues none. setCellContent adds picture sprites to the
    // items, and on a reused row they would pile up.
    ui::TableViewCell* cell = ui::TableViewCell::create();
    if (ui::LoadedLayout* row = ui::loadLayout(m_kind.cellLayoutFile)) {
        row->setTag(kRowTag);
        cell->addChild(row);
        setCellContent(row, index);
    }
    return cell;
}

void StageListView::tableCellTouched(ui::TableView*, ui::TableViewCell* cell) {
    log("index = %d", cell ? cell->getIdx() : -1);
}

void StageListView::setCellContent(Node* row, int index) {
    if (!row || index < 0 || index >= static_cast<int>(m_stages.size()))
        return;
    const Achievement& stage = m_stages[static_cast<std::size_t>(index)];
    if (auto* target = ui::findUnder<ui::TextWidget>(row, m_kind.targetLabel))
        target->setString(std::to_string(stage.target));
    for (int slot = 0; slot < kItemSlots; ++slot) {
        ui::Widget* item = itemOf(row, slot);
        if (!item)
            continue;
        const std::size_t which = static_cast<std::size_t>(slot);
        // Slots count from 0, as rewards do, so item0 shows rewards[0]. A slot beyond the rewards,
        // or one whose picture cannot be made, is hidden.
        const RewardProp* reward = which < stage.rewards.size() ? &stage.rewards[which] : nullptr;
        Sprite* picture = reward ? claim_view::makeItemSprite(*reward, claim_view::kStageItemPictures,
                                                              claim_view::itemScale(reward->type))
                                 : nullptr;
        item->setVisible(picture != nullptr);
        if (!picture)
            continue;
        const Size size = item->getContentSize();
        picture->setPosition(size.width / 2, size.height / 2);
        item->addChild(picture);
        if (auto* amount = ui::findUnder<ui::TextWidget>(item, "BitmapFontLabel_num")) {
            amount->setString("x" + std::to_string(reward->num));
            // The picture was added to the same item at the default order; the label is raised to
            // 100 to stay readable on top of it.
            amount->setLocalZOrder(kItemZOrder);
            amount->setVisible(reward->type != CommonActivityManager::REWARD_SKILL);
        }
    }

    auto* claim = ui::findUnder<ui::Button>(row, "Button_get");
    auto* caption = claim ? ui::findUnder<ui::Widget>(claim, "Button_title") : nullptr;
    // Stages are claimed in order, so one number tells for every row: with level 2 stored, stages
    // 1 and 2 show the mark.
    const bool claimed = stage.stage <= achievements()->getRewardedLevel(m_kind.counter);
    if (Node* mark = row->findDescendantByName("Image_got"))
        mark->setVisible(claimed);
    if (!claim)
        return;
    claim->setVisible(!claimed);
    // getReward reads the stage's index back from this tag.
    claim->setTag(index);
    const bool claimable = isClaimable(stage);
    claim->setTouchEnabled(claimable);
    claim->setBright(claimable);
    if (caption) {
        // The caption lies inside the claim button and takes no touches of its own.
        caption->setTouchEnabled(false);
        caption->setBright(claimable);
    }
    const WeakPtr<StageListView> self(this);
    // The row is held weakly as well as the view: a reload can replace the cells, and a listener
    // whose row is gone then does nothing.
    const WeakPtr<Node> cellRow(row);
    claim->addClickEventListener([self, cellRow](ui::Widget* button) {
        StageListView* view = self.get();
        if (view && cellRow.get())
            view->getReward(cellRow.get(), static_cast<ui::Button*>(button));
    });
}

void StageListView::getReward(Node* row, ui::Button* button) {
    // The lock covers the whole list, not just one button, so a second stage cannot be claimed
    // while the first one's items still fly.
    if (!m_claimAllowed || !row || !button)
        return;
    const int index = button->getTag();
    if (index < 0 || index >= static_cast<int>(m_stages.size()))
        return;
    // A copy, since reloadData replaces m_stages and the delayed grant still needs this stage
    // afterwards.
    const Achievement stage = m_stages[static_cast<std::size_t>(index)];
    if (!isClaimable(stage)) {
        // The row was out of date; reading the stages again brings the buttons in line with the
        // stored level.
        reloadData();
        return;
    }
    m_claimAllowed = false;
    Util::playSoundButtonPress();
    button->setTouchEnabled(false);
    for (int slot = 0; slot < kItemSlots; ++slot) {
        ui::Widget* item = itemOf(row, slot);
        const std::size_t which = static_cast<std::size_t>(slot);
        if (!item || which >= stage.rewards.size()) {
            if (item)
                item->setVisible(false);
            continue;
        }
        const RewardProp& reward = stage.rewards[which];
        const float scale = claim_view::itemScale(reward.type);
        if (Sprite* flying = claim_view::makeItemSprite(reward, claim_view::kStageItemPictures, scale)) {
            const Size size = item->getContentSize();
            flying->setPosition(size.width / 2, size.height / 2);
            // At order 101 the flying sprite passes above the amount label at 100.
            item->addChild(flying, kItemZOrder + 1);
            // The end scale is 0.4 above the item's own: an item at scale 1 is given 1 and 1.4.
            claim_view::makePropItem(flying, scale, scale + kFlyUpGrowth);
        }
    }
    const WeakPtr<StageListView> self(this);
    // The delay equals the flight time, and nothing is paid or marked before it ends. The stage
    // travels by value in the callback.
    runAction(Sequence::create(DelayTime::create(claim_view::kFlyUpSeconds), CallFunc::create([self, stage] {
                                   if (StageListView* view = self.get())
                                       view->grant(stage);
                               })));
}

void StageListView::grant(const Achievement& stage) {
    {
        // The rewards and the stage's mark go to disk together, so a claim outlives a crash but is never made twice.
        const KeyValueStore::Batch batch;
        // The two calls use different keys: the reward row is found by the stage's target, while
        // the stored level is the stage's number. Stage 3 with target 100 pays row 100 and stores
        // 3.
        CommonActivityManager::getInstance()->provideReward(m_kind.activity, stage.target);
        achievements()->setRewardedLevel(m_kind.counter, stage.stage);
        achievements()->UpdateAchieveCountToDisk();
    }
    // Has to follow the new level, so that the rows show this stage as claimed and open the next
    // one if its target is reached.
    reloadData();
    // The only place that lifts the lock set in getReward.
    m_claimAllowed = true;
}
