/*
 * Lets the player pick a map area and replaces the running MenuScene with one for that area. A tap
 * on an open area, or the timer of startTurnGuid, leads to turnToGroupIndex, which removes the old
 * map, drops its pictures and requests the new ones asynchronously. Finished loads are counted in
 * m_loaded, and the last one schedules the creation of the new MenuScene. A map notification
 * arriving after that adds the final step, plays a cloud over the new map and lets the picker
 * remove itself. m_loaded, m_textureCount and m_switching tie these callbacks together.
 */
#include "menus/map/MenuSceneTurnView.h"

#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/ui/Widgets.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/map/MenuSceneManager.h"
#include "menus/map/MapNames.h"
#include "menus/map/MenuScene.h"
#include "services/GameSound.h"
#include "services/Util.h"

using namespace engine;

namespace {

constexpr const char* kLayout = "MenuSceneTurn/MenuSceneTurn.csb";
constexpr const char* kSheet = "MenuSceneTurn/Plist.plist";
constexpr const char* kSheetTexture = "MenuSceneTurn/Plist.png";
constexpr const char* kStarTexture = "MenuSceneTurn/zorvel_star_1.jpg";
constexpr int kCloudZOrder = 3000;
constexpr float kMapCreateDelay = 0.01f;
constexpr float kGuideWaitFromArea1 = 17;
constexpr float kGuideWaitFromArea2 = 4;
constexpr int kArea1Opened = 61;

Scene* runningScene() {
    return Director::getInstance()->getRunningScene();
}

int highestLevel() {
    return toReal(GRD_MAXLEVEL_ID);
}

} // namespace

// The observer, the sprite sheet and the star picture are held for the life of the picker, and the
// destructor gives back all of them. The sheet is requested here so that it comes before init()
// loads the layout.
MenuSceneTurnView::MenuSceneTurnView() {
    setTag(kTag);
    setLocalZOrder(kZOrder);
    NotificationCenter::getInstance()->addObserver(this, &MenuSceneTurnView::createMenuSceneMapNotification,
                                                   kCreateMenuSceneMapNotification);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    TextureCache::getInstance()->addImage(kStarTexture);
}

MenuSceneTurnView::~MenuSceneTurnView() {
    NotificationCenter::getInstance()->removeObserver(this, kCreateMenuSceneMapNotification);
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
    TextureCache::getInstance()->removeTextureForKey(kStarTexture);
}

// Fails when the layout cannot be loaded. The later methods use m_root without a check and rely on
// this.
bool MenuSceneTurnView::init() {
    if (!initWithColor({0, 0, 0, 0}))
        return false;
    // Nothing beneath the picker hears a touch.
    listenToTouches(true);
    m_root = ui::loadLayout(kLayout);
    if (!m_root)
        return false;
    m_root->setAnchorPoint({0.5f, 0.5f});
    m_root->setPosition(Director::getInstance()->getVisibleSize().center());
    addChild(m_root);
    findWidgets();
    m_progressName = Random::getInstance()->nextInt(0, 1) == 0 ? "mouse_rocket" : "zorvel_fly";
    ArmatureDataManager::getInstance()->addArmatureFileInfo(m_progressName + ".ExportJson");
    if (m_loadingBar) {
        m_progressAnimation = Armature::create(m_progressName);
        m_progressAnimation->setAnchorPoint({0.5f, 0.5f});
        m_progressAnimation->setPosition(0, m_loadingBar->getContentSize().height / 2);
        m_progressAnimation->play(m_progressName);
        m_progressAnimation->setRotation(90);
        m_progressAnimation->setScale(0.3f);
        m_loadingBar->addChild(m_progressAnimation);
    }
    return true;
}

void MenuSceneTurnView::findWidgets() {
    const Size visible = Director::getInstance()->getVisibleSize();
    for (int area = 1; area <= kAreaCount; ++area) {
        const auto slot = static_cast<size_t>(area - 1);
        ui::Button* button = ui::findUnder<ui::Button>(m_root, "Button_" + std::to_string(area));
        m_areaButtons[slot] = button;
        if (button) {
            // The tag carries the area number, counted from 1, to clickMapIconBtnCallback.
            button->setTag(area);
            // Starts almost invisible, so that startTurn can let the button grow. startTurnGuid
            // sets the scale to 1 directly.
            button->setScale(0.001f);
            button->addClickEventListener([this](ui::Widget* sender) { clickMapIconBtnCallback(sender); });
        }
        m_areaNames[slot] = m_root->findDescendantByName("Image_" + std::to_string(area));
        m_areaLevels[slot] = m_root->findDescendantByName("Image_guanqiahus" + std::to_string(area));
        for (Node* node : {m_areaNames[slot], m_areaLevels[slot]}) {
            if (node)
                node->setVisible(false);
        }
    }
    m_routes = {m_root->findDescendantByName("luxian_1_2"), m_root->findDescendantByName("luxian_2_3")};
    m_backButton = ui::findUnder<ui::Button>(m_root, "Button_Back");
    if (m_backButton) {
        m_backButton->setAnchorPoint({1, 0.5f});
        // Turns a place 11 units from the right screen edge into a coordinate of m_root, which is
        // centred on the screen. With a screen 1136 wide and a root 960 wide, x is 1037; the root
        // begins at 88, so the button's right edge lands at 1125.
        m_backButton->setPosition(visible.width - 11 - visible.width / 2 + m_root->getContentSize().width / 2, 81);
        m_backButton->addClickEventListener([this](ui::Widget* sender) { clickCloseBtnCallback(sender); });
    }
    m_loadingBar = ui::findUnder<ui::LoadingBar>(m_root, "LoadingBar_2");
    m_barTitle = m_root->findDescendantByName("Sprite_2");
    m_barBackground = m_root->findDescendantByName("Sprite_loadBG");
    for (Node* node : {static_cast<Node*>(m_loadingBar), m_barTitle, m_barBackground, m_routes[0], m_routes[1]}) {
        if (node)
            node->setVisible(false);
    }
}

