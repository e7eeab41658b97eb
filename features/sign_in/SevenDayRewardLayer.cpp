/*
 * Draws the seven sign-in slots and runs the claim of the day that is next. `init` finds the
 * widgets and flattens the activity's rows into one reward list; `reloadData` then sets the button
 * and has each slot drawn by `setRewardBarInfo`. `getReward` only starts the flight of the items:
 * the grant and the new progress follow in a delayed callback, which ends in another `reloadData`.
 * In between, `m_claiming` keeps a second claim out.
 */
#include "features/sign_in/SevenDayRewardLayer.h"

#include "engine/base/RestoreOnShutdown.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Actions.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/activities/ClaimViewParts.h"
#include "features/activities/CommonActivityManager.h"
#include "features/sign_in/SevenDayRewardManager.h"
#include "services/Util.h"
#include "services/host/AdmobHelper.h"

#include <string>

using namespace engine;

namespace {

const RestoreOnShutdown restoreInstance{SevenDayRewardLayer::Instance};
constexpr int kLastDay = SevenDayRewardManager::kDays;
// Finds the running pulse again, so that it can be stopped before a new one starts and when a
// claim begins.
constexpr int kPulseTag = 4711;
constexpr float kPulseSeconds = 0.6f;
// Added to an item's own scale for its flight: an item at 0.8 gets 1.2 as its second scale.
constexpr float kFlyUpGrowth = 0.4f;
/// The reward pictures a slot shows; removed before the slot is drawn again.
constexpr int kItemTag = 300;
constexpr int kGotZOrder = 200;
constexpr int kAmountZOrder = 100;
constexpr float kItemDrop = 10;
constexpr float kSeventhDaySpread = 70;

/// The sign-in draws the diamonds as a chest.
constexpr claim_view::ItemPictures kSignInItemPictures = claim_view::onTheMap(rewardIconPic);
/// A skill is drawn at the size of the other items.
constexpr std::array<float, 12> kSignInScales{0, 0.6f, 0.8f, 0.8f, 0.65f, 1.2f, 0.78f, 0.62f, 0.8f, 1.2f, 1.2f, 1.2f};

SevenDayRewardManager* progress() {
    return SevenDayRewardManager::getInstance();
}

/// Where a slot's items stand, and the labels of their amounts: one in the middle, or two for the seventh day.
struct SlotItem {
    int entry;
    float dx;
    const char* amountLabel;
};

// Turns a day into places in the flattened list: day 3 gives entry 2, day 7 gives entries 6 and 7.
// This fits only while each of the first six rows holds exactly one reward.
std::vector<SlotItem> itemsOf(int day) {
    if (day == kLastDay)
        return {{kLastDay - 1, -kSeventhDaySpread, "BitmapFontLabel_num_0"},
                {kLastDay, kSeventhDaySpread, "BitmapFontLabel_num_1"}};
    return {{day - 1, 0, "BitmapFontLabel_num"}};
}

Sprite* addItem(ui::ImageView* slot, const RewardProp& reward, float dx, int tag) {
    const float scale = claim_view::itemScale(reward.type, kSignInScales);
    Sprite* sprite = claim_view::makeItemSprite(reward, kSignInItemPictures, scale);
    if (!sprite)
        return nullptr;
    // Places are counted from the slot's corner. In a slot of 200 by 100 a single item stands at
    // (100, 40), and the seventh day's pair at x 30 and 170.
    const Size size = slot->getContentSize();
    sprite->setPosition(size.width / 2 + dx, size.height / 2 - kItemDrop);
    slot->addChild(sprite, 0, tag);
    return sprite;
}

} // namespace

