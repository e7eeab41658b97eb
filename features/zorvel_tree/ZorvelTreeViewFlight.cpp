// The tree screen's motion: a gathered prop's flight to the display's counter, a slot's pop and the upgrade's
// fireworks.
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Resident.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/zorvel_tree/ZorvelTreeView.h"
#include "menus/hud/MainViewLayer.h"
#include "services/GameSound.h"

using namespace engine;

namespace {

constexpr float kStartDrop = 50;
constexpr float kStartScale = 0.5f;
constexpr float kWiggleScale = 0.7f;
constexpr float kWiggleSeconds = 0.6f;
constexpr float kPauseSeconds = 0.5f;
/// The first leg ends this far along the way, at this size.
constexpr float kFirstLegShare = 0.3f;
constexpr float kFirstLegSeconds = 0.2f;
constexpr float kFirstLegScale = 1.2f;
constexpr float kSecondLegSeconds = 0.8f;
constexpr float kSecondLegEase = 0.5f;
constexpr float kLandScale = 0.5f;
constexpr float kKeyRise = 150;
// Out of 255, so a key has all but vanished when it is removed.
constexpr std::uint8_t kKeyFade = 5;
constexpr float kPopScale = 0.5f;
constexpr float kPopSeconds = 0.2f;
constexpr float kPopOvershoot = 0.2f;
constexpr float kFireworksDrop = 200;

/// The counter a kind flies to, or null for one that only rises.
Node* targetOf(int kind) {
    MainViewLayer* display = Resident<MainViewLayer>::peek();
    if (!display)
        return nullptr;
    if (kind == ZorvelTreeManager::kDiamondProp)
        return display->Button_add_stone;
    if (kind == ZorvelTreeManager::kEnergyProp)
        return display->Button_add_power;
    // Keys have no counter to fly to, so they end here with null.
    return nullptr;
}

const char* flightPictureOf(int kind) {
    switch (kind) {
    case ZorvelTreeManager::kDiamondProp:
        return "ui_common/element6.png";
    case ZorvelTreeManager::kKeyProp:
        return "ui_common/key.png";
    // onPropGather lets only diamonds, keys and energy through, so in its use this case is energy.
    default:
        return "ui_common/Card_Energy_01.png";
    }
}

Action* wiggle() {
    // The six turns add up to 0 degrees, which leaves the picture upright, and their times add up
    // to 0.6 seconds, so the rocking ends together with the scaling. Change one turn or time and
    // the others need adjusting.
    return Spawn::create(ScaleTo::create(kWiggleSeconds, kWiggleScale),
                         Sequence::create(RotateBy::create(0.15f, 15), RotateBy::create(0.15f, -15),
                                          RotateBy::create(0.1f, -10), RotateBy::create(0.1f, 10),
                                          RotateBy::create(0.05f, 5), RotateBy::create(0.05f, -5)));
}

} // namespace