void MenuSceneTurnView::onEnter() {
    LayerColor::onEnter();
    NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
}

void MenuSceneTurnView::onExit() {
    NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
    LayerColor::onExit();
}

Node* MenuSceneTurnView::getRoot() const {
    return m_root;
}

ui::Button* MenuSceneTurnView::getAreaButton(int area) const {
    return area >= 1 && area <= kAreaCount ? m_areaButtons[static_cast<size_t>(area - 1)] : nullptr;
}

// Each area starts 0.1 seconds after the one before it, so area 3 begins 0.2 seconds after area 1.
// A button overshoots to 1.2 in 0.2 seconds and settles at 1.0; its name and level appear at the
// moment of the overshoot.
void MenuSceneTurnView::startTurn() {
    m_root->setVisible(false);
    std::vector<Action*> steps{DelayTime::create(kPopInDelay), Show::create()};
    m_root->runAction(Sequence::create(steps));
    for (int area = 1; area <= kAreaCount; ++area) {
        const auto slot = static_cast<size_t>(area - 1);
        const float wait = kPopInDelay + static_cast<float>(area - 1) * 0.1f;
        if (ui::Button* button = m_areaButtons[slot]) {
            button->runAction(
                Sequence::create(DelayTime::create(wait), ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.1f, 1.0f)));
        }
        for (Node* node : {m_areaNames[slot], m_areaLevels[slot]}) {
            if (node)
                node->runAction(Sequence::create(DelayTime::create(wait + 0.2f), Show::create()));
        }
    }
}

// A closed area only shows a label and the current one only closes the picker. The comparison with
// m_currentGroupIndex has to come before turnToGroupIndex, which overwrites that index.
void MenuSceneTurnView::clickMapIconBtnCallback(Ref* sender) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (m_guideMode || !button)
        return;
    Util::playSoundButtonPress();
    const int area = button->getTag();
    MenuSceneManager* areas = MenuSceneManager::getInstance();
    if (area > MenuSceneManager::getMaxOpenGroupIndex()) {
        GlobalData::getInstance()->addFloatLabel(NewPlayerGuiderManager::getInstance()->menuSceneOpenLevelShort,
                                                 {0, 0});
        return;
    }
    if (area == areas->m_currentGroupIndex) {
        removeFromParent();
        return;
    }
    for (Node* node : {static_cast<Node*>(m_loadingBar), m_barTitle, m_barBackground}) {
        if (node)
            node->setVisible(true);
    }
    if (m_backButton)
        m_backButton->setVisible(false);
    turnToGroupIndex(area);
    // A second tap during the switch would call turnToGroupIndex again and reset m_loaded while
    // earlier loads are still to report.
    for (ui::Button* other : m_areaButtons) {
        if (other)
            other->setEnabled(false);
    }
    if (m_backButton)
        m_backButton->setEnabled(false);
}

void MenuSceneTurnView::clickCloseBtnCallback(Ref*) {
    if (m_guideMode)
        return;
    Util::playSoundButtonPress();
    removeFromParent();
}

void MenuSceneTurnView::turnToGroupIndex(int area) {
    Scene* scene = runningScene();
    if (scene && scene->getChildByTag(MenuScene::kTag))
        scene->removeChildByTag(MenuScene::kTag);
    MenuSceneManager* areas = MenuSceneManager::getInstance();
    // The old area's ids are collected before m_currentGroupIndex changes, because they are looked
    // up by it.
    std::vector<int> oldIds;
    areas->getAllMapIDByGroupIndex(oldIds, areas->m_currentGroupIndex);
    areas->m_currentGroupIndex = area;
    for (const int mapId : oldIds)
        TextureCache::getInstance()->removeTextureForKey(map_names::mapTexture(mapId));
    std::vector<int> ids;
    areas->getAllMapIDByGroupIndex(ids, area);
    // The counters are set before the first request, since loadingCallBack compares m_loaded with
    // m_textureCount.
    m_textureCount = m_chunkCount = static_cast<int>(ids.size());
    m_loaded = 0;
    m_switching = true;
    // A load may finish after the picker is gone; the weak pointer then yields null and the result
    // is ignored.
    const WeakPtr<MenuSceneTurnView> self(this);
    for (const int mapId : ids) {
        // A picture that fails to load still counts, so the switch never stalls.
        TextureCache::getInstance()->addImageAsync(map_names::mapTexture(mapId), [self](Texture2D* texture) {
            if (MenuSceneTurnView* view = self.get())
                view->loadingCallBack(texture);
        });
    }
}

