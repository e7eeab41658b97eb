// The two halves of the results screen, and the rewards that fly from it to the heads-up display.

#include "menus/results/FinishScene.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/WalletOnShow.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/PlayMode.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/heroes/Hero.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/offers/FailHintUnlockSkillView.h"
#include "menus/results/FinishSceneBossPanel.h"
#include "services/GameSound.h"

#include <cstdlib>

using namespace engine;

namespace {

// Below the heads-up display's wallet rows, above the level's plate. The lost title carries its critter higher up
// and is drawn a little smaller, to leave room for the hint.
const Vec2 kTitlePlace{480, 880};
const Vec2 kParticlePlace{480, 850};
const Vec2 kLostTitlePlace{480, 905};
constexpr float kLostTitleScale = 0.85f;
constexpr float kFirstTitleSeconds = 0.5f;
// The second title, the stars, the key's throw and the currency flights of a win all start from
// this moment.
constexpr float kSecondTitleSeconds = 1.0f;
constexpr float kButtonsSeconds = 1.5f;
// Counted from the buttons' pop-in, so the pulse begins 2 s after the win view is loaded.
constexpr float kPulseAfterButtons = 0.5f;
constexpr float kFailureFlightsSeconds = 0.01f;
constexpr float kFailHintSeconds = 0.04f;
constexpr int kParticleZ = 1000;
constexpr int kHeroZ = 100;
// Hero 3 gets the tag 10003; the key's throw finds its thrower by that tag.
constexpr int kHeroTagBase = 10000;
constexpr float kHeroY = 655;
/// A hero's light stands a little above it and small enough to stay off the level's plate.
constexpr float kHeroLightRise = 30;
constexpr float kHeroLightScale = 0.6f;
// Places for a screen 960 wide, indexed by hero number minus one; `addHeroes` shifts them on wider
// screens. The middle one also serves the single hero of a dungeon.
constexpr std::array<float, 5> kHeroX{205, 345, 485, 625, 765};
/// The hero that throws the key.
constexpr int kKeyHero = 3;
// Passed to the guide's level check, which decides whether failure hints may be shown at the
// player's highest level.
constexpr int kLotteryFeature = 5;
constexpr Color3B kHintColor{255, 245, 141};
/// The widest a failure hint's lines may be, inside the narrowest screen.
constexpr float kHintWidth = 600;
/// The hint text the dungeon's unlock offer shows.
constexpr int kDungeonUnlockHint = 8;

/// The pop-in of a button that was hidden.
Action* popIn(float growSeconds) {
    // The scale is halved while the button is still hidden. The grow time is a parameter because
    // the share button grows more slowly than the done button.
    return Sequence::create(ScaleTo::create(0.01f, 0.5f), Show::create(), ScaleTo::create(growSeconds, 1.1f),
                            ScaleTo::create(0.1f, 1.0f));
}

} // namespace

