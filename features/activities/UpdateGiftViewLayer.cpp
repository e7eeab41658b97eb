/*
 * Offers a one-time gift for the installed version, with its rewards taken from a single
 * configured row. init refuses to build the popup without that row or without its panel and
 * button, then fills the item slots. A tap runs getCallback, which blocks further taps and flies
 * copies of the items up; after the flight grant pays the row, stores the version's mark and
 * closes the popup. Both the display and the payment use the same activity and row.
 */
#include "features/activities/UpdateGiftViewLayer.h"

#include "data/GlobalData.h"
#include "engine/base/Log.h"
#include "engine/base/RestoreOnShutdown.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Actions.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/activities/ClaimViewParts.h"
#include "features/activities/CommonActivityManager.h"
#include "menus/map/MenuScene.h"
#include "services/Util.h"

#include <string>

using namespace engine;

namespace {

const RestoreOnShutdown restoreInstance{UpdateGiftViewLayer::Instance};
// The map's back key looks for the gift by its tag.
static_assert(UpdateGiftViewLayer::kTag == MenuScene::kUpdateGiftTag);
// The condition under which the gift's row is both read and paid; changing it in one place only
// would show one gift and grant another.
constexpr int kRow = -1;
constexpr float kFlyUpGrowth = 0.4f;
constexpr int kAmountZOrder = 100;

std::vector<RewardProp> rewards() {
    return CommonActivityManager::getInstance()->getRewardConditionCfg(UpdateGiftViewLayer::kActivity, kRow).rewards;
}

/// Each reward's item, by slot.
ui::Widget* itemOf(const Node* panel, int slot) {
    return dynamic_cast<ui::Widget*>(panel->findDescendantByName("Image_" + std::to_string(slot)));
}

/// A sprite of the reward at the centre of its item.
Sprite* addItemSprite(ui::Widget* item, const RewardProp& reward, int zOrder) {
    Sprite* sprite =
        claim_view::makeItemSprite(reward, claim_view::kStageItemPictures, claim_view::itemScale(reward.type));
    if (!sprite)
        return nullptr;
    const Size size = item->getContentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
    item->addChild(sprite, zOrder);
    return sprite;
}

} // namespace

UpdateGiftViewLayer::UpdateGiftViewLayer() {
    setLocalZOrder(kZOrder);
}

UpdateGiftViewLayer::~UpdateGiftViewLayer() {
    // A gift that is not the registered one leaves the pointer alone.
    if (Instance == this)
        Instance = nullptr;
    unscheduleAllCallbacks();
}

UpdateGiftViewLayer* UpdateGiftViewLayer::getInstance() {
    // A failed create, for instance for want of a reward row, leaves Instance null; callers get
    // null and a later call tries again.
    if (!Instance)
        Instance = create();
    return Instance;
}

// The version is part of the key, so each version has a mark of its own: version 2.1 stores
// Updated_2.1, and after an update to 2.2 that mark no longer counts.
std::string UpdateGiftViewLayer::takenKey() {
    return "Updated_" + GlobalData::getInstance()->host.m_version;
}

bool UpdateGiftViewLayer::isTaken() {
    // A key that was never stored reads as not taken.
    return GlobalData::getSafeBoolForKey(takenKey(), false);
}

bool UpdateGiftViewLayer::init() {
    // Without its row there is nothing to take, and the gift could not be left: it waits for a configuration.
    if (rewards().empty()) {
        logWarning("Activities", "the update gift has no reward row; it is not offered");
        return false;
    }
    if (!BaseViewLayer::init())
        return false;
    setTag(kTag);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_common/Plist.plist");
    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    m_panel = layout ? layout->findDescendantByName("Image_bg") : nullptr;
    m_take = ui::findUnder<ui::Button>(m_panel, "Button_get");
    // The button is required along with the panel, because getCallback uses m_take without
    // checking it.
    if (!m_panel || !m_take)
        return false;
    Util::popView(m_panel);
    claim_view::bindClick(m_take, this, &UpdateGiftViewLayer::getCallback);
    const std::vector<RewardProp> row = rewards();
    for (int slot = 0; slot < kItemSlots; ++slot) {
        ui::Widget* item = itemOf(m_panel, slot);
        if (!item)
            continue;
        const std::size_t which = static_cast<std::size_t>(slot);
        // The size check comes first and guards row[which]. An item is shown only if it has a
        // reward and its picture could be made.
        const bool shown = which < row.size() && addItemSprite(item, row[which], 0);
        item->setVisible(shown);
        auto* amount = ui::findUnder<ui::TextWidget>(item, "BitmapFontLabel_num");
        if (shown && amount) {
            amount->setString("x" + std::to_string(row[which].num));
            // Pictures sit at order 0, amounts at 100 and the flying copies at 101, so the amount
            // covers the still picture and the flying one covers the amount.
            amount->setLocalZOrder(kAmountZOrder);
            amount->setVisible(row[which].type != CommonActivityManager::REWARD_SKILL);
        }
    }
    return true;
}

void UpdateGiftViewLayer::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back)
        (void)takeBackKey();
}

void UpdateGiftViewLayer::getCallback() {
    // Set at the first tap and not reset, since the popup closes after the grant. A second tap
    // during the flight would otherwise schedule a second payment.
    if (m_taken)
        return;
    m_taken = true;
    Util::playSoundButtonPress();
    m_take->setTouchEnabled(false);
    const std::vector<RewardProp> row = rewards();
    for (int slot = 0; slot < kItemSlots; ++slot) {
        ui::Widget* item = itemOf(m_panel, slot);
        const std::size_t which = static_cast<std::size_t>(slot);
        if (!item || which >= row.size())
            continue;
        // A second sprite is added for the flight; the one made in init stays in its place.
        if (Sprite* flying = addItemSprite(item, row[which], kAmountZOrder + 1)) {
            // The same scale the sprite was made with, so the growth of 0.4 starts from the size
            // on show.
            const float scale = claim_view::itemScale(row[which].type);
            claim_view::makePropItem(flying, scale, scale + kFlyUpGrowth);
        }
    }
    const WeakPtr<UpdateGiftViewLayer> self(this);
    // The grant waits for the flight to end, and the weak pointer turns it into nothing if the
    // popup is gone by then.
    runAction(Sequence::create(DelayTime::create(claim_view::kFlyUpSeconds), CallFunc::create([self] {
                                   if (UpdateGiftViewLayer* gift = self.get())
                                       gift->grant();
                               })));
}

void UpdateGiftViewLayer::grant() {
    {
        // The gift and the version's mark go to disk together: it is never taken twice, nor lost.
        const KeyValueStore::Batch batch;
        CommonActivityManager::getInstance()->provideReward(kActivity, kRow);
        GlobalData::setSafeBoolForKey(takenKey(), true);
    }
    log("update gift of version %s taken", GlobalData::getInstance()->host.m_version.c_str());
    // Closing comes last, once the batch has ended and the mark is stored.
    closeCallback();
}
