// The results screen: what it saves, counts and reports, and where it leads.

#include "menus/results/FinishScene.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlainStore.h"
#include "data/PlayerRecord.h"
#include "data/WalletOnShow.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/PlayMode.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/GameScene.h"
#include "menus/LayerManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/results/FinishSceneBossPanel.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"
#include "services/analytics/AnalyticsSdk.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// Loaded in the constructor and unloaded in the destructor, so both sounds last as long as the
// screen.
constexpr const char* kMeteorSound = "sound/ogg/SFX_Rescue_MeteorDust.ogg";
constexpr const char* kChuckleSound = "sound/ogg/SFX_SlugBlockResistedChuckle.ogg";
// The constructor adds these sheets and the destructor removes them from the same list, so an
// entry added here is released without further code.
constexpr std::array kSheets{"failure/Plist.plist", "win/Plist.plist"};
constexpr std::array kArmatures{"shenglile.ExportJson", "shibaile/shibaile.ExportJson",
                                "case_animation/case_animation.ExportJson"};
// The pictures for both outcomes, which `readAhead` queues and the destructor drops from the
// texture cache. A picture that must outlive the screen has to stay out of this list, as the
// chest's sheet does.
constexpr std::array kTextures{"failure/Plist.png", "failure/fail_screen_bg.jpg",
                               "win/Plist.png",     "win/background_win.jpg",
                               "win/win.png",       "win/win0.png",
                               "shouji.png",        "guang.png",
                               "shenglile0.png",    "shibaile/shibaile0.png"};
/// The sheet of the chest's armature, which stays with it when the screen goes.
constexpr const char* kChestSheet = "case_animation/case_animation0.png";
constexpr int kFireworksZ = 1111114;
// `update` removes the child with this tag from the running scene once a raise of the maximum has
// gone through.
constexpr int kFullLevelOfferTag = 1111113;
constexpr float kOfferRemovalSeconds = 1.3f;
// First wins below this level grant no keys, and the level itself has its own rule in
// `firstPassKeys`.
constexpr int kBackKeyFromLevel = 5;

} // namespace

// Sheets and armature files are registered here, before `showFinish` loads a layout. The
// destructor undoes each registration.
FinishScene::FinishScene() {
    GameSound* sound = GameSound::getInstance();
    sound->preloadEffect(kMeteorSound);
    sound->preloadEffect(kChuckleSound);
    for (const char* sheet : kSheets)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    for (const char* file : kArmatures)
        ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
}

// Static, so it can run before a screen exists. It queues the loose pictures of both outcomes, but
// only the layout pictures of the one that happened.
void FinishScene::readAhead(bool won) {
    TextureCache* textures = TextureCache::getInstance();
    std::vector<const char*> pictures(kTextures.begin(), kTextures.end());
    pictures.push_back(kChestSheet);
    for (const char* picture : pictures) {
        if (textures->getTextureForKey(picture))
            continue;
        // Copied for the renderer a picture a frame, ahead of the frame that shows them all at once.
        textures->addImageAsync(picture, Util::copyAhead);
    }
    ui::preloadLayoutPictures(won ? kWinLayout : kFailureLayout, Util::copyAhead);
}

bool FinishScene::init() {
    if (!Layer::init())
        return false;
    // Without this `update` would not run: nothing would count up, and a finished raise of the
    // maximum would go unnoticed.
    scheduleUpdate();
    return true;
}

