/*
 * Carries out the HUD's button presses and the openings that other screens borrow. A press first
 * passes its gates: the game version, the map being ready, the player's level or the data from the
 * server. A refusal is either silent or told in a floating label, depending on the gate. What gets
 * through ends in a shop page, a popup kept in its class's instance, a screen of `LayerManager`,
 * or a side view opened by name. Going back to the map from a level also unloads that level's
 * pictures and animations, and the area picker comes with a flight and a curtain animated on this
 * layer.
 */
#include "menus/hud/MainViewLayer.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/tables/LevelTables.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "features/activities/CommonActivityManager.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "menus/LayerManager.h"
#include "menus/announce/AnnounceLayer.h"
#include "menus/level_info/LevelInfoViewLayer.h"
#include "menus/map/MenuSceneTurnView.h"
#include "menus/offers/BigGiftViewLayer.h"
#include "menus/offers/SalesPromotionView.h"
#include "menus/power/PowerViewLayer.h"
#include "menus/settings/SettingViewLayer.h"
#include "menus/shop/ShopViewLayer.h"
#include "services/BaseViewLayer.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"
#include "services/analytics/AnalyticsSdk.h"
#include "services/host/AdmobHelper.h"

#include <string>

using namespace engine;

namespace {

// These two numbers select activities in `CommonActivityManager`. `MainViewLayerUpdate.cpp` has
// its own copies, which decide whether the buttons show, so a change here must be made there too,
// or a visible button would ask about a different activity.
constexpr int kRedBagActivity = 3;
constexpr int kKillBossActivity = 2;
// Serves both as the fallback for a missing key and as the value compared against, so a nickname
// never stored and one stored with this exact text both count as not set.
constexpr const char* kDefaultNickname = "null null null st";

void toast(const std::string& text) {
    GlobalData::getInstance()->addFloatLabel(text, {0, 0});
}

/// The guide's text, or its key while the guide has no configuration.
std::string guideText(const std::string& key) {
    const std::string text = NewPlayerGuiderManager::getInstance()->getConfigString(key);
    return text.empty() ? key : text;
}

bool mapReady() {
    return GlobalData::getInstance()->map.m_mapReady;
}

/// Brings the shop up at `page`, the one way the HUD opens it.
void openShop(ShopViewLayer::ShopType page, bool autoOpenRecharge) {
    // In this version the shop stays closed without a message. The luxury gift and the promotion
    // below have the same gate, and `updateActivityButtons` hides the promotion's button to match.
    if (game_version == 2)
        return;
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    if (!shop) {
        logWarning("HUD", "there is no shop to open");
        return;
    }
    // The flag is static and outlives the opening, so it is written each time: an opening with
    // false would otherwise inherit the true of the one before. It is set before the shop is
    // brought up, and the page is chosen last.
    ShopViewLayer::s_autoOpenPushView = autoOpenRecharge;
    shop->popVisibleToSceneTop();
    shop->setOpenShopType(page);
}

/// The server's activity list has come, or the player is told there is no connection.
bool activityInfoReady() {
    if (CommonActivityManager::getInstance()->isServerActivityInfoReady())
        return true;
    toast(CommonActivityManager::getInstance()->m_noInternet);
    return false;
}

/// Shows a popup kept in its class's `Instance`. It outlives its closing there, so a second press while it is open
/// must not add it twice.
void showKeptPopup(BaseViewLayer* popup, const char* missing) {
    if (!popup) {
        logWarning("HUD", missing);
        return;
    }
    if (!popup->getParent())
        popup->show();
}

} // namespace

// Static, so other screens can open the diamonds page without holding the display; the button's
// own callback goes through here with the automatic recharge on.
void MainViewLayer::addStoneView(bool autoOpenRecharge) {
    openShop(ShopViewLayer::kDiamondsPage, autoOpenRecharge);
}

void MainViewLayer::addStoneCallback() {
    addStoneView(true);
}

void MainViewLayer::clickBtnShopCallback() {
    openShop(ShopViewLayer::kFullShop, true);
}

