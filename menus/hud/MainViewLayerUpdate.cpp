/*
 * Redraws the display from the game's data on each visible frame, and plays the effects when the
 * player gains something. `update` first adds recovered energy, then sets which buttons and red
 * points show, writes the energy and the wallet, and finally closes up the button columns. The
 * gain effects are called from outside that cycle and meet it in `m_refresh`: a counter frozen
 * there keeps the number an effect gave it until it is released. Widgets are looked up by name and
 * may be absent, so the code that touches one directly checks it first.
 */
#include "menus/hud/MainViewLayer.h"

#include "data/AchievementManager.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Widgets.h"
#include "features/activities/CommonActivityManager.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/recharge/LevelAndRechargeOpenManager.h"
#include "features/sign_in/SevenDayRewardManager.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "services/Util.h"

#include <cstdlib>

using namespace engine;

namespace {

// Numbers of the activities as `isActivityOpen` takes them. The first two are repeated in
// `MainViewLayerActions.cpp` for the button presses and must stay equal to those.
constexpr int kKillBossActivity = 2;
constexpr int kRedBagActivity = 3;
constexpr int kFirstRechargeActivity = 1;
constexpr int kRebateActivity = 0;

constexpr const char* kEnergyFull = "MainUIView/green.png";
constexpr const char* kEnergyHalf = "MainUIView/yellow.png";
constexpr const char* kEnergyLow = "MainUIView/red.png";

/// The energy bar's picture for a share of the maximum; an empty maximum reads as an empty bar.
const char* energyBarPicture(float ratio) {
    // Each bound belongs to the better picture: 15 of 30 is 0.5 and green, 8 of 32 is 0.25 and
    // still yellow, 7 of 30 is about 0.23 and red.
    if (ratio >= 0.5f)
        return kEnergyFull;
    if (ratio < 0.25f)
        return kEnergyLow;
    return kEnergyHalf;
}

/// The rest scale a popped icon returns to.
float restScale(int type) {
    // The effects ask for a scale after `iconOf` has found an icon, so they never reach the
    // default. A new gain type with an icon needs its own case, or its icon would stay at full
    // size after the first pop.
    switch (type) {
    case MainViewLayer::GAIN_YELLOW:
    case MainViewLayer::GAIN_BLUE:
        return 0.86f;
    case MainViewLayer::GAIN_DIAMOND:
        return 0.76f;
    case MainViewLayer::GAIN_ENERGY:
        return 0.56f;
    default:
        return 1;
    }
}

// The scales are absolute: a yellow coin grows from 0.86 to 1.5 and is back at 0.86 after 0.2 s in
// all.
Action* popTo(float rest) {
    return Sequence::create(ScaleTo::create(0.1f, 1.5f), ScaleTo::create(0.1f, rest));
}

} // namespace

void MainViewLayer::update(float dt) {
    if (!isVisible())
        return;
    // Goes first, so that points recovered in this frame are already in the energy text and bar
    // drawn below.
    updateRecoveryTime(dt);
    updateActivityButtons();
    updateEnergy();
    updateCounters();
    // While recovery runs at the luxury gift's pace, its button is hidden again in each visible
    // frame. This comes before the columns are laid out, so they close over the gap.
    if (GlobalData::getInstance()->recoveryMinutes == GlobalData::kBigGiftRecoveryMinutes)
        showWidget("Button_bigGift", false);
    // Must stay last: the columns close up around the visible buttons, and the steps above have
    // just decided which those are.
    updateBtnIconPos();
}

