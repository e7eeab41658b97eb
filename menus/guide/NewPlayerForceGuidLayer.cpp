/*
 * Runs a chain of forced steps on one layer. showGuidInfo reads a step, anchoredRect works out
 * where its target stands now, and setRectCanTouch aims hole, highlight and finger there. The mask
 * reads the step type, rectangle and visibility when a touch begins and calls doGuidStepNext,
 * which shows the next step or ends the chain. A dialog step hands the chain to the other guide
 * layer through the manager.
 */
#include "menus/guide/NewPlayerForceGuidLayer.h"

#include "data/Notifications.h"
#include "engine/base/Singleton.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Resident.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/GameScene.h"
#include "menus/guide/MaskStencilLayer.h"
#include "menus/guide/NewPlayerGuidDialogLayer.h"
#include "menus/hud/MainViewLayer.h"

using namespace engine;

namespace {

// The name under which a step's delayed reveal is scheduled, and by which the next step cancels
// it.
constexpr const char* kShowTimer = "guide-show";
constexpr const char* kFingerFrame = "shouzhigjkljkl.png";
constexpr const char* kStencilFrame = "guidStencil.png";
constexpr const char* kHighlight = "tuid_selected";
constexpr const char* kHighlightFile = "tuid_selected.ExportJson";
/// Where the hole sits on a display button: the rectangle's corner below and left of the button's centre.
constexpr Vec2 kButtonCorner{65, 60};
// Subtracted from a prop's position to get the rectangle's corner: a prop at (200, 100) gives
// (163, 63).
constexpr Vec2 kPropCorner{37, 37};

NewPlayerGuiderManager* guide() {
    return NewPlayerGuiderManager::getInstance();
}

enum class Target { ShowFiends, OpenBox, Show, BossEntry, Dungeon };

/// A display button's centre in world space; none while the display or the button is missing.
std::optional<Vec2> buttonWorldPoint(Target target) {
    const MainViewLayer* hud = Resident<MainViewLayer>::peek();
    if (!hud)
        return std::nullopt;
    const ui::Button* button = target == Target::ShowFiends  ? hud->Button_show_fiends
                               : target == Target::OpenBox   ? hud->Button_open_box
                               : target == Target::Show      ? hud->Button_show
                               : target == Target::BossEntry ? hud->Button_bossrukou
                                                             : hud->Button_youxifuben;
    if (!button)
        return std::nullopt;
    const Node* parent = button->getParent();
    // In world space, so that the hole sits over the button wherever the display's layout puts its parent.
    return parent ? parent->convertToWorldSpace(button->getPosition()) : button->getPosition();
}

} // namespace

NewPlayerForceGuidLayer::NewPlayerForceGuidLayer() {
    // Loaded in the constructor because init creates its sprites and armature by name from these
    // files.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kHighlightFile);
}

