/*
 * Builds the world map of the current area and handles its sky, touches and back key. init reads
 * the area's map ids; update then makes the containers and one chunk a frame while m_mapBuilding
 * is set, and finally sets m_mapReady, which the level start waits for. A map's index in m_mapIds
 * is also its index in m_containers and m_layers and the tag of its chunk, so these must keep the
 * same order. Popups reach the map only through notifications, which pause and resume its touches.
 */
#include "menus/map/MenuScene.h"

#include "data/AchievementManager.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/RestoreOnShutdown.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Resident.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/dungeons/DungeonsManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/map/MenuSceneManager.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/map/MapNames.h"
#include "menus/welcome/WelcomeViewLayer.h"
#include "services/BaseViewLayer.h"
#include "services/host/HostBridge.h"

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace engine;

bool MenuScene::s_containersBuilt = false;
bool MenuScene::s_mapFinished = false;
// The constructor resets the two flags above but not this one, so making a new map does not by
// itself fire the idle point again.
bool MenuScene::s_idlePointFired = false;

namespace {

const RestoreOnShutdown restoreContainers{MenuScene::s_containersBuilt};
const RestoreOnShutdown restoreFinished{MenuScene::s_mapFinished};
const RestoreOnShutdown restoreIdlePoint{MenuScene::s_idlePointFired};

constexpr Color4B kMapColor{38, 213, 246, 255};
constexpr int kTouchPriority = -1;
// A pause keeps the listener registered and only moves its priority from -1 to this value, until
// the last pause ends.
constexpr int kPausedTouchPriority = 100;
constexpr float kInputPauseSeconds = 0.5f;
// The guard includes its limit: after a popup closed at 5000 ms, a back key at 5600 or 6000 is
// ignored and one at 6001 goes through.
constexpr std::int64_t kBackKeyGuardMs = 1000;
constexpr int kFillerCount = 5;
constexpr int kLightZOrder = 1000;
constexpr int kSnowZOrder = 10000;
constexpr int kLoadingZOrder = 100000;
constexpr int kMaskZOrder = 100;
constexpr int kInputPauseActionTag = 5501;
/// The running scene holds no more than the map, the heads-up display and one more when the map is idle.
constexpr int kIdleSceneChildren = 3;

/// A water animation clipped to the land's outline.
struct Water {
    int mapId;
    const char* armature;
    const char* movement;
    Vec2 position;
    bool flipped;
    const char* stencil;
    float alphaThreshold;
    Vec2 clipPosition;
};

// One row for each map that has water; addMapArmature looks the row up by map id, and a map
// without a row gets no animation. sheetPages reads the same rows to tell which stencils a set of
// maps needs.
constexpr Water kWater[] = {
    {4, "ditu06", "ditu04", {320, 200}, false, "MapResource/land_04.png", 0.1f, {0, -280}},
    {6, "ditu06", "ditu06", {400, 260}, false, "MapResource/land_06.png", 0.1f, {0, -240}},
    {8, "shuibo08", "ditu08", {700, 640}, false, "MapResource/land_08.png", 0.1f, {0, -228}},
    {9, "shuibo08", "ditu09", {400, 560}, false, "MapResource/land_09.png", 0.1f, {0, -240}},
    {11, "ditu11_12shuibo", "11_12shuibo", {500, 640}, false, "MapResource/land_11.png", 0.3f, {0, 30}},
    {12, "ditu11_12shuibo", "11_12shuibo", {400, 540}, true, "MapResource/land_12.png", 0.3f, {0, -5}},
    {13, "ditu11_12shuibo", "11_12shuibo", {500, 440}, false, "MapResource/land_13.png", 0.3f, {0, -30}},
    {14, "ditu11_12shuibo", "11_12shuibo", {400, 540}, true, "MapResource/land_14.png", 0.3f, {0, 0}},
};
constexpr Size kWaterClipSize{1337, 1159};
// The stencil pictures are enlarged this many times, so one 200 wide covers 1000.
constexpr float kWaterStencilScale = 5;

constexpr const char* kArmatureFiles[] = {"main_interface_light.ExportJson",
                                          "stars.ExportJson",
                                          "Selected.ExportJson",
                                          "bird.ExportJson",
                                          "MapResource/ditu06.ExportJson",
                                          "MapResource/shuibo08.ExportJson",
                                          "MapResource/ditu11_12shuibo.ExportJson"};

Scene* runningScene() {
    return Director::getInstance()->getRunningScene();
}

Size visibleSize() {
    return Director::getInstance()->getVisibleSize();
}

} // namespace

