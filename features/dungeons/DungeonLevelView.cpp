/*
 * Shows the popup before a dungeon level, with its hero, skill, moves, goals and energy cost, and
 * starts the level from it. `init` reads the level's summary, publishes its energy and style in
 * the global level values and fills the layout. `startLevel` checks that the level is readable and
 * the energy sufficient, then raises the loading cover and requests the sheets. Each arrival goes
 * through `LoadImageCallBack`, and `LevelStart` leaves for the level when its count is complete.
 * From the start on, `m_starting` blocks a second start, the close button and the back key.
 */
#include "features/dungeons/DungeonLevelView.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/tables/HeroTables.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/dungeons/DungeonsManager.h"
#include "level/LevelFile.h"
#include "level/heroes/Hero.h"
#include "menus/level_info/LevelStart.h"
#include "menus/power/PowerViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"

#include <algorithm>

using namespace engine;

namespace {

/// What the popup shows of each dungeon's hero.
struct DungeonHero {
    const char* panel;
    int hero;
    int skill;
    const char* skillPicture;
};

constexpr DungeonHero kSpringHero{"grow/bg_xj.png", 3, 8, "spring_festival/element11l_c.png"};
constexpr DungeonHero kLanternHero{"grow/chengse.png", 2, 2, "spring_festival/element10l_h.png"};

const DungeonHero& dungeonHero() {
    return DungeonsManager::getInstance()->m_inLanternDungeon ? kLanternHero : kSpringHero;
}

void setText(Node* panel, const std::string& name, const std::string& text) {
    // A label the layout lacks is skipped, so a missing decoration does not stop the popup. Only
    // the panel and its two buttons are required, and `init` checks those.
    if (auto* label = ui::findUnder<ui::TextWidget>(panel, name))
        label->setString(text);
}

void setFrame(Node* panel, const std::string& name, const std::string& frame) {
    if (auto* picture = ui::findUnder<ui::ImageView>(panel, name))
        picture->loadTexture(frame, ui::TextureSource::Frame);
}

/// The x of each goal shown for that many goals; the first three of more.
std::vector<float> goalPlaces(std::size_t goals) {
    switch (goals) {
    case 0:
        return {};
    case 1:
        return {300};
    case 2:
        return {240, 360};
    default:
        // The places lie evenly round x = 300, here 108 apart. The list is never longer than the
        // number of goals, so `showGoals` can use a place's index for the pictures: 5 goals give 3
        // places and the last two are not drawn.
        return {192, 300, 408};
    }
}

} // namespace

// Weak, so it does not keep a closed popup alive and reads as null once the popup is gone.
WeakPtr<DungeonLevelView> DungeonLevelView::Instance;

DungeonLevelView* DungeonLevelView::create() {
    return createObject<DungeonLevelView>();
}

DungeonLevelView::~DungeonLevelView() {
    unscheduleAllCallbacks();
}

bool DungeonLevelView::init() {
    if (!BaseViewLayer::init())
        return false;
    Instance = this;
    // A file that cannot be read is logged once, here, and shows an empty popup that does not start.
    m_levelReadable = LevelFile::loadSummary(currentPlayMode(), GD_CURRENTLEVEL_ID).has_value();
    std::vector<std::string> pictures;
    const std::vector<int> summary = m_levelReadable
                                         ? GlobalData::getInstance()->getLevelGoalInfo(GD_CURRENTLEVEL_ID, pictures)
                                         : std::vector<int>{0, 0, 0};
    // The summary holds the moves first, then one count per goal, then energy and style. For
    // example 25, 10, 8, 5, 1 means 25 moves, goals of 10 and 8, energy 5 and style 1. The three
    // zeros used for an unreadable level keep the second-to-last index valid.
    GD_CURRENTLEVEL_ENERGY = summary[summary.size() - 2];
    GD_LEVEL_STYLE = summary.back();

    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    m_root = layout ? layout->getChildByName("root") : nullptr;
    m_panel = ui::findChild<ui::ImageView>(m_root, "Image_bg");
    auto* close = ui::findChild<ui::Button>(m_panel, "Button_close");
    auto* start = ui::findChild<ui::Button>(m_panel, "Button_star");
    if (!m_panel || !close || !start) {
        logWarningf("Dungeons", "no dungeon level popup: %s cannot be used", kLayoutFile);
        return false;
    }
    const DungeonHero& dungeon = dungeonHero();
    m_panel->loadTexture(dungeon.panel);
    Util::popView(m_panel);
    close->addClickEventListener([this](ui::Widget*) { closeCallback(); });
    start->addClickEventListener([this](ui::Widget*) { startLevel(); });
    setText(m_panel, "BitmapFontLabel_level", Util::toStirng(GD_CURRENTLEVEL_ID));
    setFrame(m_panel, "Image_skill", dungeon.skillPicture);
    showHero(dungeon.hero, dungeon.skill);
    setText(m_panel, "BitmapFontLabel_cost_power", Util::toStirng(GD_CURRENTLEVEL_ENERGY));
    setText(m_panel, "BitmapFontLabel_moves", Util::toStirng(summary.empty() ? 0 : summary.front()));
    showGoals(summary, pictures);
    return true;
}