void MainViewLayer::addPowerCallback() {
    // The mark is set from 6 points of energy upwards. With 5 it keeps whatever value it had, and
    // the energy shop opens either way.
    if (toReal(GlobalData::getInstance()->getPower()) >= 6)
        AnalyseManager::getInstance()->m_zdPush = AnalyseManager::kOpenedByPlayer;
    showKeptPopup(PowerViewLayer::getInstance(), "there is no energy shop to open");
}

void MainViewLayer::openBoxCallback() {
    LayerManager* screens = LayerManager::getInstance();
    // Without its screen the button changes nothing: going back to the map would snap a scrolled map to its area.
    if (!screens->hasScreenMaker(LayerManager::kLotteryTag)) {
        openSideView("lottery", "LotteryView");
        return;
    }
    // Checked before the sound, so a press while the map is still being prepared has no effect
    // that the player could hear or see.
    if (!mapReady())
        return;
    Util::playSoundButtonPress();
    // A lottery screen that cannot be made leads the player to the map rather than leaving them where they are.
    if (!screens->AddLotteryScene())
        backToMapCallback();
}

void MainViewLayer::showFiendsCallback() {
    if (!mapReady())
        return;
    Util::playSoundButtonPress();
    LayerManager::getInstance()->AddGrowScene();
}

void MainViewLayer::backToMapCallback() {
    Util::playSoundButtonPress();
    GlobalData* data = GlobalData::getInstance();
    // Outside a level there is nothing of the level to unload, so the map is shown at once,
    // without the cleanup, the advertisement or the guide step below.
    if (data->getCurrentScene() != GlobalData::SCENE_LEVEL) {
        LayerManager::getInstance()->ShowMenuScene();
        return;
    }
    // Changed before the cleanup, so a further call finds the level already left and takes the
    // short way above.
    data->setCurrentScene(GlobalData::SCENE_OTHER);
    for (const char* picture : Game_Plist_Name) {
        std::string sheet = picture;
        // Turns "sheet.png" into "sheet.plist". Each name in the list must contain ".png": with no
        // match `rfind` gives `npos`, and `replace` throws `std::out_of_range`.
        sheet.replace(sheet.rfind(".png"), 4, ".plist");
        // The frames cut from the sheet are dropped first, then the picture they refer to.
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
        TextureCache::getInstance()->removeTextureForKey(picture);
    }
    for (const char* file : Game_Armature_Name) {
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
        std::string texture = file;
        // The 11 is the length of ".ExportJson", so "hero.ExportJson" becomes "hero0.png", the
        // texture removed along with the animation data. A name without that ending would make
        // `replace` throw here as well.
        texture.replace(texture.rfind(".ExportJson"), 11, "0.png");
        TextureCache::getInstance()->removeTextureForKey(texture);
    }
    // The flag is used up here: a set flag gives this exit the one interstitial and is cleared, so
    // the next exit takes the other one unless the flag has been set again in between.
    if (AdmobHelper::isIAdMorR) {
        AdmobHelper::isIAdMorR = false;
        AdmobHelper::interstitialAdM();
    } else {
        AdmobHelper::interstitialAdR();
    }
    LayerManager* screens = LayerManager::getInstance();
    // Another one-shot flag: the highest level is reported on this exit and not on later ones
    // until something sets the flag again.
    if (screens->AN_ISUSED) {
        screens->AN_ISUSED = false;
        engine::log("GRD_MAXLEVEL_ID=%d", toReal(GRD_MAXLEVEL_ID));
        AnalyticsSdk::setPlayerLevel(toReal(GRD_MAXLEVEL_ID));
    }
    // The guide's step comes after the map has been asked for, and belongs to the return from a
    // level; the short way at the top does not start it.
    screens->ShowMenuScene();
    NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(2);
}

void MainViewLayer::showBigGift(Node* sender) {
    if (game_version == 2)
        return;
    // A null sender stands for a call that did not come from a button. It leaves the mark as it
    // was, so such an opening is not recorded as the player's own.
    if (sender)
        AnalyseManager::getInstance()->m_zdPush = AnalyseManager::kOpenedByPlayer;
    showKeptPopup(BigGiftViewLayer::getInstance(), "there is no luxury gift to show");
}

void MainViewLayer::setttingCallback() {
    // Also the friends button's way to the nickname.
    showKeptPopup(SettingViewLayer::getInstance(), "there is no settings popup to open");
}

