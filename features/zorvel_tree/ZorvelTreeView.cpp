/*
 * Builds the tree screen from its layout, wires its buttons and opens its popups. The constructor
 * loads the sprite sheet and marks the screen open in the manager, init finds the widgets and
 * records where the prop buttons stand, and onExit and the destructor undo this in two steps:
 * first what is visible, then observers, textures and the open mark. Popups are children of the
 * running scene, so the screen keeps weak pointers to them and removes them when it leaves. While
 * m_gatherInFlight is set, the close button, the back key and the prop buttons do nothing, but
 * going to the background still closes the screen.
 */
#include "features/zorvel_tree/ZorvelTreeView.h"

#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "engine/base/Algorithm.h"
#include "engine/base/Log.h"
#include "engine/base/RestoreOnShutdown.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Resident.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/zorvel_tree/ZorvelTreeHelpView.h"
#include "features/zorvel_tree/ZorvelTreePropView.h"
#include "features/zorvel_tree/ZorvelTreeUpgradeView.h"
#include "menus/LayerManager.h"
#include "menus/hud/MainViewLayer.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"

using namespace engine;

// Holds each button's position relative to its parent node; all zeros until init has found the
// complete layout.
std::array<Vec2, ZorvelTreeManager::kMaxProps> TreePropPosition{};

namespace {

constexpr const char* kTag = "ZorvelTree";
// The stored flag that keeps the help from opening by itself again after the first visit.
constexpr const char* kHelpShownKey = "AutoOpenZorvelHelpView";
const RestoreOnShutdown restorePositions{TreePropPosition};
/// The close button's gap to the right edge of the screen, and its height.
constexpr float kCloseInset = 11;
constexpr float kCloseY = 81;
/// Half the width of the ground picture, whose centre is the screen's.
constexpr float kGroundHalfWidth = 480;
constexpr Vec2 kMaxLevelToast{20, -620};

/// Released with the screen: its own sheet and every picture its popups and layout brought in.
constexpr const char* kTextures[] = {
    "Zorvel_trees/Plist_Zorvel_trees.png",  "Zorvel_trees/Zorvel_trees.jpg",       "Zorvel_trees/dibukuang2.png",
    "Zorvel_trees/Plist_common.png",        "Zorvel_trees/Plist_evolution.png",    "Zorvel_trees/Plist_next_level.png",
    "Zorvel_trees/Plist_Three_buttons.png", "Zorvel_trees/squirrel/squirrel0.png", "Zorvel_trees/yezi/yqzi03.png"};

ZorvelTreeManager* tree() {
    return ZorvelTreeManager::getInstance();
}

} // namespace

void ZorvelTreeView::registerView() {
    LayerManager::getInstance()->setViewMaker("ZorvelTreeView", []() -> Node* {
        MainViewLayer* display = Resident<MainViewLayer>::peek();
        // Without a display no screen is created at all, so the constructor's loading and its open
        // mark do not happen either.
        ZorvelTreeView* screen = display ? create() : nullptr;
        if (!screen)
            return nullptr;
        display->addChild(screen, kZOrderInDisplay);
        display->showIn(MainViewLayer::kTreeView);
        return screen;
    });
}

ZorvelTreeView::ZorvelTreeView() {
    // Level -1 means the slot has not been drawn yet. updateSlot reads it as a first drawing and
    // skips the growth burst, so opening the screen does not look as if the props had just grown.
    for (ZorvelTreeManager::TreeProp& shown : m_shownProps)
        shown = {ZorvelTreeManager::kNoKind, -1, 0, false};
    // Cleared in the destructor, so it follows the life of the object, not its time on the scene.
    tree()->m_isTreeViewOpen = true;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    NotificationCenter* centre = NotificationCenter::getInstance();
    // These two notifications switch the screen's own listeners off and on while another layer
    // lies over it.
    centre->addObserver(this, &ZorvelTreeView::pauseOwnInput, kLayerUponTreeViewOpenNotification);
    centre->addObserver(this, &ZorvelTreeView::resumeOwnInput, kLayerUponTreeViewCloseNotification);
    centre->addObserver(this, &ZorvelTreeView::onEnterBackground, EnterBackgroundNotification);
}

