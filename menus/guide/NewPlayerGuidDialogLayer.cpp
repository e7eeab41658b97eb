/*
 * Shows guide steps as a figure with a speech bubble, and moves on at a tap. showGuidInfo drives a
 * chain of dialog steps and hands over to the forced layer when it meets a forced one;
 * updateContent does the drawing for it and is also called directly by a forced layer that needs
 * just the text and figure. Each update hides the layer and schedules setContentVisible, which
 * starts the entrance animation. m_swallow tells the two uses apart, for touches and for the
 * notices sent on entering and leaving.
 */
#include "menus/guide/NewPlayerGuidDialogLayer.h"

#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/tables/LevelTables.h"
#include "engine/base/Singleton.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "features/guide/NewPlayerGuiderManager.h"

#include <cmath>

using namespace engine;

namespace {

constexpr Size kSize{960, 1280};
constexpr const char* kShowTimer = "guide-show";
constexpr const char* kFrog = "guaguaguafengmian";
constexpr const char* kParrot = "jiaojiaojiaofengmian";
constexpr std::array<const char*, 2> kFigureFiles{"guaguaguafengmian.ExportJson", "jiaojiaojiaofengmian.ExportJson"};
constexpr Vec2 kLabelPosition{275, 113};
constexpr Size kLabelBox{460, 150};
constexpr Color3B kTextColour{40, 31, 15};
/// The enemies' figures in the armature table.
constexpr std::size_t kFirstEnemyFigure = 25;
// The range runs from index 25 to 32, the same entries that picture ids 11 to 18 select in
// figureFor.
constexpr std::size_t kEnemyFigures = 8;

NewPlayerGuiderManager* guide() {
    return NewPlayerGuiderManager::getInstance();
}

// An armature file and the movement to play from it.
struct Figure {
    std::string file;
    std::string movement;
};

// Turns "abc.ExportJson" into "abc". Only the length is checked, so the name passed in must end in
// the suffix; one no longer than the suffix comes back unchanged.
std::string withoutSuffix(const std::string& file) {
    const std::string suffix = ".ExportJson";
    return file.size() > suffix.size() ? file.substr(0, file.size() - suffix.size()) : file;
}

// A focus hero of 1 to 5 set on the manager overrides the step's own picture, 3 giving entry 2 of
// the table. It is reset to -1 on either path, so it holds for one figure only, and each call uses
// it up.
Figure figureFor(int heroPicID) {
    int& focus = guide()->m_focusHeroId;
    if (focus >= 1 && focus <= 5) {
        const std::string file = Game_Armature_Name[static_cast<std::size_t>(focus - 1)];
        focus = -1;
        return {file, "idle"};
    }
    focus = -1;
    switch (heroPicID) {
    case 2:
        return {kFigureFiles[0], kFrog};
    case 3:
        return {kFigureFiles[1], std::string(kParrot) + "_hot"};
    case 4:
        return {kFigureFiles[1], std::string(kParrot) + "_cool"};
    default:
        // Picture 11 gives entry 25 and picture 18 entry 32; an unlisted id falls back to the
        // parrot.
        if (heroPicID >= 11 && heroPicID <= 18)
            return {Game_Armature_Name[static_cast<std::size_t>(heroPicID + 14)], "idle"};
        return {kFigureFiles[1], kParrot};
    }
}

} // namespace

NewPlayerGuidDialogLayer::NewPlayerGuidDialogLayer() {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    // A step shows one figure, and the dialog is made before its first step: each is decoded as it first draws.
    TextureCache* textures = TextureCache::getInstance();
    textures->beginSetAside();
    for (const char* file : kFigureFiles)
        ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    (void)textures->endSetAside();
}