// Plans the whole won half on a timeline of delayed actions. The question about the dungeon reward
// has to stay first: once `grantDungeonReward` has stored its mark, `dungeonRewardWaits` answers
// no and the reward would not be shown.
void FinishScene::loadWinView() {
    // Known before anything is planned: a waiting dungeon reward brings its own button, so the usual ones never come.
    // Without the panel that shows it the usual buttons lead on. The reward itself is granted at once, with its mark;
    // the panel only shows it.
    mHasDungeonReward = mBossLayer && FinishSceneBossPanel::dungeonRewardWaits(GD_CURRENTLEVEL_ID);
    takeOutWinnings();
    settleWin();
    const PlayMode mode = currentPlayMode();

    Node* background = mBackground;
    runAction(Sequence::create(DelayTime::create(kFirstTitleSeconds), CallFunc::create([background] {
                                   Armature* title = Armature::create("shenglile");
                                   title->setPosition(kTitlePlace);
                                   title->play("shenglile");
                                   background->addChild(title);
                               })));
    // The second title is put over the first at the same place and takes up the animation's second
    // part.
    runAction(Sequence::create(DelayTime::create(kSecondTitleSeconds), CallFunc::create([this, background] {
                                   Armature* title = Armature::create("shenglile");
                                   title->setPosition(kTitlePlace);
                                   title->play("shenglile_2");
                                   background->addChild(title);
                                   ParticleSystem* stars = ParticleSystem::create("win/win.plist");
                                   stars->setPosition(kParticlePlace);
                                   background->addChild(stars, kParticleZ);
                                   // The key flies just when keys were really granted with this
                                   // win and there is at least one.
                                   if (mKeysGranted && mKeyNum > 0)
                                       showFlyEffect(kFlyKey, 0);
                               })));
    startFlights(kSecondTitleSeconds);

    if (mode != PlayMode::BossRush) {
        if (Node* caption = findIn("Image_shenglijiemianyishoujiziti")) {
            ParticleSystem* glitter = ParticleSystem::create("shouji.plist");
            glitter->setPosition(caption->getPosition());
            glitter->setScale(0.7f);
            glitter->setAutoRemoveOnFinish(true);
            caption->getParent()->addChild(glitter);
        }
    }
    addHeroes();
    // Has to follow `addHeroes`, which creates the heroes and sets them all cheering. The thrower
    // waits in its idle pose until `flyKey` makes it throw. If hero 3 is not on the screen, the
    // lookup gives null and nothing happens.
    if (mKeysGranted) {
        if (auto* thrower = dynamic_cast<Armature*>(getChildByTag(kHeroTagBase + kKeyHero)))
            thrower->play(Hero::kIdle);
    }

    const bool shareShown = GlobalData::getInstance()->sharing.m_shareButtonsShown;
    if (mDoneButton) {
        mDoneButton->addClickEventListener([this](ui::Widget*) { done(); });
        mDoneButton->setVisible(false);
        // Without a share button beside it, the done button moves to the middle of the 960 wide
        // layout.
        if (!shareShown)
            mDoneButton->setPositionX(480);
    }
    if (mShareButton) {
        mShareButton->addClickEventListener([this](ui::Widget* sender) { share(sender); });
        mShareButton->setVisible(false);
        if (Node* mark = mShareButton->findDescendantByName("Image_diamond")) {
            if (auto* reward = dynamic_cast<ui::TextWidget*>(mark->findDescendantByName("BitmapFontLabel_reward")))
                reward->setString("+5");
            // The reward mark is shown while a win can still earn the share reward.
            mark->setVisible(GlobalData::getInstance()->canGetShareRewards(ShareType::Win, 0));
        }
    }
    // In the rush and with a waiting dungeon reward both buttons stay hidden as set above, because
    // the boss panel has its own way on.
    if (mode != PlayMode::BossRush && !mHasDungeonReward)
        showButtonsLater();
    updateBossLayerWin();
}

// Two steps in one sequence: the buttons pop in at 1.5 s and begin to pulse at 2 s. The slower
// pop-in takes 0.01 + 0.3 + 0.1 = 0.41 s, so it is over before the pulse begins.
void FinishScene::showButtonsLater() {
    const bool shareShown = GlobalData::getInstance()->sharing.m_shareButtonsShown;
    runAction(Sequence::create(DelayTime::create(kButtonsSeconds), CallFunc::create([this, shareShown] {
                                   if (mDoneButton)
                                       mDoneButton->runAction(popIn(0.1f));
                                   if (mShareButton && shareShown)
                                       mShareButton->runAction(popIn(0.3f));
                               }),
                               DelayTime::create(kPulseAfterButtons), CallFunc::create([this, shareShown] {
                                   playButtonArmature(mDoneButton);
                                   if (shareShown)
                                       playButtonArmature(mShareButton);
                               })));
}

