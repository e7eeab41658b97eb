/*
 * Runs the energy shop, which sells a refill of energy and a limited number of raises of its
 * maximum. `getInstance` returns the open shop or creates one; `init` restores the count of
 * raises, binds the widgets and schedules `update`, which redraws the state from the player's data
 * every frame. The purchase callbacks therefore mostly change data and leave the display to the
 * next frame. They set `m_bought` when diamonds were paid, and the destructor reads it to decide
 * whether an unfinished purchase is recorded.
 */
#include "menus/power/PowerViewLayer.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlainStore.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/hud/MainViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kJackpotSound = "sound/ogg/SFX_Rescue_Jackpot.ogg";
constexpr const char* kRaiseCountKey = "GD_BUY_LIMIT_POWER_TIMES";
constexpr int kShopGuidePoint = 18;
constexpr std::uint8_t kDimmedOpacity = 155;

/// A count from the store or memory, held within what can have been bought.
int raisesBought() {
    // Read anew on each call, so a change of the global count takes effect at once. A negative
    // count reads as 0, which keeps it usable as a price index.
    return std::clamp(GD_BUY_LIMIT_POWER_TIMES, 0, MAX_BUY_LIMIT_POWER_TIMES);
}

/// The price shown for the next raise; the last one's once none is left, for the label that is hidden then.
int shownRaisePrice() {
    return Add_Power_Limit_Cost_Diamond[static_cast<std::size_t>(
        std::min(raisesBought(), MAX_BUY_LIMIT_POWER_TIMES - 1))];
}

void setDimmed(ui::Widget* area, ui::Widget* button, bool dimmed) {
    // The whole area is disabled, but the fading falls on the button alone, to 155 of 255 or about
    // 61 percent.
    area->setEnabled(!dimmed);
    button->setOpacity(dimmed ? kDimmedOpacity : 255);
}

} // namespace

// A weak pointer does not keep the shop alive. Once the shop is destroyed it yields null, and the
// next `getInstance` makes a new one.
WeakPtr<PowerViewLayer> PowerViewLayer::Instance;

PowerViewLayer* PowerViewLayer::getInstance() {
    if (PowerViewLayer* shop = Instance.get())
        return shop;
    PowerViewLayer* shop = create();
    // Creation fails when the layout cannot be used. `Instance` is then null, so the next call
    // tries again, and callers must be ready for a null result.
    if (shop)
        shop->setLocalZOrder(kZOrder);
    Instance = shop;
    return shop;
}

PowerViewLayer::PowerViewLayer() {
    // Done in the constructor so that the frames are present before `init` loads the layout. The
    // destructor undoes both loads, also for a shop whose `init` failed.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("PowerView/Plist.plist");
    GameSound::getInstance()->preloadEffect(kJackpotSound);
}

PowerViewLayer::~PowerViewLayer() {
    // At shutdown the record may already be gone; there is nothing left to record or sync then.
    if (GlobalData* data = Singleton<GlobalData>::peek()) {
        AnalyseManager* analytics = AnalyseManager::getInstance();
        // A refill bought through the store does not set `m_bought`. It is recognised by its
        // result: the last toll type is the refill and the energy is full, so no unfinished
        // purchase is recorded.
        const bool refilledElsewhere =
            analytics->getTollType() == TOLL_ENERGY_REFILL && data->getPower() >= data->getMaxPower();
        if (!m_bought && !refilledElsewhere)
            analytics->analyseBuy();
        // Sent whenever the shop goes, whether or not something was bought.
        data->updateUserData(UpdateType::EnergyShopLeft);
    }
    GameSound::getInstance()->unloadEffect(kJackpotSound);
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("PowerView/Plist.plist");
    // The textures are dropped after the frames that refer to them.
    for (const char* name : {"PowerView/Plist.png", "PowerView/tinengshangdiandikuang.png",
                             "PowerView/tinengshangdianshanguang.png", "PowerView/tinengshangdianhuifushijian.png"})
        TextureCache::getInstance()->removeTextureForKey(name);
}

