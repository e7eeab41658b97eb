/*
 * Fills and runs the popup shown before a level, from the moment its layout is loaded until it is
 * hidden again. One instance is reached through a weak pointer; its constructor registers the
 * sheets and sounds, and its init loads the layout and collects the widgets the rest relies on.
 * Each opening goes through popVisibleToSceneTop, which has loadLevelInfo refill everything before
 * the popup turns visible. The boss rush state is handled first in that refill, because it may
 * replace the current level in the shared GD_ values that the number, goals and energy are then
 * read from. Closing only hides the popup and ends the boss rush mode.
 */
#include "menus/level_info/LevelInfoViewLayer.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/activities/CommonActivityManager.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/LayerManager.h"
#include "menus/map/MapNames.h"
#include "services/GameSound.h"
#include "services/Util.h"

using namespace engine;

namespace {

constexpr const char* kSwipeSound = "sound/ogg/SFX_FiendTeamPageSwipe.ogg";
constexpr const char* kSelectorSound = "sound/ogg/SFX_FiendSelector.ogg";
constexpr const char* kNormalPanel = "LevelInfoView/zhanqianzhunbeidikuang.png";
constexpr const char* kBossPanel = "LevelInfoView/meiribossban.png";
/// The timed activity that limits the boss fights of a day.
constexpr int kBossDayLimitActivity = 9;
constexpr int kPopupGuidePoint = 9;
/// The two goals of a two-goal level move this far towards the middle.
constexpr float kTwoGoalShift = 40;

} // namespace

const std::array<const char*, 5> LevelInfoViewLayer::styleStr{"null", "splash_grass.png", "splash_ice.png",
                                                              "splash_desert.png", "splash_sea.png"};
// Entry 0 is the fallback of showCurrentSkillInfo for a skill whose hero id lies outside 1 to 5.
const std::array<const char*, 6> LevelInfoViewLayer::heroNamePicp{"null",          "heroName1.png", "heroName2.png",
                                                                  "heroName3.png", "heroName4.png", "heroName5.png"};
// Static, so the values outlive a popup that a level start destroyed. A rebuilt popup that comes
// up on the same pages therefore plays no selector sound.
std::array<int, kHeroCount> LevelInfoViewLayer::lastPage{-1, -1, -1, -1, -1};
// Weak, so it does not keep the popup alive: once the popup is destroyed it reads as null and
// getInstance builds another.
WeakPtr<LevelInfoViewLayer> LevelInfoViewLayer::Instance;

// The new popup has no parent yet; popVisibleToSceneTop adds it to the scene. When creation fails,
// null is stored and returned, and the next call tries again.
LevelInfoViewLayer* LevelInfoViewLayer::getInstance() {
    if (LevelInfoViewLayer* popup = Instance.get())
        return popup;
    LevelInfoViewLayer* popup = create();
    Instance = popup;
    return popup;
}

LevelInfoViewLayer* LevelInfoViewLayer::getHiddenInstance() {
    // A popup that already exists is returned as it is, with its pictures untouched; the setting
    // aside below concerns a newly built one.
    if (LevelInfoViewLayer* popup = Instance.get())
        return popup;
    TextureCache* textures = TextureCache::getInstance();
    // Its own folder's pictures and the creatures' sheet, which the level never shows: the other sheets and the fonts
    // it shares show in the level and at its end.
    textures->beginSetAside(
        [](const std::string& name) { return name.rfind("LevelInfoView/", 0) == 0 || name == "fiends.png"; });
    // The popup must be built between beginSetAside and endSetAside, since its constructor and
    // init are what load the pictures the filter names.
    LevelInfoViewLayer* popup = getInstance();
    // Nothing reads them ahead: the popup goes with the start.
    (void)textures->endSetAside();
    return popup;
}

// Runs before init, so the frames are registered by the time the layout is loaded and the skill
// pages ask for their icons by frame name.
LevelInfoViewLayer::LevelInfoViewLayer() {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(map_names::kElementsSheet, map_names::kElementsPicture);
    // Loaded at launch without their pixels: the elements first show here, or in the level and at its end.
    TextureCache::getInstance()->readAhead(map_names::kElementsPicture);
    frames->addSpriteFramesWithFile("LevelInfoView/Plist.plist");
    frames->addSpriteFramesWithFile("fiends.plist");
    GameSound::getInstance()->preloadEffect(kSwipeSound);
    GameSound::getInstance()->preloadEffect(kSelectorSound);
}