void MainViewLayer::updateRecoveryTime(float /*dt*/) {
    GlobalData* data = GlobalData::getInstance();
    // Energy may stand above the maximum, so this is not a test for equality. When it is full, the
    // stored time is not asked about and the countdown disappears.
    if (data->getPower() >= data->getMaxPower()) {
        if (m_remainTime)
            m_remainTime->setVisible(false);
        return;
    }
    // Can give several points at once after a stay in a level, where no visible frame came to
    // collect them. The countdown below is printed after this call, from the same two values that
    // are passed to it.
    const int recovered = data->getPowerTimeNumber(GD_RECOVERY_MINUTE, GD_RECOVERY_SECOND);
    if (recovered > 0)
        data->addPower(recovered, false);
    if (m_remainTime) {
        m_remainTime->setVisible(true);
        m_remainTime->setString(format("%02d:%02d", GD_RECOVERY_MINUTE, GD_RECOVERY_SECOND));
    }
}

void MainViewLayer::updateActivityButtons() {
    const CommonActivityManager* activities = CommonActivityManager::getInstance();
    // Kept apart from the open state: the kill-boss and red-envelope buttons show as soon as their
    // activity is open, but their red points also wait for the server's list.
    const bool ready = activities->isServerActivityInfoReady();
    showWidget("Image_fananniu", ready && activities->isActivityOpen(kRebateActivity));

    const LevelAndRechargeOpenManager* milestones = LevelAndRechargeOpenManager::getInstance();
    showWidget("redPoint_march_ga", milestones->getCanLevelOpenConditionNum() > 0);

    showWidget("Button_chaozhilibao", s_inMapMode && game_version != 2);
    showWidget("Button_show", s_inMapMode);

    const bool killBoss = s_inMapMode && activities->isActivityOpen(kKillBossActivity);
    showWidget("Buttonnearsaochu", killBoss);
    showWidget("hongbao_saochu", killBoss && ready && activities->getCanGetKillBossActivityRewardNum() > 0);

    const bool redBag = s_inMapMode && activities->isActivityOpen(kRedBagActivity);
    showWidget("Button_red_envelopehh", redBag);
    showWidget("hongbao", redBag && ready && activities->isRedBagClaimable());

    const auto firstRecharge = milestones->getFirstRechargeGetDiamond();
    // The button stays until the diamonds have been taken. Its mark is on between the two events,
    // when the recharge has been made and the gift is still waiting.
    if (!firstRecharge.hasGetFirstDiamond && s_inMapMode && activities->isActivityOpen(kFirstRechargeActivity)) {
        showWidget("Button_1", true);
        showWidget("zhujiemiantishidikuanghongse9", firstRecharge.hasFirstRecharge);
    } else {
        showWidget("Button_1", false);
    }

    BossActivityManager* boss = BossActivityManager::getInstance();
    // Marks challenges left for today: with 3 allowed and 2 used the point shows, with 3 used it
    // does not.
    showWidget("zhujiemiantishidikuanghongse_1_0",
               boss->getMaxDayNum() - boss->m_challengeNum > 0 && boss->isShowBossLevelEnough());
    showWidget("Button_bossrukou", false);
    // While the schedule has not come, the guide's step is offered just as if the boss were open.
    // It is asked for again in each visible frame as long as this holds.
    if (s_inMapMode && (!boss->m_scheduleReady || boss->isBossActivityOpen()))
        NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(17);

    const ZorvelTreeManager* tree = ZorvelTreeManager::getInstance();
    // True while the tree's level still allows a gathering, for example 2 done out of 3. It is
    // kept in a variable because the combined point at the end needs it too.
    const bool treeGather =
        tree->getZorvelTreeCfgByLevel(tree->m_level).collectNum > tree->m_collectNum && tree->isShowTreeLevelEnough();
    showWidget("zhujiemiantishidikuanghongse_1", treeGather);

    GlobalData* data = GlobalData::getInstance();
    showWidget("Sprite_upHint_1", toReal(data->getKeyNumber()) >= 1);
    const AchievementManager* achievements = AchievementManager::getInstance();
    showWidget("redPoint_march",
               achievements->getCanRewardNum(ACHI_BLUE_COLLECTED) >= 1 && achievements->m_collectPeachOn);
    showWidget("redPoint_costDiamond",
               achievements->getCanRewardNum(ACHI_DIAMONDS_SPENT) >= 1 && achievements->m_costDiamondOn);
    // Zeroed, so an entry that is not filled adds nothing to the sum. The 5 passed along is the
    // size of the array and must change with it.
    short upgradable[5] = {};
    data->getHeroCanUpSkillNum(upgradable, 5);
    int upgrades = 0;
    for (const short count : upgradable)
        upgrades += count;
    showWidget("Sprite_upHint", upgrades > 0);

    const bool signIn = SevenDayRewardManager::canGetReward() &&
                        NewPlayerGuiderManager::getInstance()->isSystemLevelEnough(9, toReal(GRD_MAXLEVEL_ID));
    showWidget("sprite_red_point", signIn);
    // One point that stands for either of two waiting things, the sign-in reward or a gathering at
    // the tree.
    showWidget("Sprite_point", signIn || treeGather);
}

