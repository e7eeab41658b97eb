// How an opened prize is presented: it shakes, then flies to its counter on the display and is granted on the way,
// or is first shown on a reward card and flies home when the card closes; the jackpot asks for the winner's contact.
#include "features/lottery/LotteryScene.h"

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Resident.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/lottery/ZorvelGKLayer.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/offers/LotteryView.h"
#include "services/GameSound.h"

#include <algorithm>
#include <array>

using namespace engine;

namespace {

constexpr const char* kMeteorSound = "sound/ogg/SFX_Rescue_MeteorDust.ogg";
constexpr const char* kJackpotSound = "sound/ogg/SFX_Rescue_Jackpot.ogg";
// Given by targetOf for pictures 1 to 3 and compared again on arrival, where it adds a sound.
constexpr int kEnergyCode = 5;
constexpr int kCoinCount = 10;
// The last of the ten coins starts at 0.9 s and, with 0.8 s of flight, lands at 1.7 s.
constexpr float kCoinInterval = 0.1f;
constexpr float kHomeSeconds = 0.8f;
constexpr float kCoinShrinkSeconds = 1.1f;
constexpr int kCoinScatter = 20;
// May give null, so each caller tests the result before it touches the display.
MainViewLayer* display() {
    return Resident<MainViewLayer>::peek();
}

const char* coinPicture(int type) {
    switch (type) {
    case BOX_YELLOW_COINS:
        return "ui_common/Card_Resource_A_01.png";
    case BOX_BLUE_COINS:
        return "ui_common/Card_Resource_B_01.png";
    default:
        return "ui_common/Card_Gem_01.png";
    }
}

/// The grow-and-rock of a prize coming out of its box.
Action* shake(float pulse) {
    // The turns last 0.6 s together, the same as the scaling, and add up to zero degrees, so the
    // picture ends upright.
    return Spawn::create(ScaleTo::create(LotteryScene::kShakeSeconds, pulse),
                         Sequence::create(RotateBy::create(0.15f, 15), RotateBy::create(0.15f, -15),
                                          RotateBy::create(0.1f, -10), RotateBy::create(0.1f, 10),
                                          RotateBy::create(0.05f, 5), RotateBy::create(0.05f, -5)));
}

/// To the counter in 0.8 s, growing back to full size and shrinking to half on the way.
Action* homeRun(Vec2 target) {
    return Spawn::create(
        MoveTo::create(kHomeSeconds, target),
        Sequence::create(ScaleTo::create(kHomeSeconds / 2, 1), ScaleTo::create(kHomeSeconds / 2, 0.5f)));
}

// Tells the guide that a prize was drawn. It is run for card prizes that come home without a coin
// shower.
void lotteryDrawn() {
    NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(NewPlayerGuiderManager::TIME_POINT_LOTTERY_DRAWN);
}

} // namespace

void LotteryScene::bringToTop(Node* node) {
    node->setGlobalZOrder(1000);
}

void LotteryScene::setJpNull(Node* node) {
    node->removeFromParent(true);
}

void LotteryScene::playSound(Node* node) const {
    // The tag alone chooses the sound: 1000 is the flying key, 100 to 108 a box breaking, 200 to
    // 208 a prize. Other tags are silent, so nodes that are to sound must keep to these ranges.
    const int tag = node->getTag();
    log("sound tag = %d", tag);
    GameSound* sound = GameSound::getInstance();
    if (tag == kFlyingKeyTag) {
        sound->playEffect("sound/ogg/SFX_Rescue_KeyTurning.ogg");
    } else if (tag >= kFirstBoxTag && tag < kFirstBoxTag + kBoxCount) {
        sound->playEffect("sound/ogg/SFX_Rescue_CageBreakSplinter.ogg");
    } else if (tag >= kFirstPrizeTag && tag < kFirstPrizeTag + kBoxCount) {
        const Box_Base* prize = boxOfPicture(node);
        sound->playEffect(prize && prize->jp ? kJackpotSound : kMeteorSound);
    }
}

void LotteryScene::playMoreFlySound(Node* coin) {
    // Coins are tagged in the order they appear, so a shower tagged 0 to 9 sounds for 0, 3, 6 and
    // 9 and not for all ten.
    if (!GRD_IS_SOUNDON || coin->getTag() % 3 != 0)
        return;
    log("playMoreFlySound tag = %d", coin->getTag());
    GameSound::getInstance()->playEffect(kMeteorSound);
}