// Lines up the unlocked heroes, or in a dungeon a single one in the middle: hero 3 for spring,
// hero 2 for lantern. The dungeon's hero is placed without asking whether it is unlocked.
void FinishScene::addHeroes() {
    // Centres the 960 wide layout: on a screen 1136 wide everything moves 88 to the right, at 960
    // nothing moves.
    const float x0 = (Director::getInstance()->getVisibleSize().width - 960) / 2;
    const GlobalData* data = GlobalData::getInstance();
    const PlayMode mode = currentPlayMode();
    const auto place = [&](int hero, float x, float y, float scale) {
        const PlayerData record = data->getPlayerData(hero);
        // A hero without a skill level is drawn as level 1, and one above the maximum as the
        // maximum, so `createHero` gets a level in range.
        Hero* figure = Hero::createHero(hero, std::clamp(toReal(record.currentSkillLevel), 1, kMaxSkillLevel));
        // Returning here also leaves out the light and the glow, which would otherwise shine on an
        // empty place.
        if (!figure)
            return;
        figure->setPosition(x, y);
        figure->setScale(scale);
        figure->play(Hero::kWin);
        addChild(figure, kHeroZ, kHeroTagBase + hero);
        Sprite* light = Sprite::createWithSpriteFrameName("win/shenglishagnguanghhhh.png");
        light->setPosition(x, y + kHeroLightRise);
        light->setScale(kHeroLightScale);
        // One step below the heroes, so that the light and the glow stay behind the figures.
        addChild(light, kHeroZ - 1);
        ParticleSystem* glow = ParticleSystem::create("guang.plist");
        glow->setPosition(x, y);
        glow->setScale(0.8f);
        glow->setAutoRemoveOnFinish(true);
        addChild(glow, kHeroZ - 1);
    };
    if (mode == PlayMode::SpringDungeon || mode == PlayMode::LanternDungeon) {
        place(mode == PlayMode::SpringDungeon ? 3 : 2, x0 + kHeroX[2], kHeroY, 0.6f);
        return;
    }
    for (int hero = 1; hero <= 5; ++hero) {
        if (data->getFiendLock(hero))
            continue;
        const int level = toReal(data->getPlayerData(hero).currentSkillLevel);
        float y = kHeroY;
        // At skill levels 5 to 9 hero 2 stands 25 higher and hero 5 stands 15 higher; the others
        // keep the common height.
        if (level >= 5 && level <= 9)
            y += hero == 2 ? 25 : hero == 5 ? 15 : 0;
        place(hero, x0 + kHeroX[static_cast<size_t>(hero - 1)], y, hero == 2 ? 0.55f : 0.6f);
    }
}

// Builds the lost half: the title, the hint text, the restart and done buttons, and the flights
// for whatever was still won. The offers of `showFailHints` are planned only when no steps were
// left and the player is far enough in the game.
void FinishScene::loadFailureView() {
    takeOutWinnings();
    GameSound::getInstance()->playEffect("sound/ogg/SFX_SlugBlockResistedChuckle.ogg");
    updateBossLayerFail();
    if (mStepLeft < 1 &&
        NewPlayerGuiderManager::getInstance()->isSystemLevelEnough(kLotteryFeature, toReal(GRD_MAXLEVEL_ID))) {
        runAction(Sequence::create(DelayTime::create(kFailHintSeconds), CallFunc::create([this] { showFailHints(); })));
    }
    if (mBackground) {
        if (auto* cost = dynamic_cast<ui::TextWidget*>(mBackground->findDescendantByName("AtlasLabel_lose_level")))
            cost->setString(std::to_string(GD_CURRENTLEVEL_ENERGY));
    }
    const bool rush = currentPlayMode() == PlayMode::BossRush;
    if (mRestartButton) {
        mRestartButton->addClickEventListener([this](ui::Widget*) { restarGame(); });
        playButtonArmature(mRestartButton);
        auto* inner =
            dynamic_cast<ui::Widget*>(mRestartButton->findDescendantByName("Image_shibaijiemianchongxinwanziti"));
        if (inner) {
            // The caption inside the button is a widget too; disabled, it does not take the
            // touches meant for the button around it.
            inner->setEnabled(false);
            inner->setBright(!rush);
        }
        // A lost rush fight cannot be restarted from here, so the button is switched off as well
        // as hidden, along with its energy icon.
        if (rush) {
            mRestartButton->setBright(false);
            mRestartButton->setEnabled(false);
            mRestartButton->setVisible(false);
            if (Node* energy = mRestartButton->findDescendantByName("Image_bomb_box_icon_sprite_blue_0"))
                energy->setVisible(false);
        }
    }
    // The way back to the map; without it only the back key would lead on.
    if (mDoneButton)
        mDoneButton->addClickEventListener([this](ui::Widget*) { done(); });
    Armature* title = Armature::create("shibaile");
    title->setPosition(kLostTitlePlace);
    title->setScale(kLostTitleScale);
    title->play("shibaile");
    mBackground->addChild(title);
    startFlights(kFailureFlightsSeconds);
    addHintText();
}

