/*
 * Builds the dungeon screen from its layout and turns stored progress into pictures. The
 * constructor loads the sprite sheets, init() finds the nodes and fills the picker, and a pick
 * runs showDungeonInfo(), which sets the dungeon's flag and dresses the level panel. What differs
 * between the dungeons sits in two constant records, so one code path serves both. The flags in
 * DungeonsManager outlive the screen: a new screen that finds one set skips the picker. While a
 * level popup is loading, level clicks, the close button and the back key are ignored.
 */
#include "features/dungeons/DungeonsMapView.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/dungeons/DungeonLevelView.h"
#include "features/dungeons/DungeonsManager.h"
#include "features/friends/FriendManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/LayerManager.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"
#include "services/host/AdmobHelper.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kSpringButton = "Button_sewer";
constexpr const char* kLanternButton = "Button_night";
constexpr const char* kSheet = "Fireflies/Plist.plist";
constexpr const char* kHeadSheet = "headPic.plist";
constexpr const char* kWinSheet = "win/Plist.plist";
constexpr const char* kWonLevel = "Fireflies/point_1_huang.png";
constexpr const char* kCurrentLevel = "Fireflies/point_1_lv.png";
/// The level buttons of both dungeons.
constexpr int kLevelButtons = MAX_SPRING_LEVEL;
constexpr float kHeadScale = 0.8f;
constexpr float kHeadRise = 10;
constexpr int kSkillLevelsPerHead = 5;

/// What the level panel shows of one dungeon.
struct Dungeon {
    // A pointer to member, so that the shared panel code can set either dungeon's flag.
    bool DungeonsManager::*flag;
    // Reads the level to win next; it runs from 1 to one past `levels`, the latter once all are
    // won.
    int (DungeonsManager::*progress)() const;
    int levels;
    // A picture file of its own, unlike `top`, which is a frame and needs its sheet loaded first.
    const char* background;
    const char* top;
    // The skill whose held level picks the head on the marker.
    int skill;
    // The head's picture id while that skill is below level 5; every five levels add one to it.
    int firstHead;
};

const Dungeon kSpring{&DungeonsManager::m_inSpringDungeon,
                      &DungeonsManager::getSpringLevel,
                      MAX_SPRING_LEVEL,
                      "Fireflies/tamblinrendibanj.jpg",
                      "Fireflies/xiashuidaodemeixianyu.png",
                      5,
                      11};
const Dungeon kLantern{&DungeonsManager::m_inLanternDungeon,
                       &DungeonsManager::getLanternLevel,
                       MAX_LANTERN_LEVEL,
                       "Fireflies/caomeirendibandg.jpg",
                       "Fireflies/qiheizhongdeyinghuochong.png",
                       2,
                       6};

// Told apart by the button's name alone: whatever is not the lantern button, null included, counts
// as spring.
const Dungeon& dungeonOf(const Node* button) {
    return button && button->getName() == kLanternButton ? kLantern : kSpring;
}

ui::Widget* widgetUnder(Node* parent, const std::string& name) {
    return ui::findUnder<ui::Widget>(parent, name);
}

} // namespace

const std::array<const char*, DungeonsMapView::kChestCount + 1> DungeonsMapView::kOpenedChests{
    "null",
    "win/shenglibaoxiang1kai.png",
    "win/shenglibaoxiang2kai.png",
    "win/shenglibaoxiang3kai.png",
    "win/shenglibaoxiang4kai.png",
    "win/shenglibaoxiang5kai.png"};

DungeonsMapView* DungeonsMapView::create() {
    return createObject<DungeonsMapView>();
}

void DungeonsMapView::registerScreen() {
    LayerManager::getInstance()->setScreenMaker(LayerManager::kDungeonsMapTag, [] { return create(); });
}

// The sheets have to be in the cache before init() runs, because init() may open a level panel at
// once and that panel takes its pictures by frame name.
DungeonsMapView::DungeonsMapView() {
    if (!AdmobHelper::isAdShowing)
        AdmobHelper::bannerAdShow();
    // The dungeons are no part of a boss rush.
    BossActivityManager::getInstance()->m_inBossRush = false;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kSheet);
    frames->addSpriteFramesWithFile(kHeadSheet);
    frames->addSpriteFramesWithFile(kWinSheet);
    TextureCache::getInstance()->addImage("win/win.png");
}

// The closed notification is the counterpart of the shown one from init(). The frames go before
// the textures they are cut from, and both backgrounds are dropped, as either dungeon may have
// been picked.
DungeonsMapView::~DungeonsMapView() {
    AdmobHelper::bannerAdHide();
    NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
    unscheduleAllCallbacks();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    frames->removeSpriteFramesFromFile(kSheet);
    frames->removeSpriteFramesFromFile(kHeadSheet);
    frames->removeSpriteFramesFromFile(kWinSheet);
    for (const char* texture :
         {"Fireflies/Plist.png", kSpring.background, kLantern.background, "headPic.png", "win/Plist.png"})
        textures->removeTextureForKey(texture);
}