void DungeonLevelView::showHero(int hero, int skill) {
    GlobalData* data = GlobalData::getInstance();
    // A skill not owned is lent at level 1 for the attempt, so it is shown, and looked up, at level 1.
    const int level = std::max(toReal(data->getSkillLevel(skill)), 1);
    setText(m_panel, "BitmapFontLabel_skill_level", Util::toStirng(level));
    setText(m_panel, "BitmapFontLabel_attack", Util::toStirng(data->getConfigSkillData(skill, level).Attack));
    // Hero numbers start at 1 and the picture tables at 0: the spring dungeon's hero 3 uses entry
    // 2. The element picture's file name takes the number itself.
    const auto index = static_cast<std::size_t>(hero - 1);
    setFrame(m_panel, "Image_name", std::string("ui_common/") + Hero_Name_Pic[index]);
    setFrame(m_panel, "Image_color_bg", skillBgPic[index]);
    setFrame(m_panel, "Image_color", format("ui_common/ui_element_%d.png", hero));

    // A hero whose skills are all lent has no figure of his own yet: he is shown at his first stage.
    Hero* figure = Hero::createHero(hero, std::max(data->getPlayerData(hero).highestLevel, 1));
    if (!figure)
        return;
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    figure->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    figure->play(Hero::kIdle);
    figure->setScale(kHeroScale);
    // Hidden at first and revealed by the action after `kHeroDelay`. The figure is a child of the
    // layer, not of the panel, so it does not follow the panel's scale or position and is centred
    // on the visible screen by itself.
    figure->setVisible(false);
    figure->runAction(Sequence::create(DelayTime::create(kHeroDelay), Show::create()));
    addChild(figure);
}

void DungeonLevelView::showGoals(const std::vector<int>& summary, const std::vector<std::string>& pictures) {
    // A level without targets shows an empty row.
    const std::vector<float> places = goalPlaces(pictures.size());
    for (std::size_t goal = 0; goal < places.size(); ++goal) {
        Sprite* picture = Sprite::createWithSpriteFrameName("ui_common/" + pictures[goal]);
        // A goal whose picture is not found is skipped, and the others keep their places and
        // counts.
        if (!picture)
            continue;
        picture->setName(format("Sprite_goal_%zu", goal));
        picture->setPosition(places[goal], kGoalHeight);
        m_panel->addChild(picture);
        // Offset by one because the summary begins with the moves: goal 0 reads entry 1. A summary
        // that is too short shows 0 instead of being read past its end.
        const int count = goal + 1 < summary.size() ? summary[goal + 1] : 0;
        Label* label =
            Label::createWithBMFont("ui_common/White_digital.fnt", Util::toStirng(count), TextHAlignment::Center);
        label->setScale(kGoalLabelScale);
        const Size size = picture->getContentSize();
        // The label becomes the picture's child, so this position is in the picture's own
        // coordinates and half its size is its centre.
        label->setPosition(size.width / 2, size.height / 2);
        picture->addChild(label);
    }
}

void DungeonLevelView::startLevel() {
    // One start is enough: the cover is up and the sheets are on their way.
    if (m_starting)
        return;
    GameSound::getInstance()->playEffect("sound/ogg/SFX_ButtonPress.ogg");
    // The switch would clear the map before it found no level, leaving the player in the mode without its map.
    if (!m_levelReadable) {
        logWarningf("Dungeons", "dungeon level %d cannot be read; it does not start", GD_CURRENTLEVEL_ID);
        return;
    }
    // Energy equal to the cost is enough: 5 against a cost of 5 goes on, 4 opens the power shop.
    // `m_starting` is still false here, so the player can try again from the same popup.
    if (toReal(GlobalData::getInstance()->getPower()) < GD_CURRENTLEVEL_ENERGY) {
        if (PowerViewLayer* shop = PowerViewLayer::getInstance())
            shop->show();
        return;
    }
    m_starting = true;
    LevelStart::showLoadingCover(GD_CURRENTLEVEL_ID);
    // The sheets may arrive after the popup has gone. A weak pointer then gives null and the
    // arrival is ignored, where a captured `this` would dangle.
    const WeakPtr<DungeonLevelView> self(this);
    LevelStart::loadSheets([self] {
        if (DungeonLevelView* popup = self.get())
            popup->LoadImageCallBack(nullptr);
    });
}

void DungeonLevelView::LoadImageCallBack(Texture2D* /*texture*/) {
    const WeakPtr<DungeonLevelView> self(this);
    // The mutex and the counter are members so that they last from one arrival to the next. The
    // texture is not used, which is why the caller can pass null.
    LevelStart::sheetArrived(m_textureMutex, m_loadedTextures, [self] {
        // The base counts the popup closed as it goes.
        if (DungeonLevelView* popup = self.get())
            LevelStart::leaveForLevel(popup);
    });
}

void DungeonLevelView::closeCallback() {
    // Once the start is under way the popup has to stay: the sheet callbacks reach the level
    // through it, and closing it would leave the loading cover up with nothing to follow.
    if (!m_starting)
        BaseViewLayer::closeCallback();
}

void DungeonLevelView::onKeyReleased(KeyCode key) {
    if (!m_starting)
        BaseViewLayer::onKeyReleased(key);
}