FinishScene::~FinishScene() {
    // At shutdown the record may already be gone; the wallet was stored whole all along.
    if (mWalletTaken && Singleton<GlobalData>::peek()) {
        // `takeOutWinnings` lowered the wallet by the whole amount, so what has not been shown yet
        // goes back here. With 30 yellow coins won and 12 shown, 18 are added.
        GRD_YELLOW_MONEY += mYellowNum - mYellowShown;
        GRD_BLUE_MONEY += mBlueNum - mBlueShown;
        GRD_DIAMOND += mDiamondNum - mDiamondShown;
        mYellowShown = mYellowNum;
        mBlueShown = mBlueNum;
        mDiamondShown = mDiamondNum;
        // Cleared before the store, because `storeWholeWallet` adds what is on show to the wallet.
        // The units just given back would otherwise be written twice.
        WalletOnShow::get() = {};
        storeWholeWallet();
        GlobalData::getInstance()->updateUserData(UpdateType::ResultsLeft);
    }
    // The money above and the media below are guarded separately, so either part can be skipped at
    // shutdown without the other.
    if (!Singleton<ArmatureDataManager>::peek())
        return;
    GameSound* sound = GameSound::getInstance();
    sound->unloadEffect(kMeteorSound);
    sound->unloadEffect(kChuckleSound);
    for (const char* sheet : kSheets)
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    for (const char* texture : kTextures)
        TextureCache::getInstance()->removeTextureForKey(texture);
    for (const char* file : kArmatures)
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
}

int FinishScene::getKeyNumInLevel5() {
    return GlobalData::getSafeIntForKey(kKeyNumInLevel5Key, 0);
}

void FinishScene::setKeyNumInLevel5(int keys) {
    GlobalData::setSafeIntForKey(kKeyNumInLevel5Key, keys);
}

// Each mode has its own counter, so failures on level 12 of the spring dungeon
// (`Fail_Spring_Times_Level_12`) do not mix with those on map level 12. The texts are storage
// keys: a changed format would no longer find the counts already stored.
std::string FinishScene::failureKey(int level) {
    switch (currentPlayMode()) {
    case PlayMode::SpringDungeon:
        return format("Fail_Spring_Times_Level_%d", level);
    case PlayMode::LanternDungeon:
        return format("Fail_Lantern_Times_Level_%d", level);
    case PlayMode::BossRush:
        return format("Fail_Boss_Times_Level_%d", level);
    case PlayMode::Normal:
        break;
    }
    return format("Fail_Times_Level_%d", level);
}

// The result is a new total, not a gain. From level 6 on, 0 keys held give 3, 3 give 6, 4 and 5
// also give 6, and 6 or more give -1. On level 5 the total is 1 whatever is held.
int FinishScene::firstPassKeys(int level, int keysHeld) {
    if (level == kBackKeyFromLevel)
        return 1;
    if (keysHeld < 4)
        return keysHeld + 3;
    // Adding 3 here would pass 6, so the total is filled up to 6 and the gain shrinks to 2 or 1.
    if (keysHeld <= 5)
        return 6;
    return -1;
}

// Writes the wallet in memory plus the units on show, so the stored total does not depend on how
// far the count-up is. Keys are not part of `WalletOnShow` and are written as they are.
void FinishScene::storeWholeWallet() {
    // Until the winnings are taken out for the count-up nothing is on show, and the wallet in memory holds them.
    const WalletOnShow& onShow = WalletOnShow::get();
    const KeyValueStore::Batch oneFlush;
    GlobalData::setSafeIntForKey("GRD_KEY", GRD_KEY);
    GlobalData::setSafeIntForKey("GRD_YELLOW_MONEY", GRD_YELLOW_MONEY + onShow.yellow);
    GlobalData::setSafeIntForKey("GRD_BLUE_MONEY", GRD_BLUE_MONEY + onShow.blue);
    GlobalData::setSafeIntForKey("GRD_DIAMOND", GRD_DIAMOND + onShow.diamonds);
}

void FinishScene::takeOutWinnings() {
    // A second run would subtract the same winnings from the wallet again.
    if (mWalletTaken)
        return;
    // The wallet already holds what the level paid; a result claiming more than it holds is cut to it.
    const auto takeOut = [](int& wallet, int& amount, const char* name) {
        // The inner `max` keeps the upper bound at 0 or more, since `std::clamp` needs bounds in
        // order. A claim of 50 with 30 held is cut to 30, and a negative claim becomes 0.
        const int fair = std::clamp(amount, 0, std::max(0, toReal(wallet)));
        if (fair != amount)
            logWarningf("Results", "%s won %d, held %d: counting %d", name, amount, toReal(wallet), fair);
        // `amount` refers to the member, so the destructor later gives back the cut number and not
        // the claimed one.
        amount = fair;
        wallet -= amount;
    };
    takeOut(GRD_YELLOW_MONEY, mYellowNum, "yellow coins");
    takeOut(GRD_BLUE_MONEY, mBlueNum, "blue coins");
    takeOut(GRD_DIAMOND, mDiamondNum, "diamonds");
    // From here on the wallet's own stores and the player sync count these in too.
    WalletOnShow::get() = {mYellowNum, mBlueNum, mDiamondNum};
    // From now on the destructor owes the wallet the units not yet shown; before this it must add
    // nothing.
    mWalletTaken = true;
    // The split leaves the stored total as it was: 100 coins with 30 of them won become 70 in
    // memory plus 30 on show.
    storeWholeWallet();
}