bool PowerViewLayer::findWidgets(Node* layout) {
    // Widgets are found from the outside in, later ones under parents found before. The test at
    // the end leaves out the current-energy box, the recovery title and the two purchase areas,
    // and relies on the children sought under them.
    m_panel = ui::findChild<ui::Widget>(layout, "root/Image_bomb_box");
    m_mascot = ui::findChild<ui::Widget>(m_panel, "Image_zorvel");
    m_powerInfo = ui::findChild<ui::Widget>(m_panel, "Image_power_info");
    auto* current = ui::findChild<ui::Widget>(m_panel, "Image_current_power_bg");
    m_notFull = ui::findChild<ui::Widget>(m_panel, "Image_not_full");
    m_full = ui::findChild<ui::Widget>(m_panel, "Image_full");
    m_refillArea = ui::findChild<ui::Widget>(m_panel, "Image_add_power_bg");
    m_raiseArea = ui::findChild<ui::Widget>(m_panel, "Image_add_limit_bg");
    m_energyIcon = ui::findChild<ui::Widget>(current, "Image_card_energy_01");
    m_currentPower = ui::findChild<ui::TextWidget>(current, "AtlasLabel_current_power");
    m_recoverTitle = ui::findChild<ui::Widget>(current, "Image_recover_title");
    m_recoveryTime = ui::findChild<ui::TextWidget>(m_recoverTitle, "BitmapFontLabel_recovery_time");
    m_powerBar = ui::findChild<ui::LoadingBar>(current, "LoadingBar_current_power");
    m_refillButton = ui::findChild<ui::Widget>(m_refillArea, "Button_add_power");
    m_refillDiamonds = ui::findChild<ui::TextWidget>(m_refillArea, "AtlasLabel_add_power_cost");
    m_refillMoney = ui::findChild<ui::TextWidget>(m_refillArea, "AtlasLabel_add_power_costRMB");
    m_refillMax = ui::findChild<Node>(m_refillArea, "Sprite_power_max");
    m_raiseButton = ui::findChild<ui::Widget>(m_raiseArea, "Button_add_limit");
    m_raisePrice = ui::findChild<ui::TextWidget>(m_raiseArea, "AtlasLabel_add_limit_cost");
    m_raiseMax = ui::findChild<Node>(m_raiseArea, "Sprite_limit_max");
    auto* close = ui::findChild<ui::Widget>(m_panel, "Button_close");
    if (!m_panel || !m_mascot || !m_powerInfo || !m_notFull || !m_full || !m_energyIcon || !m_currentPower ||
        !m_recoveryTime || !m_powerBar || !m_refillButton || !m_refillDiamonds || !m_refillMoney || !m_refillMax ||
        !m_raiseButton || !m_raisePrice || !m_raiseMax || !close)
        return false;
    // Connected after every widget has been found, so the callbacks and `update` can use the
    // members without testing them.
    close->addClickEventListener([this](ui::Widget*) { closeCallback(); });
    m_refillButton->addClickEventListener([this](ui::Widget*) { buyPowerCallback(); });
    m_raiseButton->addClickEventListener([this](ui::Widget*) { addLimitPowerCallback(); });
    return true;
}