void MainViewLayer::updateEnergy() {
    const GlobalData* data = GlobalData::getInstance();
    const int energy = toReal(data->getPower());
    const int maximum = toReal(data->getMaxPower());
    if (m_energyText)
        m_energyText->setString(format("%02d/%02d", energy, maximum));
    if (!m_energyBar)
        return;
    // A maximum of 0 would divide by zero: the bar is then empty and red.
    const float ratio = maximum > 0 ? static_cast<float>(energy) / static_cast<float>(maximum) : 0.0f;
    const char* picture = energyBarPicture(ratio);
    // Without the frame in the cache the bar keeps its last picture, while its length is still
    // updated below.
    if (SpriteFrameCache::getInstance()->hasSpriteFrame(picture))
        m_energyBar->loadTexture(picture, ui::TextureSource::Frame);
    m_energyBar->setPercent(ratio * 100);
}

void MainViewLayer::readAheadEnergyBar() {
    // All three pictures are read, since the share of energy at the moment the form opens is not
    // known yet. A picture whose frame is not in the cache is passed over.
    for (const char* picture : {kEnergyFull, kEnergyHalf, kEnergyLow}) {
        if (const SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(picture))
            TextureCache::getInstance()->readAhead(frame->getTexture(), Util::copyAhead);
    }
}

void MainViewLayer::updateCounters() {
    const GlobalData* data = GlobalData::getInstance();
    // Energy is not in this table because `updateEnergy` writes it together with its maximum.
    const struct {
        int type;
        int value;
    } counters[] = {{GAIN_DIAMOND, toReal(data->getDiamond())},
                    {GAIN_BLUE, toReal(data->getCoinBlue())},
                    {GAIN_YELLOW, toReal(data->getCoinYellow())}};
    for (const auto& counter : counters) {
        // A frozen counter is skipped; otherwise the wallet's value would replace the number that
        // `showAddStuffNumIncrease` is counting up.
        if (!isRefreshing(counter.type))
            continue;
        if (ui::TextWidget* label = counterOf(counter.type))
            label->setString(Util::toStirng(counter.value));
    }
}

ui::Widget* MainViewLayer::iconOf(int type) const {
    switch (type) {
    case GAIN_YELLOW:
        return Image_sprite_yellow;
    case GAIN_BLUE:
        return Image_sprite_blue;
    case GAIN_DIAMOND:
        return Button_add_stone;
    case GAIN_ENERGY:
        return Button_add_power;
    default:
        return nullptr;
    }
}

ui::TextWidget* MainViewLayer::counterOf(int type) const {
    const char* name = type == GAIN_YELLOW    ? "AtlasLabel_sp_yellow_num"
                       : type == GAIN_BLUE    ? "AtlasLabel_sp_blue_num"
                       : type == GAIN_DIAMOND ? "AtlasLabel_number_stone"
                                              : nullptr;
    // Energy and unknown types have no counter here and give null, as does a name the layout
    // lacks, since a `dynamic_cast` of null is null. `showAddStuffNumIncrease` relies on this to
    // ignore such types.
    return name ? dynamic_cast<ui::TextWidget*>(widget(name)) : nullptr;
}