// The picture index, not the prize type, chooses the counter; picture 5 goes to the diamonds, for
// example. Without a display the code is still right but the point is the origin, and an index
// outside 1 to 13 gives the origin and code 0.
std::pair<Vec2, int> LotteryScene::targetOf(int png) const {
    MainViewLayer* hud = display();
    ui::Widget* widget = nullptr;
    int code = 0;
    if (png >= 1 && png <= 3) {
        widget = hud ? hud->Button_add_power : nullptr;
        code = kEnergyCode;
    } else if (png == 4 || png == 5) {
        widget = hud ? hud->Button_add_stone : nullptr;
        code = MainViewLayer::GAIN_DIAMOND;
    } else if (png >= 6 && png <= 10) {
        widget = hud ? hud->Image_sprite_yellow : nullptr;
        code = MainViewLayer::GAIN_YELLOW;
    } else if (png >= 11 && png <= 13) {
        widget = hud ? hud->Image_sprite_blue : nullptr;
        code = MainViewLayer::GAIN_BLUE;
    }
    if (!widget || !widget->getParent())
        return {{}, code};
    // The counter's position is in its own parent's space and the prize moves in the panel's, so
    // the point is carried over through world space.
    return {m_boxPanel->convertToNodeSpace(widget->getParent()->convertToWorldSpace(widget->getPosition())), code};
}

void LotteryScene::addBurst(Node* boxNode) const {
    // The effects hang on the box's parent, because the box itself is hidden at about this moment.
    // The bursts go above the boxes at order 500, the juice beneath them at 0.
    Node* parent = boxNode->getParent();
    for (int n = 1; n <= 4; ++n) {
        ParticleSystem* burst = ParticleSystem::create(format("key_draw/xg0%d.plist", n));
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(boxNode->getPosition());
        parent->addChild(burst, 500);
    }
    ParticleSystem* juice = ParticleSystem::create("key_draw/xiguazhi.plist");
    juice->setAutoRemoveOnFinish(true);
    juice->setPosition(boxNode->getPosition());
    parent->addChild(juice, 0);
}