void MainViewLayer::showAnnounceView() {
    showKeptPopup(AnnounceLayer::getInstance(), "there is no announcement to show");
}

void MainViewLayer::showSevenDayView() {
    // The same gate, system 9 against the highest level, decides the sign-in red point in
    // `updateActivityButtons`. Keep the two alike, or the point would invite a press that is
    // refused here.
    if (!NewPlayerGuiderManager::getInstance()->isSystemLevelEnough(9, toReal(GRD_MAXLEVEL_ID))) {
        toast(guideText("levelShortForCheck"));
        return;
    }
    openSideView("seven-day sign-in", "SevenDayRewardLayer");
}

void MainViewLayer::clickBtnchaozhilibao() {
    if (game_version == 2)
        return;
    AnalyseManager::getInstance()->m_zdPush = AnalyseManager::kOpenedByPlayer;
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        // Built anew for each press, unlike the popups kept in their class's instance. The tag
        // lets other code find the offer on the scene.
        if (SalesPromotionView* offer = SalesPromotionView::create())
            scene->addChild(offer, {}, SalesPromotionView::kTag);
    }
}

void MainViewLayer::addAchieveCallback() {
    openSideView("peach activity", "MarchPeachActivityView");
}

void MainViewLayer::clickBtnBagCallback() {
    Util::playSoundButtonPress();
    openSideView("diamond-spending activity", "CostDiamondView");
}

void MainViewLayer::clickBtnLevelOpenActivityCallback() {
    openSideView("level milestones", "LevelOpenActivityView");
}

void MainViewLayer::clickBtnFirstRechargeDiamond() {
    if (!activityInfoReady())
        return;
    openSideView("first recharge", "FirstRechargeGiveDiamondView");
}

void MainViewLayer::clickBtnKillBossCallback() {
    const CommonActivityManager* activities = CommonActivityManager::getInstance();
    // Asked before the activity itself, so a player without the server's list hears about the
    // connection. When the list is there but the activity is closed, the press ends silently.
    if (!activityInfoReady())
        return;
    if (activities->isActivityOpen(kKillBossActivity))
        openSideView("kill-boss activity", "KillBossActivityView");
}

void MainViewLayer::clickBtnRedBagCallback() {
    const CommonActivityManager* activities = CommonActivityManager::getInstance();
    if (!activityInfoReady())
        return;
    // Comes before the question whether the activity is open, so an envelope that cannot be
    // claimed gives the message even when the activity is closed.
    if (!activities->isRedBagClaimable()) {
        toast(activities->m_todayHasGetReward);
        return;
    }
    if (activities->isActivityOpen(kRedBagActivity))
        openSideView("red envelope", "FestivalRedBagActivityView");
}

void MainViewLayer::showSpringMap() {
    if (!NewPlayerGuiderManager::getInstance()->isLevelEnoughShowSpring()) {
        toast(guideText("levelShortForSpring"));
        return;
    }
    LayerManager* screens = LayerManager::getInstance();
    // Opening a screen clears the level's road first, so without one the button must not try.
    if (!screens->hasScreenMaker(LayerManager::kDungeonsMapTag)) {
        openSideView("spring dungeon", "DungeonsMapView");
        return;
    }
    screens->AddSpringFestivalMapView();
}

void MainViewLayer::clickBtnBigTreeCallback() {
    const ZorvelTreeManager* tree = ZorvelTreeManager::getInstance();
    // The level is judged before the connection: a player who is too low reads about the level
    // even while offline.
    if (!tree->isShowTreeLevelEnough()) {
        toast(guideText("levelShortForZorvelTree"));
        return;
    }
    if (!tree->isRequestServerTimeBack()) {
        toast(ZorvelTreeManager::getConfigString("strNoInternet"));
        return;
    }
    LayerManager::getInstance()->openView("ZorvelTreeView");
}