// Saving, reporting and counting come before the layout is loaded, so a layout that cannot be used
// costs the player only the display.
void FinishScene::showFinish(const FinishData& data) {
    mIsWin = data[FinishData::kWon];
    mKeyNum = data[FinishData::kKeys];
    mDiamondNum = data[FinishData::kDiamonds];
    mYellowNum = data[FinishData::kYellowCoins];
    mBlueNum = data[FinishData::kBlueCoins];
    mEnemyLeft = data[FinishData::kEnemiesShort];
    mStepLeft = data[FinishData::kMovesLeft];
    mNoFinishFruit = data[FinishData::kFirstUnmetFruit];
    storeWholeWallet();

    const bool won = mIsWin != 0;
    MainViewLayer* hud = MainViewLayer::getInstance();
    if (!won)
        GameSound::getInstance()->stopBgSound();
    hud->showIn(won ? MainViewLayer::kWinView : MainViewLayer::kLoseView);
    reportStatistics(won);
    // An attempt that took no energy is left out of this level analysis, though `reportStatistics`
    // has already reported it.
    if (data[FinishData::kEnergyTaken]) {
        AnalyseManager::getInstance()->analyseLevel(
            GD_CURRENTLEVEL_ID, data[FinishData::kWon], data[FinishData::kColourUnmet], data[FinishData::kOtherUnmet],
            data[FinishData::kEnemiesLeft], data[FinishData::kDeadLock], GameScene::addMovesTimes,
            GameScene::showMovesTimes, GameScene::usePickNum, GameScene::clickPickNum, GameScene::useBombNum,
            GameScene::clickBombNum, GameScene::useShieldNum, GameScene::clickShieldNum);
    }
    // Must run before `settleWin`, which raises the dungeon's level. After that, a first dungeon
    // win would no longer match the current level and would not be reported as a pass.
    countFailureAndPass(won);

    const char* file = won ? kWinLayout : kFailureLayout;
    ui::LoadedLayout* layout = ui::loadScreenLayout(file);
    auto* root = layout ? dynamic_cast<ui::Widget*>(layout->getChildByName("root")) : nullptr;
    mBackground = root ? root->getChildByName("Image_background_finish") : nullptr;
    // One check covers three failures: no layout, no `root` widget in it, or no background under
    // the root. A win is settled right here, because this path returns before `loadWinView`.
    if (!mBackground) {
        logWarningf("Results", "no results screen: %s cannot be used; the winnings are saved", file);
        if (won)
            settleWin();
        return;
    }
    // Set only once the layout has proved usable, since `isShown` reads this pointer.
    mRoot = root;
    addChild(layout);
    // A name the layout lacks leaves its pointer null, so every use of these members needs a null
    // check.
    mKeyRow = findIn("Image_key_bg");
    mDiamondRow = findIn("Image_diamond_bg");
    mYellowRow = findIn("Image_yellow_bg");
    mBlueRow = findIn("Image_blue_bg");
    mKeyLabel = mKeyRow ? mKeyRow->findDescendantByName("AtlasLabel_key") : nullptr;
    mBossLayer = findIn("Image_huangadjgjshgdi");
    mShareButton = dynamic_cast<ui::Button*>(findIn("Button_Share"));
    mRestartButton = dynamic_cast<ui::Button*>(findIn("Button_restar"));
    mDoneButton = dynamic_cast<ui::Button*>(findIn("Button_done"));

    const bool rush = currentPlayMode() == PlayMode::BossRush;
    if (auto* level = dynamic_cast<ui::TextWidget*>(findIn("AtlasLabel_level"))) {
        level->setString(std::to_string(GD_CURRENTLEVEL_ID));
        level->setVisible(!rush);
    }
    if (rush) {
        if (Node* caption = findIn("Image_shibaijiemianguanqiaziti"))
            caption->setVisible(false);
    }
    // The labels get the numbers as they stand now. A later change to `mKeyNum` or to one of the
    // amounts does not reach them by itself.
    const std::pair<const char*, int> amounts[] = {{"AtlasLabel_key", mKeyNum},
                                                   {"AtlasLabel_diamond", mDiamondNum},
                                                   {"AtlasLabel_yellow_coin", mYellowNum},
                                                   {"AtlasLabel_blue_coin", mBlueNum}};
    for (const auto& [name, amount] : amounts) {
        if (auto* label = dynamic_cast<ui::TextWidget*>(findIn(name)))
            label->setString(std::to_string(amount));
    }
    listenToKeys();
    if (won)
        loadWinView();
    else
        loadFailureView();
    if (game_version == 2)
        GlobalData::getInstance()->showInterstitialAd();
}