// Starts the presentation of a picture that has just been shown. The jackpot opens a form, a prize
// with jp set goes to a reward card and waits there, and the others fly to their counter and are
// granted at the end of the flight.
void LotteryScene::addGift(Node* picture) {
    const Box_Base* prize = boxOfPicture(picture);
    if (!prize)
        return;
    const int index = picture->getTag() - kFirstPrizeTag;
    // A real skill card is shown large. moveToTerminal reads the flag again when the card closes,
    // to decide whether the picture flies home.
    m_bigCard = prize->fixed == 0 && prize->type == BOX_SKILL_CARD;
    const float pulse = m_bigCard ? 1.3f : 0.7f;
    const float finalScale = m_bigCard ? 2 : 1;
    const auto [target, code] = targetOf(prize->png);

    // No flight and no grant here: the box is counted in moveToTerminal when the form closes.
    if (prize->id == kJackpotPrizeId) {
        if (ZorvelGKLayer* form = ZorvelGKLayer::create())
            addChild(form, 20);
        GameSound::getInstance()->playEffect(kJackpotSound);
        return;
    }
    // The number under the prize goes 1.4 s after the reveal.
    if (Node* amount = m_boxPanel->getChildByTag(kFirstAmountTag + index))
        amount->runAction(Sequence::create(DelayTime::create(kShakeSeconds + 0.8f), RemoveSelf::create()));

    const auto sound = CallFuncN::create([this](Node* node) { playSound(node); });
    const auto disable = CallFunc::create([this] { setMainViewBtnDisable(); });
    const auto enable = CallFunc::create([this] { setMainViewBtnEnable(); });
    const auto toTop = CallFuncN::create([](Node* node) { bringToTop(node); });

    if (prize->jp) {
        // The picture and its target are kept for moveToTerminal, which runs only after the player
        // has closed the card.
        m_cardPrize = picture;
        m_cardPrizeTarget = target;
        const Vec2 centre = Director::getInstance()->getVisibleSize().center();
        Vec2 show = centre + Vec2(0, 84);
        if (m_bigCard) {
            picture->setAnchorPoint({0.5f, 0.5f});
            // A picture 300 high is shown with its centre 200 above the middle of the screen.
            show = centre + Vec2(0, picture->getContentSize().height / 1.5f);
        }
        show = m_boxPanel->convertToNodeSpace(show);
        // The codes are compared as a range, so renumbering them would change which prizes are
        // counted.
        if (code >= MainViewLayer::GAIN_YELLOW && code <= MainViewLayer::GAIN_DIAMOND)
            GlobalData::getInstance()->SDKSTATICS("STATICS_GET_GIFT_JP", "1");
        ParticleSystem* stars = ParticleSystem::create("xx.plist");
        stars->setScale(1.5f);
        stars->setAutoRemoveOnFinish(true);
        stars->setPosition(picture->getPosition());
        m_boxPanel->addChild(stars, 100);
        const auto flight = Spawn::create(MoveTo::create(1, show), ScaleTo::create(1, finalScale));
        const auto card = CallFuncN::create([this](Node* node) { showGiftView(node); });
        if (!m_bigCard) {
            // The card shows the prize itself; the picture waits out of sight and flies home when the card goes.
            picture->runAction(Sequence::create(sound, disable, shake(pulse), DelayTime::create(0.2f), toTop, flight,
                                                card, Hide::create(), enable));
            return;
        }
        if (!GlobalData::getInstance()->getFiendLock(GlobalData::getHeroIDBySkillID(prize->var))) {
            // A hero already in the team shows the skill's element over its card.
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile("LotteryFiend/Plist1.plist");
            // Without this the skill sprite, a child of the picture, would fade out together with
            // it.
            picture->setCascadeOpacityEnabled(false);
            picture->setOpacity(0);
            const int hero = GlobalData::getHeroIDBySkillID(prize->var);
            const int type = GlobalData::getInstance()->getSkillType(prize->var);
            Sprite* skill = Sprite::createWithSpriteFrameName(LotteryView::skillElementPicture(type, hero));
            skill->setScale(0.5f);
            skill->setGlobalZOrder(100000);
            const Size size = picture->getContentSize();
            skill->setPosition(size.width / 2, size.height / 2);
            picture->addChild(skill);
        }
        // A large card does not shake, so its reward card opens after 1.2 s.
        picture->runAction(
            Sequence::create(sound, disable, DelayTime::create(0.2f), toTop, flight, card, Hide::create(), enable));
        return;
    }

    // Straight to the counter, granted on arrival.
    const Vec2 from = picture->getPosition();
    // Two legs: 0.2 s over the first 30 percent of the way, growing to 1.2, then 0.8 s to the
    // counter, shrinking to half. From (100, 100) to (300, 500) the first leg ends at (160, 220).
    const auto flight = Sequence::create(
        Spawn::create(MoveTo::create(0.2f, calcMidPoint(from, target, 0.3f)), ScaleTo::create(0.2f, 1.2f)),
        Spawn::create(EaseIn::create(MoveTo::create(0.8f, target), 0.5f), ScaleTo::create(0.8f, 0.5f)));
    const auto trail = CallFuncN::create([](Node* node) {
        ParticleSystem* tail = ParticleSystem::create("tuowei.plist");
        tail->setAutoRemoveOnFinish(true);
        const Size size = node->getContentSize();
        tail->setPosition(size.width / 2, size.height / 2);
        // As a child the tail follows the picture and leaves with it; order -1 draws it behind.
        node->addChild(tail, -1);
    });
    // Before C++20 a lambda cannot capture a structured binding, so the code is copied into a
    // plain variable.
    const int effect = code;
    const auto arrive = CallFuncN::create([this, effect](Node* node) {
        // The grant finds the prize by the picture's tag, so it has to run before RemoveSelf ends
        // the sequence.
        saveData(node);
        if (MainViewLayer* hud = display())
            hud->showAddStuffEffect(effect);
        if (effect == kEnergyCode || effect == MainViewLayer::GAIN_ENERGY)
            GameSound::getInstance()->playEffect(kMeteorSound);
        setMainViewBtnEnable();
    });
    // About 2.1 s pass from the reveal to the grant. Taps are locked for only 0.2 s, so several
    // prizes can be on their way at once, each with its own picture and target.
    picture->runAction(Sequence::create(sound, disable, shake(pulse), DelayTime::create(0.5f), trail, toTop, flight,
                                        arrive, RemoveSelf::create()));
}

void LotteryScene::showGiftView(Node* picture) {
    const Box_Base* prize = boxOfPicture(picture);
    LotteryView* card = prize ? LotteryView::create() : nullptr;
    if (!card)
        return;
    // A skill card with fixed at 1 is paid in yellow coins by saveData, so it is shown as a gift
    // and not as a new skill.
    const bool gift = prize->fixed == 1 || prize->type != BOX_SKILL_CARD;
    card->setShowType(gift ? LotteryView::kGiftList : LotteryView::kSkillObtained);
    card->showView({prize->var, prize->png});
}