int MainViewLayer::stuffEffectCount(int type) const {
    // The type is checked before it becomes an index, so a value outside the array, such as -1 or
    // 9, reads as 0.
    const bool counted = type == GAIN_YELLOW || type == GAIN_BLUE || type == GAIN_DIAMOND || type == GAIN_ENERGY;
    return counted ? m_stuffEffects[static_cast<size_t>(type)] : 0;
}

Vec2 MainViewLayer::getCounterWorldPosition(int type) const {
    // An icon's position is relative to its parent, so it is the parent that converts it; without
    // a parent the estimate below is used.
    if (const ui::Widget* icon = iconOf(type); icon && icon->getParent())
        return icon->getParent()->convertToWorldSpace(icon->getPosition());
    // Without the layout the counters would stand along the top of the screen.
    const Size visible = Director::getInstance()->getVisibleSize();
    // On a screen 640 wide and 960 high, yellow lands at (128, 920) and blue at (288, 920).
    // Diamonds, energy and other types share the place at 0.7 of the width.
    const float share = type == GAIN_YELLOW ? 0.2f : type == GAIN_BLUE ? 0.45f : 0.7f;
    return {visible.width * share, visible.height - 40};
}

void MainViewLayer::showAddStuffEffect(int type) {
    // Counted before the icon is looked up, so the count rises even when the layout has no icon to
    // animate.
    if (type == GAIN_YELLOW || type == GAIN_BLUE || type == GAIN_DIAMOND || type == GAIN_ENERGY)
        ++m_stuffEffects[static_cast<size_t>(type)];
    ui::Widget* icon = iconOf(type);
    if (!icon)
        return;
    icon->runAction(popTo(restScale(type)));
    showAddStuffEffectOnlyParticle(type);
}

void MainViewLayer::showAddStuffEffectOnlyZoom(int type) {
    ui::Widget* icon = iconOf(type);
    if (!icon)
        return;
    // Calls can follow each other faster than the 0.2 s of a pop. Stopping the old one and
    // resetting the scale makes each pop start from rest instead of from a half-grown icon.
    icon->stopAllActions();
    icon->setScale(restScale(type));
    icon->runAction(popTo(restScale(type)));
}

void MainViewLayer::showAddStuffEffectOnlyParticle(int type) {
    ui::Widget* icon = iconOf(type);
    // Energy pops without a sparkle. The others need a parent, because the sparkle is added beside
    // the icon and not inside it.
    if (!icon || type == GAIN_ENERGY || !icon->getParent())
        return;
    ParticleSystem* sparkle = ParticleSystem::create("xx.plist");
    sparkle->setTexture(TextureCache::getInstance()->addImage("xx.png"));
    sparkle->setPosition(icon->getPosition());
    sparkle->setAutoRemoveOnFinish(true);
    // Beside the icon, the icon's own position fits without conversion and the pop's scaling does
    // not stretch the sparkle.
    icon->getParent()->addChild(sparkle, 1000000);
}

void MainViewLayer::showAddStuffNumIncrease(int type, int delta, int mode) {
    ui::TextWidget* label = counterOf(type);
    if (!label)
        return;
    // The leading number of the text; anything else counts as 0.
    const int shown = std::atoi(label->getString().c_str());
    // A text of "120" with a delta of 30 becomes "150". Unless the counter is frozen, the next
    // visible frame writes the wallet's value over it.
    label->setString(Util::toStirng(shown + delta));
    // The index is in range because `counterOf` gave a label, which limits the type to 2, 3 or 4
    // of the seven entries. Modes other than 0 and 9 change the number and leave the freeze as it
    // is. After a release the next visible frame brings the wallet's exact value back.
    if (mode == 0)
        m_refresh[static_cast<size_t>(type)] = false;
    else if (mode == 9)
        m_refresh[static_cast<size_t>(type)] = true;
}
