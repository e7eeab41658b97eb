/*
 * Builds the growth screen and keeps it in step with swipes, skill clicks, purchases and coin
 * changes. `init` fills the middle page at once and the others a moment later. Each filled page
 * picks its hero's first owned skill through `clickSkillCallback`, which stores the choice in
 * `currentSelectSkill` and then redraws with `setGrowPage`. Heroes count from 1 to 5 while page
 * indexes count from 0 to 4, and the tag of a page node is the hero number the methods read back.
 * `update` polls the purchase flags and holds the controls while an effect runs.
 */
#include "menus/grow/GrowScene.h"

#include "data/CommonData.h"
#include "data/GameConfig.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/tables/HeroTables.h"
#include "data/tables/LevelTables.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "level/heroes/Hero.h"
#include "menus/LayerManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/offers/LotteryView.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/analytics/AnalyseManager.h"

#include <cmath>

using namespace engine;

namespace {

// Indexed by page, 0 to 4, in the same order as `kTabNames`, so a hero's background and tab must
// keep the same place in both lists.
constexpr const char* kBackgrounds[] = {"grow/bg_hlg.png", "grow/chengse.png", "grow/bg_xj.png", "grow/bg_tz.png",
                                        "grow/bg_xg.png"};
constexpr const char* kTabNames[] = {"Button_purple", "Button_orange", "Button_green", "Button_blue", "Button_yellow"};
// Loaded ahead in the constructor and unloaded in the destructor, so an effect added here is
// covered at both ends.
constexpr const char* kEffects[] = {"sound/ogg/SFX_FiendTeamPageSwipe.ogg", "sound/ogg/Evolve.ogg",
                                    "sound/ogg/SFX_Match3_Ready.ogg", "sound/ogg/SFX_FiendSelector.ogg"};
constexpr const char* kSheets[] = {"grow/Plist.plist", "grow_buy/Plist.plist", "fiends.plist"};
// A tab's tag is this plus its page index: tag 102 leads to page 2.
constexpr int kFirstTabTag = 100;
constexpr int kCurrentBackgroundTag = 1111111;
constexpr int kNeighbourBackgroundTag = 1111112;
constexpr int kLockTag = 1028;
// The first of three consecutive tags, 11011 to 11013, one per skill button.
constexpr int kMarkerTag = 11011;
constexpr float kPageWidth = 960;
constexpr float kPageHeight = 1280;
constexpr Color3B kDark{50, 50, 50};
constexpr Color3B kGrey{100, 100, 100};

// Skills are numbered hero by hero within each button: button 1 holds skills 1 to 5, button 2
// holds 6 to 10, button 3 holds 11 to 15. Hero 3 with button 2 gives 3 + 1 * 5 = 8.
int skillOf(int hero, int button) {
    return hero + (button - 1) * GrowScene::kHeroCount;
}

// The stored level has to pass through `toReal` before it is compared, as the coin balances do in
// `affordable`. A result of 0 means the skill is not owned yet.
int realSkillLevel(int skill) {
    return toReal(GlobalData::getInstance()->getSkillLevel(skill));
}

// Returns null for a null page without a word, and logs a name the layout lacks. Callers must
// check the result, so a changed layout loses one step and not the whole page.
Node* find(const Node* page, const char* name) {
    Node* found = page ? page->findDescendantByName(name) : nullptr;
    if (page && !found)
        logWarningf("Growth", "%s has no %s; that step is skipped", GrowScene::kPageLayout, name);
    return found;
}

/// The skill's row at its level; a skill without one costs nothing and cannot be upgraded.
Skill_Data rowOf(int skill, int level) {
    return GlobalData::getInstance()->getConfigSkillData(skill, level);
}

// An ID of 0 marks the empty row that stands for "no such skill or level".
bool hasRow(const Skill_Data& row) {
    return row.ID != 0;
}

// Both currencies must cover the row. Without the `hasRow` test an empty row, which costs nothing,
// would count as affordable.
bool affordable(const Skill_Data& row) {
    const GlobalData* data = GlobalData::getInstance();
    return hasRow(row) && toReal(data->getCoinYellow()) >= row.Yellow && toReal(data->getCoinBlue()) >= row.Blue;
}

// May be null, so each caller tests it before use.
MainViewLayer* display() {
    return engine::Resident<MainViewLayer>::peek();
}

} // namespace

