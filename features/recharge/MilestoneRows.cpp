/*
 * Turns a reward list into the slots of a milestone row, decides whether a claim has to be
 * refused, and plays the show of a claim. `fillSlots` and `flyUp` both get an item's picture and
 * scale from `itemLook` through `Slots::look`, so a claimed item rises with the picture its slot
 * had. Rewards pair with slots by position, the first reward with slot 1. Nothing is kept between
 * calls, and `refusal` only reads the player's counts, so it has to be asked before the rewards
 * are granted.
 */
#include "features/recharge/MilestoneRows.h"

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/activities/CommonActivityManager.h"
#include "data/tables/RewardTables.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "menus/offers/GiftOfferParts.h"
#include "services/GameSound.h"

using namespace engine;

namespace MilestoneRows {

namespace {

// The first count that is refused; 99 is still allowed.
constexpr int kFullCount = 100;
constexpr float kRiseSeconds = 0.85f;
// Delay and fade add up to the rise, 0.5 + 0.35 = 0.85 seconds, so an item is fully faded just as
// it stops. Change the three together.
constexpr float kFadeDelay = 0.5f;
constexpr float kFadeSeconds = 0.35f;
constexpr float kRise = 80;
// Subtracted from the item's scale, as the growth is added to it: an item of scale 0.54 grows from
// 0.24 to 0.64. A scale of 0.3 or less would start at zero or below.
constexpr float kStartShrink = 0.3f;
constexpr float kEndGrowth = 0.1f;
constexpr float kFireworksBelowTop = 200;

} // namespace

std::optional<ItemLook> itemLook(const RewardProp& reward, const ScaleTable& scales,
                                 std::string (*skillPicture)(int skill)) {
    const std::optional<float> scale = tableEntry(scales, reward.type);
    // The lower bound also drops type 0, although the scale table has an entry for it.
    if (!scale || reward.type < CommonActivityManager::REWARD_SKILL)
        return std::nullopt;
    if (reward.type == CommonActivityManager::REWARD_SKILL) {
        // `skillPicture` is called only with a valid skill id, and an empty name counts as no
        // look.
        std::string picture = isSkillId(reward.num) ? skillPicture(reward.num) : std::string();
        return picture.empty() ? std::nullopt : std::optional<ItemLook>({std::move(picture), *scale});
    }
    const char* picture = rewardItemPicture(reward, rewardIconPic0);
    return picture ? std::optional<ItemLook>({picture, *scale}) : std::nullopt;
}

ui::Widget* addRow(ui::TableViewCell* cell, const char* file, int tag, Vec2 place) {
    ui::LoadedLayout* layout = cell ? ui::loadLayout(file) : nullptr;
    auto* row = layout ? ui::findUnder<ui::Widget>(layout, "root") : nullptr;
    if (!row)
        return nullptr;
    // Leaving the loaded layout can drop the last reference to the row, so this one holds it until
    // the cell has taken it as a child.
    const RefPtr<ui::Widget> keep(row);
    row->setSwallowTouches(false);
    row->removeFromParent();
    row->setAnchorPoint({0, 0});
    row->setPosition(place);
    // The tag is how an update finds the row in its cell again.
    row->setTag(tag);
    cell->addChild(row);
    return row;
}

void fillSlots(Node* row, const std::vector<RewardProp>& rewards, const Slots& slots) {
    for (int slot = 1; row && slot <= slots.count; ++slot) {
        Node* background = row->findDescendantByName(format(slots.background, slot));
        if (!background)
            continue;
        // Hidden before the checks, so a slot that fails one of them does not keep showing what an
        // earlier draw put there.
        background->setVisible(false);
        const std::size_t index = static_cast<std::size_t>(slot - 1);
        const RewardProp* reward = index < rewards.size() ? &rewards[index] : nullptr;
        const std::optional<ItemLook> look = reward ? slots.look(*reward) : std::nullopt;
        // A picture whose frame is not in the cache leaves the slot hidden too, since the frame
        // also gives the image its size below.
        SpriteFrame* frame = look ? SpriteFrameCache::getInstance()->getSpriteFrameByName(look->picture) : nullptr;
        if (!frame)
            continue;
        background->setVisible(true);
        if (auto* image = dynamic_cast<ui::ImageView*>(row->findDescendantByName(format(slots.picture, slot)))) {
            image->loadTexture(look->picture, ui::TextureSource::Frame);
            // The size comes from the frame, so the scale applies to the picture's own size and
            // not to one left from another item.
            image->setContentSize(frame->getOriginalSize());
            image->setScale(look->scale);
        }
        if (auto* label = dynamic_cast<ui::TextWidget*>(row->findDescendantByName(format(slots.amount, slot)))) {
            // For a skill `num` is its id and not an amount, so the label is hidden.
            label->setVisible(reward->type != CommonActivityManager::REWARD_SKILL);
            label->setString("x" + std::to_string(reward->num));
        }
    }
}

std::optional<std::string> refusal(const std::vector<RewardProp>& rewards, bool energyMaximumCounts) {
    const GlobalData* data = GlobalData::getInstance();
    for (const RewardProp& reward : rewards) {
        const bool energy = reward.type == CommonActivityManager::REWARD_ENERGY ||
                            (energyMaximumCounts && reward.type == CommonActivityManager::REWARD_ENERGY_MAX);
        // Energy of 95 with a reward of 5 makes 100 and is refused; a reward of 4 makes 99 and
        // passes. The first reward that blocks decides which text is returned.
        if (energy && toReal(data->getPower()) + reward.num >= kFullCount)
            return ZorvelTreeManager::getConfigString("strMaxPower");
        if (reward.type == CommonActivityManager::REWARD_KEY && toReal(data->getKeyNumber()) + reward.num >= kFullCount)
            return ZorvelTreeManager::getConfigString("strMaxKey");
    }
    return std::nullopt;
}

void celebrate(Node* view) {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_Rescue_Jackpot.ogg");
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    const Size visible = Director::getInstance()->getVisibleSize();
    // The visible area need not start at zero, so its origin is added to both coordinates.
    GiftOfferParts::addFireworks(view, {origin.x + visible.width / 2, origin.y + visible.height - kFireworksBelowTop});
}

void flyUp(Node* view, const Node* row, const std::vector<RewardProp>& rewards, const Slots& slots) {
    // Stops at the shorter of slots and rewards, and does nothing without a view or a row.
    for (int slot = 1; view && row && slot <= slots.count && slot <= static_cast<int>(rewards.size()); ++slot) {
        const std::optional<ItemLook> look = slots.look(rewards[static_cast<std::size_t>(slot - 1)]);
        const Node* from = row->findDescendantByName(format(slots.background, slot));
        Sprite* item = look && from ? Sprite::createWithSpriteFrameName(look->picture) : nullptr;
        if (!item)
            continue;
        const Size size = from->getContentSize();
        // The item becomes a child of `view`, not of the row, so the slot's centre goes through
        // world space into the view's own coordinates.
        item->setPosition(view->convertToNodeSpace(from->convertToWorldSpace({size.width / 2, size.height / 2})));
        item->setScale(look->scale - kStartShrink);
        view->addChild(item, 20);
        // The spawn lasts as long as its longest part, so the item removes itself only after both
        // rise and fade are done.
        item->runAction(Sequence::create(
            Spawn::create(ScaleTo::create(kRiseSeconds, look->scale + kEndGrowth),
                          MoveBy::create(kRiseSeconds, {0, kRise}),
                          Sequence::create(DelayTime::create(kFadeDelay), FadeOut::create(kFadeSeconds))),
            RemoveSelf::create()));
    }
}

std::string amountText(int tenths) {
    // Whole units are printed without a decimal. The division by 10.0 keeps the tenth that an
    // integer division would drop: 5 gives "0.5".
    if (tenths % 10 == 0)
        return std::to_string(tenths / 10);
    return format("%.1f", tenths / 10.0);
}

} // namespace MilestoneRows