MenuScene::MenuScene() {
    // Cleared for each new map: were s_containersBuilt still true, update would skip
    // buildContainers and buildChunk would index an empty m_layers.
    s_containersBuilt = false;
    s_mapFinished = false;
    ArmatureDataManager* armatures = ArmatureDataManager::getInstance();
    for (const char* file : kArmatureFiles)
        armatures->addArmatureFileInfo(file);
    // Loaded ahead of use: updateBG asks for the same picture when it starts the snow of group 2.
    TextureCache::getInstance()->addImage(map_names::kSnowTexture);
    NotificationCenter* notifications = NotificationCenter::getInstance();
    notifications->addObserver(this, &MenuScene::pauseTouch, kBaseViewShownNotification);
    notifications->addObserver(this, &MenuScene::resumeTouch, kBaseViewClosedNotification);
    notifications->addObserver(this, &MenuScene::unlockLevelButton, kLevelUnlockedNotification);
    // createMapSprite asks the frame cache first, so this sheet has to be in before any map
    // picture is made; otherwise each would be looked for as a file of its own.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(map_names::kMapSheet);
}

MenuScene::~MenuScene() {
    // onExit clears this flag when it gives touches back, so this acts only if a pause is still
    // held when the map is destroyed.
    if (m_dispatcherHeld)
        Director::getInstance()->getEventDispatcher()->setEnabled(true);
    NotificationCenter* notifications = NotificationCenter::getInstance();
    notifications->removeObserver(this, kBaseViewShownNotification);
    notifications->removeObserver(this, kBaseViewClosedNotification);
    notifications->removeObserver(this, kLevelUnlockedNotification);
    ArmatureDataManager* armatures = ArmatureDataManager::getInstance();
    armatures->removeArmatureFileInfo("main_interface_light.ExportJson");
    armatures->removeArmatureFileInfo("stars.ExportJson");
    if (GD_LEVEL_STYLE == 2)
        armatures->removeArmatureFileInfo("bird.ExportJson");
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(map_names::kMapSheet);
    TextureCache::getInstance()->removeTexturesOfSheet(map_names::kMapSheet);
}

bool MenuScene::init() {
    if (!initWithColor(kMapColor))
        return false;
    initMapCloudInfo();
    listenToKeys();

    const Size visible = visibleSize();
    m_rootNode = Node::create();
    m_rootNode->setContentSize({kChunkWidth, kChunkHeight});
    m_rootNode->setAnchorPoint({0.5f, 0.5f});
    m_rootNode->setPosition(visible.center());
    addChild(m_rootNode);
    m_lightHolder = Node::create();
    m_lightHolder->setContentSize({100, 100});
    addChild(m_lightHolder, kLightZOrder);

    m_touchListener = TouchListener::create();
    m_touchListener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    m_touchListener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    m_touchListener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    m_touchListener->onTouchCancelled = [this](Touch* touch) { onTouchCancelled(touch); };
    // The listener starts at the unpaused priority; pauseTouch and resumeTouch move it from there.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_touchListener.get(),
                                                                                     kTouchPriority, this);
    m_currentMapIndex = 0;
    MenuSceneManager* areas = MenuSceneManager::getInstance();
    areas->getAllMapIDByGroupIndex(m_mapIds, areas->m_currentGroupIndex);
    // The count is fixed here and later code relies on it for its bounds. With no maps in the
    // group, update makes only the fillers, builds no chunk and still finishes.
    m_mapCount = static_cast<int>(m_mapIds.size());

    scheduleUpdate();
    m_scroll.rows = {
        {{0, -1000}, {1, 1}},     {{0, -100}, {1, 1}},      {{0, 280}, {0.75f, 0.75f}},
        {{0, 560}, {0.5f, 0.5f}}, {{0, 560}, {0.4f, 0.4f}}, {{0, 560}, {0.3f, 0.3f}},
    };
    return true;
}