bool DungeonsMapView::init() {
    if (!initWithColor(kBackdrop))
        return false;
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
    NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
    listenToKeys();

    ui::LoadedLayout* layout = ui::loadScreenLayout(kLayoutFile);
    // The lookups below run through to a single test, so a layout that lacks any needed node is
    // refused before it is added to the screen or a listener is set.
    Node* panel = layout ? ui::findChild<Node>(layout, "root/Image_bg") : nullptr;
    auto* close = ui::findChild<ui::Button>(panel, "Button_close");
    m_levelPanel = ui::findChild<ui::Widget>(panel, "Panel_dungeon_info");
    m_levelBg = ui::findUnder<ui::ImageView>(m_levelPanel, "Image_level_bg");
    m_topBg = ui::findUnder<ui::ImageView>(m_levelPanel, "Image_top_bg");
    m_marker = ui::findUnder<Node>(m_levelPanel, "Image_pic");
    m_picker = ui::findChild<ui::Widget>(panel, "Image_all_dungeons");
    Node* spring = widgetUnder(m_picker, kSpringButton);
    // Cast to a button, as the gate below switches its touch and listener; the spring card is not
    // gated and can stay a plain node.
    auto* lantern = dynamic_cast<ui::Button*>(widgetUnder(m_picker, kLanternButton));
    Node* gate = widgetUnder(lantern, "Image_open_info");
    if (!close || !m_levelPanel || !m_levelBg || !m_topBg || !m_marker || !m_picker || !spring || !lantern || !gate) {
        logWarningf("Dungeons", "no dungeon map: %s cannot be used", kLayoutFile);
        return false;
    }
    addChild(layout);
    Util::popView(panel);
    close->addClickEventListener([this](ui::Widget* sender) { clickCloseBtnCallback(sender); });
    m_levelPanel->setVisible(false);

    const DungeonsManager* dungeons = DungeonsManager::getInstance();
    if (auto* button = dynamic_cast<ui::Widget*>(spring))
        button->addClickEventListener([this](ui::Widget* sender) { showDungeonInfo(sender); });
    showProgress(spring, dungeons->getSpringLevel(), MAX_SPRING_LEVEL);
    showProgress(lantern, dungeons->getLanternLevel(), MAX_LANTERN_LEVEL);
    // The record is lowered by one before the comparison: with openLanterLevel at 30, a record of
    // 30 gives 29 and keeps the lantern shut, and 31 opens it.
    const bool lanternShut =
        toReal(GRD_MAXLEVEL_ID) - 1 < NewPlayerGuiderManager::getInstance()->getConfigInt("openLanterLevel");
    lantern->setTouchEnabled(!lanternShut);
    gate->setVisible(lanternShut);
    // The card's play mark gives way to the gate.
    if (Node* play = lantern->findDescendantByName("Image_play"))
        play->setVisible(!lanternShut);
    if (!lanternShut)
        lantern->addClickEventListener([this](ui::Widget* sender) { showDungeonInfo(sender); });

    // Back from a dungeon level: straight to that dungeon's panel.
    if (dungeons->m_inSpringDungeon)
        showDungeonInfo(spring);
    else if (dungeons->m_inLanternDungeon)
        showDungeonInfo(lantern);
    return true;
}

// `progress` is the level to win next, so one less is the number won: 1 shows 0/20 and an empty
// bar, 6 shows 5/20 and 25 percent, 21 shows 20/20 and a full bar.
void DungeonsMapView::showProgress(Node* button, int progress, int levels) {
    // In floating point: a whole-number division would show every bar empty until the last level.
    if (auto* bar = ui::findUnder<ui::LoadingBar>(button, "LoadingBar_level"))
        bar->setPercent(static_cast<float>(progress - 1) / static_cast<float>(levels) * 100);
    if (auto* label = ui::findUnder<ui::TextWidget>(button, "BitmapFontLabel_level"))
        label->setString(format("%d/%d", progress - 1, levels));
}