// Uses the level's own hint up to the configured start level and a random one from the range after
// it, much as the loading layer between two bosses does.
void FinishScene::addHintText() {
    const NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    int id = GD_CURRENTLEVEL_ID;
    if (GD_CURRENTLEVEL_ID >= guide->FailRandomHintTextStartLevel) {
        const int low = guide->FailRandomHintTextIDRange[0];
        // Keeps the divisor below at 1 or more: if the range were reversed, the lower id would be
        // taken. With a range of 20 to 24 the remainder is 0 to 4 and the ids are 20 to 24.
        const int high = std::max(low, guide->FailRandomHintTextIDRange[1]);
        id = low + static_cast<int>(lrand48() % (high - low + 1));
    }
    std::string text;
    guide->getHintTextByID(id, text);
    // Wrapped within the screen: a hint longer than one line would otherwise run off both sides.
    Label* hint = Label::createWithSystemFont(text, "Airal", 30, {kHintWidth, 0}, TextHAlignment::Center);
    hint->setColor(kHintColor);
    hint->setAnchorPoint({0.5f, 0.5f});
    hint->setPosition(480, 655);
    mBackground->addChild(hint);
}

// Chooses the offer after a failure. Normal levels leave the choice to the hint manager, the rush
// has none, and the other modes are handled here around a single skill.
void FinishScene::showFailHints() {
    const PlayMode mode = currentPlayMode();
    FailHintUnlockSkillManager* hints = FailHintUnlockSkillManager::getInstance();
    if (mode == PlayMode::Normal) {
        hints->startPushUnlockSkill(mEnemyLeft, mNoFinishFruit);
        return;
    }
    if (mode == PlayMode::BossRush)
        return;
    const int skill = mode == PlayMode::SpringDungeon ? 8 : 2;
    const int failures = KeyValueStore::getInstance()->getIntegerForKey(failureKey(GD_CURRENTLEVEL_ID), 0);
    // Offers come at every second failure of the level: at 2, 4 and 6, but not at 1, 3 or 5.
    if (failures < 1 || failures % 2 != 0)
        return;
    const int level = toReal(GlobalData::getInstance()->getSkillLevel(skill));
    // A locked skill is offered for unlocking, one below the maximum gets one of two upgrade
    // offers with even chances, and a fully upgraded one gets nothing.
    if (level == 0) {
        FailHintUnlockSkillView::open(skill, kDungeonUnlockHint);
        return;
    }
    if (level < kMaxSkillLevel) {
        if (lrand48() % 2 == 1)
            hints->pushOneKeyOne(skill);
        else
            hints->pushOneKeyFull(skill);
    }
}

// Only currencies that were won take a place in the order. Without diamonds the yellow coins fly
// first, with no gap before them.
void FinishScene::startFlights(float delay) {
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] {
                                   int order = 0;
                                   if (mDiamondNum > 0)
                                       showFlyEffect(kFlyDiamond, order++);
                                   if (mYellowNum > 0)
                                       showFlyEffect(kFlyYellow, order++);
                                   if (mBlueNum > 0)
                                       showFlyEffect(kFlyBlue, order++);
                               })));
}