// Null until `showFinish` has found the background, so it can also be called on a screen that
// shows nothing.
Node* FinishScene::findIn(const char* name) const {
    return mBackground ? mBackground->findDescendantByName(name) : nullptr;
}

void FinishScene::reportStatistics(bool won) const {
    const GlobalData* data = GlobalData::getInstance();
    // Appended as a last digit to the boss or spring level id: a win on 3 is sent as `31`, a loss
    // as `32`. Normal levels send the bare id under separate win and lose events instead.
    const char outcome = won ? '1' : '2';
    switch (currentPlayMode()) {
    case PlayMode::BossRush:
        data->SDKSTATICS("STATICS_BOSS_LEVEL",
                         std::to_string(BossActivityManager::getInstance()->m_curBossID) + outcome);
        // Only a loss in the rush sends this detailed report, with 0 as its result.
        if (!won) {
            const BossActivityManager* rush = BossActivityManager::getInstance();
            AnalyseManager::getInstance()->analyseBossLevel(
                GD_CURRENTLEVEL_ID, 0, rush->m_curBossID, rush->getLevelCfg(rush->m_curBossID, rush->m_curLevel).level,
                GameScene::addMovesTimes, GameScene::showMovesTimes, GameScene::usePickNum, GameScene::clickPickNum,
                GameScene::useBombNum, GameScene::clickBombNum, mLuckBoxOpenNum);
        }
        return;
    case PlayMode::SpringDungeon:
        data->SDKSTATICS("STATICS_SPRING_LEVEL", std::to_string(GD_CURRENTLEVEL_ID) + outcome);
        return;
    case PlayMode::LanternDungeon:
        return;
    case PlayMode::Normal:
        break;
    }
    data->SDKSTATICS(won ? "STATICS_LEVEL_WIN" : "STATICS_LEVEL_LOSE", std::to_string(GD_CURRENTLEVEL_ID));
}