// Meant to run once per screen, which hiding the picker ensures: a second pass would add another
// head to the marker and lift the opened chests again. The other dungeon's flag is not cleared
// here; that is left to closing the screen.
void DungeonsMapView::showDungeonInfo(Node* picked) {
    m_picker->setVisible(false);
    m_levelPanel->setVisible(true);
    const Dungeon& dungeon = dungeonOf(picked);
    DungeonsManager* dungeons = DungeonsManager::getInstance();
    // The dot binds tighter than `->*`, so this sets the manager's member that the record's `flag`
    // points to.
    dungeons->*dungeon.flag = true;
    m_levelBg->loadTexture(dungeon.background);
    m_topBg->loadTexture(dungeon.top, ui::TextureSource::Frame);
    const int progress = (dungeons->*dungeon.progress)();
    // Progress goes one past the last level when all are won, and no button has that number. With
    // 21 of 20, `shown` is 20, so the marker stays on the last button and `allWon` carries the
    // difference.
    const int shown = std::min(progress, dungeon.levels);
    const bool allWon = progress > dungeon.levels;

    // Whole-number division on purpose: for spring, skill levels 0 to 4 give head 11, 5 to 9 give
    // 12, and level 12 gives 11 + 2 = 13.
    const int head = dungeon.firstHead + toReal(heldSkillLevel(dungeon.skill)) / kSkillLevelsPerHead;
    const Size marker = m_marker->getContentSize();
    if (Sprite* picture = Sprite::createWithSpriteFrameName(FriendManager::getHeadPicNameByID(head))) {
        picture->setScale(kHeadScale);
        picture->setPosition(marker.width / 2, marker.height / 2 + kHeadRise);
        m_marker->addChild(picture);
    }

    for (int chest = 1; chest <= kChestCount; ++chest) {
        auto* button = ui::findUnder<ui::Button>(m_levelPanel, format("Button_baoxiang%d", chest));
        if (!button)
            continue;
        button->setTag(kLevelsPerChest * chest);
        button->setTouchEnabled(false);
        // The chest's level must be won, not just reached: chest 1 stays shut at progress 4 and
        // opens at 5. The last chest would need `shown` above 20, which the cap rules out, so it
        // depends on `allWon`.
        if (shown > kLevelsPerChest * chest || allWon) {
            button->loadTextureNormal(kOpenedChests[static_cast<std::size_t>(chest)], ui::TextureSource::Frame);
            // Added to the place the layout gave it, so it must happen once per button.
            button->setPositionY(button->getPositionY() + kOpenedChestRise);
        }
    }

    for (int level = 1; level <= kLevelButtons; ++level) {
        auto* button = ui::findUnder<ui::Button>(m_levelPanel, format("Button_level_%d", level));
        if (!button)
            continue;
        // Every button found gets the listener, locked ones too; what keeps a locked level from
        // opening is the touch switched off further down.
        button->addClickEventListener([this](ui::Widget* sender) { showLevelInfo(sender); });
        button->setTag(level);
        Node* lock = button->getChildByName("Image_lock");
        if (lock)
            lock->setVisible(false);
        if (level < shown) {
            button->loadTextureNormal(kWonLevel, ui::TextureSource::Frame);
        } else if (level == shown) {
            // The button's position is used unconverted, so marker and level buttons must share
            // one parent space. This also sets the base height of the bob started below.
            m_marker->setPosition(button->getPosition() + Vec2(0, kMarkerRise));
            button->loadTextureNormal(kCurrentLevel, ui::TextureSource::Frame);
        } else {
            if (lock)
                lock->setVisible(true);
            button->setTouchEnabled(false);
            if (Node* number = button->getChildByName("BitmapFontLabel_level"))
                number->setVisible(false);
        }
    }

    // MoveBy is relative, so the reverse brings the marker back to its base and it does not drift
    // over the cycles. A bob already running is stopped first, since two at once would add up.
    Action* up = MoveBy::create(kBobSeconds, {0, kBobHeight});
    m_marker->stopAllActions();
    m_marker->runAction(RepeatForever::create(Sequence::create(up, up->reverse())));
}

// DungeonLevelView::create() takes no level, so the number is handed over in GD_CURRENTLEVEL_ID,
// which therefore has to be set before the popup is made.
void DungeonsMapView::showLevelInfo(Node* button) {
    if (isLevelLoading())
        return;
    Util::playSoundButtonPress();
    GD_CURRENTLEVEL_ID = button->getTag();
    if (DungeonLevelView* popup = DungeonLevelView::create())
        addChild(popup);
}

// Looks at direct children only, which is where showLevelInfo() puts the popup; a popup added
// deeper in the tree would go unnoticed and the screen could be closed under a loading level.
bool DungeonsMapView::isLevelLoading() const {
    const auto& children = getChildren();
    return std::any_of(children.begin(), children.end(), [](const auto& child) {
        const auto* popup = dynamic_cast<const DungeonLevelView*>(child.get());
        return popup && popup->isStarting();
    });
}

void DungeonsMapView::clickCloseBtnCallback(Node*) {
    // Once a level loads, the mode must hold until the level has taken over.
    if (isLevelLoading())
        return;
    Util::playSoundButtonPress();
    DungeonsManager* dungeons = DungeonsManager::getInstance();
    dungeons->m_inSpringDungeon = false;
    dungeons->m_inLanternDungeon = false;
    // Removal may drop the last reference to the screen while its own method is still running;
    // this one holds it until the method returns.
    const RefPtr<DungeonsMapView> keep(this);
    removeFromParent();
}

// The conditions stop at the first that applies, so takeBackKey() is asked last and only for a
// press this screen would act on.
void DungeonsMapView::onKeyReleased(KeyCode key) {
    // A level popup above hears the key first and takes it, unless it is loading its level.
    if (key != KeyCode::Back || NewPlayerGuiderManager::getInstance()->isInGuiding() || isLevelLoading() ||
        !BaseViewLayer::takeBackKey())
        return;
    clickCloseBtnCallback(this);
}