// Checks the type and delays the flight by its place in the order. In the rush nothing flies,
// since the reward rows are hidden there.
void FinishScene::showFlyEffect(int type, int order) {
    if (currentPlayMode() == PlayMode::BossRush)
        return;
    if (type < kFlyYellow || type > kFlyKey) {
        logWarningf("Results", "no reward flight of type %d", type);
        return;
    }
    runAction(Sequence::create(DelayTime::create(kFlyOrderSeconds * static_cast<float>(order)),
                               CallFunc::create([this, type] {
                                   if (type == kFlyKey)
                                       flyKey();
                                   else
                                       flyCurrency(type);
                               })));
}

// Flies one card from the reward row to its counter in the heads-up display and starts the
// count-up on arrival. The amount does not change how many cards fly. A type that is neither
// yellow nor blue is treated as diamonds.
void FinishScene::flyCurrency(int type) {
    struct Flight {
        const char* card;
        const char* row;
        const char* icon;
    };
    const Flight flight =
        type == kFlyYellow ? Flight{"ui_common/Card_Resource_A_01.png", "Image_yellow_bg", "Image_sprite_yellow"}
        : type == kFlyBlue ? Flight{"ui_common/Card_Resource_B_01.png", "Image_blue_bg", "Image_sprite_sprite_blue"}
                           : Flight{"ui_common/element6.png", "Image_diamond_bg", "Image_gem"};
    const int amount = type == kFlyYellow ? mYellowNum : type == kFlyBlue ? mBlueNum : mDiamondNum;
    Node* row = findIn(flight.row);
    Node* icon = row ? row->findDescendantByName(flight.icon) : nullptr;
    // The icon's position is relative to its parent, so it goes through world space into this
    // screen's space, where the card is added. If the row or the icon is missing, the card starts
    // from a fixed point.
    const Vec2 start = icon && icon->getParent()
                           ? convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition()))
                           : Vec2{360, 640};
    const Vec2 target = convertToNodeSpace(MainViewLayer::getInstance()->getCounterWorldPosition(type));
    Sprite* card = Sprite::create(flight.card);
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(start);
    card->setScale(0.5f);
    addChild(card);
    // The turns add up to zero, so the card ends upright, and their times add up to 0.6 s, the
    // same as the growth beside them.
    Action* wobble =
        Sequence::create(RotateBy::create(0.15f, 15), RotateBy::create(0.15f, -15), RotateBy::create(0.1f, -10),
                         RotateBy::create(0.1f, 10), RotateBy::create(0.05f, 5), RotateBy::create(0.05f, -5));
    // The card arrives 0.6 + 0.5 + 0.8 = 1.9 s after it starts; the trail is added just before the
    // last move.
    card->runAction(Sequence::create(
        {Spawn::create(ScaleTo::create(0.6f, 0.7f), wobble), DelayTime::create(0.5f), CallFuncN::create([](Node* node) {
             ParticleSystem* trail = ParticleSystem::create("tuowei.plist");
             trail->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
             trail->setAutoRemoveOnFinish(true);
             node->addChild(trail, -1);
         }),
         Spawn::create(MoveTo::create(0.8f, target),
                       Sequence::create(ScaleTo::create(0.4f, 1.0f), ScaleTo::create(0.4f, 0.5f))),
         CallFunc::create([this, type, amount] {
             playSound();
             MainViewLayer::getInstance()->showAddStuffEffect(type);
             // The count-up runs on this screen, so it goes on after the card is gone.
             if (amount > 0)
                 mCountUps[static_cast<size_t>(type - kFlyYellow)] = {true, 0};
         }),
         RemoveSelf::create()}));
}