void FinishScene::countFailureAndPass(bool won) {
    const int level = GD_CURRENTLEVEL_ID;
    const std::string key = failureKey(level);
    KeyValueStore* store = KeyValueStore::getInstance();
    // Only a loss with no moves left counts as a failure; one that ends with moves in hand leaves
    // the counter alone.
    if (!won && mStepLeft == 0)
        storeInt(key, store->getIntegerForKey(key, 0) + 1);
    if (!won)
        return;
    // A map level is the newest when the level itself said so at its win, before it raised the highest level.
    bool newest = false;
    const PlayMode mode = currentPlayMode();
    switch (mode) {
    case PlayMode::Normal:
        newest = GameScene::WonAsNewestLevel;
        break;
    // In a dungeon the newest level is the one it currently stands at, so winning an earlier level
    // again does not count.
    case PlayMode::SpringDungeon:
        newest = level == DungeonsManager::getInstance()->getSpringLevel();
        break;
    case PlayMode::LanternDungeon:
        newest = level == DungeonsManager::getInstance()->getLanternLevel();
        break;
    case PlayMode::BossRush:
        // A win in the rush raises no highest level: its newest is the boss map one below it, or the last level while
        // that is not passed.
        newest = level == toReal(GRD_MAXLEVEL_ID) - 1 ||
                 (level == MAX_LEVEL_NUM && !GlobalData::getInstance()->isPassedLevel(level));
        break;
    }
    // Repeated wins stop here, so the pass and its failures are reported only for the newest
    // level.
    if (!newest)
        return;
    AnalyseManager* analyse = AnalyseManager::getInstance();
    analyse->analysePassLevel(level, mStepLeft);
    // The count comes from the current mode's own counter. After three counted failures the pass
    // is followed by a report of 3; with none, no failure report is sent.
    const int failures = store->getIntegerForKey(key, 0);
    if (failures > 0)
        analyse->analyseFailLevel(level, failures);
    // Only a pass of the map's last level finishes the map; a boss fought on its map does not.
    if (level == MAX_LEVEL_NUM && mode == PlayMode::Normal)
        GlobalData::setSafeIntForKey("FinishedLevel", level + 1);
}

void FinishScene::settleWin() {
    // What the win gives is stored with the marks that say it was given, in one flush: a process ended in between
    // would keep the one without the other.
    const KeyValueStore::Batch oneFlush;
    grantFirstPassKeys();
    const int level = GD_CURRENTLEVEL_ID;
    // Asked before the dungeon's level goes up below, so the answer belongs to the state at the
    // moment of the win. The reward itself is granted last.
    const bool rewardWaits = FinishSceneBossPanel::dungeonRewardWaits(level);
    DungeonsManager* dungeons = DungeonsManager::getInstance();
    const PlayMode mode = currentPlayMode();
    // Only a win on the level the dungeon stands at moves it on: winning 4 while it stands at 4
    // makes it 5, while replaying 3 changes nothing.
    if (mode == PlayMode::SpringDungeon && level == dungeons->getSpringLevel())
        dungeons->addSpringLevel(1);
    else if (mode == PlayMode::LanternDungeon && level == dungeons->getLanternLevel())
        dungeons->addLanternLevel(1);
    if (rewardWaits)
        FinishSceneBossPanel::grantDungeonReward(level);
}

void FinishScene::grantFirstPassKeys() {
    GlobalData* data = GlobalData::getInstance();
    const int level = GD_CURRENTLEVEL_ID;
    // The passed mark makes the grant happen once per level, and wins in the dungeons or the boss
    // rush never reach it.
    if (currentPlayMode() != PlayMode::Normal || level < kBackKeyFromLevel || data->isPassedLevel(level))
        return;
    const int held = toReal(GRD_KEY);
    const int keys = firstPassKeys(level, held);
    // On this level the keys held are set aside and replaced by a single one: a player with 7 keys
    // goes on with 1, and 7 is stored under `kKeyNumInLevel5Key`.
    if (level == kBackKeyFromLevel) {
        // Kept for the lottery to give back, in the store, so a relaunch does not lose them.
        setKeyNumInLevel5(held);
        mKeyNum = 1;
    } else if (keys >= 0) {
        // `keys` is a total while `mKeyNum` counts keys won, so only the difference is added: from
        // 4 held to 6 adds 2.
        mKeyNum += keys - held;
    }
    if (keys >= 0) {
        GRD_KEY = toHeld(keys);
        mKeysGranted = true;
    }
    // The keys and the passed mark in one flush (the caller's), or a kill between them would grant the keys again.
    GlobalData::setSafeIntForKey("GRD_KEY", GRD_KEY);
    // Marked even when `firstPassKeys` returned -1. A player who won with 6 keys cannot spend some
    // and win the same level again for a grant.
    data->setPassedLevel(level);
}