// Starts the flight and returns at once. The gather is granted later by the last steps of the
// action sequence, through grantGather, which also clears the flag set here.
void ZorvelTreeView::onPropGather(int slot) {
    const ZorvelTreeManager* tree = ZorvelTreeManager::getInstance();
    ui::Button* button = getPropButton(slot);
    if (!button || slot > static_cast<int>(tree->m_props.size()))
        return;
    const int kind = tree->m_props[static_cast<std::size_t>(slot - 1)].type;
    // Tested before the flag is set: a return after that would leave no action to clear it, and
    // the screen would stay locked.
    if (kind != ZorvelTreeManager::kEnergyProp && kind != ZorvelTreeManager::kDiamondProp &&
        kind != ZorvelTreeManager::kKeyProp)
        return;
    m_gatherInFlight = true;
    // The button sits in the layout but the picture is a child of the screen, so the position goes
    // through world coordinates into the screen's own.
    const Vec2 start =
        convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition())) - Vec2(0, kStartDrop);
    Sprite* picture = Sprite::createWithSpriteFrameName(flightPictureOf(kind));
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(start);
    // The screen lies beneath the display, so the picture needs this order to pass over the
    // display's counters.
    picture->setGlobalZOrder(kFlightZOrder);
    picture->setScale(kStartScale);
    addChild(picture);

    Action* land = CallFunc::create([this, slot] { grantGather(slot); });
    if (kind == ZorvelTreeManager::kKeyProp) {
        // A key wiggles, then rises 150 while fading, 1.2 seconds in all. RemoveSelf comes last
        // because it takes away the node that runs the sequence, and the grant must happen before
        // that.
        picture->runAction(Sequence::create(
            wiggle(),
            Spawn::create(MoveBy::create(kWiggleSeconds, {0, kKeyRise}), FadeTo::create(kWiggleSeconds, kKeyFade)),
            land, RemoveSelf::create()));
        return;
    }
    Node* counter = targetOf(kind);
    // Without a counter the target is the start, so the picture stays in place but the steps still
    // run and the reward is granted.
    const Vec2 target =
        counter ? convertToNodeSpace(counter->getParent()->convertToWorldSpace(counter->getPosition())) : start;
    const int gain = kind == ZorvelTreeManager::kDiamondProp ? MainViewLayer::GAIN_DIAMOND : MainViewLayer::GAIN_ENERGY;
    // The tail is made when this step runs, after the wiggle and the pause, and hangs on the
    // picture so that it moves along.
    Action* trail = CallFuncN::create([](Node* flying) {
        ParticleSystem* tail = ParticleSystem::create("tuowei.plist");
        tail->setAutoRemoveOnFinish(true);
        tail->setPosition(flying->getContentSize().width / 2, flying->getContentSize().height / 2);
        flying->addChild(tail, -1);
    });
    Action* show = CallFunc::create([gain] {
        // Looked up again at landing, as the display may have gone during the two seconds of
        // flight.
        if (MainViewLayer* display = Resident<MainViewLayer>::peek())
            display->showAddStuffEffect(gain);
    });
    picture->runAction(
        Sequence::create(wiggle(), DelayTime::create(kPauseSeconds), trail,
                         Spawn::create(MoveTo::create(kFirstLegSeconds, start + (target - start) * kFirstLegShare),
                                       ScaleTo::create(kFirstLegSeconds, kFirstLegScale)),
                         Spawn::create(EaseIn::create(MoveTo::create(kSecondLegSeconds, target), kSecondLegEase),
                                       ScaleTo::create(kSecondLegSeconds, kLandScale)),
                         show, land, RemoveSelf::create()));
}

void ZorvelTreeView::grantGather(int slot) {
    // The grant comes before the pop, so that popSlot reads the kind and level the manager holds
    // afterwards.
    ZorvelTreeManager::getInstance()->onTreePropGather(slot);
    m_gatherInFlight = false;
    popSlot(slot);
}

void ZorvelTreeView::onPropRebirth(int slot) {
    popSlot(slot);
}

void ZorvelTreeView::popSlot(int slot) {
    const ZorvelTreeManager* tree = ZorvelTreeManager::getInstance();
    ui::Button* button = getPropButton(slot);
    if (!button || slot > static_cast<int>(tree->m_props.size()))
        return;
    const auto& prop = tree->m_props[static_cast<std::size_t>(slot - 1)];
    const float scale = tree->getTreePropCfg(prop.type, prop.level).picScale;
    // The old sparkle and glow are children of the button and go with the old prop; updateSlot
    // adds new ones when the prop's level calls for them.
    button->removeAllChildren();
    // A pop still running would go on changing the scale against the new one.
    button->stopAllActions();
    button->setScale(kPopScale);
    // Grows past the row's scale and settles back: for a scale of 1 it runs 0.5, 1.2, 1.
    button->runAction(
        Sequence::create(ScaleTo::create(kPopSeconds, scale + kPopOvershoot), ScaleTo::create(kPopSeconds, scale)));
}

void ZorvelTreeView::onTreeUpgrade() {
    // Sound and sparks only; the upgrade popup has already paid and raised the level by the time
    // it calls this.
    GameSound::getInstance()->playEffect("sound/ogg/SFX_Rescue_Jackpot.ogg");
    const Size visible = Director::getInstance()->getVisibleSize();
    ParticleSystem* fireworks = ParticleSystem::create("particle_fireworks.plist");
    fireworks->setAutoRemoveOnFinish(true);
    fireworks->setPosition(visible.width / 2, visible.height - kFireworksDrop);
    addChild(fireworks);
}