// The figure is a child of the bar and moves along it with the fill. With a total of 4, one step
// done and a bar 400 wide, the bar shows 25 percent and the figure stands at x 100.
void MenuSceneTurnView::setProgress() {
    if (!m_loadingBar)
        return;
    const int total = getProgressTotal();
    m_loadingBar->setPercent(static_cast<float>(m_loaded * 100 / total));
    if (m_progressAnimation)
        m_progressAnimation->setPositionX(static_cast<float>(m_loaded) * m_loadingBar->getContentSize().width /
                                          static_cast<float>(total));
}

// Only the load that brings m_loaded up to m_textureCount goes on to create the map, so with 5
// pictures the first four just move the bar. The delayed action belongs to the scene and captures
// nothing of the picker, so it does not depend on the picker still being there.
void MenuSceneTurnView::loadingCallBack(Texture2D*) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_loaded;
    engine::log("_numberOfLoadedSprites %d, %d", m_loaded, m_textureCount);
    setProgress();
    if (m_loaded != m_textureCount)
        return;
    if (Scene* scene = runningScene()) {
        scene->runAction(Sequence::create(DelayTime::create(kMapCreateDelay), CallFunc::create([] {
                                              Scene* running = runningScene();
                                              if (!running)
                                                  return;
                                              // Set before create(), so the flag is already true
                                              // while the new map is being made.
                                              GlobalData::getInstance()->map.m_mapBuilding = true;
                                              if (MenuScene* map = MenuScene::create())
                                                  running->addChild(map, {}, MenuScene::kTag);
                                          })));
    }
}

// Ignores maps announced before a switch has begun or while pictures are still loading. With 5
// pictures the first notification after that makes m_loaded 6 and ends the switch; a later one
// makes it 7 and cannot end it twice.
void MenuSceneTurnView::createMenuSceneMapNotification(Ref*) {
    if (!m_switching || m_loaded < m_textureCount)
        return;
    ++m_loaded;
    engine::log("createMenuSceneMapNotification %d, %d", m_loaded, m_chunkCount);
    setProgress();
    if (m_loaded == m_textureCount + 1) {
        endTurn();
        NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(NewPlayerGuiderManager::TIME_POINT_MAP_IDLE);
    }
}

// The cloud is added to the picker itself, because m_root and everything in it is hidden here. The
// removal is only scheduled, so the caller goes on while the cloud is still playing.
void MenuSceneTurnView::endTurn() {
    m_root->setVisible(false);
    ArmatureDataManager::getInstance()->addArmatureFileInfo("zorvel_cloud.ExportJson");
    Armature* cloud = Armature::create("zorvel_cloud");
    cloud->play("zorvel_cloud");
    cloud->setAnchorPoint({0.5f, 0.5f});
    cloud->setPosition(Director::getInstance()->getVisibleSize().center());
    addChild(cloud, kCloudZOrder);
    runAction(Sequence::create(DelayTime::create(kCloudSeconds), RemoveSelf::create()));
}

// Used instead of startTurn: m_guideMode makes both click handlers return at once, and the switch
// starts by itself. Highest level 61 leads to area 2 after 17 seconds, any other to area 3 after
// 4. Only m_root is hidden during the wait; the layer itself keeps listening to touches.
void MenuSceneTurnView::startTurnGuid() {
    m_guideMode = true;
    m_root->setVisible(false);
    const int highest = highestLevel();
    const int target = highest == kArea1Opened ? 2 : 3;
    const float wait = highest == kArea1Opened ? kGuideWaitFromArea1 : kGuideWaitFromArea2;
    runAction(Sequence::create(DelayTime::create(wait), CallFunc::create([this, target] {
                                   m_root->setVisible(true);
                                   for (ui::Button* button : m_areaButtons) {
                                       if (button)
                                           button->setScale(1);
                                   }
                                   const int open = MenuSceneManager::getMaxOpenGroupIndex();
                                   // The routes are stored from 0 and the first one leads to area
                                   // 2, so an open area of 2 shows m_routes[0] and 3 shows
                                   // m_routes[1].
                                   if (open >= 2 && open <= 3 && m_routes[static_cast<size_t>(open - 2)])
                                       m_routes[static_cast<size_t>(open - 2)]->setVisible(true);
                                   for (Node* node : {static_cast<Node*>(m_loadingBar), m_barBackground}) {
                                       if (node)
                                           node->setVisible(true);
                                   }
                                   if (m_backButton)
                                       m_backButton->setVisible(false);
                                   turnToGroupIndex(target);
                               })));
}