ZorvelTreeView::~ZorvelTreeView() {
    // The destructor reaches the shared objects through peek and tests them, since at shutdown one
    // of them may be gone before the screen.
    if (NotificationCenter* centre = Singleton<NotificationCenter>::peek())
        centre->removeAllObservers(this);
    if (SpriteFrameCache* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(kSheet);
    if (TextureCache* textures = Singleton<TextureCache>::peek()) {
        for (const char* texture : kTextures)
            textures->removeTextureForKey(texture);
    }
    if (ZorvelTreeManager* manager = Singleton<ZorvelTreeManager>::peek())
        manager->m_isTreeViewOpen = false;
}

bool ZorvelTreeView::init() {
    if (!initWithColor({0, 0, 0, 200}))
        return false;
    listenToTouches(true);
    listenToKeys();
    ui::LoadedLayout* layout = ui::loadLayout(kLayoutFile);
    Node* ground = layout ? ui::findUnder<Node>(layout, "Zorvel_trees_1") : nullptr;
    auto* close = ui::findUnder<ui::Button>(ground, "Button_9");
    auto* help = ui::findUnder<ui::Button>(ground, "Button_4");
    auto* upgrade = ui::findUnder<ui::Button>(ground, "Button_anniu");
    m_seedRow = ui::findUnder<ui::Layout>(ground, "Panel_1");
    m_levelLabel = ui::findUnder<ui::TextWidget>(ground, "BitmapFontLabel_digital");
    auto* squirrelButton = ui::findUnder<ui::Button>(layout, "Button_Armature");
    m_squirrel = ui::findUnder<Armature>(layout, "ArmatureNode_1");
    bool complete = close && help && upgrade && m_seedRow && m_levelLabel && squirrelButton && m_squirrel;
    // Slots count from 1 in the layout's names and from 0 in the arrays: slot 3 is Button_seed3,
    // kept at index 2. The loop ends at the first slot that lacks a part.
    for (int slot = 1; complete && slot <= ZorvelTreeManager::kMaxProps; ++slot) {
        const auto index = static_cast<std::size_t>(slot - 1);
        m_propButtons[index] = ui::findUnder<ui::Button>(ground, format("Button_seed%d", slot));
        m_slotPanels[index] = ui::findUnder<ui::Widget>(ground, format("progress_bar_%d", slot));
        m_stems[index] = ui::findUnder<Node>(ground, format("Zorvel_cane_%d", slot));
        // The label and the bar are not kept, only proved to exist here: updateSlot looks them up
        // again by the same names and uses them without a check.
        complete = m_propButtons[index] && m_slotPanels[index] && m_stems[index] &&
                   ui::findUnder<ui::TextWidget>(m_slotPanels[index], format("BitmapFontLabel_%d", slot)) &&
                   ui::findUnder<ui::LoadingBar>(m_slotPanels[index], format("LoadingBar_%d", slot));
    }
    if (!complete) {
        logWarningf(kTag, "no tree screen: %s cannot be used", kLayoutFile);
        return false;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(visible.center());
    addChild(layout);

    const float right = Director::getInstance()->getVisibleOrigin().x + visible.width;
    close->setAnchorPoint({1, 0.5f});
    // The button is placed inside the ground, whose left edge lies at half the screen's width
    // minus 480. With a width of 800 and an origin of 0 that edge is at -80, so the wanted screen
    // position 789 becomes 789 + 80 = 869 within the ground.
    close->setPosition({right - kCloseInset - visible.width / 2 + kGroundHalfWidth, kCloseY});
    close->addClickEventListener([this](ui::Widget*) { clickCloseBtnCallback(); });
    help->addClickEventListener([this](ui::Widget*) { clickHelpBtnCallback(); });
    upgrade->addClickEventListener([this](ui::Widget*) { clickUpgradeBtnCallback(); });
    for (int slot = 1; slot <= ZorvelTreeManager::kMaxProps; ++slot) {
        ui::Button* button = m_propButtons[static_cast<std::size_t>(slot - 1)];
        // The tag carries the slot number to the click handler: slot 3 gets 20013, and
        // clickPropBtnCallback subtracts kPropButtonTag again.
        button->setTag(kPropButtonTag + slot);
        button->addClickEventListener([this](ui::Widget* pressed) { clickPropBtnCallback(pressed); });
        TreePropPosition[static_cast<std::size_t>(slot - 1)] = button->getPosition();
        // updateSlot hides the panel's own picture with opacity 0; without this the level label
        // inside it would fade away too.
        m_slotPanels[static_cast<std::size_t>(slot - 1)]->setCascadeOpacityEnabled(false);
    }
    squirrelButton->addClickEventListener([this](ui::Widget*) { clickSquirrelCallback(); });
    scheduleUpdate();
    return true;
}

void ZorvelTreeView::onEnter() {
    LayerColor::onEnter();
    // Paired with kBaseViewClosedNotification in onExit.
    NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
    KeyValueStore* store = KeyValueStore::getInstance();
    if (store->getBoolForKey(kHelpShownKey, false))
        return;
    addPopup(ZorvelTreeHelpView::create());
    store->setBoolForKey(kHelpShownKey, true);
    store->flush();
}

// However the screen goes, the display returns to the map and what paused for the screen hears it closed.
void ZorvelTreeView::onExit() {
    if (GameSound* sound = Singleton<GameSound>::peek())
        sound->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    if (MainViewLayer* display = Resident<MainViewLayer>::peek())
        display->showIn(MainViewLayer::kMapView);
    // The list is emptied before the loop, so a removal that leads back to this screen cannot
    // change the list being walked. Popups that closed earlier give null and are skipped.
    for (const WeakPtr<Node>& popup : std::exchange(m_popups, {})) {
        if (Node* open = popup.get())
            open->removeFromParent();
    }
    if (NotificationCenter* centre = Singleton<NotificationCenter>::peek())
        centre->postNotification(kBaseViewClosedNotification);
    LayerColor::onExit();
}

void ZorvelTreeView::addPopup(Node* popup) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!popup || !scene)
        return;
    // Entries of popups that are gone are dropped here, otherwise the list would grow with each
    // one opened during a visit.
    eraseIf(m_popups, [](const WeakPtr<Node>& open) { return !open.get(); });
    m_popups.emplace_back(popup);
    // Added to the scene, not to this screen, so it does not leave with the screen by itself; the
    // entry made above lets onExit remove it.
    scene->addChild(popup, kPopupZOrder);
}