NewPlayerForceGuidLayer::~NewPlayerForceGuidLayer() {
    // The manager's pointer is cleared only if it still names this layer; a successor may already
    // have taken its place. Managers are peeked at and tested for null, since they may be gone by
    // the time the layer is destroyed.
    if (NewPlayerGuiderManager* manager = Singleton<NewPlayerGuiderManager>::peek(); manager &&
                                                                                     manager->m_forceLayer == this)
        manager->m_forceLayer = nullptr;
    if (SpriteFrameCache* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(kSheet);
    if (TextureCache* textures = Singleton<TextureCache>::peek()) {
        textures->removeTextureForKey("guid/guid_ui.png");
        textures->removeTextureForKey("tuid_selected0.png");
    }
    if (ArmatureDataManager* armatures = Singleton<ArmatureDataManager>::peek())
        armatures->removeArmatureFileInfo(kHighlightFile);
}

bool NewPlayerForceGuidLayer::init() {
    if (!initWithColor({0, 0, 0, 0}, kSize))
        return false;
    m_stencil = Sprite::createWithSpriteFrameName(kStencilFrame);
    m_stencil->setScale(kStencilScale);
    m_stencil->setAnchorPoint({0.5f, 0.5f});

    m_clipper = ClippingNode::create(m_stencil);
    // Inverted, the clipper draws the mask everywhere except where the stencil is, which makes the
    // hole. The threshold leaves the stencil's nearly transparent pixels out of it.
    m_clipper->setInverted(true);
    m_clipper->setAlphaThreshold(kAlphaThreshold);
    m_clipper->setContentSize(kSize);
    m_clipper->setAnchorPoint({0.5f, 0.5f});
    m_clipper->setPosition(kSize.center());

    m_mask = MaskStencilLayer::create();
    m_mask->setOwner(this);
    m_clipper->addChild(m_mask);
    addChild(m_clipper);

    m_highlight = Armature::create(kHighlight);
    m_highlight->play(kHighlight);
    m_highlight->setAnchorPoint({0.5f, 0.5f});
    m_highlight->setScale(2);
    // The highlight and the finger are children of the layer, not of the clipper, or the hole
    // would cut them away too. The finger is added last and so lies on top.
    addChild(m_highlight);

    m_finger = Sprite::createWithSpriteFrameName(kFingerFrame);
    m_finger->setAnchorPoint({0.5f, 1});
    addChild(m_finger);

    const Vec2 centre = Director::getInstance()->getVisibleSize().center();
    setAnchorPoint({0.5f, 0.5f});
    // The position is that of the lower left corner: a visible size of 1080 by 1920 gives (540 -
    // 480, 960 - 640) = (60, 320).
    setPosition(centre.x - kSize.width / 2, centre.y - kSize.height / 2);
    return true;
}

void NewPlayerForceGuidLayer::onEnter() {
    LayerColor::onEnter();
    NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
}

void NewPlayerForceGuidLayer::onExit() {
    NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
    LayerColor::onExit();
}

void NewPlayerForceGuidLayer::showGuidInfo(int level, int stepId) {
    const NewPlayerGuiderManager::GuidStepInfo step = guide()->getGuidStepInfo(level, stepId);
    if (step.id == -1) {
        guide()->removeForceGuidLayerFromScene();
        return;
    }
    // Kept for doGuidStepNext, which has only these two members to go by when the mask calls it.
    m_level = level;
    m_nextStepId = step.mustNext;
    if (step.type == 1) {
        // The chain goes on as a dialog; this layer is gone once the handler that got here returns.
        guide()->removeForceGuidLayerFromScene();
        guide()->addGuidLayerToScene(level, stepId);
        return;
    }
    if (step.type != 2 && step.type != 3)
        return;
    // Marked as triggered only here, past the handover, so a dialog step is left for the dialog
    // layer to mark.
    guide()->setGuidStepTrigger(level, stepId, true);
    setRectCanTouch(anchoredRect(level, stepId, step.rect), step.fingerDirect);

    // The previous step's text goes first, so that a step without text shows none.
    removeChildByTag(kTextTag);
    std::string text;
    if (step.res.find("null") == std::string::npos && guide()->getGuidTextByID(step.res, text)) {
        NewPlayerGuidDialogLayer* dialog = NewPlayerGuidDialogLayer::create();
        // Set before addChild: a dialog that swallows would post the shown notice on entering,
        // which this layer has already done, and would claim touches meant for the mask.
        dialog->setTouchSwallow(false);
        dialog->setOpacity(0);
        // Undoes the centring from the dialog's init, since its parent is already centred.
        dialog->setPosition(0, 0);
        addChild(dialog, std::nullopt, kTextTag);
        // Not showGuidInfo, which would see a forced step type and hand the chain back to a forced
        // layer.
        dialog->updateContent(level, stepId);
    }
    m_mask->setOpacity(level == 7 && stepId == 3 ? kDarkOpacity : MaskStencilLayer::kOpacity);

    // Hidden until the step's delay is over. Meanwhile the mask still claims touches but does not
    // move on, as it checks for visibility. A reveal left over from the step before is cancelled,
    // or it would show this one too early.
    setContentVisible(false);
    unschedule(kShowTimer);
    scheduleOnce(kShowTimer, [this](float) { setContentVisible(true); }, step.timeDelay);

    m_stepType = step.type;
    // A type 3 step moves on at a touch anywhere, so there is no spot for a finger to point out.
    m_finger->setVisible(step.type != 3);
    m_highlight->setScale(step.stencilArmatureScale);
}

void NewPlayerForceGuidLayer::doGuidStepNext() {
    if (m_nextStepId == -1)
        guide()->removeForceGuidLayerFromScene();
    else
        showGuidInfo(m_level, m_nextStepId);
}

// As a rule only the origin is replaced and the step's own size is kept; step 2 of level 2 gets a
// whole new 2 by 2 rectangle. A step not listed, or one whose button is missing, keeps its
// rectangle unchanged.
Rect NewPlayerForceGuidLayer::anchoredRect(int level, int stepId, Rect rect) {
    const auto button = [&](Target target, Vec2 corner) {
        // A button centred at (500, 300) in this layer gives, with kButtonCorner, an origin of
        // (435, 240). A zero corner puts the origin on the centre itself.
        if (const auto point = buttonWorldPoint(target))
            rect.origin = convertToNodeSpace(*point) - corner;
    };
    const auto prop = [&](Vec2 world, int freeProp) {
        rect.origin = convertToNodeSpace(world) - kPropCorner;
        // A side effect of aiming at a prop: the manager is also told which prop this step is
        // about.
        guide()->m_freeGuideProp = freeProp;
    };
    const auto is = [&](int l, int s) { return level == l && stepId == s; };
    if (is(0, 0) || is(0, 3) || is(6, 2) || is(7, 1))
        button(Target::ShowFiends, kButtonCorner);
    else if (is(0, 1))
        button(Target::OpenBox, kButtonCorner);
    else if (is(2, 2))
        rect = {convertToNodeSpace({87, 1145}), {2, 2}};
    else if (is(3, 0) || is(11, 1))
        button(Target::Show, {});
    else if (is(16, 0))
        button(Target::BossEntry, {});
    else if (is(26, 0))
        button(Target::Dungeon, {});
    else if (is(16, 1))
        prop(GameScene::prop_pick_Pos, 3);
    else if (is(20, 4))
        prop(GameScene::prop_bomb_Pos, 2);
    else if (is(25, 1))
        prop(GameScene::prop_shield_Pos, 1);
    return rect;
}

void NewPlayerForceGuidLayer::setRectCanTouch(const Rect& rect, int fingerDirect) {
    m_mask->setRectCanTouch(rect);
    const Vec2 centre = rect.center();
    m_stencil->setPosition(centre);
    m_highlight->setPosition(centre);
    m_finger->setPosition(centre);
    // The old bounce repeats for ever, so it must be stopped or it would pull against the new one.
    m_finger->stopAllActions();
    Vec2 target = centre;
    // The directions lie as on a number pad: 2 down, 4 left, 6 right, 8 up. With a centre of (200,
    // 300), 2 bounces the finger to (200, 260) and back. Any other value keeps the last rotation,
    // and the finger rests on the centre.
    switch (fingerDirect) {
    case 2:
        m_finger->setRotation(0);
        target = centre - Vec2(0, kFingerReach);
        break;
    case 4:
        m_finger->setRotation(90);
        target = centre - Vec2(kFingerReach, 0);
        break;
    case 6:
        m_finger->setRotation(270);
        target = centre + Vec2(kFingerReach, 0);
        break;
    case 8:
        m_finger->setRotation(180);
        target = centre + Vec2(0, kFingerReach);
        break;
    default:
        break;
    }
    Action* bounce = RepeatForever::create(Sequence::create(MoveTo::create(kFingerSeconds, target),
                                                            MoveTo::create(kFingerSeconds, centre)));
    m_finger->runAction(bounce);
}