// If the screen cannot be created, the scene is still returned, only empty.
Scene* GrowScene::scene() {
    Scene* scene = Scene::create();
    if (GrowScene* screen = create())
        scene->addChild(screen);
    return scene;
}

void GrowScene::registerScreen() {
    LayerManager::getInstance()->setScreenMaker(LayerManager::kGrowTag, [] { return create(); });
}

GrowScene::GrowScene() {
    NotificationCenter* centre = NotificationCenter::getInstance();
    // A popup over the screen takes the keys; the screen listens again a moment after it closes.
    centre->addObserver(
        this,
        [this](Ref*) {
            // `onEnter` posts this same notification for the screens beneath; without the flag the
            // screen would pause its own keys on opening.
            if (!m_announcing)
                Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
        },
        kBaseViewShownNotification);
    centre->addObserver(
        this,
        [this](Ref*) {
            if (m_announcing)
                return;
            // The callback holds a raw `this`, which is why the destructor unschedules everything
            // first.
            scheduleOnce(
                "resumeListeners",
                [this](float) { Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this); },
                0.5f);
        },
        kBaseViewClosedNotification);
    for (const char* effect : kEffects)
        GameSound::getInstance()->preloadEffect(effect);
    for (const char* sheet : kSheets)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    ArmatureDataManager::getInstance()->addArmatureFileInfo("jiaoshenji.ExportJson");
    TextureCache::getInstance()->addImage("uplv.png");
}

// Gives back what the screen loaded and registered. The callbacks and observers capture `this`, so
// they must be gone before the object is.
GrowScene::~GrowScene() {
    unscheduleAllCallbacks();
    // The next screen opens on the middle page unless the page is set again before its `init`. The
    // reset comes before `updateUserData`, so that call already sees the middle page.
    GD_CURRENT_FIEND_PAGE = kMiddlePage;
    GlobalData::getInstance()->updateUserData(UpdateType::GrowthLeft);
    for (const char* effect : kEffects)
        GameSound::getInstance()->unloadEffect(effect);
    NotificationCenter::getInstance()->removeAllObservers(this);
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("jiaoshenji.ExportJson");
    TextureCache* textures = TextureCache::getInstance();
    for (const char* texture : {"jiaoshenji0.png", "jueseshengji01.png", "uplv.png"})
        textures->removeTextureForKey(texture);
    for (int k = 0; k < Game_Armature_Hero_Count; ++k) {
        // A copy, because the name is rewritten below and the shared table must stay as it is.
        std::string file = Game_Armature_Name[static_cast<size_t>(k)];
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
        // Swaps the 11 characters of ".ExportJson" for "0.png", so "x.ExportJson" becomes
        // "x0.png". Each name in the table must contain that ending, or `replace` throws on the
        // failed search.
        textures->removeTextureForKey(file.replace(file.rfind(".ExportJson"), 11, "0.png"));
    }
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("grow/Plist.plist");
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("grow_buy/Plist.plist");
    for (const char* texture : kBackgrounds)
        textures->removeTextureForKey(texture);
}