// Gives back the sounds and the two sheets the popup brought in for itself. The elements sheet
// stays registered, because the level and its end show it too.
LevelInfoViewLayer::~LevelInfoViewLayer() {
    GameSound::getInstance()->unloadEffect(kSwipeSound);
    GameSound::getInstance()->unloadEffect(kSelectorSound);
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("fiends.plist");
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("LevelInfoView/Plist.plist");
    TextureCache* textures = TextureCache::getInstance();
    textures->removeTexturesOfSheet("fiends.plist");
    textures->removeTexturesOfSheet("LevelInfoView/Plist.plist");
    // The panel and splash pictures are loaded singly by file name in loadLevelInfo and
    // initGoalInfo, so they are dropped by name here, next to the textures of the sheets. A new
    // picture loaded that way needs an entry in this list.
    for (const char* name :
         {"LevelInfoView/bossgg.png", "LevelInfoView/bossgg2.png", kNormalPanel, "LevelInfoView/splash_desert.png", "LevelInfoView/splash_grass.png",
          "LevelInfoView/splash_ice.png", "LevelInfoView/splash_sea.png", kBossPanel})
        textures->removeTextureForKey(name);
}

// A false result means there is no popup at all. The other methods count on this and use the
// panel, buttons, goal sprites and columns without testing them again.
bool LevelInfoViewLayer::init() {
    // Not the base's init: a popup kept hidden for the whole run is no open popup.
    if (!initWithColor(kBackdrop))
        return false;
    listenToKeys();

    GlobalData* data = GlobalData::getInstance();
    // A player past level 5 always has the yellow hero, whatever came before.
    if (toReal(GRD_MAXLEVEL_ID) >= 6 && data->getFiendLock(5)) {
        // The lock test in the condition matters: without it a player who already has the hero
        // would gain another skill level with each popup built. With a highest level of 5 nothing
        // happens, with 6 the hero is unlocked. The call takes a hero id, so skill id 5 is
        // translated first.
        data->unlockFiend(GlobalData::getHeroIDBySkillID(5), true);
        data->addSkillLevel(5, 1);
    }

    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    // findWidgets fills the members as well as testing them, so it has to run before the first use
    // of m_panel below.
    if (!layout || !findWidgets(layout)) {
        logWarningf("Popup", "no pre-level popup: %s cannot be used", kLayoutFile);
        return false;
    }
    Util::popView(m_panel);
    m_panel->setCascadeColorEnabled(false);

    m_helpButton->addClickEventListener([this](ui::Widget* sender) { clickBtnHelpCallback(sender); });
    m_closeButton->addClickEventListener([this](ui::Widget*) { closeCallback(); });
    m_startButton->addClickEventListener([this](ui::Widget*) { starGame(); });

    // The layout's own positions are kept once, before anything moves the sprites. initGoalInfo
    // shifts from these and not from the present position; otherwise a second opening of a
    // two-goal level would shift by 80 instead of 40.
    for (std::size_t goal = 0; goal < m_goalSprites.size(); ++goal)
        m_goalPositions[goal] = m_goalSprites[goal]->getPosition();
    // The skill panel stays in the layout but fully transparent until showCurrentSkillInfo lights
    // it up.
    m_skillInfo->setOpacity(0);
    m_pageTurns = 0;
    return true;
}