void FinishScene::update(float dt) {
    countUp(dt);
    GlobalData* data = GlobalData::getInstance();
    if (!data->purchases.m_maxLevelDone)
        return;
    // Taken back before the effect starts, or every following frame would launch new fireworks.
    data->purchases.m_maxLevelDone = false;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    ParticleSystem* fireworks = ParticleSystem::create("particle_fireworks.plist");
    fireworks->setAutoRemoveOnFinish(true);
    const Size visible = Director::getInstance()->getVisibleSize();
    fireworks->setPosition(visible.width / 2, visible.height / 2 + 300);
    scene->addChild(fireworks, kFireworksZ);
    // The action runs on the scene and its callback captures nothing, so it stays valid if this
    // screen is destroyed within the 1.3 seconds. The running scene is looked up again when it
    // fires, as it may have changed by then.
    scene->runAction(Sequence::create(DelayTime::create(kOfferRemovalSeconds), CallFunc::create([] {
                                          if (Scene* running = Director::getInstance()->getRunningScene())
                                              running->removeChildByTag(kFullLevelOfferTag);
                                      })));
}

void FinishScene::onKeyReleased(KeyCode key) {
    // A popup over the results takes the key first; this screen hears it only when none did.
    if (key != KeyCode::Back || NewPlayerGuiderManager::getInstance()->isInGuiding() || !BaseViewLayer::takeBackKey())
        return;
    if (currentPlayMode() == PlayMode::BossRush)
        leave(true);
    else
        done();
}

void FinishScene::playButtonArmature(ui::Button* button) {
    if (!button)
        return;
    // Read once, so each pulse returns to the size the button had: at 0.8 it grows to 0.9 and
    // shrinks back, then rests, 1.5 seconds in all.
    const float scale = button->getScale();
    button->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, scale + 0.1f), ScaleTo::create(0.5f, scale), DelayTime::create(0.5f))));
}

void FinishScene::playSound() {
    GameSound::getInstance()->playEffect(kMeteorSound);
}

void FinishScene::restarGame() {
    if (mLeaving)
        return;
    engine::log("GD_CURRENTLEVEL_ID=%d", GD_CURRENTLEVEL_ID);
    LayerManager* screens = LayerManager::getInstance();
    if (screens->AN_ISUSED)
        AnalyticsSdk::startLevel(GD_CURRENTLEVEL_ID);
    // Too little energy opens the shop and returns before `mLeaving` is set, so the player can
    // press restart again after a refill.
    if (toReal(GRD_ENERGY) < GD_COST_ENERGY) {
        screens->openEnergyShop();
        return;
    }
    // Stops a second restart, and also `done`, from starting another screen switch while this one
    // is under way.
    mLeaving = true;
    if (mRestartButton)
        mRestartButton->setEnabled(false);
    // This screen goes with the switch; it gives back what it still holds when it is destroyed.
    screens->AddGameScene();
}

void FinishScene::share(Node*) {
    Util::playSoundButtonPress();
    if (mShareButton) {
        if (Node* mark = mShareButton->findDescendantByName("Image_diamond"))
            mark->setVisible(false);
    }
    GlobalData::getInstance()->captureScreen("");
}

void FinishScene::done() {
    if (mLeaving)
        return;
    Util::playSoundButtonPress();
    if (currentPlayMode() == PlayMode::BossRush) {
        leave(true);
        return;
    }
    const DungeonsManager* dungeons = DungeonsManager::getInstance();
    const bool inDungeon = dungeons->m_inSpringDungeon || dungeons->m_inLanternDungeon;
    // The lottery needs at least one key, a highest level above 5 and a level played outside the
    // dungeons. With 2 keys and highest level 8 a map win leads there; with no keys it leads to
    // the map.
    const bool lottery = GRD_KEY != toHeld(0) && !inDungeon && GRD_MAXLEVEL_ID > toHeld(5);
    leave(!lottery);
}

void FinishScene::leave(bool toMap) {
    // Set before the switch is requested, so a later press of restart or done returns at once.
    mLeaving = true;
    MainViewLayer* hud = MainViewLayer::getInstance();
    // Where no lottery screen is registered the way to it is the way to the map: the player must not stay on the results.
    if (toMap || !LayerManager::getInstance()->hasScreenMaker(LayerManager::kLotteryTag))
        hud->backToMapCallback();
    else
        hud->openBoxCallback();
}