// Fails when the layout, its root or its background is missing, since the page view has to hang
// under the background. A missing tab is tolerated: its slot stays null and later loops skip it.
bool GrowScene::init() {
    if (!Layer::init())
        return false;
    listenToKeys();
    ui::LoadedLayout* layout = ui::loadLayout(kScreenLayout);
    m_root = layout ? layout->getChildByName("root") : nullptr;
    if (!m_root) {
        logWarningf("Growth", "no growth screen: %s cannot be used", kScreenLayout);
        return false;
    }
    // The root leaves the loaded layout and becomes a child of this layer, which keeps it from
    // then on.
    m_root->moveToParent(this);
    const Size visible = Director::getInstance()->getVisibleSize();
    m_root->setAnchorPoint({0.5f, 0.5f});
    m_root->setPosition(visible.width / 2, visible.height / 2);
    m_background = ui::findUnder<Node>(m_root, "Image_bg");
    for (int k = 0; k < kHeroCount; ++k) {
        m_tabs[static_cast<size_t>(k)] = ui::findUnder<ui::Widget>(m_root, kTabNames[k]);
        if (ui::Widget* tab = m_tabs[static_cast<size_t>(k)]) {
            tab->addClickEventListener([this](ui::Widget* sender) {
                if (m_pageView)
                    m_pageView->scrollToPage(sender->getTag() - kFirstTabTag);
            });
        }
    }
    if (!m_background)
        return false;
    m_pageView = ui::PageView::create();
    // A swipe has to cover a quarter of the visible width to turn the page.
    m_pageView->setCustomScrollThreshold(visible.width / 4);
    m_pageView->setContentSize(m_root->getContentSize());
    m_pageView->setAnchorPoint({0, 0});
    m_pageView->addEventListener([this](ui::PageView*, ui::PageView::EventType) { onPageTurned(); });
    m_background->addChild(m_pageView);
    m_pagesBuilt = 0;
    // All five holders are added empty first, so page indexes are right and scrolling works before
    // the contents exist.
    for (int index = 0; index < kHeroCount; ++index) {
        ui::Layout* page = ui::Layout::create();
        page->setContentSize({kPageWidth, kPageHeight});
        page->setTag(index + 1);
        m_pageView->addPage(page);
    }
    // Only one page is built now; the other four wait for the callback below, which spreads the
    // loading cost past the opening of the screen.
    fillPage(kMiddlePage);
    scheduleOnce(
        "fillPages",
        [this](float) {
            for (int index = 0; index < kHeroCount; ++index) {
                if (index != kMiddlePage)
                    fillPage(index);
            }
        },
        0.005f);
    // The remembered page comes from outside this class, so anything beyond 0 to 4 falls back to
    // the middle page.
    const int first =
        GD_CURRENT_FIEND_PAGE >= 0 && GD_CURRENT_FIEND_PAGE < kHeroCount ? GD_CURRENT_FIEND_PAGE : kMiddlePage;
    m_pageView->scrollToPage(first);
    // Set here so that a later turn event for this same page finds no change and plays no swipe
    // sound.
    m_currentPage = first;
    UpdateBG(first);
    NotificationCenter::getInstance()->addObserver(
        this, [this](Ref*) { buySuccessCallback(); }, kTopUpDone);
    NotificationCenter::getInstance()->addObserver(
        this, [this](Ref*) { updateSkillUpgradeArmatureNotify(); }, kCoinsChangedNotification);
    scheduleUpdate();
    return true;
}

// Loads the hero's page into its holder and selects a skill. A layout that fails to load leaves
// the holder empty, and `pageOf` then returns null for that hero.
void GrowScene::fillPage(int index) {
    ui::Layout* holder = m_pageView->getPage(index);
    if (!holder)
        return;
    const int hero = index + 1;
    ui::LoadedLayout* page = ui::loadLayout(kPageLayout);
    if (!page) {
        logWarningf("Growth", "the page of hero %d cannot be built: %s cannot be used", hero, kPageLayout);
        return;
    }
    page->fitTo(m_root->getContentSize());
    // Must come before the first draw: `clickSkillCallback` and `setGrowPage` take the hero from
    // this tag, and `pageOf` finds the page by it.
    page->setTag(hero);
    if (Node* background = page->findDescendantByName("Image_bg"))
        background->setVisible(false);
    holder->addChild(page);
    int button = 0;
    // Stops at the first owned skill. With only skills 2 and 3 owned, `button` ends as 2; with
    // none owned it stays 0.
    for (int k = 1; k <= 3 && button == 0; ++k) {
        if (realSkillLevel(skillOf(hero, k)) >= 1)
            button = k;
    }
    if (button > 0) {
        // The level is at least 1 here, so this call selects and draws and cannot open the
        // purchase card.
        clickSkillCallback(page, button);
    } else {
        // Selection 0 means no skill; the page is still drawn.
        currentSelectSkill[static_cast<size_t>(index)] = 0;
        setGrowPage(page, false);
    }
    // Counted after the selection above, so the fifth page is still built with the count at 4 and
    // without the selector sound.
    ++m_pagesBuilt;
}