// The lookups build on one another: the panel comes from the root, the banner from the panel, the
// markers from their bar, so their order must stay. Widgets tested in the result are required;
// labels and pictures missing from it are looked up where they are used and skipped there when
// absent.
bool LevelInfoViewLayer::findWidgets(Node* layout) {
    m_root = ui::findChild<ui::Widget>(layout, "root");
    m_panel = ui::findChild<ui::ImageView>(m_root, "Image_bomb_box");
    m_bossBanner = ui::findUnder<ui::Widget>(m_panel, "Image_bossgg");
    m_bossTimes = ui::findUnder<ui::Widget>(m_bossBanner, "Image_boos_times_info");
    m_helpButton = ui::findUnder<ui::Button>(m_panel, "Button_wwenhao");
    m_closeButton = ui::findUnder<ui::Button>(m_panel, "Button_close");
    m_startButton = ui::findUnder<ui::Button>(m_panel, "Button_start");
    m_startCaption = ui::findUnder<ui::Button>(m_startButton, "Image_zhanqianzhunbeikaishiziti");
    Node* goals = ui::findUnder<Node>(m_panel, "Image_goal_info");
    // The sprites are named Sprite_goal_0 to Sprite_goal_2, and the index is also the slot number
    // initGoalInfo uses.
    for (std::size_t goal = 0; goal < m_goalSprites.size(); ++goal)
        m_goalSprites[goal] = ui::findChild<Node>(goals, format("Sprite_goal_%zu", goal));
    m_skillInfo = ui::findUnder<ui::Widget>(m_panel, "Image_fiend_info");
    Node* team = ui::findUnder<Node>(m_panel, "Image_team");
    static constexpr std::array<const char*, kHeroCount> bars{"Image_purple_bar", "Image_red_bar", "Image_green_bar",
                                                              "Image_blue_bar", "Image_yellow_bar"};
    // The red hero's markers carry the word orange.
    static constexpr std::array<const char*, kHeroCount> markers{"purple", "orange", "green", "blue", "yellow"};
    bool columnsFound = true;
    // The index is the colour number less one: purple is colour 1 at index 0, yellow is colour 5
    // at index 4. The bar names, marker names, slots and event handlers all follow this order.
    for (std::size_t colour = 0; colour < m_columns.size(); ++colour) {
        Column& column = m_columns[colour];
        column.bar = ui::findUnder<ui::Widget>(team, bars[colour]);
        column.up = ui::findUnder<ui::Widget>(column.bar, format("Image_triangle_%s_up", markers[colour]));
        column.down = ui::findUnder<ui::Widget>(column.bar, format("Image_triangle_%s_down", markers[colour]));
        // One missing widget in any column turns the flag off for good. The markers must exist
        // because onSkillPageEvent shows and hides them unchecked.
        columnsFound = columnsFound && column.bar && column.up && column.down;
    }
    const bool goalsFound = std::all_of(m_goalSprites.begin(), m_goalSprites.end(), [](Node* n) { return n; });
    return m_panel && m_bossBanner && m_bossTimes && m_helpButton && m_closeButton && m_startButton && m_startCaption &&
           goalsFound && m_skillInfo && columnsFound;
}

void LevelInfoViewLayer::popVisibleToSceneTop() {
    // Between openings the popup is hidden but still has its parent, so both tests are needed to
    // tell a showing popup from a waiting one.
    if (isVisible() && getParent())
        return;
    if (!getParent()) {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene) {
            logWarning("Popup", "no running scene to show the pre-level popup in");
            return;
        }
        scene->addChild(this, kZOrder);
    }
    // Filled before it turns visible, so the previous level's number and goals are not seen.
    loadLevelInfo();
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
    setVisible(true);
    // A pop animation left from a quick close and reopening would otherwise run together with the
    // new one.
    m_panel->stopAllActions();
    Util::popView(m_panel);
    NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);

    // The guide is about choosing between skills, so it needs a hero with at least two: counts of
    // 1, 1, 2, 0, 0 start it, counts of 1, 1, 1, 1, 1 do not. It is also left out in a boss rush.
    std::array<short, kHeroCount> skills{};
    GlobalData::getInstance()->getHeroHaveSkillNum(skills.data(), kHeroCount);
    const bool severalSkills = std::any_of(skills.begin(), skills.end(), [](short count) { return count >= 2; });
    if (severalSkills && !BossActivityManager::getInstance()->m_inBossRush)
        NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(kPopupGuidePoint);
}

void LevelInfoViewLayer::closeCallback() {
    // While a start loads the level is on its way: the popup goes with the switch, not before.
    if (!isVisible() || m_starting)
        return;
    GameSound::getInstance()->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
    // Hidden, not removed, so the next opening reuses the same widgets.
    setVisible(false);
    // Without this the next opening, for an ordinary level, would still get the boss panel and
    // banner and have its level replaced.
    BossActivityManager::getInstance()->m_inBossRush = false;
}

void LevelInfoViewLayer::onKeyReleased(KeyCode key) {
    // takeBackKey comes last, after these tests, so a key the popup ignores is not claimed by it.
    if (NewPlayerGuiderManager::getInstance()->isInGuiding() || key != KeyCode::Back || !isVisible() || m_starting)
        return;
    if (takeBackKey())
        closeCallback();
}