// Takes the picture from a loaded sheet if one holds it, and otherwise reads it as a file, so
// callers need not know where it is packed.
Sprite* MenuScene::createMapSprite(const std::string& picture) {
    if (SpriteFrameCache::getInstance()->hasSpriteFrame(picture))
        return Sprite::createWithSpriteFrameName(picture);
    return Sprite::create(picture);
}

// An index outside the area gives 0, an id that no row of kWater and no light range matches.
int MenuScene::mapIdOfIndex(int mapIndex) const {
    return mapIndex >= 0 && mapIndex < m_mapCount ? m_mapIds[static_cast<size_t>(mapIndex)] : 0;
}

// Fillers are not counted as containers, so an index past the last map gives null although
// m_layers goes on.
Node* MenuScene::getContainer(int mapIndex) const {
    return mapIndex >= 0 && mapIndex < static_cast<int>(m_containers.size())
               ? m_containers[static_cast<size_t>(mapIndex)]
               : nullptr;
}

// m_layers already has an entry for maps not yet built, and its fillers have no chunk at all, so
// m_built is asked first. The result can still be null for a built map whose layout did not load.
Node* MenuScene::getChunk(int mapIndex) const {
    if (std::find(m_built.begin(), m_built.end(), mapIndex) == m_built.end())
        return nullptr;
    Node* inner = m_layers[static_cast<size_t>(mapIndex)];
    return inner->getChildByTag(mapIndex);
}

// Makes the empty frame of the stack in one go; buildChunk fills it later. A container carries the
// mirroring and its inner node the chunk, so the inner node can be scaled without touching the
// mirroring.
void MenuScene::buildContainers() {
    const Size visible = visibleSize();
    for (int index = 0; index < m_mapCount; ++index) {
        Node* container = Node::create();
        // Every second map is mirrored, so the road seems to wind on from one map to the next.
        if (index % 2 == 1) {
            // The flip is about the container's left edge, so it is moved right by a screen's
            // width to come back into view: on a screen 640 wide, x = 100 inside it appears at
            // 540.
            container->setScaleX(-1);
            container->setPosition(visible.width, 0);
        }
        // Earlier maps lie in front: three maps get the orders 4, 3 and 2, while the fillers below
        // get 0 down to -4.
        addChild(container, m_mapCount - index + 1, kContainerTagBase + index);
        // The maps behind shrink about their bottom middle, so the stack stays centred.
        Node* inner = Node::create();
        inner->setContentSize({visible.width, kChunkHeight});
        inner->setAnchorPoint({0.5f, 0});
        inner->setPosition(visible.width / 2, 0);
        container->addChild(inner, {}, index);
        m_containers.push_back(container);
        m_layers.push_back(inner);
    }
    // The fillers come after all maps in m_layers, so that m_layers[i] stays the layer of map i.
    // With 14 maps the list holds 19 entries, the last five being empty sprites.
    for (int filler = 0; filler < kFillerCount; ++filler) {
        Node* holder = Node::create();
        addChild(holder, -filler);
        Sprite* sprite = Sprite::create();
        holder->addChild(sprite);
        m_layers.push_back(sprite);
    }
    s_containersBuilt = true;
}