// The holder exists from `init` on, but its tagged child only once `fillPage` has run, hence the
// second lookup and the possible null.
Node* GrowScene::pageOf(int hero) const {
    ui::Layout* holder = m_pageView ? m_pageView->getPage(hero - 1) : nullptr;
    return holder ? holder->getChildByTag(hero) : nullptr;
}

void GrowScene::onEnter() {
    Layer::onEnter();
    if (MainViewLayer* hud = display())
        hud->showIn(MainViewLayer::kGrowView);
    NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(3);
    // The map beneath pauses on this; the screen itself must not.
    m_announcing = true;
    // The flag is up only around the post, so this screen's own observers ignore it and still
    // react to real popups.
    NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
    m_announcing = false;
}

void GrowScene::onExit() {
    // Only the update gives the display's buttons back after an effect, and none runs once this screen has gone.
    if (MainViewLayer* hud = display())
        hud->setBtnEnable();
    m_announcing = true;
    NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
    m_announcing = false;
    Layer::onExit();
}

// Applies state that other code changes at any moment: the running effect, the upgrade hints and
// finished purchases.
void GrowScene::update(float /*dt*/) {
    // Swiping is blocked during an effect, so the page being shown off stays in view.
    if (m_pageView)
        m_pageView->setEnabled(!m_effectRunning);
    if (MainViewLayer* hud = display()) {
        if (m_effectRunning)
            hud->setBtnDisable();
        else
            hud->setBtnEnable();
    }
    // One count per hero in tab order; a tab shows its hint while its count is above 0.
    short upgradable[kHeroCount] = {};
    GlobalData::getInstance()->getHeroCanUpSkillNum(upgradable, kHeroCount);
    for (size_t k = 0; k < m_tabs.size(); ++k) {
        if (Node* hint = m_tabs[k] ? m_tabs[k]->findDescendantByName("Sprite_hint") : nullptr)
            hint->setVisible(upgradable[k] > 0);
    }
    GlobalData::PurchaseFlags& purchases = GlobalData::getInstance()->purchases;
    if (purchases.m_maxLevelDone) {
        // Cleared before the handler runs, so one purchase is handled once and a flag raised
        // meanwhile is kept for the next frame.
        purchases.m_maxLevelDone = false;
        upgradeToFullLevelScucessNotify();
    }
    if (purchases.m_unlockHeroDone) {
        purchases.m_unlockHeroDone = false;
        unlockSkillNotification();
    }
}

void GrowScene::onKeyReleased(KeyCode key) {
    // The guide and any open popup take precedence over leaving the screen.
    if (key != KeyCode::Back || NewPlayerGuiderManager::getInstance()->isInGuiding() ||
        GlobalData::getInstance()->map.m_openPopupCount > 0)
        return;
    // The key that just closed a popup over this screen is not also the way out of it.
    if (!BaseViewLayer::takeBackKey())
        return;
    LayerManager::getInstance()->ShowMenuScene();
}