void LevelInfoViewLayer::loadLevelInfo() {
    // Must come first: in a boss rush it sets GD_CURRENTLEVEL_ID to the boss's map, and the level
    // number and goals below are read with that id.
    updateBossActivityInfo();
    // Every opening builds the page views anew, so skills gained since the last one get their
    // pages.
    for (int colour = 1; colour <= kHeroCount; ++colour)
        initSkillPageView(m_columns[static_cast<std::size_t>(colour - 1)].bar, colour);

    if (auto* level = ui::findUnder<ui::TextWidget>(m_panel, "AtlasLabel_level"))
        level->setString(Util::toStirng(GD_CURRENTLEVEL_ID));
    std::vector<std::string> pictures;
    const std::vector<int> goals = GlobalData::getInstance()->getLevelGoalInfo(GD_CURRENTLEVEL_ID, pictures);
    initGoalInfo(goals, pictures);
    // The energy is the last entry but one. With 25, 10, 12, 5, 2 the moves are 25, the two
    // targets need 10 and 12, the energy is 5 and the style 2. A list of fewer than two entries
    // leaves the previous energy in place.
    if (goals.size() >= 2)
        GD_CURRENTLEVEL_ENERGY = goals[goals.size() - 2];

    // The energy display may be absent from the layout, so it is tested before each use.
    auto* powerBackground = dynamic_cast<ui::Widget*>(m_panel->getChildByName("Image_power_bg"));
    if (BossActivityManager::getInstance()->m_inBossRush) {
        if (powerBackground)
            powerBackground->setVisible(false);
        m_panel->loadTexture(kBossPanel);
    } else {
        if (powerBackground)
            powerBackground->setVisible(true);
        m_panel->loadTexture(kNormalPanel);
        m_startCaption->setBright(true);
        m_startCaption->setEnabled(false);
    }
    if (auto* cost =
            powerBackground ? ui::findChild<ui::TextWidget>(powerBackground, "AtlasLabel_power_cost") : nullptr)
        cost->setString(Util::toStirng(GD_CURRENTLEVEL_ENERGY));
}

void LevelInfoViewLayer::initGoalInfo(const std::vector<int>& goals, const std::vector<std::string>& pictures) {
    // The style is the last entry; an empty list counts as style 0 and so shows the grass. The
    // shared value keeps the raw number even when the picture falls back.
    const int style = goals.empty() ? 0 : goals.back();
    GD_LEVEL_STYLE = style;
    // Only styles 1 to 4 have a picture of their own.
    const char* splash = style >= 1 && style < static_cast<int>(styleStr.size()) ? styleStr[style] : styleStr[1];
    if (auto* picture = dynamic_cast<ui::ImageView*>(m_panel->getChildByName("Image_splash")))
        picture->loadTexture(std::string("LevelInfoView/") + splash);
    if (auto* moves =
            ui::findChild<ui::TextWidget>(ui::findUnder<Node>(m_panel, "Image_level_moves"), "AtlasLabel_moves"))
        moves->setString(Util::toStirng(goals.empty() ? 0 : goals.front()));

    // The counts start after the moves, so picture 0 reads entry 1. A picture without an entry
    // gets 0 instead of a read past the end.
    const auto count = [&](std::size_t picture) { return picture + 1 < goals.size() ? goals[picture + 1] : 0; };
    // The sprite is the place on the panel and the picture is the target's index in the list; they
    // differ when fewer than three targets are spread over the three places.
    const auto showGoal = [&](std::size_t sprite, std::size_t picture, float shift) {
        Node* goal = m_goalSprites[sprite];
        goal->setVisible(true);
        goal->setPosition(m_goalPositions[sprite].x + shift, m_goalPositions[sprite].y);
        if (auto* image = dynamic_cast<Sprite*>(goal))
            image->setSpriteFrame("ui_common/" + pictures[picture]);
        if (auto* label = ui::findChild<ui::TextWidget>(goal, format("AtlasLabel_goal_%zu", sprite))) {
            label->setString(Util::toStirng(count(picture)));
            // Read after the frame was changed, because another picture can have another size and
            // the label has to sit in its middle.
            const Size size = goal->getContentSize();
            label->setPosition(size.width / 2, size.height / 2);
        }
    };
    // The sprites are reused between openings, so a level with one goal must first hide those left
    // from a level with three.
    for (Node* goal : m_goalSprites)
        goal->setVisible(false);
    switch (pictures.size()) {
    case 0:
        // A level file that cannot be read has no goals to show.
        break;
    case 1:
        // A single target takes the middle sprite.
        showGoal(1, 0, 0);
        break;
    case 2:
        // The outer sprites are used and the middle one stays hidden. With layout positions of 100
        // and 300 they end up at 140 and 260, and the second target goes to sprite 2.
        showGoal(0, 0, kTwoGoalShift);
        showGoal(2, 1, -kTwoGoalShift);
        break;
    default:
        // Three places exist, so targets after the third are not shown.
        for (std::size_t goal = 0; goal < m_goalSprites.size(); ++goal)
            showGoal(goal, goal, 0);
        break;
    }
}

