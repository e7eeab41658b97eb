/*
 * Supplies the claim views with item pictures, fly-up animations, the check for full counters and
 * the clean-up of their textures. A reward's type picks a picture name from a table, the name is
 * checked as a loaded frame or a file, and only then is a sprite or image made from it. The
 * animated sprites and the fireworks remove themselves, so callers should not hold plain pointers
 * to them afterwards.
 */
#include "features/activities/ClaimViewParts.h"

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/tables/RewardTables.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/core/Actions.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "services/GameSound.h"

using namespace engine;

namespace claim_view {

namespace {

constexpr int kKeyReward = 5;
constexpr int kFullCounter = 100;
constexpr const char* kItemSound = "sound/ogg/SFX_Match3_Ready.ogg";
constexpr const char* kClaimSound = "sound/ogg/SFX_Rescue_Jackpot.ogg";
constexpr const char* kFireworks = "particle_fireworks.plist";

bool isFrame(const std::string& name) {
    return SpriteFrameCache::getInstance()->hasSpriteFrame(name);
}

/// A frame while its sheet is loaded, else the file of that name; none, logged, when neither is there.
bool isAvailable(const std::string& name) {
    if (isFrame(name) || FileUtils::getInstance()->isFileExist(name))
        return true;
    logWarningf("Activities", "no picture %s for a reward item", name.c_str());
    return false;
}

// A loaded frame wins over a file of the same name, in the same order as `isAvailable`, which
// callers run first so that a name found nowhere does not get this far.
Sprite* pictureSprite(const std::string& name) {
    return isFrame(name) ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
}

} // namespace

std::string itemPicture(const RewardProp& reward, const ItemPictures& pictures) {
    // The lookup gives null for an unknown item, and building a `std::string` from null is
    // undefined, hence the switch to an empty string.
    const char* picture = rewardItemPicture(reward, pictures, kSkillItemPictures);
    return picture ? picture : "";
}

float itemScale(int type, const std::array<float, 12>& scales) {
    // A type outside the table gets 0, which draws the item at no size instead of reading past the
    // array.
    return tableEntry(scales, type).value_or(0.0f);
}

Sprite* makeItemSprite(const RewardProp& reward, const ItemPictures& pictures, float scale) {
    const std::string picture = itemPicture(reward, pictures);
    if (picture.empty() || !isAvailable(picture))
        return nullptr;
    Sprite* sprite = pictureSprite(picture);
    sprite->setScale(scale);
    // `setScale` sets both axes, so the mirroring has to follow it: keys at 0.7 end with X at -0.7
    // and Y at 0.7.
    if (reward.type == kKeyReward)
        sprite->setScaleX(-scale);
    return sprite;
}

bool loadItemImage(ui::ImageView* image, const RewardProp& reward, const ItemPictures& pictures) {
    const std::string picture = itemPicture(reward, pictures);
    if (!image || picture.empty() || !isAvailable(picture))
        return false;
    image->loadTexture(picture, isFrame(picture) ? ui::TextureSource::Frame : ui::TextureSource::File);
    // The extra sprite serves only to measure the picture. The size is set after the texture is
    // loaded, so the picture's own size is the one that stays.
    image->setContentSize(pictureSprite(picture)->getContentSize());
    return true;
}

float makePropItem(Node* sprite, float fromScale, float toScale) {
    constexpr float kRise = kFlyUpSeconds;
    GameSound::getInstance()->playEffect(kItemSound);
    sprite->setCascadeOpacityEnabled(true);
    // A mirrored item (the keys) stays mirrored as it grows.
    const float side = sprite->getScaleX() < 0 ? -1.0f : 1.0f;
    // `setScale` overwrites both axes, so `side` must be read before it and applied again after
    // it.
    sprite->setScale(fromScale);
    sprite->setScaleX(side * fromScale);
    // The parts end together: the delay and the fade take 0.3 s each, matching the 0.6 s of the
    // rise. The easing wraps the whole spawn, so the fade is slowed along with the movement.
    // `RemoveSelf` runs last, once the item has faded out.
    sprite->runAction(Sequence::create(
        EaseIn::create(Spawn::create(ScaleTo::create(kRise, side * toScale, toScale), MoveBy::create(kRise, {0, 98}),
                                     Sequence::create(DelayTime::create(0.3f), FadeOut::create(0.3f))),
                       2.8f),
        RemoveSelf::create()));
    return kRise;
}

// The 0.5 s delay and the 0.35 s fade add up to `kRise`. An item scale of 0.7 starts at 0.4 and
// grows to 0.8, a little past its normal size.
void flyUpGranted(Node* sprite, float itemScale) {
    constexpr float kRise = 0.85f;
    sprite->setScale(itemScale - 0.3f);
    sprite->runAction(
        Sequence::create(Spawn::create(ScaleTo::create(kRise, itemScale + 0.1f), MoveBy::create(kRise, {0, 80}),
                                       Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.35f))),
                         RemoveSelf::create()));
}

void celebrate(Node* parent, Vec2 at) {
    GameSound::getInstance()->playEffect(kClaimSound);
    ParticleSystem* fireworks = ParticleSystem::create(kFireworks);
    fireworks->setPosition(at);
    fireworks->setAutoRemoveOnFinish(true);
    parent->addChild(fireworks);
}

// Must run before anything is granted, as it compares with the counters held now. The first reward
// that reaches the limit ends the loop, so at most one toast appears.
bool refusesForFullCounters(const std::vector<RewardProp>& rewards) {
    GlobalData* data = GlobalData::getInstance();
    for (const RewardProp& reward : rewards) {
        const bool energy = reward.type == 6 || reward.type == 7;
        const bool keys = reward.type == kKeyReward;
        const int held = energy ? toReal(data->getPower()) : keys ? toReal(data->getKeyNumber()) : 0;
        // Reaching the limit exactly already refuses: 95 held plus 5 is 100 and is refused, while
        // 94 plus 5 passes. Other reward types are not limited.
        if ((energy || keys) && held + reward.num >= kFullCounter) {
            data->addFloatLabel(ZorvelTreeManager::getConfigString(energy ? "strMaxPower" : "strMaxKey"));
            return true;
        }
    }
    return false;
}

// `frame` must not be null and must already have its final size, which is read once here. With
// anchor and position at zero the table covers the frame from its lower left corner.
ui::TableView* addTable(ui::Widget* frame, ui::TableViewDataSource* source, ui::TableViewDelegate* delegate) {
    ui::TableView* table = ui::TableView::create(source, frame->getContentSize());
    table->setDirection(ui::ScrollView::Direction::Vertical);
    table->setAnchorPoint({0, 0});
    table->setPosition({0, 0});
    table->setDelegate(delegate);
    frame->addChild(table);
    return table;
}

// The two caches are looked up separately, so one being gone does not keep the other from being
// cleared.
void releasePictures(const char* sheet, std::initializer_list<const char*> textures) {
    if (SpriteFrameCache* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(sheet);
    if (TextureCache* cache = Singleton<TextureCache>::peek()) {
        for (const char* texture : textures)
            cache->removeTextureForKey(texture);
    }
}

std::string killBossText(const std::string& hint, int count) {
    std::string text = hint;
    // Only the first placeholder is replaced: "%d of %d" with 3 gives "3 of %d". A hint without
    // one comes back unchanged.
    if (const std::size_t place = text.find("%d"); place != std::string::npos)
        text.replace(place, 2, std::to_string(count));
    return text;
}

} // namespace claim_view
