// The lottery's set of nine boxes: laying it out, the tap on a box and the grant of its prize.
#include "features/lottery/LotteryScene.h"

#include "data/AchievementManager.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/tables/HeroTables.h"
#include "data/tables/RewardTables.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/offers/SalesPromotionView.h"

using namespace engine;

namespace {

// Passed with the player's highest level to the guide's level test before the key offer may open.
constexpr int kLotteryFeature = 5;
/// Pictures above this index are files of their own, the others frames of the shared sheet.
constexpr int kLastSharedPicture = 13;
// The prize picture sits this far above its box's position, while its amount stays on the position
// itself.
constexpr float kPrizeRise = 30;
// Shared by the key's flight, the hiding of the box and the showing of the prize, so that all
// three meet at 0.4 s. It must stay longer than kTapLockSeconds, because the flying key also
// carries the action that lifts the tap lock.
constexpr float kRevealDelay = 0.4f;

// An index outside gift_pic falls back to entry 0. Index 13 gives "ui_common/" plus its entry, a
// frame of the sheet, and index 14 gives its entry unchanged.
std::string prizeFrame(int png) {
    const std::size_t index = png >= 0 && png < static_cast<int>(gift_pic.size()) ? static_cast<std::size_t>(png) : 0;
    return png > kLastSharedPicture ? std::string(gift_pic[index]) : std::string("ui_common/") + gift_pic[index];
}

} // namespace

// Takes the set handed to setNextSet if there is one, and the exchange empties it, so that the
// next call draws again. Otherwise the set is drawn for the highest level. Later code indexes
// m_boxes by box number without a size check, which holds because the list is brought to nine
// entries here.
void LotteryScene::loadRewardData() {
    Reward_Data set = m_nextSet ? *std::exchange(m_nextSet, std::nullopt)
                                : GlobalData::getInstance()->getRewardData(toReal(GRD_MAXLEVEL_ID));
    m_level = set.level;
    m_price = set.price;
    m_boxes = std::move(set.boxes);
    // A table that gave fewer boxes leaves the others empty: nothing to win, nothing to grant.
    m_boxes.resize(kBoxCount);
    log("loadRewardData:----------------------------------------------");
    for (std::size_t index = 0; index < m_boxes.size(); ++index) {
        const Box_Base& box = m_boxes[index];
        log("%d id = %d type = %d var = %d png = %d fixed = %d jp = %d", static_cast<int>(index) + 1, box.id, box.type,
            box.var, box.png, box.fixed, box.jp ? 1 : 0);
    }
}

// Lays out a fresh set on the panel. The tap memory and the grant flags belong to one set and are
// cleared before the new prizes are loaded.
void LotteryScene::resetBox() {
    m_lastTappedBox = -1;
    m_granted.fill(false);
    loadRewardData();
    m_costDiamond->setString(format("%d", m_price));
    if (Node* jackpotBadge = m_boxPanel->getChildByName("Image_shoufaqijian"))
        jackpotBadge->setVisible(GlobalData::getInstance()->server.m_lotteryJackpotOn);
    // Counts the time to the next wiggle from this lay-out.
    m_lastWiggleMilliseconds = Clock::getInstance()->nowMilliseconds();
    float delay = 0;
    // Box 0 pops at once, box 1 after 0.06 s and box 8 after 0.48 s; each pop lasts 0.2 s, so the
    // last box settles at about 0.68 s.
    for (int index = 0; index < kBoxCount; ++index, delay += kBoxStagger) {
        const int prizeTag = kFirstPrizeTag + index;
        // A prize picture left from the last set goes before the next is added; the layout's element stays.
        for (Node* old = m_boxPanel->getChildByTag(prizeTag); old && old->getName().empty();
             old = m_boxPanel->getChildByTag(prizeTag))
            old->removeFromParent();
        if (Node* element = m_boxPanel->getChildByTag(prizeTag))
            element->setLocalZOrder(3);
        ui::Widget* button = box(index);
        if (!button)
            continue;
        // The box lies above its picture and amount, which are both added at order 1, and so
        // covers the amount until the tap hides it.
        button->setLocalZOrder(2);
        button->addClickEventListener([this](ui::Widget* sender) { clickBoxCallback(sender); });
        // An opened box was hidden by its tap, so it has to be brought back for the new set.
        button->setVisible(true);
        button->setScale(1);
        button->runAction(
            Sequence::create(DelayTime::create(delay), ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1)));

        const Box_Base& prize = m_boxes[static_cast<std::size_t>(index)];
        // The old amount goes before the jackpot test below; otherwise a box that now holds the
        // jackpot could keep the number of the last set.
        if (m_boxPanel->getChildByTag(kFirstAmountTag + index))
            m_boxPanel->removeChildByTag(kFirstAmountTag + index);
        // The jackpot gets neither picture nor amount here; an element of the layout with the
        // box's prize tag stands for it.
        if (prize.id == kJackpotPrizeId)
            continue;
        Sprite* picture = Sprite::createWithSpriteFrameName(prizeFrame(prize.png));
        picture->setScale(prize.png > kLastSharedPicture ? 1 : 0.5f);
        picture->setPosition(button->getPosition() + Vec2(0, kPrizeRise));
        picture->setVisible(false);
        m_boxPanel->addChild(picture, 1, prizeTag);
        // A prize shown on a reward card gets no number on the board.
        if (!prize.jp) {
            Label* amount = Label::createWithBMFont("ui_common/Material_number.fnt", format("%d", prize.var));
            amount->setPosition(button->getPosition());
            m_boxPanel->addChild(amount, 1, kFirstAmountTag + index);
        }
    }
}

