/*
 * Runs the popup that opens a locked gate level: init finds the gate's row, checks the player's
 * skills and settles the price before the button can be pressed. A press goes through unlockLevel,
 * which takes the diamonds or gives up, to unlockNow, which records the unlock and starts a timed
 * chain on the lock's armature. That chain calls breakLock and then handOver, which brings up the
 * pre-level popup and closes this one. m_price and m_free carry the result of the checks from init
 * to the press.
 */
#include "menus/level_info/UnlockLevelView.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Widgets.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/level_info/LevelInfoViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"

using namespace engine;

namespace {

constexpr const char* kBreakSound = "sound/ogg/SFX_Rescue_CageBreakSplinter.ogg";
/// The lock's armature stands this far below the lock picture.
constexpr float kLockDrop = 23;
// The last wait of the chain in unlockNow: the armature goes 0.6 + 0.8 + 0.5 = 1.9 s after the
// unlock, if the popup's nodes last that long.
constexpr float kRemoveDelay = 0.5f;
const Color3B kShortRed{255, 0, 0};

// Each bound belongs to the group above it: level 20 gives grass, 21 and 70 give desert, 71 gives
// ice. The higher bound is tested first, or level 80 would already match 21.
const char* splashOf(int level) {
    if (level >= 71)
        return "splash_ice.png";
    return level >= 21 ? "splash_desert.png" : "splash_grass.png";
}

/// Shows or hides a node that the layout may lack.
void setShown(Node* parent, const char* name, bool shown) {
    if (Node* node = parent->findDescendantByName(name))
        node->setVisible(shown);
}

} // namespace

WeakPtr<UnlockLevelView> UnlockLevelView::Instance;

// The weak pointer does not keep the popup alive, so after the popup is gone the next call makes a
// new one. A new popup is returned without being put on a scene here.
UnlockLevelView* UnlockLevelView::getInstance() {
    if (UnlockLevelView* view = Instance.get())
        return view;
    UnlockLevelView* view = create();
    Instance = view;
    return view;
}

// The break sound and the lock's armature data are loaded before init runs, so that breakLock and
// unlockNow find them ready. The destructor lets go of both.
UnlockLevelView::UnlockLevelView() {
    GameSound::getInstance()->preloadEffect(kBreakSound);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("LevelInfoView/Plist.plist");
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kLockArmatureFile);
}

UnlockLevelView::~UnlockLevelView() {
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kLockArmatureFile);
    GameSound::getInstance()->unloadEffect(kBreakSound);
}

// The first row whose level matches is copied out; a second row for the same level would not be
// read.
UnlockLevelData UnlockLevelView::getCurrentLevelUnlockData() {
    for (const UnlockLevelData& gate : GCD_UNLOCK_DATA) {
        if (gate.level == GD_CURRENTLEVEL_ID)
            return gate;
    }
    return {};
}

bool UnlockLevelView::init() {
    if (!BaseViewLayer::init())
        return false;
    setLocalZOrder(kZOrder);
    setTag(kTag);
    m_free = false;
    m_price = 0;
    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    m_panel = layout ? ui::findChild<Node>(layout, "root/Image_bg") : nullptr;
    auto* close = ui::findUnder<ui::Button>(m_panel, "Button_close");
    m_unlockButton = ui::findUnder<ui::Button>(m_panel, "Button_unlock");
    m_splash = ui::findUnder<ui::Widget>(m_panel, "Image_unlock_splash");
    auto* toBox = ui::findUnder<ui::Button>(m_panel, "Button_toBoxView");
    auto* toGrow = ui::findUnder<ui::Button>(m_panel, "Button_toGrow");
    // These nodes are required: unlockLevel, unlockNow and breakLock use m_unlockButton and
    // m_splash without a test, so a layout lacking one fails here. The labels and marks looked up
    // further down are optional and are skipped when missing.
    if (!m_panel || !close || !m_unlockButton || !m_splash || !toBox || !toGrow) {
        logWarningf("Popup", "no unlock popup: %s cannot be used", kLayoutFile);
        return false;
    }
    Util::popView(m_panel);
    close->addClickEventListener([this](ui::Widget*) { closeCallback(); });
    if (auto* level = ui::findUnder<ui::TextWidget>(m_panel, "AtlasLabel_level"))
        level->setString(Util::toStirng(GD_CURRENTLEVEL_ID));

    m_gate = getCurrentLevelUnlockData();
    // The full price stands unless the skill test below halves it.
    m_price = m_gate.diamonds;
    m_unlockButton->addClickEventListener([this](ui::Widget*) { unlockLevel(); });
    m_unlockButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f))));

    GlobalData* data = GlobalData::getInstance();
    for (const char* name : {"AtlasLabel_skill_num1", "AtlasLabel_skill_num2"}) {
        if (auto* label = dynamic_cast<ui::TextWidget*>(m_panel->findDescendantByName(name)))
            label->setString(Util::toStirng(m_gate.skillCount));
    }
    const bool enoughSkills = data->isHaveEnoughSkill(GD_CURRENTLEVEL_ID);
    if (!enoughSkills) {
        if (Node* requirement = m_panel->findDescendantByName("Image_skill_num"))
            requirement->setColor(kShortRed);
        toBox->addClickEventListener([this](ui::Widget*) { toKeyView(); });
    } else {
        // Whole-number division rounds down: 50 diamonds become 25, and 25 become 12.
        m_price = m_gate.diamonds / 2;
    }
    setShown(m_panel, "Image_skill_enough", enoughSkills);
    toBox->setVisible(!enoughSkills);

    if (auto* label = dynamic_cast<ui::TextWidget*>(m_panel->findDescendantByName("AtlasLabel_level_num")))
        label->setString(Util::toStirng(m_gate.skillLevel));
    // Waiving is separate from halving and leaves m_price as it is. With a 50 diamond row and both
    // tests passed, m_price stays 25, but unlockLevel charges nothing because it asks m_free
    // first.
    m_free = data->isSkillHaveEnoughLevel(GD_CURRENTLEVEL_ID);
    if (!m_free) {
        if (Node* requirement = m_panel->findDescendantByName("Image_level"))
            requirement->setColor(kShortRed);
        toGrow->addClickEventListener([this](ui::Widget*) { toGrowView(); });
    }
    setShown(m_panel, "Image_level_enough", m_free);
    toGrow->setVisible(!m_free);
    setShown(m_panel, "Image_cost_bg", !m_free);

    if (auto* splash = dynamic_cast<ui::ImageView*>(m_splash))
        splash->loadTexture(std::string("LevelInfoView/") + splashOf(GD_CURRENTLEVEL_ID));
    if (auto* cost = dynamic_cast<ui::TextWidget*>(m_panel->findDescendantByName("AtlasLabel_unlock_cost")))
        cost->setString(Util::toStirng(m_price));
    return true;
}

