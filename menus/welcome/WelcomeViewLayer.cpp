/*
 * Runs the start-up screen, from the first checks until the map can be played. The first screen of
 * a run waits in `update` for the version check and the asset download; a later one starts loading
 * as it enters. `startLoading` then queues the pictures, `loadingCallBack` counts them in and puts
 * the map into the running scene, and the map's notifications are counted until the state is
 * `kReady`. `update` derives from that state, frame by frame, what is visible. The start button
 * removes the layer and leaves the map in front.
 */
#include "menus/welcome/WelcomeViewLayer.h"

#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/tables/MenuTables.h"
#include "engine/base/Log.h"
#include "engine/base/RestoreOnShutdown.h"
#include "engine/base/Strings.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Resident.h"
#include "engine/core/actions/Composite.h"
#include "engine/core/actions/Instant.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/map/MenuSceneManager.h"
#include "menus/announce/AnnounceLayer.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/map/MapNames.h"
#include "menus/map/MenuScene.h"
#include "menus/shop/ShopViewLayer.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/host/AdmobHelper.h"
#include "services/host/HostBridge.h"
#include "services/host/MyGoogleIAB.h"
#include "services/widgets/TouchEventLayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace engine;

bool WelcomeViewLayer::m_requestNewVersionDone = false;

namespace {

// Raised by the first `onEnter` of the run: later start-up screens skip the asset check and go
// straight to loading.
bool updateStarted = false;
bool announcementShown = false;
const RestoreOnShutdown restoreFlags{WelcomeViewLayer::m_requestNewVersionDone, updateStarted, announcementShown};

constexpr const char* kSheet = "WelcomeView/Plist.plist";
constexpr const char* kOwnTextures[] = {"WelcomeView/Plist.png", "WelcomeView/velmorianfengmian.jpg",
                                        "WelcomeView/guang.png", "WelcomeView/update.png",
                                        "WelcomeView/starting_up_progress_bar/starting_up_progress_bar_1.png"};
constexpr const char* kButtonSound = "sound/ogg/SFX_ButtonPress.ogg";
constexpr float kIdleWatcherDelay = 1.0f;
constexpr float kMapDelay = 0.01f;
constexpr float kRowGap = 60;
constexpr float kHintY = 64;
/// The hint stands on the light hills of the title art: it is set in the dark ink of the menus.
constexpr Color3B kHintInk{59, 42, 32};
constexpr int kFirstStartTextures = 3;

} // namespace

// When the layer cannot be made the scene is still returned, only empty.
Scene* WelcomeViewLayer::scene() {
    Scene* scene = Scene::create();
    if (WelcomeViewLayer* layer = create())
        scene->addChild(layer, kZOrder, kTag);
    return scene;
}

