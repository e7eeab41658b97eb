/*
 * Builds and fills the part that the two skill offers have in common. A subclass calls `initOffer`
 * from its `init`; later `setSkillID` stores the skill and calls the subclass's `updateLayerInfo`,
 * which places the figures with `addFigure` and fills the rest with `fillSkill`. Those steps use
 * `m_panel` without a test, so a skill may be set only after `initOffer` has succeeded. The toll
 * type given at the start belongs to the analytics record that the destructor flushes.
 */
#include "menus/offers/SkillUpgradeOffer.h"

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Widgets.h"
#include "level/heroes/Hero.h"
#include "menus/offers/SkillOfferArt.h"
#include "services/GameSound.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"

using namespace engine;

namespace {

constexpr float kHeroFiveScale = 0.9f;
// Serves as a figure's global order and as its local order in the panel.
constexpr float kFigureZ = 1000;

void setText(Node* under, const char* name, const std::string& text, std::optional<Color3B> tint = {}) {
    // A layout may lack the label; the rest of the offer is filled all the same.
    auto* label = ui::findUnder<ui::TextWidget>(under, name);
    if (!label)
        return;
    label->setString(text);
    // Without a tint the label keeps the colour it has.
    if (tint)
        label->setTextColor(*tint);
}

void setFrame(Node* under, const char* name, const std::string& picture) {
    if (auto* image = ui::findUnder<ui::ImageView>(under, name))
        image->loadTexture(picture, ui::TextureSource::Frame);
}

} // namespace

bool SkillUpgradeOffer::initOffer(const std::string& layoutFile, int tollType, int tag) {
    if (!initWithColor(kBackdrop))
        return false;
    AnalyseManager::getInstance()->setTollType(tollType);
    setTag(tag);
    listenToTouches(true);
    // Everything below hangs on the layout. The subclass's `init` passes a false result on, so an
    // offer that cannot be used is not handed out half built.
    ui::LoadedLayout* layout = ui::loadLayout(layoutFile);
    if (!layout) {
        logWarningf("Offers", "no skill offer: %s cannot be used", layoutFile.c_str());
        return false;
    }
    layout->setAnchorPoint({0.5f, 0.5f});
    const Size visible = Director::getInstance()->getVisibleSize();
    layout->setPosition(visible.width / 2, visible.height / 2);
    addChild(layout);
    m_panel = ui::findUnder<Node>(layout, "Image_Full_level_floor");
    m_closeButton = ui::findUnder<ui::Button>(m_panel, "Button_Shut_down");
    m_buyButton = ui::findUnder<ui::Button>(m_panel, "Button_A_key_full_level_button");
    // The panel and both buttons are used without tests from here on, so one missing widget
    // refuses the whole offer. Texts and pictures are looked up where they are filled and may be
    // absent.
    if (!m_panel || !m_closeButton || !m_buyButton) {
        logWarningf("Offers", "no skill offer: %s lacks a widget it needs", layoutFile.c_str());
        return false;
    }
    Util::popView(m_panel);
    m_closeButton->addClickEventListener([this](ui::Widget* sender) { clickCloseBtnCallback(sender); });
    // The call is virtual and runs at the click, long after construction, so it reaches the
    // purchase of the actual offer.
    m_buyButton->addClickEventListener([this](ui::Widget* sender) { clickUpgradeBtnCallback(sender); });
    return true;
}

SkillUpgradeOffer::~SkillUpgradeOffer() {
    // The result is tested because the manager may already be gone when the last layers are
    // destroyed at shutdown.
    if (auto* analytics = Singleton<AnalyseManager>::peek())
        analytics->analyseBuy();
}

void SkillUpgradeOffer::onEnter() {
    LayerColor::onEnter();
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
}

void SkillUpgradeOffer::onExit() {
    // Tied to leaving the scene and not to the close button, so it is also heard when an offer
    // removes itself by the back key or after its celebration.
    GameSound::getInstance()->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    LayerColor::onExit();
}

void SkillUpgradeOffer::clickCloseBtnCallback(Node*) {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_ButtonPress.ogg");
    // Removal can destroy this layer, so it stays the last statement.
    removeFromParent();
}