void UnlockLevelView::unlockLevel() {
    Util::playSoundButtonPress();
    // unlockNow switches this flag off, so a second call while the lock is breaking cannot charge
    // again.
    if (!m_unlockButton->isTouchEnabled())
        return;
    // m_free comes first, so addDiamond is not even called for a waived price. Otherwise the price
    // goes in as a negative amount, and a true answer counts as paid.
    if (m_free || GlobalData::getInstance()->addDiamond(-m_price)) {
        unlockNow();
        return;
    }
    // The payment was refused: the main display, if there is one, gets addStoneCallback, and this
    // popup closes either way.
    if (MainViewLayer* display = MainViewLayer::getInstance())
        display->addStoneCallback();
    closeCallback();
}

void UnlockLevelView::unlockNow() {
    m_unlockButton->stopAllActions();
    m_unlockButton->setTouchEnabled(false);
    // Posted before setLevelUnlocked, so an observer called during the post runs ahead of that
    // record. MenuScene listens for it with unlockLevelButton.
    NotificationCenter::getInstance()->postNotification(kLevelUnlockedNotification);
    GlobalData::getInstance()->setLevelUnlocked(GD_CURRENTLEVEL_ID);

    Node* lock = m_panel->findDescendantByName("Image_lock");
    // Without an Image_lock the animation still plays, under the panel and at the splash's
    // position.
    Node* parent = lock ? lock->getParent() : m_panel;
    const Vec2 at = lock ? lock->getPosition() : m_splash->getPosition();
    Armature* breaking = Armature::create("suotou");
    breaking->setPosition(at.x, at.y - kLockDrop);
    parent->addChild(breaking, 80);
    breaking->play("suotou");
    if (lock)
        lock->setVisible(false);
    // Counted from the unlock, breakLock runs at 0.6 s and handOver at 1.4 s. The callbacks hold a
    // plain `this`, and the node that runs them hangs beneath the panel, so the chain belongs to
    // the popup's own tree.
    breaking->runAction(Sequence::create(DelayTime::create(kBreakDelay), CallFunc::create([this] { breakLock(); }),
                                         DelayTime::create(kHandOverDelay), CallFunc::create([this] { handOver(); }),
                                         DelayTime::create(kRemoveDelay), RemoveSelf::create()));
}

void UnlockLevelView::breakLock() {
    GameSound::getInstance()->playEffect(kBreakSound);
    if (Node* mud = m_splash->findDescendantByName("Image_mud_Lock"))
        mud->setVisible(false);
    Node* parent = m_splash->getParent();
    // Both bursts are added beside the splash, not into it, and remove themselves when their
    // particles end.
    for (const auto& [file, scale] :
         {std::pair{"particle/musui_1.plist", 2.1f}, std::pair{"particle/musui_2.plist", 2.5f}}) {
        ParticleSystem* dust = ParticleSystem::create(file);
        dust->setScale(scale);
        dust->setPosition(m_splash->getPosition());
        dust->setAutoRemoveOnFinish(true);
        parent->addChild(dust, 10);
    }
}

// Without a pre-level popup only the closing is left to do.
void UnlockLevelView::handOver() {
    if (LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance()) {
        popup->setVisible(false);
        popup->popVisibleToSceneTop();
    }
    closeCallback();
}

// Like toKeyView, this asks the main display and does not itself close the popup. init connects it
// only while the skill levels fall short.
void UnlockLevelView::toGrowView() {
    Util::playSoundButtonPress();
    if (MainViewLayer* display = MainViewLayer::getInstance())
        display->showFiendsCallback();
}

void UnlockLevelView::toKeyView() {
    Util::playSoundButtonPress();
    if (MainViewLayer* display = MainViewLayer::getInstance())
        display->openBoxCallback();
}