// Opens a box: spends a key, flies it over, then shows the picture and hands it to addGift. The
// prize is read from m_boxes by index, so nothing is drawn at the tap.
void LotteryScene::clickBoxCallback(Node* boxNode) {
    const int tag = boxNode ? boxNode->getTag() : -1;
    const int index = tag - kFirstBoxTag;
    // All refusals come before the key is spent. The index is the tag less 100, so tag 104 is box
    // 4, and a null node gives tag -1 and fails the range test. The last tapped box is refused
    // too, since it stays visible for 0.4 s after its tap.
    if (m_busy || m_touchCount > 0 || m_tapLock || tag == m_lastTappedBox || index < 0 || index >= kBoxCount)
        return;
    GlobalData* data = GlobalData::getInstance();
    // A false result means no key could be spent: the box stays closed, and the key offer may open
    // if the level suffices, none is open yet and no box is moving.
    if (!data->addKeyNumber(-1)) {
        UpdateHammer(false);
        Scene* scene = Director::getInstance()->getRunningScene();
        const bool offerOpen = scene && scene->getChildByTag(SalesPromotionView::kTag);
        if (NewPlayerGuiderManager::getInstance()->isSystemLevelEnough(kLotteryFeature, toReal(GRD_MAXLEVEL_ID)) &&
            scene && !offerOpen && !isHaveMovingBox() && game_version != 2) {
            if (SalesPromotionView* offer = SalesPromotionView::create())
                scene->addChild(offer, {}, SalesPromotionView::kTag);
        }
        return;
    }
    log("box id = %d", tag);
    m_refresh = true;
    setMainViewBtnDisable();
    m_lastTappedBox = tag;
    boxNode->runAction(Sequence::create(DelayTime::create(kRevealDelay), Hide::create()));
    m_tapLock = true;

    // The key flies from its holder to the box.
    const Vec2 keyAt = m_background->convertToNodeSpace(m_key->getParent()->convertToWorldSpace(m_key->getPosition()));
    const Vec2 boxAt = m_background->convertToNodeSpace(m_boxPanel->convertToWorldSpace(boxNode->getPosition()));
    // The board's key element, while its sheet is in; the holder's own key otherwise.
    Sprite* flyingKey = Sprite::createWithSpriteFrameName(
        SpriteFrameCache::getInstance()->hasSpriteFrame("element7.png") ? "element7.png" : "key_draw/key.png");
    flyingKey->setPosition(keyAt);
    flyingKey->setGlobalZOrder(100);
    m_background->addChild(flyingKey, {}, kFlyingKeyTag);
    flyingKey->runAction(Sequence::create(CallFuncN::create([this](Node* key) { playSound(key); }),
                                          MoveTo::create(kRevealDelay, boxAt), RemoveSelf::create()));
    // The lock is lifted by the key's own second action at 0.2 s, while the key is still in flight
    // until 0.4 s. Removing the key earlier would leave m_tapLock raised.
    flyingKey->runAction(
        Sequence::create(DelayTime::create(kTapLockSeconds), CallFunc::create([this] { m_tapLock = false; })));

    const Box_Base& prize = m_boxes[static_cast<std::size_t>(index)];
    // A card prize blocks further taps until moveToTerminal clears the flag. Other prizes leave it
    // down, so the next box can be opened while this one is still flying.
    m_busy = prize.jp;
    // Box tag 104 belongs to picture tag 204. The picture runs the sequence itself, so addGift
    // receives the node whose tag names the prize.
    if (Node* picture = m_boxPanel->getChildByTag(tag + (kFirstPrizeTag - kFirstBoxTag))) {
        picture->runAction(Sequence::create(DelayTime::create(kRevealDelay), Show::create(),
                                            CallFunc::create([this, boxNode] { playSound(boxNode); }),
                                            CallFunc::create([this, boxNode] { addBurst(boxNode); }),
                                            CallFuncN::create([this](Node* shown) { addGift(shown); })));
    }
    UpdateHammer(false);
    data->SDKSTATICS("STATICS_HIT_WATERMELON", "1");
    AchievementManager::getInstance()->updateAchieveCount(ACHI_LOTTERY_BOXES_OPENED, 1);
}