bool PowerViewLayer::init() {
    if (!BaseViewLayer::init())
        return false;
    // The count in memory is the default for a key that was not stored yet.
    const int stored = KeyValueStore::getInstance()->getIntegerForKey(kRaiseCountKey, GD_BUY_LIMIT_POWER_TIMES);
    // A stored -3 becomes 0 and is logged, and one above the maximum becomes the maximum. The
    // corrected count is kept in memory; the store gets a new one at the next raise.
    GD_BUY_LIMIT_POWER_TIMES = std::clamp(stored, 0, MAX_BUY_LIMIT_POWER_TIMES);
    if (stored != GD_BUY_LIMIT_POWER_TIMES)
        logWarningf("Popup", "%s %d is no count of raises; %d is used", kRaiseCountKey, stored,
                    GD_BUY_LIMIT_POWER_TIMES);

    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    // The widgets are sought only in a layout that did load; either failure ends in the same
    // message and no shop.
    if (!layout || !findWidgets(layout)) {
        logWarningf("Popup", "no energy shop: %s cannot be used", kLayoutFile);
        return false;
    }
    m_panel->setCascadeColorEnabled(false);
    Util::popView(m_panel);

    m_mascot->setLocalZOrder(100);
    m_mascot->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.8f, 0.98f), ScaleTo::create(0.8f, 1.08f))));
    m_full->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.35f, 1.1f), ScaleTo::create(0.35f, 1.0f))));

    // Both labels get the same number, as a single constant prices the refill in either currency;
    // the edition decides which of them is seen.
    m_refillDiamonds->setString(Util::toStirng(Add_Power_Cost));
    m_refillMoney->setString(Util::toStirng(Add_Power_Cost));
    // Edition 0 sells the refill for money through the store; the others for diamonds.
    m_refillDiamonds->setVisible(game_version != 0);
    m_refillMoney->setVisible(game_version == 0);
    m_raisePrice->setString(Util::toStirng(shownRaisePrice()));

    m_particles = ParticleSystem::create("juese.plist");
    const Size mascot = m_mascot->getContentSize();
    // The particles are a child of the mascot, so half its size is its centre, and they swell with
    // its breathing. Order -1 puts them behind it.
    m_particles->setPosition(mascot.width / 2, mascot.height / 2);
    m_mascot->addChild(m_particles, -1);

    // Comes after the widgets and the particles are in place, because `update` uses them all
    // without a test.
    scheduleUpdate();
    // The guide tells how energy comes back: nothing to tell while it is full.
    if (const GlobalData* data = GlobalData::getInstance(); data->getPower() < data->getMaxPower())
        NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(kShopGuidePoint);
    return true;
}

void PowerViewLayer::update(float /*dt*/) {
    // Worked out every frame, so a raise, a refill through the store or energy that came back with
    // time shows without anyone telling the shop.
    const bool raiseLeft = raisesBought() < MAX_BUY_LIMIT_POWER_TIMES;
    setDimmed(m_raiseArea, m_raiseButton, !raiseLeft);
    m_raiseMax->setVisible(!raiseLeft);
    m_raisePrice->setVisible(raiseLeft);

    const GlobalData* data = GlobalData::getInstance();
    const bool notFull = data->getPower() < data->getMaxPower();
    // Only the label of this edition is switched below; the other stays hidden as `init` left it.
    ui::TextWidget* price = game_version == 0 ? m_refillMoney : m_refillDiamonds;
    for (Node* shownWhileNotFull : {static_cast<Node*>(m_powerInfo), static_cast<Node*>(price),
                                    static_cast<Node*>(m_notFull), static_cast<Node*>(m_recoverTitle)})
        shownWhileNotFull->setVisible(notFull);
    // The particles behind the mascot are a sign of full energy, like the two labels beside them.
    for (Node* shownWhenFull : {m_refillMax, static_cast<Node*>(m_full), static_cast<Node*>(m_particles)})
        shownWhenFull->setVisible(!notFull);
    setDimmed(m_refillArea, m_refillButton, !notFull);
    // The time stands under the recovery title, which is hidden while energy is full, so its text
    // needs no change then.
    if (notFull)
        m_recoveryTime->setString(format("%02d:%02d", GD_RECOVERY_MINUTE, GD_RECOVERY_SECOND));

    const int energy = toReal(data->getPower());
    const int maximum = toReal(data->getMaxPower());
    m_currentPower->setString(format("%02d/%02d", energy, maximum));
    // With 15 of 30 the bar stands at 50. A maximum of 0 gives an empty bar instead of a division
    // by zero.
    m_powerBar->setPercent(maximum > 0 ? static_cast<float>(energy) / static_cast<float>(maximum) * 100 : 0);
}