void GrowScene::onPageTurned() {
    const int index = m_pageView->getCurPageIndex();
    // Compared before `m_currentPage` is overwritten; a swipe that falls back to the same page
    // makes no sound but still refreshes the tabs.
    if (index != m_currentPage)
        GameSound::getInstance()->playEffect("sound/ogg/SFX_FiendTeamPageSwipe.ogg");
    m_currentPage = index;
    for (size_t k = 0; k < m_tabs.size(); ++k) {
        ui::Widget* tab = m_tabs[k];
        if (!tab)
            continue;
        const Color3B colour = static_cast<int>(k) == index ? colors::White : kDark;
        // With cascading on, the dark tint would also reach the hint. It is turned off and each
        // child is coloured by itself, so the hint stays white on a dark tab.
        tab->setCascadeColorEnabled(false);
        tab->setColor(colour);
        for (Node* child : tab->getChildren())
            child->setColor(child->getName() == "Sprite_hint" ? colors::White : colour);
    }
    UpdateBG(index);
}

void GrowScene::UpdateBG(int page) {
    if (!m_root || page < 0 || page >= kHeroCount)
        return;
    // The old background goes first, so repeated calls for the same page do not stack sprites.
    for (int tag : {kCurrentBackgroundTag, kNeighbourBackgroundTag}) {
        if (m_root->getChildByTag(tag))
            m_root->removeChildByTag(tag);
    }
    Sprite* background = Sprite::create(kBackgrounds[page]);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(m_root->getContentSize().center());
    background->setScale(2.5f);
    // The negative order puts the picture behind the root's other children.
    m_root->addChild(background, -2, kCurrentBackgroundTag);
}

// A table and not a formula, because the steps are uneven: level 4 gives 22 and level 5 jumps to
// 33. Levels outside 1 to `kMaxSkillLevel` give an empty bar. The table has 20 entries, so raising
// the maximum needs more of them.
float GrowScene::getProcessByLevel(int level) {
    static constexpr float kPercents[] = {10.5f, 14.7f, 18.4f, 22.0f, 33.0f, 36.5f, 39.0f, 41.5f, 44.0f, 55.2f,
                                          58.5f, 61.0f, 63.5f, 66.0f, 77.4f, 80.7f, 83.4f, 86.1f, 89.0f, 100.0f};
    return level >= 1 && level <= kMaxSkillLevel ? kPercents[level - 1] : 0.0f;
}

// An owned skill becomes the hero's selection and the page is redrawn. A skill at level 0 opens
// its purchase card and leaves the selection alone.
void GrowScene::clickSkillCallback(Node* page, int button) {
    if (!page)
        return;
    // Quiet until all five pages are built, because `fillPage` also comes through here.
    if (m_pagesBuilt > 4)
        GameSound::getInstance()->playEffect("sound/ogg/SFX_FiendSelector.ogg");
    const int hero = page->getTag();
    const int skill = skillOf(hero, button);
    if (realSkillLevel(skill) == 0) {
        // The skill's card carries its buy button; the purchase is polled in `update`.
        AnalyseManager::getInstance()->m_zdPush = AnalyseManager::kOpenedByPlayer;
        if (LotteryView* card = LotteryView::create()) {
            card->setShowType(LotteryView::kSkillInfo);
            card->showView({skill, 0});
            // Remembered for `unlockSkillNotification`, and only when a card was really opened.
            m_unlockPage = page;
            m_unlockButton = button;
        }
        return;
    }
    // Stored before the redraw, since `setGrowPage` reads the selection from here.
    currentSelectSkill[static_cast<size_t>(hero - 1)] = skill;
    setGrowPage(page, false);
}