// Turns a picture's tag back into its prize, so 203 gives entry 3. Null and tags outside 200 to
// 208 give null, which callers test for.
const Box_Base* LotteryScene::boxOfPicture(const Node* picture) const {
    const int index = picture ? picture->getTag() - kFirstPrizeTag : -1;
    return index >= 0 && index < kBoxCount ? &m_boxes[static_cast<std::size_t>(index)] : nullptr;
}

void LotteryScene::saveData(Node* picture) {
    const Box_Base* prize = boxOfPicture(picture);
    // The jackpot is not granted here; its box is counted when the claim form closes.
    if (!prize || prize->id == kJackpotPrizeId)
        return;
    // Each box of a set pays once, whatever asks again.
    if (std::exchange(m_granted[static_cast<std::size_t>(picture->getTag() - kFirstPrizeTag)], true)) {
        logWarning("Lottery", "a prize was asked for twice; it is given once");
        return;
    }
    GlobalData* data = GlobalData::getInstance();
    if (prize->id > 0)
        data->addRandomBoxOwnedTimes(prize->id);
    // With fixed at 1 a skill card pays its var in yellow coins and a raise of the energy limit
    // adds nothing; the other types ignore the flag.
    const bool base = prize->fixed == 1;
    switch (prize->type) {
    case BOX_SKILL_CARD:
        if (base) {
            data->addCoinYellow(prize->var);
        } else if (isSkillId(prize->var)) {
            const HeroID hero = GlobalData::getHeroIDBySkillID(prize->var);
            data->unlockFiend(hero, true);
            data->addSkillLevel(prize->var, 1);
            data->SDKSTATICS(StaticsSkill[static_cast<std::size_t>(hero)], "1");
        }
        break;
    case BOX_YELLOW_COINS:
        data->addCoinYellow(prize->var);
        break;
    case BOX_BLUE_COINS:
        data->addCoinBlue(prize->var);
        break;
    case BOX_DIAMONDS:
        data->addDiamond(prize->var);
        break;
    case BOX_ENERGY:
        data->addPower(prize->var, false);
        break;
    case BOX_ENERGY_MAX:
        if (!base)
            data->setMaxPower(data->getMaxPower() + prize->var);
        break;
    default:
        log("box type %d grants nothing", prize->type);
        break;
    }
    // Reached for every type, even one that grants nothing, so the count of closed boxes falls by
    // one for each box paid.
    --m_boxesLeft;
    m_refresh = true;
}