void PowerViewLayer::buyPowerCallback() {
    AnalyseManager* analytics = AnalyseManager::getInstance();
    // Set before payment, so that a try that ends for lack of diamonds is still recorded under the
    // refill when the shop closes.
    analytics->setTollType(TOLL_ENERGY_REFILL);
    GlobalData* data = GlobalData::getInstance();
    // In this edition the store handles the payment and no energy is added here, so the callback
    // returns without the effect or `m_bought`.
    if (game_version == 0) {
        Util::playSoundButtonPress();
        analytics->analyseBuy(TOLL_ENERGY_REFILL, 2, 1);
        data->SDKBuy("SDK_ID_ADD_POWER");
        data->SDKSTATICS("STATICS_POWER", "1");
        return;
    }
    // The payment comes before the energy: when it is refused nothing has been given, and the
    // player is sent on to get diamonds.
    if (!data->addDiamond(-Add_Power_Cost)) {
        sendToDiamonds();
        return;
    }
    Util::playSoundButtonPress();
    // Keeps the destructor from recording this visit as an unfinished purchase.
    m_bought = true;
    analytics->analyseBuy(TOLL_ENERGY_REFILL, 2, 1);
    data->addPower(toReal(data->getMaxPower()), false);
    playAddPowerEffect();
}

void PowerViewLayer::addLimitPowerCallback() {
    // The raise's area is dimmed once none is left, but a press of the same frame, or the count from a damaged
    // record, must not buy a fifth.
    if (raisesBought() >= MAX_BUY_LIMIT_POWER_TIMES) {
        logWarning("Popup", "no raise of the energy maximum is left");
        return;
    }
    AnalyseManager* analytics = AnalyseManager::getInstance();
    analytics->setTollType(TOLL_ENERGY_MAX);
    GlobalData* data = GlobalData::getInstance();
    // The price goes by the raises bought so far, so the first costs `powerLimitRaiseCost(0)`. The
    // count must therefore not go up before the payment.
    if (!data->addDiamond(-powerLimitRaiseCost(raisesBought()))) {
        sendToDiamonds();
        return;
    }
    Util::playSoundButtonPress();
    m_bought = true;
    analytics->analyseBuy(TOLL_ENERGY_MAX, 2, 1);
    // The maximum rises first, so the energy added next has room under the new limit.
    data->setMaxPower(data->getMaxPower() + kRaiseAmount);
    data->addPower(kRaiseAmount, true);
    data->SDKSTATICS("STATICS_POWER_LIMIT", "1");
    // The check at the top leaves at least one raise open, so the new count cannot pass the
    // maximum.
    GD_BUY_LIMIT_POWER_TIMES = raisesBought() + 1;
    // Stored right away under the key that `init` reads, so the next shop starts from this count.
    storeInt(kRaiseCountKey, GD_BUY_LIMIT_POWER_TIMES);
    playAddPowerEffect();
    // `update` only shows or hides this label, so the price of the next raise has to be written
    // here.
    m_raisePrice->setString(Util::toStirng(shownRaisePrice()));
}

// The diamond view is opened before the shop closes, and the shop closes even when there is no
// main view. Both callers return right after the call, since the shop may be gone by then.
void PowerViewLayer::sendToDiamonds() {
    if (MainViewLayer* display = MainViewLayer::getInstance())
        display->addStoneView(false);
    closeCallback();
}

void PowerViewLayer::playAddPowerEffect() {
    GameSound::getInstance()->playEffect(kJackpotSound);
    // A second purchase may come while the icon still pulses. The old pulse is stopped and the new
    // one ends at scale 1.0, an absolute value, so the icon returns to its size after 0.2 s.
    m_energyIcon->stopAllActions();
    m_energyIcon->runAction(Sequence::create(ScaleTo::create(0.1f, 1.5f), ScaleTo::create(0.1f, 1.0f)));
    // The burst is the icon's sibling, so the icon's position fits it as it is and the pulse does
    // not scale it. It removes itself when finished, so repeated purchases do not pile up nodes.
    if (Node* parent = m_energyIcon->getParent()) {
        ParticleSystem* burst = ParticleSystem::create("xx.plist");
        burst->setPosition(m_energyIcon->getPosition());
        burst->setAutoRemoveOnFinish(true);
        parent->addChild(burst, 1000000);
    }
}
