/*
 * Shows the red envelope popup, fills its two item slots and lets the player claim once a day. The
 * view holds no claim state of its own: isClaimable asks CommonActivityManager when the popup is
 * built and again at the press. A claim then runs in a fixed order: check, refusal for full
 * counters, grant, animation, disabled button, delayed close.
 */
#include "features/activities/FestivalRedBagActivityView.h"

#include "engine/base/WeakPtr.h"
#include "engine/core/Actions.h"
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
// The condition of the activity's single row, used both to look up the rewards and to mark the
// claim.
constexpr int kRow = -1;
constexpr int kItemSlots = 2;

CommonActivityManager* activities() {
    return CommonActivityManager::getInstance();
}

std::vector<RewardProp> rewards() {
    return activities()->getRewardConditionCfg(FestivalRedBagActivityView::kActivity, kRow).rewards;
}

} // namespace

FestivalRedBagActivityView::~FestivalRedBagActivityView() {
    unscheduleAllCallbacks();
    claim_view::releasePictures(kSheet, {"confirm/Plist.png"});
}

bool FestivalRedBagActivityView::isClaimable() {
    // Without its row in the configuration a claim would give nothing and still use up the day.
    return activities()->isActivityOpen(kActivity) && activities()->isRedBagClaimable() && !rewards().empty();
}

bool FestivalRedBagActivityView::init() {
    if (!ActivityPopupLayer::init())
        return false;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    ui::LoadedLayout* layout = loadLayout(kLayoutFile);
    m_envelope = layout ? ui::findUnder<ui::ImageView>(layout, "Image_red_envelope") : nullptr;
    m_claim = ui::findUnder<ui::Button>(m_envelope, "Button_linquanniu");
    m_caption = ui::findUnder<ui::Button>(m_envelope, "Button_To_receive66");
    // Only the envelope and the claim button are required. The caption may be missing, which is
    // why setClaimable tests it.
    if (!m_envelope || !m_claim)
        return false;
    Util::popView(m_envelope);
    claim_view::bindClick(ui::findUnder<ui::Button>(m_envelope, "Button_guanbi"), this,
                          &FestivalRedBagActivityView::clickCloseBtnCallback);
    claim_view::bindClick(m_claim, this, &FestivalRedBagActivityView::clickGetBtnCallback);

    const std::vector<RewardProp> row = rewards();
    // Slots count from 1 and rewards from 0. With one reward only slot 1 is filled; a third reward
    // would be granted but not shown.
    for (int slot = 1; slot <= kItemSlots && slot <= static_cast<int>(row.size()); ++slot) {
        const RewardProp& reward = row[static_cast<std::size_t>(slot - 1)];
        auto* icon = ui::findUnder<ui::ImageView>(m_envelope, "Image_icon" + std::to_string(slot));
        if (!claim_view::loadItemImage(icon, reward, claim_view::kEnvelopeItemPictures))
            continue;
        icon->setScale(claim_view::itemScale(reward.type));
        if (auto* amount = ui::findUnder<ui::TextWidget>(m_envelope, "BitmapFontLabel_shuzi" + std::to_string(slot))) {
            amount->setString("x" + std::to_string(reward.num));
            // For a skill, num is its id, so a text such as "x4" would be read as an amount.
            amount->setVisible(reward.type != CommonActivityManager::REWARD_SKILL);
        }
    }
    setClaimable(isClaimable());
    return true;
}

void FestivalRedBagActivityView::setClaimable(bool claimable) {
    m_claim->setEnabled(claimable);
    m_claim->setBright(claimable);
    if (m_caption) {
        // The caption is a button used as a label: it is never enabled, and only its brightness
        // follows the state.
        m_caption->setEnabled(false);
        m_caption->setBright(claimable);
    }
}

void FestivalRedBagActivityView::clickCloseBtnCallback() {
    Util::playSoundButtonPress();
    close();
}

void FestivalRedBagActivityView::clickGetBtnCallback() {
    Util::playSoundButtonPress();
    // The popup may have stood open past a claim or past the activity's end.
    if (!isClaimable()) {
        setClaimable(false);
        return;
    }
    const std::vector<RewardProp> row = rewards();
    // Asked before anything is granted, so a refusal does not use up the day.
    if (claim_view::refusesForFullCounters(row))
        return;
    {
        // The rewards, the mark and the day of the claim go to disk together.
        const KeyValueStore::Batch batch;
        activities()->provideReward(kActivity, kRow);
    }
    const Size size = m_envelope->getContentSize();
    claim_view::celebrate(m_envelope, {size.width / 2, size.height - 20});
    for (int slot = 1; slot <= kItemSlots && slot <= static_cast<int>(row.size()); ++slot) {
        const RewardProp& reward = row[static_cast<std::size_t>(slot - 1)];
        auto* icon = ui::findUnder<ui::ImageView>(m_envelope, "Image_icon" + std::to_string(slot));
        const float scale = claim_view::itemScale(reward.type);
        Sprite* flying = icon ? claim_view::makeItemSprite(reward, claim_view::kEnvelopeItemPictures, scale) : nullptr;
        if (!flying)
            continue;
        const Size iconSize = icon->getContentSize();
        // The sprite is a child of this layer and not of the envelope, so the icon's centre goes
        // through world space to get its position here.
        flying->setPosition(convertToNodeSpace(icon->convertToWorldSpace({iconSize.width / 2, iconSize.height / 2})));
        addChild(flying, 10);
        claim_view::flyUpGranted(flying, scale);
    }
    // Disabled at once, because the popup stays on screen until the delay ends.
    setClaimable(false);
    // The close button still works during the delay, so the callback holds a weak pointer and does
    // nothing when the view is gone.
    const WeakPtr<FestivalRedBagActivityView> self(this);
    runAction(Sequence::create(DelayTime::create(kCloseDelay), CallFunc::create([self] {
                                   if (FestivalRedBagActivityView* view = self.get())
                                       view->close();
                               })));
}