void LevelInfoViewLayer::startPulse() {
    m_startButton->stopAllActions();
    // A pulse stopped halfway leaves the button somewhere between 1 and 1.1, so the scale is set
    // back before the new one begins.
    m_startButton->setScale(1);
    // One round lasts 1.6 seconds: 0.8 of rest, then two swells of 0.4 each.
    m_startButton->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.8f),
        Repeat::create(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)), 2))));
}

void LevelInfoViewLayer::updateBossActivityInfo() {
    // Starts the pulse in every case; the branch without fights left stops it again further down.
    startPulse();
    BossActivityManager* rush = BossActivityManager::getInstance();
    // The caption is a button of its own on top of the start button. It stays disabled in both
    // states and only its brightness follows the start button.
    const auto setStart = [&](bool open) {
        m_startButton->setBright(open);
        m_startButton->setEnabled(open);
        m_startCaption->setEnabled(false);
        m_startCaption->setBright(open);
    };
    // An ordinary level leaves here, with the start open and GD_CURRENTLEVEL_ID untouched.
    if (!rush->m_inBossRush) {
        setStart(true);
        m_bossBanner->setVisible(false);
        return;
    }
    m_bossBanner->setVisible(true);
    m_bossTimes->setVisible(CommonActivityManager::getInstance()->isActivityOpen(kBossDayLimitActivity));
    const int days = rush->getMaxDayNum();
    // With a maximum of 3 and 1 fight used the label reads 2/3 and the start is open. With 4 used
    // the difference is -1, the label reads 0/3 and the start is closed.
    const int left = days - rush->m_challengeNum;
    if (auto* label = ui::findUnder<ui::TextWidget>(m_bossBanner, "BitmapFontLabel_1"))
        label->setString(format("%d/%d", std::max(left, 0), days));
    setStart(left > 0);
    // startPulse has just set the scale to 1 in this same call, so the closed button rests at its
    // normal size.
    if (left <= 0)
        m_startButton->stopAllActions();

    // The index is set before the calculations, and their results are read only after the validity
    // test. When that test fails, the current level stays as it was and the rules do not open by
    // themselves.
    rush->m_bossIndex = 0;
    rush->calcCurrentBossInfo();
    rush->calcCurrentLuckReward();
    if (!rush->isCurrentBossInfoValid())
        return;
    GD_CURRENTLEVEL_ID = rush->m_curMapID;
    if (auto* cost = ui::findUnder<ui::TextWidget>(m_panel, "AtlasLabel_power_cost"))
        cost->setString(Util::toStirng(rush->getLevelCfg(rush->m_curBossID, rush->m_curLevel).consume));
    KeyValueStore* store = KeyValueStore::getInstance();
    // Marked as seen only when the rules were on screen, so a player who has not seen them gets them once they exist.
    if (!store->getBoolForKey("AutoOpenBossActivityHelpView", false) && clickBtnHelpCallback(m_helpButton)) {
        store->setBoolForKey("AutoOpenBossActivityHelpView", true);
        store->flush();
    }
}

// The result tells updateBossActivityInfo whether the rules really opened; a null view keeps them
// unmarked, so the next boss rush opening tries again.
bool LevelInfoViewLayer::clickBtnHelpCallback(Node* /*sender*/) {
    // The rules live with the boss rush, above the menus, which puts them over this popup.
    return LayerManager::getInstance()->openView("BossActivityHelpView") != nullptr;
}