NewPlayerGuidDialogLayer::~NewPlayerGuidDialogLayer() {
    // Cleared only if the manager still points at this layer, so the entry of a newer dialog
    // stays.
    if (NewPlayerGuiderManager* manager = Singleton<NewPlayerGuiderManager>::peek();
        manager && manager->m_dialogLayer == this)
        manager->m_dialogLayer = nullptr;
    if (SpriteFrameCache* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(kSheet);
    TextureCache* textures = Singleton<TextureCache>::peek();
    if (textures) {
        for (const char* texture : {"guid/guid_ui.png", "jiaojiaojiaofengmian0.png", "guaguaguafengmian0.png"})
            textures->removeTextureForKey(texture);
    }
    ArmatureDataManager* armatures = Singleton<ArmatureDataManager>::peek();
    if (!armatures)
        return;
    for (const char* file : kFigureFiles)
        armatures->removeArmatureFileInfo(file);
    // Inside a level the enemies' figures are the level's own.
    const GlobalData* data = Singleton<GlobalData>::peek();
    // The figures are left loaded in scene 1, because removing them would take them from the level
    // that is using them.
    if (data && data->getCurrentScene() == 1)
        return;
    for (std::size_t index = kFirstEnemyFigure; index < kFirstEnemyFigure + kEnemyFigures; ++index) {
        const std::string file = Game_Armature_Name[index];
        armatures->removeArmatureFileInfo(file);
        // The texture is named after the armature with a 0 added: "abc.ExportJson" goes with
        // "abc0.png".
        if (textures)
            textures->removeTextureForKey(withoutSuffix(file) + "0.png");
    }
}

bool NewPlayerGuidDialogLayer::init() {
    if (!initWithColor({0, 0, 0, 0}, kSize))
        return false;
    const Vec2 centre = Director::getInstance()->getVisibleSize().center();
    setAnchorPoint({0.5f, 0.5f});
    setPosition(centre.x - kSize.width / 2, centre.y - kSize.height / 2);
    // Kept so that setTouchSwallow can change it later; that method therefore needs init to have
    // run.
    m_listener = listenToTouches(true);

    m_content = Node::create();
    m_content->setAnchorPoint({0, 0});
    addChild(m_content);
    m_bubble = Sprite::createWithSpriteFrameName("xinshouyindaoditu.png");
    m_bubble->setAnchorPoint({0, 0});
    m_content->addChild(m_bubble);
    // Wrapped inside the bubble: a guide text runs to two lines.
    m_label = Label::createWithSystemFont(" ", "Arial", 32, kLabelBox, TextHAlignment::Center, TextVAlignment::Center);
    m_label->setPosition(kLabelPosition);
    m_label->setColor(kTextColour);
    // The label belongs to the bubble, so it moves, hides and scales with it.
    m_bubble->addChild(m_label);
    return true;
}

// A forced step's text stands inside its layer, which tells the screen beneath itself.
void NewPlayerGuidDialogLayer::onEnter() {
    LayerColor::onEnter();
    if (m_swallow)
        NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
}

void NewPlayerGuidDialogLayer::onExit() {
    // The mirror of onEnter. The flag must not change while the layer is on screen, or a shown
    // notice would be left without its closed one, or the reverse.
    if (m_swallow)
        NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
    LayerColor::onExit();
}

// Gives the holder around the armature, not the armature itself, and null until updateContent has
// first run.
Node* NewPlayerGuidDialogLayer::getFigure() const {
    return m_content->getChildByTag(kFigureTag);
}

// The flag and the listener are changed together, since onTouchBegan answers with the flag. Call
// it before the layer is added to a parent, because onEnter reads the flag.
void NewPlayerGuidDialogLayer::setTouchSwallow(bool swallow) {
    m_swallow = swallow;
    m_listener->setSwallowTouches(swallow);
}

void NewPlayerGuidDialogLayer::setTextDialog(const std::string& text) {
    m_label->setString(text);
}

void NewPlayerGuidDialogLayer::showGuidInfo(int level, int stepId) {
    const NewPlayerGuiderManager::GuidStepInfo step = guide()->getGuidStepInfo(level, stepId);
    if (step.id == -1) {
        guide()->removeGuidLayerFromScene();
        return;
    }
    // Stored before the handover and again in updateContent; onTouchEnded finds the next step from
    // these two members.
    m_level = level;
    m_nextStepId = step.mustNext;
    if (step.type == 2 || step.type == 3) {
        // The chain goes on as a forced step; this layer is gone once the handler that got here returns.
        guide()->removeGuidLayerFromScene();
        guide()->addForceGuidLayerToScene(level, stepId);
        return;
    }
    if (step.type != 1)
        return;
    updateContent(level, stepId);
    guide()->setGuidStepTrigger(level, stepId, true);
}

// Draws a step without looking at its type or marking it as triggered, which lets a forced layer
// use it for its own steps. An unknown step leaves the content as it was.
void NewPlayerGuidDialogLayer::updateContent(int level, int stepId) {
    const NewPlayerGuiderManager::GuidStepInfo step = guide()->getGuidStepInfo(level, stepId);
    if (step.id == -1)
        return;
    m_level = level;
    m_nextStepId = step.mustNext;
    std::string text;
    // If no text is found, the label keeps the one it had.
    if (guide()->getGuidTextByID(step.res, text))
        m_label->setString(text);

    m_content->removeChildByTag(kFigureTag);
    const Figure figure = figureFor(step.heroPicID);
    // The constructor registers only the two standard figures, so a hero's or an enemy's file is
    // registered here, before Armature::create asks for it by name.
    ArmatureDataManager::getInstance()->addArmatureFileInfo(figure.file);
    // The holder takes the step's place, scale and entrance movement, while the armature inside
    // plays its own. It is 10 wide with the armature at 5, its middle.
    Node* holder = Node::create();
    holder->setContentSize({10, 10});
    holder->setAnchorPoint({0.5f, 0});
    holder->setPosition(step.posBGHero);
    // The sign of the scale mirrors the figure sideways only: -0.8 gives a height of 0.8 and a
    // width of -0.8, so it is never upside down.
    holder->setScale(std::fabs(step.heroScale));
    holder->setScaleX(step.heroScale);
    m_content->addChild(holder, std::nullopt, kFigureTag);
    Armature* animation = Armature::create(withoutSuffix(figure.file));
    animation->play(figure.movement);
    animation->setAnchorPoint({0.5f, 0});
    animation->setPosition(5, 0);
    holder->addChild(animation);

    m_figureAnimated = step.heroNeedAnimation;
    m_bubble->setPosition(step.posBGText);
    // Mirroring the layer moves figure and bubble to the other side. The label is mirrored a
    // second time, and -1 times -1 lets the text read normally.
    const float flip = step.flipXDialog == 0 ? 1.0f : -1.0f;
    setScale(1);
    setScaleX(flip);
    m_label->setScaleX(flip);

    setContentVisible(false);
    // A reveal still pending from the previous step would end this step's delay early.
    unschedule(kShowTimer);
    scheduleOnce(kShowTimer, [this](float) { setContentVisible(true); }, step.timeDelay);
}

void NewPlayerGuidDialogLayer::setContentVisible(bool visible) {
    setVisible(visible);
    if (!visible)
        return;
    if (Node* holder = getFigure(); holder && m_figureAnimated) {
        // The holder's present position is the end point: it starts one width, 10, to the left and
        // tilted, swings past upright while moving in, then straightens.
        const Vec2 home = holder->getPosition();
        holder->stopAllActions();
        holder->setRotation(-30);
        holder->setPosition(home.x - holder->getContentSize().width, home.y);
        holder->runAction(Sequence::create(Spawn::create(MoveTo::create(0.3f, home), RotateTo::create(0.3f, 20)),
                                           RotateTo::create(0.2f, 0)));
    }
    m_bubble->stopAllActions();
    // The bubble stays hidden for 0.1 seconds, then grows from almost nothing to 1.2 and settles
    // at 1, done after half a second.
    m_bubble->setScale(0.001f);
    m_bubble->setVisible(false);
    m_bubble->runAction(Sequence::create(DelayTime::create(0.1f), Show::create(), ScaleTo::create(0.3f, 1.2f),
                                         ScaleTo::create(0.1f, 1.0f)));
}

bool NewPlayerGuidDialogLayer::onTouchBegan(Touch*) {
    // As the text of a forced step it declines the touch, so the mask beneath decides.
    return m_swallow;
}

void NewPlayerGuidDialogLayer::onTouchEnded(Touch*) {
    // Taps during a step's delay do nothing, so a step cannot be skipped before it is seen.
    if (!isVisible())
        return;
    // With no next step the manager removes the layer; otherwise the same layer shows the next
    // one.
    if (m_nextStepId == -1)
        guide()->removeGuidLayerFromScene();
    else
        showGuidInfo(m_level, m_nextStepId);
}