void MenuScene::buildChunk(int mapIndex) {
    // Entered before the chunk is loaded: addMapArmature at the end finds the chunk through
    // getChunk, which answers null for an index not in this list.
    m_built.push_back(mapIndex);
    const int mapId = mapIdOfIndex(mapIndex);
    ui::LoadedLayout* chunk = ui::loadLayout(map_names::chunkLayout(mapId));
    if (!chunk) {
        // The map still counts as built, so the stack and the start-up screen go on.
        logWarningf("Map", "map %d has no chunk; it stays empty", mapId);
    } else {
        Node* inner = m_layers[static_cast<size_t>(mapIndex)];
        // Centres the chunk on the screen, whatever its width: 1000 wide on a 640 screen starts at
        // -180 and hangs over equally on both sides.
        chunk->setPositionX((visibleSize().width - chunk->getContentSize().width) / 2);
        inner->addChild(chunk, {}, mapIndex);
        if (Node* mask = chunk->getChildByName("Image_mask"))
            mask->setLocalZOrder(kMaskZOrder);
        // Numbers and padlocks of a mirrored map are turned back, so they read the right way round.
        if (mapIndex % 2 == 1) {
            // Levels are numbered through all maps from 1, so the range follows from the map id
            // and not from the index in this area. With 15 levels a map, map 3 would cover 31 to
            // 45.
            for (int level = kLevelsPerMap * (mapId - 1) + 1; level <= kLevelsPerMap * mapId; ++level) {
                Node* node = chunk->getChildByName(map_names::levelNode(level));
                // Negating keeps the layout's own scale: 0.8 becomes -0.8, and the container's -1
                // turns it back.
                for (const char* name : {"BitmapFontLabel_level", "Image_lock"}) {
                    if (Node* child = node ? node->getChildByName(name) : nullptr)
                        child->setScaleX(-child->getScaleX());
                }
            }
        }
        addMapArmature(mapIndex);
    }
    // Built under the start-up bar, the maps the first drag cannot reach need not hold their pictures meanwhile.
    keepNearMapsDecoded(highestLevelMapIndex());
    logDebug("Map", engine::format("chunk %d (map %d) built on frame %llu", mapIndex, mapId,
                                   static_cast<unsigned long long>(Director::getInstance()->getTotalFrames())));
    NotificationCenter::getInstance()->postNotification(kCreateMenuSceneMapNotification);
}

// Spreads the building over frames. With three maps, the first call makes the containers and chunk
// 0, the next two make chunks 1 and 2, the fourth clears m_mapBuilding and the fifth finishes the
// map.
void MenuScene::update(float) {
    GlobalData* data = GlobalData::getInstance();
    if (data->map.m_mapBuilding) {
        if (!s_containersBuilt)
            buildContainers();
        const int built = static_cast<int>(m_built.size());
        if (built >= m_mapCount)
            data->map.m_mapBuilding = false;
        else
            buildChunk(built);
    } else if (!s_mapFinished && static_cast<int>(m_built.size()) >= m_mapCount && s_containersBuilt) {
        // Set at once, so the finishing steps run a single time for this map.
        s_mapFinished = true;
        showCurrentLevel();
        keepNearMapsDecoded(m_currentMapIndex);
        updateBG(kWholeSky);
        // LevelInfoViewLayer::starGame returns without starting a level until this is true.
        data->map.m_mapReady = true;
        // An early drag left its note; the map is ready now.
        if (getChildByTag(kLoadingLabelTag))
            removeChildByTag(kLoadingLabelTag);
        // The same notification as after each chunk, so a full build posts it once more than there
        // are maps. Listeners can tell this last one by m_mapReady being set.
        NotificationCenter::getInstance()->postNotification(kCreateMenuSceneMapNotification);
    }
    if (!isGuideOnScreen() && !s_idlePointFired) {
        Scene* scene = runningScene();
        // Anything more on the scene holds the idle point back: a map, the display, a loading
        // layer and its cover make four children, and the test is tried again on the next frame.
        if (scene && scene->getChildrenCount() <= kIdleSceneChildren) {
            s_idlePointFired = true;
            NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(NewPlayerGuiderManager::TIME_POINT_MAP_IDLE);
        }
    }
}

bool MenuScene::isGuideOnScreen() const {
    return NewPlayerGuiderManager::getInstance()->isInGuiding();
}