void MainViewLayer::clickBtnBossActivityCallback() {
    // Three gates in a row: the level, the schedule from the server, and the boss being open now.
    // The first two answer with a label, while a closed boss leaves the press without an answer.
    BossActivityManager* boss = BossActivityManager::getInstance();
    if (!boss->isShowBossLevelEnough()) {
        toast(guideText("levelShortForBoss"));
        return;
    }
    if (!boss->m_scheduleReady) {
        toast(boss->m_noInternetHint);
        return;
    }
    if (boss->isBossActivityOpen()) {
        // Raised before the popup is touched, so whatever the popup does while it is brought up
        // already finds the boss rush on.
        boss->m_inBossRush = true;
        LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
        if (!popup) {
            logWarning("HUD", "there is no pre-level popup for the boss rush");
            return;
        }
        // The popup is reused and may still be on a scene, and a node must not be added to a
        // second parent. When it has none, it joins the running scene hidden and leaves its
        // appearance to `popVisibleToSceneTop`, which runs in both cases.
        if (!popup->getParent()) {
            if (Scene* scene = Director::getInstance()->getRunningScene()) {
                scene->addChild(popup, LevelInfoViewLayer::kZOrder);
                popup->setVisible(false);
            }
        }
        popup->popVisibleToSceneTop();
    }
}

void MainViewLayer::clickBtnxiaohuoban() {
    const BossActivityManager* boss = BossActivityManager::getInstance();
    if (!boss->m_scheduleReady) {
        toast(boss->m_noInternetHint);
        return;
    }
    // Friends need a nickname, so without one the player gets the hint and is taken to the
    // settings popup in the same press instead of the friends view.
    if (KeyValueStore::getInstance()->getStringForKey("grd_nickname", kDefaultNickname) == kDefaultNickname) {
        toast(guideText("SetNickNameFirst"));
        setttingCallback();
        return;
    }
    LayerManager::getInstance()->openView("FriendView");
}

void MainViewLayer::clickBtnMenuTurnCallback() {
    Scene* scene = Director::getInstance()->getRunningScene();
    // One picker at a time: a second press during the flight would stack another over it.
    if (scene && !scene->getChildByTag(MenuSceneTurnView::kTag)) {
        if (MenuSceneTurnView* picker = MenuSceneTurnView::create()) {
            scene->addChild(picker, MenuSceneTurnView::kZOrder, MenuSceneTurnView::kTag);
            picker->startTurn();
        } else {
            logWarning("HUD", "the area picker could not be built");
        }
    }
    // The flight is started on each press, whether or not a picker was added above. It begins at y
    // -190, below the screen, and climbs 1400 in one second to y 1210, where it removes itself.
    const Size visible = Director::getInstance()->getVisibleSize();
    ArmatureDataManager::getInstance()->addArmatureFileInfo("zorvel_fly.ExportJson");
    if (Armature* flight = Armature::create("zorvel_fly")) {
        flight->setAnchorPoint({0.5f, 0.5f});
        flight->setPosition(visible.width / 2, -190);
        flight->play("zorvel_fly");
        ParticleSystem* smoke = ParticleSystem::create("particle/huojiaYAN_1.plist");
        smoke->setPosition(0, -100);
        // As a child of the flight, the smoke keeps its place 100 below it, climbs with it and
        // leaves the scene with it.
        flight->addChild(smoke);
        addChild(flight, 300000);
        flight->runAction(Sequence::create(MoveBy::create(1.0f, {0, 1400}), RemoveSelf::create()));
    }
    // The curtain comes in 0.6 s after the press, while the flight is still climbing: at that
    // moment it stands at -190 + 840 = 650. With its own delay of 0.9 s the curtain is gone 1.5 s
    // after the press. The delay runs as an action of this layer because the callback uses `this`.
    runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] {
                                   const Size area = Director::getInstance()->getVisibleSize();
                                   ArmatureDataManager::getInstance()->addArmatureFileInfo("black_black.ExportJson");
                                   Armature* curtain = Armature::create("black_black");
                                   // If the animation cannot be built, just the curtain is
                                   // missing; the picker and the flight do not depend on it.
                                   if (!curtain)
                                       return;
                                   curtain->setAnchorPoint({0.5f, 0});
                                   curtain->setPosition(area.width / 2, -1540);
                                   curtain->play("black_black");
                                   addChild(curtain, 300000);
                                   curtain->runAction(Sequence::create(DelayTime::create(0.9f), RemoveSelf::create()));
                               })));
}