// Sets picture, click handler, tint and lock of the three buttons. It can run again on the same
// page, so it removes the old lock before adding one.
void GrowScene::showSkillButtons(Node* page, int hero) {
    const GlobalData* data = GlobalData::getInstance();
    const int selected = currentSelectSkill[static_cast<size_t>(hero - 1)];
    for (int button = 1; button <= 3; ++button) {
        auto* widget = dynamic_cast<ui::Button*>(find(page, format("Button_skill%d", button).c_str()));
        if (!widget)
            continue;
        const int skill = skillOf(hero, button);
        const int type = data->getSkillType(skill);
        if (type >= 1 && type < static_cast<int>(Skill_Pic_Name.size())) {
            // The picture number is the hero plus 8: hero 1 uses 9 and hero 5 uses 13.
            const std::string picture = format(Skill_Pic_Name[static_cast<size_t>(type)], hero + 8);
            widget->loadTextures(picture, picture, picture, ui::TextureSource::Frame);
        }
        widget->addClickEventListener([this, page, button](ui::Widget*) { clickSkillCallback(page, button); });
        widget->removeAllChildren();
        // With nothing selected, button 3 is the bright one. For hero 2 the skills are 2, 7 and
        // 12, so selection 0 lights 12.
        const bool white =
            skill == selected || (button == 3 && selected != skillOf(hero, 1) && selected != skillOf(hero, 2));
        widget->setColor(white ? colors::White : kGrey);
        Node* parent = widget->getParent();
        if (!parent)
            continue;
        // The three locks share one tag, so each button needs a parent of its own; under a common
        // parent each pass would remove the lock before it.
        if (parent->getChildByTag(kLockTag))
            parent->removeChildByTag(kLockTag);
        if (realSkillLevel(skill) == 0) {
            Sprite* lock = Sprite::createWithSpriteFrameName("grow/suotou.png");
            lock->setAnchorPoint({0.5f, 1.0f});
            lock->setPosition(widget->getPosition() + Vec2(0, 25));
            parent->addChild(lock, {}, kLockTag);
            // Turn and shift run together for 0.5 seconds, then rest for 3.5. The shifts 15, -30,
            // 30, -30, 30 and -15 add up to 0, so the lock does not drift however often this
            // repeats.
            lock->runAction(RepeatForever::create(Sequence::create(
                Spawn::create(Sequence::create(RotateTo::create(0.05f, 30), RotateTo::create(0.1f, -30),
                                               RotateTo::create(0.1f, 30), RotateTo::create(0.1f, -30),
                                               RotateTo::create(0.1f, 30), RotateTo::create(0.05f, 0)),
                              Sequence::create(MoveBy::create(0.05f, {15, 0}), MoveBy::create(0.1f, {-30, 0}),
                                               MoveBy::create(0.1f, {30, 0}), MoveBy::create(0.1f, {-30, 0}),
                                               MoveBy::create(0.1f, {30, 0}), MoveBy::create(0.05f, {-15, 0}))),
                DelayTime::create(3.5f))));
        }
    }
}

// Marks each skill of an unlocked hero that is owned, below the top level and payable now. The
// price is read from the row of the current level.
void GrowScene::showUpgradeMarkers(Node* page, int hero) {
    const bool unlocked = !GlobalData::getInstance()->getFiendLock(hero);
    for (int button = 1; button <= 3; ++button) {
        Node* widget = page->findDescendantByName(format("Button_skill%d", button));
        Node* parent = widget ? widget->getParent() : nullptr;
        if (!parent)
            continue;
        const int tag = kMarkerTag + button - 1;
        // Removed before the test, so a marker also disappears once the coins no longer suffice.
        if (parent->getChildByTag(tag))
            parent->removeChildByTag(tag);
        const int skill = skillOf(hero, button);
        const int level = realSkillLevel(skill);
        if (!unlocked || level < 1 || level >= kMaxSkillLevel || !affordable(rowOf(skill, level)))
            continue;
        ArmatureDataManager::getInstance()->addArmatureFileInfo("skills_upgrading.ExportJson");
        if (Armature* marker = Armature::create("skills_upgrading")) {
            marker->setPosition(82, 60);
            marker->play("skills_upgrading");
            parent->addChild(marker, {}, tag);
        }
    }
}

// Coins are shared by all heroes, so a change can alter the markers on every page. Pages not built
// yet are skipped and get theirs when they are drawn.
void GrowScene::updateSkillUpgradeArmatureNotify() {
    for (int hero = 1; hero <= kHeroCount; ++hero) {
        if (Node* page = pageOf(hero))
            showUpgradeMarkers(page, hero);
    }
}