// Runs each time the map comes onto the scene, not only the first, so everything here has to bear
// repeating.
void MenuScene::onEnter() {
    LayerColor::onEnter();
    if (!isGuideOnScreen() && !GRD_IS_GROWN_GUID1_FINISH)
        NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(NewPlayerGuiderManager::TIME_POINT_MAP_ENTER);
    GlobalData::getInstance()->setCurrentScene(GlobalData::SCENE_MAP);
    MainViewLayer* hud = MainViewLayer::getInstance();
    // The display is one shared instance and may already sit on a scene; it is added only when it
    // has no parent.
    if (!hud->getParent() && runningScene()) {
        Resident<MainViewLayer>::showIn(runningScene(), kHudZOrder);
        hud->setTag(kHudTag);
    }
    hud->showIn(0);
    // The touch that brought the map back must not also act on it.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // This switches off the whole game's touches, not just the map's. m_dispatcherHeld records
    // that the map did it, so that onExit and the destructor know to undo it.
    dispatcher->setEnabled(false);
    m_dispatcherHeld = true;
    // A wake left over from an earlier entry would end the new pause too soon, so it is dropped
    // before another is started under the same tag.
    stopActionByTag(kInputPauseActionTag);
    Action* wake = Sequence::create(DelayTime::create(kInputPauseSeconds), CallFunc::create([this] {
                                        Director::getInstance()->getEventDispatcher()->setEnabled(true);
                                        m_dispatcherHeld = false;
                                    }));
    wake->setTag(kInputPauseActionTag);
    runAction(wake);
}

void MenuScene::onExit() {
    GlobalData::getInstance()->setCurrentScene(GlobalData::SCENE_OTHER);
    // A map that leaves within its pause must not leave every touch of the game switched off.
    if (std::exchange(m_dispatcherHeld, false))
        Director::getInstance()->getEventDispatcher()->setEnabled(true);
    LayerColor::onExit();
}

// Refuses the touch while the map is hidden, a guide is running, or the start-up screen or update
// gift lies on the scene. Otherwise the start point is noted even if touchEnabled is false and the
// touch is then refused.
bool MenuScene::onTouchBegan(Touch* touch) {
    Scene* scene = runningScene();
    if (!isVisible() || isGuideOnScreen() || !scene || scene->getChildByTag(WelcomeViewLayer::kTag) ||
        scene->getChildByTag(kUpdateGiftTag))
        return false;
    m_scroll.touchStart = touch->getLocation();
    return m_scroll.touchEnabled;
}

void MenuScene::pauseTouch(Ref*) {
    // Pauses are counted because popups can overlap: with two open, the first to close leaves the
    // count at 1 and the map still paused, and the second brings it to 0.
    ++m_pauseCount;
    m_touchListener->setPriority(kPausedTouchPriority);
}

void MenuScene::resumeTouch(Ref*) {
    // A close without a matching show must not take the count below 0. From -1, the next popup
    // would go to 0 and back to -1, and the test for 0 below would never give the map its priority
    // back.
    m_pauseCount = std::max(m_pauseCount - 1, 0);
    if (m_pauseCount == 0)
        m_touchListener->setPriority(kTouchPriority);
    // Stamped at every close, even while other popups stay open; onKeyReleased measures its guard
    // time from here.
    m_lastResumeTime = Clock::getInstance()->nowMilliseconds();
}

// Drops all pauses at once, however many popups are counted. It does not stamp m_lastResumeTime,
// so it starts no guard time for the back key.
void MenuScene::resueAllTouch() {
    m_pauseCount = 0;
    m_touchListener->setPriority(kTouchPriority);
}

// Leads to the host's exit, but only when nothing else has a claim on the back key. takeBackKey is
// asked last, after the guard time has passed, so a key turned away earlier never gets as far as
// taking it.
void MenuScene::onKeyReleased(KeyCode key) {
    Scene* scene = runningScene();
    const DungeonsManager* dungeons = DungeonsManager::getInstance();
    if (key != KeyCode::Back || !isVisible() || isGuideOnScreen() ||
        ZorvelTreeManager::getInstance()->m_isTreeViewOpen || (scene && scene->getChildByTag(kUpdateGiftTag)) ||
        dungeons->m_inSpringDungeon || dungeons->m_inLanternDungeon)
        return;
    // Beneath the start-up screen the map is still being built; that screen answers the key itself.
    if (scene && scene->getChildByTag(WelcomeViewLayer::kTag))
        return;
    // The key that closed a popup must not also leave the game.
    if (std::llabs(Clock::getInstance()->nowMilliseconds() - m_lastResumeTime) <= kBackKeyGuardMs ||
        !BaseViewLayer::takeBackKey())
        return;
    // The counts are written and the power notification is added ahead of the exit call, so both
    // are done whatever the host does next.
    AchievementManager::getInstance()->UpdateAchieveCountToDisk();
    WelcomeViewLayer::AddPowerFullNotification();
    HostBridge::call(host::ShowExit);
}