void ZorvelTreeView::onKeyReleased(KeyCode key) {
    // The flight is tested last, so takeBackKey is called for a back key even when a gather keeps
    // the screen open.
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey() && !m_gatherInFlight)
        close();
}

void ZorvelTreeView::close() {
    // Leads to onExit and may release the last hold on the screen, so callers touch no member
    // after it.
    removeFromParent();
}

void ZorvelTreeView::clickCloseBtnCallback() {
    Util::playSoundButtonPress();
    // The reward is granted by an action on a child of this screen; closing in mid-flight would
    // drop it.
    if (!m_gatherInFlight)
        close();
}

void ZorvelTreeView::clickHelpBtnCallback() {
    addPopup(ZorvelTreeHelpView::create());
}

void ZorvelTreeView::clickUpgradeBtnCallback() {
    // Below the top level the popup opens; at the top there is no next level to show, so a
    // floating message answers instead.
    if (tree()->m_level < tree()->getTreeLevelCount()) {
        if (ZorvelTreeUpgradeView* popup = ZorvelTreeUpgradeView::create()) {
            addPopup(popup);
            popup->setTreeView(this);
        }
        return;
    }
    Util::playSoundButtonPress();
    GlobalData::getInstance()->addFloatLabel(ZorvelTreeManager::getConfigString("strTreeMaxLevel"), kMaxLevelToast);
}

// A prop that is flying to the display is counted only when it lands; until then no other gather may start.
void ZorvelTreeView::clickPropBtnCallback(ui::Widget* button) {
    if (!button || m_gatherInFlight)
        return;
    const int slot = button->getTag() - kPropButtonTag;
    // The manager may hold fewer props than there are buttons; a slot beyond its list has nothing
    // to act on.
    if (slot > static_cast<int>(tree()->m_props.size()))
        return;
    ZorvelTreePropView* popup = ZorvelTreePropView::create();
    if (!popup)
        return;
    addPopup(popup);
    popup->setPropIndex(slot);
    popup->setTreeView(this);
}

void ZorvelTreeView::clickSquirrelCallback() {
    m_squirrel->play("squirrel_2");
}

ui::Button* ZorvelTreeView::getPropButton(int slot) const {
    // With six slots, 0 and 7 both give null. onPropGather and popSlot rely on this as their range
    // check before they index the manager's props.
    return slot >= 1 && slot <= ZorvelTreeManager::kMaxProps ? m_propButtons[static_cast<std::size_t>(slot - 1)]
                                                             : nullptr;
}

void ZorvelTreeView::pauseOwnInput(Ref*) {
    // Popups are not children of this screen but of the scene, and are separate targets with
    // listeners of their own.
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void ZorvelTreeView::resumeOwnInput(Ref*) {
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// Whatever is in flight goes with the screen: a reward never granted is never counted either.
void ZorvelTreeView::onEnterBackground(Ref*) {
    // Closes without asking m_gatherInFlight. A screen that has already left its parent has
    // nothing more to undo.
    if (getParent())
        close();
}