SevenDayRewardLayer::SevenDayRewardLayer() {
    setLocalZOrder(kZOrder);
    // The banner goes with the popup: asked for here unless an ad is showing, and hidden in the
    // destructor in either case.
    if (!AdmobHelper::isAdShowing)
        AdmobHelper::bannerAdShow();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

SevenDayRewardLayer::~SevenDayRewardLayer() {
    AdmobHelper::bannerAdHide();
    // A popup made directly with `create` may not be the shared one, and its end must not clear
    // the pointer to another.
    if (Instance == this)
        Instance = nullptr;
    claim_view::releasePictures(kSheet, {"achievement/Plist.png", "achievement/Achievement_bg.png",
                                         "achievement/digitaldiban0.png", "achievement/linquziti.png",
                                         "achievement/Seven_daysshuzi.png"});
}

SevenDayRewardLayer* SevenDayRewardLayer::getInstance() {
    // A failed creation leaves the pointer null, so the next call tries again. The popup is not
    // added to a parent here.
    if (!Instance)
        Instance = create();
    return Instance;
}

bool SevenDayRewardLayer::init() {
    if (!BaseViewLayer::init())
        return false;
    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    m_bg = layout ? ui::findUnder<ui::ImageView>(layout, "Image_bg") : nullptr;
    m_get = ui::findUnder<ui::Button>(m_bg, "Button_get");
    m_bar = ui::findUnder<ui::Widget>(m_bg, "Image_bar");
    // These three are required, as `reloadData` uses the button without a test. The caption looked
    // up below is optional and is tested at each use.
    if (!m_bg || !m_get || !m_bar)
        return false;
    Util::popView(m_bg);
    claim_view::bindClick<BaseViewLayer>(ui::findUnder<ui::Button>(m_bg, "Button_close"), this,
                                         &BaseViewLayer::closeCallback);
    claim_view::bindClick(m_get, this, &SevenDayRewardLayer::getReward);
    m_getCaption = ui::findUnder<ui::Widget>(m_get, "Button_To_receive");
    if (m_getCaption)
        m_getCaption->setTouchEnabled(false);
    // The rows' own borders are lost here, so the order of rows and rewards alone decides which
    // slot shows what.
    for (const auto& row : CommonActivityManager::getInstance()->getActivityRewardCfg(kActivity).conditions)
        m_rewards.insert(m_rewards.end(), row.rewards.begin(), row.rewards.end());
    reloadData();
    return true;
}

// Null when the bar has no such child or the child is not an image; callers skip that day.
ui::ImageView* SevenDayRewardLayer::slotOf(int day) const {
    return m_bar ? dynamic_cast<ui::ImageView*>(m_bar->getChildByName("Image_item" + std::to_string(day))) : nullptr;
}

// Points into `m_rewards`, which only `init` fills, so the pointer holds for the popup's life.
const RewardProp* SevenDayRewardLayer::entry(int index) const {
    return index >= 0 && index < static_cast<int>(m_rewards.size()) ? &m_rewards[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

void SevenDayRewardLayer::reloadData() {
    // A claim under way counts as not claimable, which keeps the button dull until its grant.
    m_canGetToday = SevenDayRewardManager::canGetReward() && !m_claiming;
    m_get->setBright(m_canGetToday);
    m_get->setTouchEnabled(m_canGetToday);
    if (m_getCaption)
        m_getCaption->setBright(m_canGetToday);
    // Each refresh starts from rest: otherwise pulses would pile up, and one stopped halfway would
    // leave the button slightly enlarged. A full pulse takes 1.2 seconds.
    m_get->stopActionByTag(kPulseTag);
    m_get->setScale(1);
    if (m_canGetToday) {
        Action* pulse = RepeatForever::create(
            Sequence::create(ScaleTo::create(kPulseSeconds, 1.05f), ScaleTo::create(kPulseSeconds, 1.0f)));
        pulse->setTag(kPulseTag);
        m_get->runAction(pulse);
    }
    for (int day = 1; day <= kLastDay; ++day) {
        if (ui::ImageView* slot = slotOf(day)) {
            // The tag comes first, because `setRewardBarInfo` reads the day from it.
            slot->setTag(day);
            setRewardBarInfo(slot);
        }
    }
}

void SevenDayRewardLayer::setRewardBarInfo(ui::ImageView* slot) {
    if (!slot)
        return;
    const int day = slot->getTag();
    // With next at 4, slots 1 to 3 show as claimed. A next of 1 marks none by that comparison, and
    // it occurs both before the first claim ever and after the seventh day; a stored last date
    // tells the two apart.
    const int next = progress()->getCanGetDay();
    // After the seventh day the sequence begins again; for the rest of that day every slot shows as claimed.
    const bool allClaimed = next == 1 && !m_canGetToday && progress()->getLastClaimDate().day != 0;
    if (Node* got = slot->getChildByName("Image_got")) {
        got->setLocalZOrder(kGotZOrder);
        got->setVisible(day < next || allClaimed);
    }
    const bool today = m_canGetToday && day == next;
    const char* ground = day == kLastDay ? (today ? "achievement/daban2.png" : "achievement/daban1.png")
                                         : (today ? "achievement/digitaldiban5.png" : "achievement/digitaldiban0.png");
    slot->loadTexture(ground, ui::TextureSource::Frame);

    // A loop, because the seventh day has two pictures under the same tag. Flying items carry
    // another tag and stay.
    while (Node* old = slot->getChildByTag(kItemTag))
        old->removeFromParent();
    for (const SlotItem& item : itemsOf(day)) {
        const RewardProp* reward = entry(item.entry);
        auto* amount = ui::findUnder<ui::TextWidget>(slot, item.amountLabel);
        // Adds the picture as well as testing for it. An amount without a picture is hidden, so a
        // reused label never keeps an old number in sight.
        const bool shown = reward && addItem(slot, *reward, item.dx, kItemTag);
        if (amount) {
            amount->setVisible(shown);
            amount->setLocalZOrder(kAmountZOrder);
            if (shown)
                amount->setString("x" + std::to_string(reward->num));
        }
    }
}

void SevenDayRewardLayer::getReward() {
    // Tested again at the tap, since the button shows only what held at the last refresh.
    if (m_claiming || !SevenDayRewardManager::canGetReward()) {
        reloadData();
        return;
    }
    m_claiming = true;
    const int day = progress()->getCanGetDay();
    m_get->setBright(false);
    m_get->setTouchEnabled(false);
    m_get->stopActionByTag(kPulseTag);
    if (m_getCaption)
        m_getCaption->setBright(false);
    if (ui::ImageView* slot = slotOf(day)) {
        for (const SlotItem& item : itemsOf(day)) {
            const RewardProp* reward = entry(item.entry);
            // A second sprite over the one at rest; the tag -1 keeps it out of the removal in
            // `setRewardBarInfo`.
            Sprite* flying = reward ? addItem(slot, *reward, item.dx, -1) : nullptr;
            if (!flying)
                continue;
            const float scale = claim_view::itemScale(reward->type, kSignInScales);
            claim_view::makePropItem(flying, scale, scale + kFlyUpGrowth);
        }
    }
    // The claim belongs to the day of the tap, even when its grant comes after midnight.
    const SevenDayRewardManager::Date claimedOn = SevenDayRewardManager::today();
    // The callback must not keep the popup alive or touch it once it is gone; in that case it
    // returns before granting or recording anything.
    const WeakPtr<SevenDayRewardLayer> self(this);
    runAction(Sequence::create(DelayTime::create(claim_view::kFlyUpSeconds), CallFunc::create([self, day, claimedOn] {
                                   SevenDayRewardLayer* popup = self.get();
                                   if (!popup)
                                       return;
                                   {
                                       // Holds grant and progress together in one batch, which
                                       // closes before the refresh below. `setGotReward` opens its
                                       // own batch inside it.
                                       const KeyValueStore::Batch batch;
                                       CommonActivityManager::getInstance()->provideReward(kActivity, day);
                                       progress()->setGotReward(claimedOn);
                                   }
                                   // Cleared before the refresh, which reads it. After a tap just
                                   // before midnight the new day may already be open, and the
                                   // button has to wake for it.
                                   popup->m_claiming = false;
                                   popup->reloadData();
                               })));
}