// Advances each running count by the frame's time and credits all units due by then. After 0.1 s
// five units are due, whether that took one long frame or several short ones.
void FinishScene::countUp(float dt) {
    for (size_t at = 0; at < mCountUps.size(); ++at) {
        CountUp& run = mCountUps[at];
        if (!run.running)
            continue;
        run.elapsed += dt;
        const int type = kFlyYellow + static_cast<int>(at);
        // A reference to the member, not a copy: `creditUnit` raises the same value, and that is
        // what ends the loop below.
        int& shown = type == kFlyYellow ? mYellowShown : type == kFlyBlue ? mBlueShown : mDiamondShown;
        const int amount = type == kFlyYellow ? mYellowNum : type == kFlyBlue ? mBlueNum : mDiamondNum;
        // Unit i comes i × 0.02 s after the card arrived, however long the frames.
        const int due = std::min(amount, static_cast<int>((run.elapsed + 1e-4f) / kUnitSeconds));
        while (shown < due)
            creditUnit(type);
        if (shown >= amount)
            run.running = false;
    }
}

// Moves one unit and keeps the sum of the wallet and the amount on show unchanged. It checks the
// limit itself, so a call after the last unit changes nothing.
void FinishScene::creditUnit(int type) {
    // From on show into the wallet: the stored wallet, which holds both, stays as it is.
    WalletOnShow& onShow = WalletOnShow::get();
    if (type == kFlyYellow && mYellowShown < mYellowNum) {
        ++GRD_YELLOW_MONEY;
        ++mYellowShown;
        --onShow.yellow;
    } else if (type == kFlyBlue && mBlueShown < mBlueNum) {
        ++GRD_BLUE_MONEY;
        ++mBlueShown;
        --onShow.blue;
    } else if (type == kFlyDiamond && mDiamondShown < mDiamondNum) {
        ++GRD_DIAMOND;
        ++mDiamondShown;
        --onShow.diamonds;
    }
}

// Lets hero 3 throw the key to its place in the panel. Both ends are turned into the background's
// space because the flying key is added there.
void FinishScene::flyKey() {
    auto* thrower = dynamic_cast<Armature*>(getChildByTag(kHeroTagBase + kKeyHero));
    Node* key = findIn("Image_key");
    if (!mBackground)
        return;
    // When hero 3 is not on the screen, the key starts from the middle of the heroes' row.
    const Vec2 start =
        thrower ? mBackground->convertToNodeSpace(convertToWorldSpace(thrower->getPosition())) : Vec2{480, kHeroY};
    // Without the key's picture the target is the start, so the flying key appears, stays in place
    // and is then removed.
    const Vec2 target = key && key->getParent()
                            ? mBackground->convertToNodeSpace(key->getParent()->convertToWorldSpace(key->getPosition()))
                            : start;
    if (thrower)
        thrower->play(Hero::kSkill);
    Sprite* flying = Sprite::createWithSpriteFrameName("element7.png");
    flying->setPosition(start);
    flying->setVisible(false);
    mBackground->addChild(flying);
    // The key stays hidden for 0.7 s while the throw plays, then flies for 0.3 s. The thrower goes
    // back to cheering as the key appears.
    flying->runAction(Sequence::create(
        {DelayTime::create(0.7f), Show::create(), CallFunc::create([this] {
             // Looked up again by tag, not captured, so a hero that has been removed in the
             // meantime is simply not found.
             if (auto* hero = dynamic_cast<Armature*>(getChildByTag(kHeroTagBase + kKeyHero)))
                 hero->play(Hero::kWin);
         }),
         MoveTo::create(0.3f, target), CallFunc::create([this, key] {
             playSound();
             if (key) {
                 // The current scale is read first so that the bounce ends at the size the picture
                 // had before.
                 const float scale = key->getScale();
                 key->runAction(Sequence::create(ScaleTo::create(0.2f, scale + 0.2f), ScaleTo::create(0.2f, scale)));
             }
             if (auto* label = dynamic_cast<ui::TextWidget*>(mKeyLabel))
                 label->setString(std::to_string(mKeyNum));
         }),
         RemoveSelf::create()}));
}