// The tag keeps it to one label, however often this is called; update removes it when the map is
// finished.
void MenuScene::showLoadingLabel() {
    if (getChildByTag(kLoadingLabelTag))
        return;
    Label* label = Label::createWithSystemFont("Loading", "Arial", 32);
    label->setAnchorPoint({0.5f, 1});
    const Size visible = visibleSize();
    label->setPosition(visible.width / 2, visible.height);
    addChild(label, kLoadingZOrder, kLoadingLabelTag);
}

// `mapIndex` is the map being left and m_currentMapIndex the one arrived at, so the current index
// must already be changed when this is called. kWholeSky stands for no map left and also rebuilds
// the sky; for other values only the light and the clouds are brought up to date.
void MenuScene::updateBG(int mapIndex) {
    updateNodeArmatureLight(mapIndex);
    createMapCloud(m_currentMapIndex);
    if (mapIndex != kWholeSky)
        return;
    // The old sky sprite goes with the root's children, so m_skySprite is cleared along with it;
    // it stays null for a group without a sky picture.
    m_rootNode->removeAllChildren();
    m_skySprite = nullptr;
    // The front snow hangs on the map itself and not on the root node, so emptying the root does
    // not take it away.
    if (getChildByTag(kSnowTag))
        removeChildByTag(kSnowTag);
    const Size visible = visibleSize();
    // The root node is centred on the screen; its own centre is the visible centre.
    const Vec2 centre = m_rootNode->getContentSize().center();
    const auto addSky = [&](const char* picture) {
        m_skySprite = Sprite::create(picture);
        m_skySprite->setPosition(centre);
        m_skySprite->setScale(1.5f);
        m_rootNode->addChild(m_skySprite);
    };
    const int group = MenuSceneManager::getInstance()->m_currentGroupIndex;
    if (const char* sky = skyPicture(group))
        addSky(sky);
    switch (group) {
    case 1: {
        Sprite* cloud = createMapSprite("MapResource/map_cloud.png");
        cloud->setPosition(460, 1130);
        m_rootNode->addChild(cloud);
        // The cloud bobs 20 units up and back, four seconds a round, and ends each round where it
        // began, so the loop shows no jump.
        cloud->runAction(
            RepeatForever::create(Sequence::create(MoveTo::create(2, {460, 1150}), MoveTo::create(2, {460, 1130}))));
        break;
    }
    case 2: {
        Armature* stars = Armature::create("stars");
        stars->play("stars");
        stars->setAnchorPoint({0.5f, 1});
        stars->setPosition(480, 1280);
        m_rootNode->addChild(stars);
        for (const char* file : {"MapResource/piaoxue/piaoxue02.plist", "MapResource/piaoxue/piaoxue.plist"}) {
            ParticleSystem* snow = ParticleSystem::create(file);
            snow->setTexture(TextureCache::getInstance()->addImage(map_names::kSnowTexture));
            snow->setAutoRemoveOnFinish(true);
            snow->setAnchorPoint({0.5f, 1});
            snow->setPosition(visible.width / 2, visible.height);
            // This snow falls in front of the maps, on the map node at a high order; the other
            // goes into the root node, behind the containers. The std::string makes this compare
            // the text and not the two pointers.
            if (file == std::string("MapResource/piaoxue/piaoxue.plist"))
                addChild(snow, kSnowZOrder, kSnowTag);
            else
                m_rootNode->addChild(snow);
        }
        break;
    }
    default:
        break;
    }
}

// Null means the group has no sky picture, and updateBG then leaves the layer's plain colour
// showing.
const char* MenuScene::skyPicture(int groupIndex) {
    switch (groupIndex) {
    case 1:
        return "MapResource/map_blue_sky_bg.jpg";
    case 2:
        return "MapResource/map_dark_sky_bg.jpg";
    case 3:
        return "MapResource/map_pirate_sky_bg.jpg";
    default:
        return nullptr;
    }
}