void LotteryScene::startCoinShower(int type, const std::string& coin, int amount) {
    // Start and target are copied into the coins' actions, because m_cardPrize is released at 1.1
    // s while coins are still appearing or flying.
    const Vec2 start = m_cardPrize ? m_cardPrize->getPosition() : Vec2();
    const Vec2 target = m_cardPrizeTarget;
    for (int k = 0; k < kCoinCount; ++k) {
        // The panel runs these timers, not the picture, which is removed before the last coins
        // have landed.
        m_boxPanel->runAction(Sequence::create(
            DelayTime::create(static_cast<float>(k) * kCoinInterval),
            CallFunc::create([this, type, coin, start, target] {
                Random* random = Random::getInstance();
                Sprite* piece = Sprite::createWithSpriteFrameName(coin);
                piece->setScale(0.5f);
                // Each coin starts up to 20 units from the picture's place on either axis, so the
                // shower does not leave as a single column.
                piece->setPosition(start + Vec2(static_cast<float>(random->nextShownInt(-kCoinScatter, kCoinScatter)),
                                                static_cast<float>(random->nextShownInt(-kCoinScatter, kCoinScatter))));
                piece->setGlobalZOrder(1000);
                // The running tag is what playMoreFlySound uses to choose the coins that sound.
                m_boxPanel->addChild(piece, 1000, tagIndex++);
                piece->runAction(Sequence::create(homeRun(target), CallFuncN::create([type](Node* landed) {
                                                      playMoreFlySound(landed);
                                                      if (MainViewLayer* counter = display())
                                                          counter->showAddStuffEffectOnlyZoom(type);
                                                  }),
                                                  RemoveSelf::create()));
            })));
        // Timed to the landing of coin k, so coin 3 raises the counter at 1.1 s. Each step is a
        // tenth in whole numbers, 25 for an amount of 250; the grant of the full amount is made
        // separately by saveData.
        m_boxPanel->runAction(Sequence::create(DelayTime::create(static_cast<float>(k) * kCoinInterval + kHomeSeconds),
                                               CallFunc::create([type, amount, k] {
                                                   if (MainViewLayer* counter = display()) {
                                                       counter->showAddStuffNumIncrease(type, amount / kCoinCount, k);
                                                       counter->showAddStuffEffectOnlyParticle(type);
                                                   }
                                               })));
    }
}

void LotteryScene::moveToTerminal(Ref* object) {
    if (object) {
        // The jackpot's claim form closed: the jackpot counts as one of the nine.
        m_busy = false;
        // saveData turns the jackpot away, so its box is counted here; card prizes are counted by
        // saveData instead.
        --m_boxesLeft;
        m_refresh = true;
        return;
    }
    m_refresh = true;
    // With no prize waiting there is nothing to send home.
    if (!m_cardPrize)
        return;
    m_busy = false;
    Node* picture = m_cardPrize.get();
    const Box_Base* prize = boxOfPicture(picture);
    if (!prize)
        return;
    const int type = prize->type;
    const Vec2 target = m_cardPrizeTarget;
    // Only a small prize is seen again for its flight; a large card stays hidden and is just
    // granted.
    if (!m_bigCard)
        picture->setVisible(true);
    // Placed after the grant in each sequence. The panel still holds the picture as its child
    // until RemoveSelf.
    const auto release = CallFunc::create([this] { m_cardPrize = nullptr; });
    const auto grant = CallFuncN::create([this](Node* node) { saveData(node); });
    const auto disable = CallFunc::create([this] { setMainViewBtnDisable(); });
    const auto enable = CallFunc::create([this] { setMainViewBtnEnable(); });
    // Starts the tags of a new shower at 0, which fixes the coins that sound.
    tagIndex = 0;

    if (type == BOX_YELLOW_COINS || type == BOX_BLUE_COINS || type == BOX_DIAMONDS) {
        startCoinShower(type, coinPicture(type), prize->var);
        // The picture shrinks in place while the coins fly. The grant and the enabling of the
        // buttons come at 1.1 s, before the last coin lands at 1.7 s.
        picture->runAction(Sequence::create(disable, ScaleTo::create(kCoinShrinkSeconds, 0.2f), enable, grant, release,
                                            RemoveSelf::create()));
        return;
    }
    if (type == BOX_ENERGY_MAX) {
        // Runs on the layer beside the picture's own flight, which also takes 0.8 s, so the
        // display's effect comes as a small prize arrives. The code goes on below to send the
        // prize home.
        runAction(Sequence::create(CallFunc::create([this] { setMainViewBtnDisable(); }), DelayTime::create(0.8f),
                                   CallFunc::create([] {
                                       if (MainViewLayer* hud = display())
                                           hud->showAddStuffEffect(MainViewLayer::GAIN_ENERGY);
                                   }),
                                   CallFunc::create([this] { setMainViewBtnEnable(); })));
    }
    const auto meteor = CallFunc::create([type] {
        if (type == BOX_ENERGY || type == BOX_ENERGY_MAX)
            GameSound::getInstance()->playEffect(kMeteorSound);
    });
    if (m_bigCard) {
        // Nothing flies here, so the skill is granted at once, and before the guide is told of the
        // draw.
        picture->runAction(
            Sequence::create(grant, CallFunc::create(lotteryDrawn), meteor, release, RemoveSelf::create()));
        return;
    }
    // The grant comes after the 0.8 s flight, so the prize is added when its picture reaches the
    // counter.
    picture->runAction(Sequence::create(disable, homeRun(target), enable, grant, CallFunc::create(lotteryDrawn), meteor,
                                        release, RemoveSelf::create()));
}
