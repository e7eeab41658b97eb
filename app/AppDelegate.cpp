#include "app/AppDelegate.h"

#include "data/AchievementManager.h"
#include "data/EditionPrices.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "engine/core/Director.h"
#include "engine/core/MainThread.h"
#include "engine/core/NotificationCenter.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "features/activities/ActivityViews.h"
#include "features/boss_rush/BossActivityHelpView.h"
#include "features/dungeons/DungeonsMapView.h"
#include "features/friends/FriendView.h"
#include "features/lottery/LotteryScene.h"
#include "features/recharge/RechargeViews.h"
#include "features/zorvel_tree/ZorvelTreeView.h"
#include "menus/grow/GrowScene.h"
#include "menus/guide/GuideLayers.h"
#include "menus/shop/ShopViewLayer.h"
#include "menus/welcome/WelcomeViewLayer.h"
#include "services/GameSound.h"
#include "services/Settings.h"
#include "services/analytics/AnalyseManager.h"
#include "services/purchases/PaymentJournal.h"
#include "services/purchases/Purchases.h"

using engine::Director;

namespace {
constexpr engine::Size kDesignSize{720, 1280};
constexpr engine::Size kDefaultWindowSize{360, 640};
} // namespace

engine::SurfaceAttributes AppDelegate::getSurfaceAttributes() const {
    engine::SurfaceAttributes attributes;
    attributes.depth = 24;
    attributes.stencil = 8;
    return attributes;
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The screen comes first: the views made below fit their layouts and backdrops to it once, for the whole run.
    Director* director = Director::getInstance();
    if (!director->getView())
        director->createView(kGameTitle, kDefaultWindowSize);
    director->getView()->designSize = kDesignSize;
    director->setAnimationInterval(1.0f / 60);

    game_version = GlobalData::getInstance()->getLocalInt("GAME_VERSION", 0);
    observeStoreNotifications();
    GrowScene::registerScreen();
    LotteryScene::registerScreen();
    DungeonsMapView::registerScreen();
    BossActivityHelpView::registerView();
    registerRechargeViews();
    FriendView::registerView();
    ZorvelTreeView::registerView();
    registerActivityViews();
    registerGuideLayers();
    PaymentJournal::open();
    Settings::getInstance()->announceServer();
    InitCommonData();

    for (const char* folder : {"particle", "sea"})
        engine::FileUtils::getInstance()->addSearchPath(folder);

    director->runWithScene(WelcomeViewLayer::scene());
    // The heads-up display and the shop are made when first shown, so that the title comes at once; the display
    // reads what it shows when it is made, and the scene, which lives for the run, hears for the shop until then.
    ShopViewLayer::openWhenAsked(director->getRunningScene());
    // Payments the last run was told of but did not save.
    engine::runOnMainThread(PaymentJournal::creditPending);
    AnalyseManager::getInstance()->sendAllAnalyseDataToServer();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    GameSound::getInstance()->pauseBgSound();
    WelcomeViewLayer::AddPowerFullNotification();
    // The system may end the process without another word.
    AchievementManager::getInstance()->UpdateAchieveCountToDisk();
    GlobalData::getInstance()->updatePropNum();
    engine::NotificationCenter::getInstance()->postNotification(EnterBackgroundNotification);
    // Not held back by the level's end, which groups its saves up to the results' first frame.
    engine::KeyValueStore::getInstance()->saveNow();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    if (GRD_IS_MUSICON)
        GameSound::getInstance()->resumeBgSound();
    GlobalData::getInstance()->updateUserData(UpdateType::Start);
}