// Lists the sheet textures needed to show the given maps. Frames that are not water stencils are
// always wanted, while a stencil is wanted only if its map is in the list: for maps 4 and 5,
// land_04 counts and land_06 does not.
std::vector<std::string> MenuScene::sheetPages(const std::vector<int>& mapIds) {
    std::set<std::string> masks;
    std::set<std::string> shown;
    for (const Water& water : kWater) {
        masks.insert(water.stencil);
        if (std::find(mapIds.begin(), mapIds.end(), water.mapId) != mapIds.end())
            shown.insert(water.stencil);
    }
    return spriteSheetTextures(map_names::kMapSheet, [&](const std::string& frame) {
        return masks.count(frame) == 0 || shown.count(frame) > 0;
    });
}

// Changes the light when the road crosses between maps 2 and 3 or between 6 and 7, in either
// direction, and always for kWholeSky. Going from 4 to 5 returns early and leaves the light alone;
// going from 2 to 3 fades it out and puts none in its place.
void MenuScene::updateNodeArmatureLight(int mapIndex) {
    const int before = mapIndex == kWholeSky ? 0 : mapIdOfIndex(mapIndex);
    const int now = mapIdOfIndex(m_currentMapIndex);
    const bool crossing = (before == 2 && now == 3) || (before == 3 && now == 2) || (before == 6 && now == 7) ||
                          (before == 7 && now == 6);
    if (mapIndex != kWholeSky && !crossing)
        return;
    if (Node* old = m_lightHolder->getChildByTag(kLightTag)) {
        // The old light fades out under another tag, so the new one can take its tag at once.
        old->setTag(Node::kNoTag);
        old->runAction(Sequence::create(FadeOut::create(0.3f), RemoveSelf::create()));
    }
    // Maps 1, 2 and 11 to 14 share one movement and 7 to 10 have the other. For 3 to 6, or an
    // index outside the area, this stays null and no light is made.
    const char* movement = nullptr;
    if (now == 1 || now == 2 || (now >= 11 && now <= 14))
        movement = "main_interface_light";
    else if (now >= 7 && now <= 10)
        movement = "main_interface_light_2";
    if (!movement)
        return;
    Armature* light = Armature::create("main_interface_light");
    light->play(movement);
    light->setAnchorPoint({0, 0.5f});
    light->setPosition(-100, visibleSize().height / 2);
    m_lightHolder->addChild(light, {}, kLightTag);
}

// Needs the chunk to be on its layer and in m_built already, which is why buildChunk calls it
// last. Without a chunk or a row in kWater it does nothing.
void MenuScene::addMapArmature(int mapIndex) {
    const int mapId = mapIdOfIndex(mapIndex);
    Node* chunk = getChunk(mapIndex);
    const auto water =
        std::find_if(std::begin(kWater), std::end(kWater), [&](const Water& w) { return w.mapId == mapId; });
    if (!chunk || water == std::end(kWater))
        return;
    Armature* animation = Armature::create(water->armature);
    animation->play(water->movement);
    animation->setPosition(water->position);
    if (water->flipped)
        animation->setScaleX(-1);
    Sprite* stencil = createMapSprite(water->stencil);
    stencil->setAnchorPoint({0, 0});
    stencil->setPosition(0, 0);
    stencil->setScale(kWaterStencilScale);
    ClippingNode* clip = ClippingNode::create(stencil);
    // Water shows only where the stencil's alpha is above this value, so the faint rim of the
    // outline is cut off; the rows with 0.3 cut more of it than those with 0.1.
    clip->setAlphaThreshold(water->alphaThreshold);
    clip->setContentSize(kWaterClipSize);
    clip->setAnchorPoint({0, 0});
    clip->setPosition(water->clipPosition);
    clip->addChild(animation);
    // The negative order draws the water beneath the chunk's own nodes, so level buttons and paths
    // stay on top.
    chunk->addChild(clip, -1);
}