// Gives back what `init` took: the banner, the sheet's frames, the title's textures and the
// observer. The textures are taken out of the cache by name, so title art does not stay there
// while the map is played.
WelcomeViewLayer::~WelcomeViewLayer() {
    AdmobHelper::bannerAdHide();
    unscheduleAllCallbacks();
    // At shutdown the caches may already be gone; nothing is left to free then.
    if (SpriteFrameCache* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(kSheet);
    if (TextureCache* textures = Singleton<TextureCache>::peek()) {
        for (const char* texture : kOwnTextures)
            textures->removeTextureForKey(texture);
    }
    if (NotificationCenter* center = Singleton<NotificationCenter>::peek())
        center->removeAllObservers(this);
}

bool WelcomeViewLayer::init() {
    // What the screen does as soon as it exists, before it has anything to show.
    MyGoogleIAB::FacebookStartAPP();
    if (!AdmobHelper::isAdShowing)
        AdmobHelper::bannerAdShow();
    // The state is set before `requestNewVersion` and before `onEnter`, so `update` finds the
    // screen in `kChecking` unless `onEnter` has moved it on.
    m_state = kChecking;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    NotificationCenter::getInstance()->addObserver(this, &WelcomeViewLayer::createMenuSceneMapNotification,
                                                   kCreateMenuSceneMapNotification);
    requestNewVersion();
    // The banner above is shown without asking whether ads are on; this takes it down again when
    // they are not.
    if (!AdmobHelper::areAdsOn())
        AdmobHelper::bannerAdHide();

    if (!initWithColor({0, 0, 0, 255}))
        return false;
    GameSound::getInstance()->playBgSound("sound/ogg/music_worldmap.ogg");
    listenToKeys();
    listenToTouches(true);
    buildLayout();
    if (m_loadingBar)
        m_loadingBar->setPercent(0);

    const Size visible = Director::getInstance()->getVisibleSize();
    m_hintLabel = Label::createWithSystemFont(" ", "Arial", 32);
    // Anchored at the middle of its top edge, so the text hangs down from `kHintY`.
    m_hintLabel->setAnchorPoint({0.5f, 1});
    m_hintLabel->setPosition(visible.width / 2, kHintY);
    m_hintLabel->setColor(kHintInk);
    addChild(m_hintLabel);

    setArrowPosition(0);
    scheduleUpdate();
    const WeakPtr<WelcomeViewLayer> self(this);
    // The watcher is added to the parent, beside this layer, so it stays when the start button
    // removes the layer. It has to wait because the layer has no parent yet during `init`. If the
    // layer is gone or off its parent when the delay ends, nothing is added.
    runAction(delayedCall(kIdleWatcherDelay, [self] {
        WelcomeViewLayer* layer = self.get();
        Node* parent = layer ? layer->getParent() : nullptr;
        if (!parent)
            return;
        // One watcher for the run: a start-up screen that comes back must not double the advertisements.
        for (const auto& child : parent->getChildren()) {
            if (dynamic_cast<touchEventLayer*>(child.get()))
                return;
        }
        parent->addChild(touchEventLayer::create(), kIdleWatcherZOrder);
    }));
    return true;
}

// A missing layout is not fatal: the widget members stay null, the methods that use them test for
// that, and `onTouchEnded` stands in for the start button.
void WelcomeViewLayer::buildLayout() {
    ui::LoadedLayout* layout = ui::loadScreenLayout(kLayoutFile);
    if (!layout) {
        log("%s is missing: a tap starts once the map is built", kLayoutFile);
        return;
    }
    addChild(layout);
    auto* root = ui::findChild<ui::Widget>(layout, "root");
    auto* background = ui::findUnder<ui::ImageView>(root, "Image_bg");
    m_startButton = ui::findUnder<ui::Button>(root, "Button_start");
    m_moreButton = ui::findUnder<ui::Button>(root, "buttonMoreGame");
    m_helpButton = ui::findUnder<ui::Button>(root, "buttonHelp");
    m_aboutButton = ui::findUnder<ui::Button>(root, "buttonAbout");
    m_loadingBar = ui::findUnder<ui::LoadingBar>(root, "LoadingBar_landing7");
    m_barArrow = ui::findUnder<ui::ImageView>(root, "Image_2");
    m_barFrame = ui::findUnder<ui::ImageView>(root, "Image_landing6");
    // The start sprite and the particle hang under the background picture, so without it they stay
    // null too.
    if (background) {
        m_startSprite = background->getChildByName("Sprite_starGame");
        m_barParticle = background->getChildByName("Particle_1");
    }

    const GlobalData::HostReport& host = GlobalData::getInstance()->host;
    const auto bind = [](ui::Button* button, auto action) {
        if (button)
            button->addClickEventListener([action](ui::Widget*) { action(); });
    };
    const WeakPtr<WelcomeViewLayer> self(this);
    // Turns a member function into a click action that holds the layer weakly: a click that
    // arrives after the layer has gone does nothing.
    const auto call = [self](void (WelcomeViewLayer::*method)()) {
        return [self, method] {
            if (WelcomeViewLayer* layer = self.get())
                (layer->*method)();
        };
    };
    bind(m_startButton, call(&WelcomeViewLayer::clickBtnStartCallback));
    bind(m_moreButton, call(&WelcomeViewLayer::moreGame));
    bind(m_helpButton, call(&WelcomeViewLayer::gameHelp));
    bind(m_aboutButton, call(&WelcomeViewLayer::aboutGame));
    if (m_moreButton)
        m_moreButton->setVisible(host.moreBtnShow);
    if (m_aboutButton)
        m_aboutButton->setVisible(host.aboutBtnShow);
    arrangeButtonRow();
}

// Places only the buttons the host allows, so the row closes up when one is missing. Help always
// comes first in the list: it stands alone in the middle, on the left of two, or in the middle of
// three.
void WelcomeViewLayer::arrangeButtonRow() {
    const GlobalData::HostReport& host = GlobalData::getInstance()->host;
    m_buttonRow.clear();
    for (auto [button, shown] :
         {std::pair{m_helpButton, true}, {m_moreButton, host.moreBtnShow}, {m_aboutButton, host.aboutBtnShow}}) {
        if (button && shown)
            m_buttonRow.push_back(button);
    }
    if (m_buttonRow.empty())
        return;
    const float c = Director::getInstance()->getVisibleSize().width / 2;
    // The second button's width sets the spacing, or the first's when it is alone; the `min` keeps
    // the index inside the row.
    const float w = m_buttonRow[std::min<size_t>(1, m_buttonRow.size() - 1)]->getContentSize().width;
    // With a visible width of 640 and buttons 100 wide, `c` is 320: two buttons go to 220 and 420,
    // three to 320, 480 and 160, in list order.
    switch (m_buttonRow.size()) {
    case 1:
        m_buttonRow[0]->setPositionX(c);
        break;
    case 2:
        m_buttonRow[0]->setPositionX(c - w);
        m_buttonRow[1]->setPositionX(c + w);
        break;
    default:
        m_buttonRow[0]->setPositionX(c);
        m_buttonRow[1]->setPositionX(c + w + kRowGap);
        m_buttonRow[2]->setPositionX(c - w - kRowGap);
        break;
    }
}

void WelcomeViewLayer::onEnter() {
    LayerColor::onEnter();
    // `exchange` hands back the old value while raising the flag, so just one entry per run takes
    // this branch.
    if (!std::exchange(updateStarted, true)) {
        StartUpdateAssets();
    } else {
        m_state = kLoading;
        startLoading();
    }
}

// Nothing is loaded from here. `update` polls the view's status and calls `startLoading` once that
// is final.
void WelcomeViewLayer::StartUpdateAssets() {
    m_assetsView = AssetsDownloadView::create();
    m_assetsView->setOwner(this);
    m_assetsView->getAssetsUpdateURLInfo();
    addChild(m_assetsView.get());
}

void WelcomeViewLayer::update(float) {
    // Both checks must be over, in whichever order they end: an open update prompt holds loading
    // back even when the assets are done. `startLoading` clears `m_assetsView`, so this branch
    // cannot start the loading twice.
    if (m_assetsView && m_state == kChecking && m_requestNewVersionDone &&
        AssetsDownloadView::isFinal(m_assetsView->getStatus())) {
        startLoading();
        m_state = kLoading;
    }
    updateLayerInfo();
    updateHintLabelInfo();
    // Behind the bar, in a frame of its own once the map's pictures are in: the shop, so that its first opening
    // does not stall the map. Nothing shows it until it opens, so it holds no pixels till then.
    if (m_state == kLoading && m_textureTotal > 0 && m_texturesLoaded == m_textureTotal)
        ShopViewLayer::makeAhead();
    if (m_state == kReady && !announcementShown) {
        if (GlobalData::getInstance()->server.m_announcementOn) {
            if (AnnounceLayer* announcement = AnnounceLayer::create())
                addChild(announcement, AnnounceLayer::kZOrder, kAnnounceTag);
        }
        // Raised even when the server has the announcement off or the layer could not be made: the
        // first ready frame of the run decides, and later screens do not ask again.
        announcementShown = true;
    }
}

// Called each frame, so changing `m_state` is enough to swap the bar for the buttons; visibility
// set elsewhere on these nodes lasts until the next frame at most.
void WelcomeViewLayer::updateLayerInfo() {
    if (m_state == kChecking || m_state == kLoading) {
        setBtnvisible(false);
        setProgressBarVisible(true);
    } else if (m_state == kReady) {
        setBtnvisible(true);
        setProgressBarVisible(false);
    }
}

void WelcomeViewLayer::updateHintLabelInfo() {
    if (m_hintLabel && (m_state == kChecking || m_state == kLoading))
        m_hintLabel->setString("Loading...");
}

// The host's switches are applied here again, since showing the row as a whole would otherwise
// bring back a button the host has turned off.
void WelcomeViewLayer::setBtnvisible(bool visible) {
    const GlobalData::HostReport& host = GlobalData::getInstance()->host;
    for (auto [node, allowed] : {std::pair<Node*, bool>{m_startButton, true},
                                 {m_startSprite, true},
                                 {m_helpButton, true},
                                 {m_moreButton, host.moreBtnShow},
                                 {m_aboutButton, host.aboutBtnShow}}) {
        if (node)
            node->setVisible(visible && allowed);
    }
}

// The hint goes with the bar, which is why its "Loading..." text need not be cleared when the
// screen becomes ready.
void WelcomeViewLayer::setProgressBarVisible(bool visible) {
    for (Node* node : std::initializer_list<Node*>{m_loadingBar, m_barParticle, m_barArrow, m_barFrame, m_hintLabel}) {
        if (node)
            node->setVisible(visible);
    }
}

// -1 tells a screen without a bar from a bar that stands at 0.
float WelcomeViewLayer::getProgressPercent() const {
    return m_loadingBar ? m_loadingBar->getPercent() : -1;
}

void WelcomeViewLayer::setProgress(float percent) {
    if (!m_loadingBar)
        return;
    m_loadingBar->setPercent(percent);
    setArrowPosition(percent);
}

// Finds the end of the filled part in the bar's own space and takes it through world space into
// each follower's parent, so arrow and particle need not share a parent with the bar. At 25
// percent of a bar 400 wide the point is x = 100.
void WelcomeViewLayer::setArrowPosition(float percent) {
    if (!m_loadingBar)
        return;
    const Vec2 world = m_loadingBar->convertToWorldSpace({percent * m_loadingBar->getContentSize().width / 100, 0});
    if (m_barArrow && m_barArrow->getParent())
        m_barArrow->setPositionX(m_barArrow->getParent()->convertToNodeSpace(world).x);
    if (m_barParticle && m_barParticle->getParent()) {
        // Anchored by its right edge and set 5 units back, so the particle trails behind the end
        // of the bar.
        m_barParticle->setAnchorPoint({1, 0});
        m_barParticle->setPositionX(m_barParticle->getParent()->convertToNodeSpace(world).x - 5);
    }
}

void WelcomeViewLayer::loadSharedArt() {
    // The elements first show in the pre-level popup, which reads them ahead: neither the title nor the map holds them.
    TextureCache* textures = TextureCache::getInstance();
    textures->beginSetAside([](const std::string& name) { return name == map_names::kElementsPicture; });
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(map_names::kElementsSheet, map_names::kElementsPicture);
    (void)textures->endSetAside();
    ArmatureDataManager::getInstance()->addArmatureFileInfo("zhuangshi.ExportJson");
}

void WelcomeViewLayer::startLoading() {
    log("startLoading");
    loadConfig();
    // The download view has done its part; dropping the pointer also closes the branch in `update`
    // that leads here.
    if (m_assetsView) {
        m_assetsView->removeFromParent();
        m_assetsView = nullptr;
    }
    m_coverLayer = LayerColor::create({0, 0, 0, 0});
    addChild(m_coverLayer, kCoverZOrder);
    m_coverLayer->setVisible(true);

    loadSharedArt();
    GlobalData::getInstance()->map.m_mapBuilding = true;

    MenuSceneManager* areas = MenuSceneManager::getInstance();
    // Set before anything is queued: the map list below comes from this group, and
    // `loadingCallBack` reads the index again to know which sky keeps its pixels.
    areas->m_currentGroupIndex = areas->getGroupIndexByLevel(0, true, false);
    std::vector<int> maps;
    areas->getAllMapIDByGroupIndex(maps, areas->m_currentGroupIndex);

    // Entry 0 of `Map_Pic_Name` is the pattern for a map's own picture, filled in below with its
    // id; entries 1 to 3 are taken as they stand.
    std::vector<std::string> textures(Map_Pic_Name.begin() + 1, Map_Pic_Name.begin() + 1 + kFirstStartTextures);
    for (const int map : maps)
        textures.push_back(format(Map_Pic_Name[0], map));
    // The map's sheet is one step of the bar, done as the last of the pages this area shows arrives; they keep their
    // pixels, as the map reads them. A sheet without pages to read has nothing to wait for.
    const std::vector<std::string> sheetPages = MenuScene::sheetPages(maps);
    {
        // The totals must stand before the first request, since each arrival is compared with
        // them. The lock ends with this block because `loadingCallBack` takes the same mutex.
        const std::lock_guard<std::mutex> lock(m_loadMutex);
        m_texturesLoaded = sheetPages.empty() ? 1 : 0;
        m_mapCount = static_cast<int>(maps.size());
        // The extra one is the sheet. Four maps give 3 + 4 pictures and the sheet, 8 steps in all;
        // without sheet pages the count starts at 1, or it could never reach 8.
        m_textureTotal = static_cast<int>(textures.size()) + 1;
    }
    const WeakPtr<WelcomeViewLayer> self(this);
    // Shared by the page callbacks, which may outlive this method. With three pages the first two
    // only count down and the third reports one step.
    const auto pagesDue = std::make_shared<std::size_t>(sheetPages.size());
    for (const std::string& page : sheetPages) {
        TextureCache::getInstance()->addImageAsync(page, [self, pagesDue](Texture2D*) {
            WelcomeViewLayer* layer = self.get();
            // The countdown stands first so that it runs even when the layer is gone. Passing null
            // reports the step without offering the page to `loadingCallBack`, which would release
            // its pixels.
            if (--*pagesDue == 0 && layer)
                layer->loadingCallBack(nullptr);
        });
    }
    for (const std::string& texture : textures) {
        TextureCache::getInstance()->addImageAsync(texture, [self](Texture2D* loaded) {
            if (WelcomeViewLayer* layer = self.get())
                layer->loadingCallBack(loaded);
        });
    }
}

// The bar's share for pictures, with the maps still to be built counted in the divisor. With base
// 10, 8 pictures and 4 maps, all pictures in give 10 + 8 * 90 / 12 = 70. It stops at 99, so that a
// full bar is left to `chunkPercent`.
float WelcomeViewLayer::texturePercent(int loaded, int textures, int maps, int base) {
    if (textures + maps <= 0)
        return static_cast<float>(base);
    const float share =
        static_cast<float>(loaded) * static_cast<float>(100 - base) / static_cast<float>(textures + maps);
    const float percent = static_cast<float>(base) + std::floor(share);
    return percent >= 100 ? 99 : percent;
}

// Carries on where `texturePercent` ends, on the same divisor: with base 10, 8 pictures and 4
// maps, two built maps give 10 + (2 + 8) * 90 / 12 = 85, and the fourth gives 100.
float WelcomeViewLayer::chunkPercent(int chunks, int loaded, int textures, int maps, int base) {
    if (textures + maps <= 0)
        return 100;
    const float share =
        static_cast<float>(chunks + loaded) * static_cast<float>(100 - base) / static_cast<float>(maps + textures);
    return std::min(100.0f, std::floor(static_cast<float>(base) + share));
}

void WelcomeViewLayer::loadingCallBack(Texture2D* loaded) {
    // The bar only finds the maps and the skies: the map reads ahead the maps a drag can reach, and the skies of the
    // other areas are read when first shown, so the title never holds them all at once.
    TextureCache* textures = TextureCache::getInstance();
    const char* sky = MenuScene::skyPicture(MenuSceneManager::getInstance()->m_currentGroupIndex);
    // Keeps the pixels of the current area's sky, which the map shows first, and lets go of the
    // others. A null, from a failed load or the sheet's step, has nothing to release.
    if (loaded && !loaded->isCopied() && !(sky && loaded == textures->getTextureForKey(sky)))
        loaded->releasePixels();
    // A picture that failed to load counts as arrived: the map shows its placeholder rather than never starting.
    const std::lock_guard<std::mutex> lock(m_loadMutex);
    ++m_texturesLoaded;
    log("_numberOfLoadedSprites %d, %d", m_texturesLoaded, m_textureTotal);
    if (m_loadingBar)
        setProgress(texturePercent(m_texturesLoaded, m_textureTotal, m_mapCount, m_progressBase));
    // An exact match, so the map is asked for once, by the arrival that completes the count.
    if (m_texturesLoaded != m_textureTotal)
        return;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    // Runs on the scene and captures nothing, so it does not depend on this layer. The running
    // scene is looked up again because it may have changed during the delay, and a scene that
    // already has a map under `kMapTag` gets no second one.
    scene->runAction(Sequence::create(DelayTime::create(kMapDelay), CallFunc::create([] {
                                          Scene* running = Director::getInstance()->getRunningScene();
                                          if (!running || running->getChildByTag(kMapTag))
                                              return;
                                          if (MenuScene* map = MenuScene::create())
                                              running->addChild(map, 0, kMapTag);
                                      })));
    GlobalData::getInstance()->map.m_firstMapShow = true;
}

// Each notification stands for one built map. The screen becomes ready when their number equals
// `m_mapCount`, and the next `update` shows the buttons.
void WelcomeViewLayer::createMenuSceneMapNotification(Ref*) {
    ++m_builtChunks;
    log("createMenuSceneMapNotification %d, %d", m_builtChunks, m_mapCount);
    if (m_loadingBar)
        setProgress(chunkPercent(m_builtChunks, m_texturesLoaded, m_textureTotal, m_mapCount, m_progressBase));
    if (m_builtChunks == m_mapCount)
        m_state = kReady;
}

void WelcomeViewLayer::OnUpdateAssetsProgress(double total, double done) {
    // From the first report on, the download owns the first tenth of the bar and the pictures and
    // maps share the other 90 percent. With 30 of 40 done, 7.5 is floored to 7.
    m_progressBase = 10;
    // A server that gives no size leaves the bar where it is.
    if (total <= 0)
        return;
    setProgress(std::floor(static_cast<float>(done / total * 10)));
}

void WelcomeViewLayer::clickBtnStartCallback() {
    // The announcement stands above the button; starting under it would leave its popup count raised.
    if (getChildByTag(kAnnounceTag))
        return;
    // Removal may drop the last reference to the layer, so it is held until the handler has
    // finished with the map's display.
    const RefPtr<WelcomeViewLayer> keep(this);
    removeFromParent();
    // The map is now in front: the display's one-time offers of the first map show may run.
    if (MainViewLayer* hud = MainViewLayer::getInstance(); hud->getParent())
        hud->showIn(MainViewLayer::kMapView);
}

bool WelcomeViewLayer::onTouchBegan(Touch*) {
    // The touch has to be claimed here for `onTouchEnded` to follow.
    return true;
}

void WelcomeViewLayer::onTouchEnded(Touch*) {
    // Without its layout the screen has no start button: the whole screen serves as one.
    if (m_state == kReady && !m_startButton)
        clickBtnStartCallback();
}

void WelcomeViewLayer::moreGame() {
    GameSound::getInstance()->playEffect(kButtonSound);
    HostBridge::call(host::ShowMoreGame);
}

void WelcomeViewLayer::gameHelp() {
    GameSound::getInstance()->playEffect(kButtonSound);
    HostBridge::call(host::ShowHelpGame);
}

void WelcomeViewLayer::aboutGame() {
    GameSound::getInstance()->playEffect(kButtonSound);
    HostBridge::call(host::ShowAboutGame);
}

void WelcomeViewLayer::onKeyReleased(KeyCode key) {
    // `takeBackKey` stands last, so it is asked only when this screen would act on the key: not
    // while the announcement is up or the map is still being built.
    if (key != KeyCode::Back || getChildByTag(kAnnounceTag) || m_state != kReady || !BaseViewLayer::takeBackKey())
        return;
    GameSound::getInstance()->playEffect(kButtonSound);
    // Sent before the exit request, so the host already has the reminder when the player is asked
    // about leaving.
    AddPowerFullNotification();
    HostBridge::call(host::ShowExit);
}

// Minutes until power is full, or 0 when it already is. The first missing point takes
// `GD_RECOVERY_MINUTE` + 1 and each further one `recoveryMinutes`: with 3 missing, 4 on the
// running count and 10 per point, that is 4 + 1 + 2 * 10 = 25.
int WelcomeViewLayer::GetRecoveryFullPowerMinutes() {
    const GlobalData* data = GlobalData::getInstance();
    const int missing = std::min(data->getMaxPower(), toHeld(kMaxStock)) - data->getPower();
    return missing <= 0 ? 0 : GD_RECOVERY_MINUTE + 1 + (missing - 1) * GlobalData::getInstance()->recoveryMinutes;
}

void WelcomeViewLayer::AddPowerFullNotification() {
    const int minutes = GetRecoveryFullPowerMinutes();
    engine::log("AddPowerFullNotification = %d", minutes);
    // 0 means power is full already, so there is nothing to remind the player of.
    if (minutes != 0)
        HostBridge::call(host::AddPowerFullNotification, minutes);
}