void SkillUpgradeOffer::setSkillID(int skill) {
    // A refused number leaves `m_skill` as it was, which is -1 before the first valid one; the
    // subclasses take a negative value to mean that no skill is set.
    if (!isSkillId(skill)) {
        logWarningf("Offers", "no skill offer for skill %d", skill);
        return;
    }
    m_skill = skill;
    updateLayerInfo();
}

// The position is in the panel's coordinates. An earlier figure with the same tag is not replaced
// here: the caller removes it first, and the tag is how it finds it.
void SkillUpgradeOffer::addFigure(int hero, int skillLevel, Vec2 anchor, Vec2 position, int tag) {
    Hero* figure = Hero::createHero(hero, skillLevel);
    if (!figure)
        return;
    figure->setAnchorPoint(anchor);
    figure->setPosition(position);
    figure->setTag(tag);
    figure->setGlobalZOrder(kFigureZ);
    // The last hero is drawn at nine tenths of the size of the others.
    if (hero == kHeroCount)
        figure->setScale(kHeroFiveScale);
    figure->play(Hero::kIdle, Armature::Loop::Forever);
    m_panel->addChild(figure, static_cast<int>(kFigureZ));
}

// Adds no nodes and overwrites the layout's own widgets, so it can run again for another skill.
// The target comes both as a number, for the attack lookup, and as text, because the full offer
// shows "20(MAX)" for level 20.
void SkillUpgradeOffer::fillSkill(int targetLevel, const std::string& targetLevelText, int grade) {
    const GlobalData* data = GlobalData::getInstance();
    const int level = toReal(data->getSkillLevel(m_skill));
    const HeroID hero = GlobalData::getHeroIDBySkillID(m_skill);
    const int type = data->getSkillType(m_skill);

    setFrame(m_panel, "Image_Level_with_the_bomb", SkillOfferArt::skillElementPicture(type, hero));
    setFrame(m_panel, "Image_48", SkillOfferArt::skillNamePicture(type));
    if (auto* name = m_panel->findDescendantByName("Image_48"))
        name->setColor(SkillOfferArt::skillNameTint(hero));
    setFrame(m_panel, "Image_yansefangkuailkdg", SkillOfferArt::skillBackgroundPicture(hero));

    // The labels ending in `font` and `font2` carry the level and attack now, `font3` and `font4`
    // the target's in the target tint.
    setText(m_panel, "AtlasLabel_Level_font", std::to_string(level));
    setText(m_panel, "AtlasLabel_Level_font3", targetLevelText, SkillOfferArt::kTargetTint);
    setText(m_panel, "AtlasLabel_Level_font2", std::to_string(data->getConfigSkillData(m_skill, level).Attack));
    setText(m_panel, "AtlasLabel_Level_font4", std::to_string(data->getConfigSkillData(m_skill, targetLevel).Attack),
            SkillOfferArt::kTargetTint);

    // The recolouring skills are described by hero, the blasts by type; each description has its own number.
    const bool byHero = type == 1;
    // The layout holds both descriptions. One is hidden and the other shown explicitly, so a
    // second fill with a skill of the other kind swaps them.
    Node* shown = m_panel->findDescendantByName(byHero ? "Image_Skills_to_introduce" : "Image_Skills_to_introduce2");
    Node* hidden = m_panel->findDescendantByName(byHero ? "Image_Skills_to_introduce2" : "Image_Skills_to_introduce");
    if (hidden)
        hidden->setVisible(false);
    // What remains belongs to the shown description, so without it there is nothing more to fill.
    if (!shown)
        return;
    shown->setVisible(true);
    if (auto* image = dynamic_cast<ui::ImageView*>(shown))
        image->loadTexture(SkillOfferArt::skillInfoPicture(type, hero), ui::TextureSource::Frame);
    // The number label is sought under the shown description and is named differently in the two.
    // Skill 1 at grade 4 writes 24.
    setText(shown, byHero ? "AtlasLabel_Level_font5" : "AtlasLabel_Level_font5_0",
            std::to_string(SkillOfferArt::gradeValue(m_skill, grade)));
}
