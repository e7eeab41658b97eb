/*
 * Builds the resident display that lies over the map and the result screens, and decides which of
 * its buttons each view shows. init loads the layout, gathers the named widgets into one map, and
 * records their places before anything moves them. Lookups return null for a missing widget, so
 * the rest of the code tests each one and carries on without it. showIn then switches views: it
 * resets the shared buttons to a common state and applies what the chosen mode adds, with
 * showInMap doing the map's part. The two button columns are static and shared with
 * updateBtnIconPos, which closes the gaps left by hidden buttons.
 */
#include "menus/hud/MainViewLayer.h"

#include "data/AchievementManager.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/activities/CommonActivityManager.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/dungeons/DungeonsManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "menus/LayerManager.h"
#include "menus/shop/ShopViewLayer.h"
#include "menus/welcome/WelcomeViewLayer.h"
#include "services/Util.h"
#include "services/host/AdmobHelper.h"

using namespace engine;

namespace {

/// Every widget the display works, found by name anywhere under the layout's root.
constexpr const char* kWidgetNames[] = {"Image_hidde",
                                        "Button_show",
                                        "Image_show_add",
                                        "Sprite_point",
                                        "Button_MenuTurn",
                                        "Button_friends",
                                        "Button_big_tree",
                                        "zhujiemiantishidikuanghongse_1",
                                        "Button_sevenDay",
                                        "sprite_red_point",
                                        "Button_setting",
                                        "Button_shop",
                                        "Image_fananniu",
                                        "Button_costDiamond_activity",
                                        "redPoint_costDiamond",
                                        "Button_bossrukou",
                                        "zhujiemiantishidikuanghongse_1_0",
                                        "Button_1",
                                        "zhujiemiantishidikuanghongse9",
                                        "LoadingBar_1",
                                        "Image_sprite_yellow",
                                        "Image_sprite_blue",
                                        "AtlasLabel_sp_yellow_num",
                                        "AtlasLabel_sp_blue_num",
                                        "Button_chaozhilibao",
                                        "Button_add_power",
                                        "Button_power_number",
                                        "Button_add_power_yellow",
                                        "AtlasLabel_power_number",
                                        "AtlasLabel_power_remainTime",
                                        "Button_march_activity",
                                        "redPoint_march",
                                        "Button_bigGift",
                                        "Button_announce",
                                        "Button_youxifuben",
                                        "Button_red_envelopehh",
                                        "hongbao",
                                        "Buttonnearsaochu",
                                        "hongbao_saochu",
                                        "Button_add_stone",
                                        "Button_number_stone",
                                        "Button_add_diamond_yellow",
                                        "AtlasLabel_number_stone",
                                        "Button_open_box",
                                        "Sprite_upHint_1",
                                        "Button_chuanguanyoulidig",
                                        "redPoint_march_ga",
                                        "Button_show_fiends",
                                        "Sprite_upHint",
                                        "Button_backTo_map"};

/// Hidden once the layout is loaded; the per-frame refresh shows those it decides on.
constexpr const char* kHiddenAfterInit[] = {"Image_hidde",
                                            "Button_friends",
                                            "Button_big_tree",
                                            "Button_costDiamond_activity",
                                            "redPoint_costDiamond",
                                            "Button_bossrukou",
                                            "Button_1",
                                            "AtlasLabel_power_remainTime",
                                            "Button_march_activity",
                                            "redPoint_march",
                                            "Button_red_envelopehh",
                                            "Buttonnearsaochu",
                                            "Sprite_upHint",
                                            "Sprite_upHint_1"};

// The order is the stacking order: updateBtnIconPos gives the first visible name the first saved
// height, and so on. Each name takes one slot of a Column, and the filling loop checks no bound,
// so the list must not outgrow kColumnSlots.
constexpr const char* kActivityColumn[] = {"Button_announce",
                                           "Button_1",
                                           "Button_red_envelopehh",
                                           "Buttonnearsaochu",
                                           "Button_march_activity",
                                           "Button_chaozhilibao",
                                           "Button_costDiamond_activity",
                                           "Button_chuanguanyoulidig"};
// A second column, closed up apart from the activity one: hiding a button here never moves one
// there.
constexpr const char* kFeatureColumn[] = {"Button_shop", "Button_bossrukou", "Button_youxifuben"};
// Order matters to showButtonUI: when it closes the panel it resets the scale of only the first
// four buttons found, which leaves out Button_friends when all five exist.
constexpr const char* kPanelButtons[] = {"Button_MenuTurn", "Button_big_tree", "Button_sevenDay", "Button_setting",
                                         "Button_friends"};
// The numbers are listed beside their icons because moveCoinLabels takes them out of the icons;
// hiding an icon no longer hides its number.
constexpr const char* kCoinWidgets[] = {"Image_sprite_yellow", "Image_sprite_blue", "AtlasLabel_sp_yellow_num",
                                        "AtlasLabel_sp_blue_num"};

constexpr const char* kVideoPicture = "zhuanshi.png";
constexpr const char* kAdsPicture = "timg.png";
// Both places are in the coordinates of the shop button's parent, or of the root if there is no
// shop button.
constexpr Vec2 kVideoPlace{70, 960};
constexpr Vec2 kAdsPlace{70, 800};
// These feature numbers are handed to the guide manager, which answers whether the highest level
// is enough for the feature.
constexpr int kGuideFeatureLottery = 5;
constexpr int kGuideFeatureGrowth = 6;
constexpr int kGuideFeatureSignIn = 9;
// Checked on top of the guide's own answer for the box button, and also the lowest level at which
// the big gift opens by itself.
constexpr int kLotteryLevel = 6;
constexpr int kTimeGiftLevel = 8;
// The name of a frame in the sprite frame cache rather than a picture file, hence
// TextureSource::Frame where the button is made.
constexpr const char* kTimeGiftButton = "MainUIView/time_gift_5.png";
constexpr const char* kTimeGiftFigure = "time_gift.ExportJson";
/// The sheet the figure's file names.
constexpr const char* kTimeGiftSheet = "time_gift0.plist";

// Converts the stored value on each call and caches nothing, so every level check sees the current
// progress.
int highestLevel() {
    return toReal(GRD_MAXLEVEL_ID);
}

bool inBossRush() {
    return BossActivityManager::getInstance()->m_inBossRush;
}

// From scale 0 a button swells to 1.2, settles to 1.0, bounces to 1.1 and ends at exactly 1.0,
// half a second in all. Each button needs its own action, so a new one is built per call.
Action* popAction() {
    return Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.1f, 1.0f), ScaleTo::create(0.1f, 1.1f),
                            ScaleTo::create(0.1f, 1.0f));
}

} // namespace

MainViewLayer::~MainViewLayer() {
    // Clears the shared pointer only if it still points here, so that a layer created later keeps
    // its own registration.
    if (Instance == this)
        Instance = nullptr;
    // The columns are static and would outlive the widgets they point to; updateBtnIconPos skips
    // null slots.
    s_activityColumn.fill(nullptr);
    s_featureColumn.fill(nullptr);
}

// Succeeds even when the layout or its root is missing: the steps below then find no widgets and
// do nothing with them. The order counts, since the widgets must be found before they are bound,
// moved or measured.
bool MainViewLayer::init() {
    if (!Layer::init())
        return false;
    Instance = this;
    setTag(kTag);
    setLocalZOrder(kZOrder);
    ui::LoadedLayout* layout = ui::loadLayout(kLayoutFile);
    if (!layout) {
        logWarningf("HUD", "%s cannot be loaded; the display shows nothing", kLayoutFile);
    } else {
        const Size visible = Director::getInstance()->getVisibleSize();
        // With no visible size reported, the layout keeps the size it was loaded with.
        if (visible.width > 0 && visible.height > 0)
            layout->fitTo(visible);
        addChild(layout);
    }
    // The energy bolt and the diamond button's glint; the start-up screen may not have registered the glint yet.
    ArmatureDataManager::getInstance()->addArmatureFileInfo("tili.ExportJson");
    ArmatureDataManager::getInstance()->addArmatureFileInfo("zhuangshi.ExportJson");
    m_root = layout ? layout->getChildByName("root") : nullptr;
    if (layout && !m_root)
        logWarningf("HUD", "%s has no root", kLayoutFile);
    // Fills the map that widget and showWidget read, so no lookup by name works before this line.
    findWidgets(m_root);
    makeCodeButtons();
    // A missing key counts as true and leaves the button alone. This has to follow
    // makeCodeButtons, because hideadsBtn does nothing while there is no button.
    if (!KeyValueStore::getInstance()->getBoolForKey("Adisused", true))
        hideadsBtn();
    const CommonActivityManager* activities = CommonActivityManager::getInstance();
    showWidget("Image_fananniu", activities->isServerActivityInfoReady() && activities->isActivityOpen(0));
    bindActions();
    moveCoinLabels();
    startAnimations();

    // Keeps the layout's own place and a second one for the lost view, at the left edge: a button
    // 100 wide gets x = 100 / 2 + 10 = 60 at the same height. showIn moves the button between the
    // two, so both are taken before its first call.
    if (Button_open_box) {
        m_places.openBox = Button_open_box->getPosition();
        m_places.openBoxLost = {Button_open_box->getContentSize().width / 2 + 10, m_places.openBox.y};
    }
    if (Button_show_fiends) {
        m_places.showFiends = Button_show_fiends->getPosition();
        // Measured by the custom size, where the box button above uses the content size.
        m_places.showFiendsLost = {Button_show_fiends->getCustomSize().width / 2 + 10, m_places.showFiends.y};
    }
    if (Button_bossrukou)
        m_places.bossEntry = Button_bossrukou->getPosition();
    showWidget("Sprite_upHint", false);
    showWidget("Sprite_upHint_1", false);

    scheduleUpdate();
    // These two ignore presses for the first half second; the timer below turns them on again.
    for (ui::Widget* button : {static_cast<ui::Widget*>(m_backToMap), static_cast<ui::Widget*>(Button_show_fiends)}) {
        if (button)
            button->setEnabled(false);
    }
    scheduleOnce(
        "enableButtons",
        [this](float) {
            for (ui::Widget* button :
                 {static_cast<ui::Widget*>(m_backToMap), static_cast<ui::Widget*>(Button_show_fiends)}) {
                if (button)
                    button->setEnabled(true);
            }
        },
        0.5f);
    refreshAchievements();
    // Saves the heights as the layout has them, so it must run before the first updateBtnIconPos
    // changes them.
    initBtnIconPos();
    // Covers a removal announced while the layer is alive; the stored key read earlier covers only
    // the state at build time.
    NotificationCenter::getInstance()->addObserver(
        this, [this](Ref*) { hideadsBtn(); }, kAdsRemovedMsg);
    return true;
}

// Returns false only when there is no root. A name that is not found is left out of the map
// without a warning, and its member stays null.
bool MainViewLayer::findWidgets(Node* root) {
    if (!root)
        return false;
    for (const char* name : kWidgetNames) {
        if (auto* found = ui::findUnder<ui::Widget>(root, name))
            m_widgets[name] = found;
    }
    // A widget of another type than a button also yields null here, so the null checks elsewhere
    // cover a changed layout as well as a missing name.
    const auto button = [this](const char* name) { return dynamic_cast<ui::Button*>(widget(name)); };
    m_panel = widget("Image_hidde");
    m_showAdd = widget("Image_show_add");
    Button_show = button("Button_show");
    m_shop = button("Button_shop");
    Button_bossrukou = button("Button_bossrukou");
    Button_youxifuben = button("Button_youxifuben");
    Button_add_power = button("Button_add_power");
    Button_add_stone = button("Button_add_stone");
    Button_open_box = button("Button_open_box");
    Button_show_fiends = button("Button_show_fiends");
    m_backToMap = button("Button_backTo_map");
    Image_sprite_yellow = widget("Image_sprite_yellow");
    Image_sprite_blue = widget("Image_sprite_blue");
    m_energyBar = dynamic_cast<ui::LoadingBar*>(widget("LoadingBar_1"));
    m_energyText = dynamic_cast<ui::TextWidget*>(widget("AtlasLabel_power_number"));
    m_remainTime = dynamic_cast<ui::TextWidget*>(widget("AtlasLabel_power_remainTime"));
    // Works through the map, so it has to come after the search loop.
    for (const char* name : kHiddenAfterInit)
        showWidget(name, false);
    return true;
}

// Adds the two buttons that the layout does not contain. They are not in the widget map, so
// showWidget cannot reach them and other methods use the members directly.
void MainViewLayer::makeCodeButtons() {
    // Sharing the shop button's parent puts both buttons in the same coordinate space as the shop.
    Node* parent = m_shop ? m_shop->getParent() : m_root;
    if (!parent)
        return;
    m_videoButton = ui::Button::create(kVideoPicture, kVideoPicture, kVideoPicture);
    m_videoButton->setPosition(kVideoPlace);
    m_videoButton->addClickEventListener([](ui::Widget*) { AdmobHelper::rewardvidioAd(); });
    parent->addChild(m_videoButton);
    // A stored false leaves only the video button and no ads button, which is why m_adsButton is
    // tested wherever it is used.
    if (!KeyValueStore::getInstance()->getBoolForKey("showAds", true))
        return;
    m_adsButton = ui::Button::create(kAdsPicture, kAdsPicture, kAdsPicture);
    m_adsButton->setPosition(kAdsPlace);
    m_adsButton->addClickEventListener(
        [](ui::Widget*) { GlobalData::getInstance()->addFloatLabel("Pay any money that can hide all ads!!!"); });
    // Pulses between full size and 0.85 without end, one second per cycle.
    m_adsButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.0f), ScaleTo::create(0.5f, 0.85f))));
    parent->addChild(m_adsButton);
}

// Connects widgets to methods through one table. Several names may share a method: three energy
// widgets all lead to addPowerCallback, and three stone widgets to addStoneCallback.
void MainViewLayer::bindActions() {
    struct Binding {
        const char* name;
        void (MainViewLayer::*action)();
    };
    static constexpr Binding kBindings[] = {
        {"Button_show", &MainViewLayer::showButtonUI},
        {"Button_MenuTurn", &MainViewLayer::clickBtnMenuTurnCallback},
        {"Button_friends", &MainViewLayer::clickBtnxiaohuoban},
        {"Button_big_tree", &MainViewLayer::clickBtnBigTreeCallback},
        {"Button_sevenDay", &MainViewLayer::showSevenDayView},
        {"Button_setting", &MainViewLayer::setttingCallback},
        {"Button_shop", &MainViewLayer::clickBtnShopCallback},
        {"Button_costDiamond_activity", &MainViewLayer::clickBtnBagCallback},
        {"Button_bossrukou", &MainViewLayer::clickBtnBossActivityCallback},
        {"Button_1", &MainViewLayer::clickBtnFirstRechargeDiamond},
        {"Button_chaozhilibao", &MainViewLayer::clickBtnchaozhilibao},
        {"Button_add_power", &MainViewLayer::addPowerCallback},
        {"Button_power_number", &MainViewLayer::addPowerCallback},
        {"Button_add_power_yellow", &MainViewLayer::addPowerCallback},
        {"Button_march_activity", &MainViewLayer::addAchieveCallback},
        {"Button_announce", &MainViewLayer::showAnnounceView},
        {"Button_youxifuben", &MainViewLayer::showSpringMap},
        {"Button_red_envelopehh", &MainViewLayer::clickBtnRedBagCallback},
        {"Buttonnearsaochu", &MainViewLayer::clickBtnKillBossCallback},
        {"Button_add_stone", &MainViewLayer::addStoneCallback},
        {"Button_number_stone", &MainViewLayer::addStoneCallback},
        {"Button_add_diamond_yellow", &MainViewLayer::addStoneCallback},
        {"Button_open_box", &MainViewLayer::openBoxCallback},
        {"Button_chuanguanyoulidig", &MainViewLayer::clickBtnLevelOpenActivityCallback},
        {"Button_show_fiends", &MainViewLayer::showFiendsCallback},
        {"Button_backTo_map", &MainViewLayer::backToMapCallback},
    };
    // The method pointer is copied into each handler, so the handler holds nothing of the loop;
    // names absent from the layout are skipped.
    for (const Binding& binding : kBindings) {
        if (ui::Widget* button = widget(binding.name))
            button->addClickEventListener([this, action = binding.action](ui::Widget*) { (this->*action)(); });
    }
    // The shop's pictures are decoded on the worker while the finger is down, so that its first frame need not.
    for (const char* opensShop :
         {"Button_shop", "Button_add_stone", "Button_number_stone", "Button_add_diamond_yellow"}) {
        // An addition to the click handler bound above: reading starts when the finger goes down,
        // whether or not a click follows.
        if (ui::Widget* button = widget(opensShop)) {
            button->addTouchEventListener([](ui::Widget*, ui::Widget::TouchEventType type) {
                if (type == ui::Widget::TouchEventType::Began)
                    ShopViewLayer::readAhead();
            });
        }
    }
    // Kept out of the table because its method takes the sender, which the table's signature has
    // no room for.
    if (auto* bigGift = widget("Button_bigGift"))
        bigGift->addClickEventListener([this](ui::Widget* sender) { showBigGift(sender); });
}

void MainViewLayer::moveCoinLabels() {
    if (!Image_sprite_yellow || !Image_sprite_blue)
        return;
    const Size visible = Director::getInstance()->getVisibleSize();
    // Falls back to a width of 720 when none is reported. With a width of 720 and a yellow icon 60
    // wide, both icons get x = 360 - 60 = 300; the blue one uses the yellow one's width so that
    // they line up.
    const float centreX = (visible.width > 0 ? visible.width : 720) / 2;
    const float x = centreX - Image_sprite_yellow->getBoundingBox().size.width;
    Image_sprite_yellow->setPositionX(x);
    Image_sprite_blue->setPositionX(x);
    // Out of the icons, so that an icon's pop does not scale its number.
    for (const char* name : {"AtlasLabel_sp_yellow_num", "AtlasLabel_sp_blue_num"}) {
        ui::Widget* label = widget(name);
        // Needs two levels above the label, the icon and the icon's parent. A label without them
        // stays where it is.
        if (!label || !label->getParent() || !label->getParent()->getParent())
            continue;
        Node* icon = label->getParent();
        Node* target = icon->getParent();
        // The world position must be taken while the label is still the icon's child, and after
        // the icons have moved. Converting it back in the new parent's space keeps the label at
        // the same spot on the screen.
        const Vec2 world = icon->convertToWorldSpace(label->getPosition());
        label->moveToParent(target);
        label->setPosition(target->convertToNodeSpace(world));
    }
}

// Relies on init having registered the two armature files. If a figure cannot be created, its
// button simply stays without one.
void MainViewLayer::startAnimations() {
    if (Button_add_power) {
        if (Armature* energy = Armature::create("tili")) {
            energy->setPosition(37, 38);
            energy->setScale(0.38f);
            energy->play("tili");
            Button_add_power->addChild(energy);
        }
    }
    if (Button_add_stone) {
        if (Armature* glitter = Armature::create("zhuangshi")) {
            const Size size = Button_add_stone->getContentSize();
            glitter->setPosition(size.width / 2, size.height / 2 + 1);
            glitter->setScale(0.4788f);
            glitter->play("zhuangshi");
            Button_add_stone->addChild(glitter);
        }
    }
    // Runs on through changes of view until the lost view stops it.
    if (m_backToMap)
        m_backToMap->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(0.8f, 1.1f), ScaleTo::create(0.8f, 1.0f))));
}

void MainViewLayer::refreshAchievements() const {
    AchievementManager* achievements = AchievementManager::getInstance();
    GlobalData* data = GlobalData::getInstance();
    // The highest level is the one reached, not passed, so level 1 counts as 0 levels and level 9
    // as 8.
    achievements->updateAchieveCount(ACHI_LEVELS_PASSED, highestLevel() - 1);
    achievements->updateAchieveCount(ACHI_SKILLS_OWNED, data->getSkillNumber(1));
    int grades = 0;
    // Sums the grades gained above the first over heroes 1 to 5: grades 3, 1, 1, 2, 1 give 2 + 0 +
    // 0 + 1 + 0 = 3.
    for (HeroID hero = 1; hero <= 5; ++hero)
        grades += data->getPlayerData(hero).grade - 1;
    achievements->updateAchieveCount(ACHI_HERO_GRADES, grades);
    achievements->updateAchieveCount(ACHI_MAX_ENERGY, toReal(data->getMaxPower()));
}

// Runs on each entry into a running scene, so the time call repeats when the layer is attached
// again, unlike the work in init.
void MainViewLayer::onEnter() {
    Layer::onEnter();
    GlobalData::getInstance()->getHttpTimeStamp();
}

// Looks only in the map filled by findWidgets and never searches the layout. Null means that the
// name is not in the map; callers must test for it.
ui::Widget* MainViewLayer::widget(const std::string& name) const {
    const auto found = m_widgets.find(name);
    return found == m_widgets.end() ? nullptr : found->second;
}

// An unknown name is ignored silently, so a misspelt one shows up only as a widget that does not
// change.
void MainViewLayer::showWidget(const char* name, bool visible) const {
    if (ui::Widget* found = widget(name))
        found->setVisible(visible);
}

void MainViewLayer::setBtnEnabled(bool enabled) {
    for (ui::Widget* button : {static_cast<ui::Widget*>(Button_add_power), static_cast<ui::Widget*>(Button_add_stone),
                               static_cast<ui::Widget*>(m_backToMap)}) {
        if (button)
            button->setEnabled(enabled);
    }
}

// Changes only whether touches are taken and leaves the enabled state to setBtnEnabled. It covers
// the number widgets too, because they open the same views as the add buttons.
void MainViewLayer::setCanTouch(bool canTouch) {
    for (const char* name : {"Button_add_power", "Button_power_number", "Button_add_stone", "Button_number_stone"}) {
        if (ui::Widget* button = widget(name))
            button->setTouchEnabled(canTouch);
    }
}

// The button's visibility is itself the stored answer: getCanBackToMap reads it back, so there is
// no separate flag to keep in step.
void MainViewLayer::setCanBackToMap(bool canBack) {
    if (m_backToMap)
        m_backToMap->setVisible(canBack);
}

bool MainViewLayer::getCanBackToMap() const {
    return m_backToMap && m_backToMap->isVisible();
}

// Disables as well as hides, since showInMap may make the button visible again; the disabled state
// remains. May be called repeatedly, or with no button at all.
void MainViewLayer::hideadsBtn() {
    if (!m_adsButton)
        return;
    m_adsButton->setEnabled(false);
    m_adsButton->setVisible(false);
}

// Visibility alone does not settle it, because a button that hideadsBtn has disabled can be made
// visible later.
bool MainViewLayer::isAdsButtonShown() const {
    return m_adsButton && m_adsButton->isVisible() && m_adsButton->isEnabled();
}

// A type below zero or past the end of the array answers false instead of reading outside it.
bool MainViewLayer::isRefreshing(int type) const {
    return type >= 0 && type < static_cast<int>(m_refresh.size()) && m_refresh[static_cast<size_t>(type)];
}

// Empties both columns before filling them, since they are static and may still hold what an
// earlier layer put there.
void MainViewLayer::initBtnIconPos() {
    s_activityColumn.fill(nullptr);
    s_featureColumn.fill(nullptr);
    s_activityColumnY.fill(0);
    s_featureColumnY.fill(0);
    // Generic over the name list because the two arrays differ in length; slots beyond the list
    // stay null with height 0.
    const auto fill = [this](const auto& names, Column& column, std::array<float, kColumnSlots>& ys) {
        size_t slot = 0;
        for (const char* name : names) {
            column[slot] = widget(name);
            if (column[slot])
                ys[slot] = column[slot]->getPositionY();
            ++slot;
        }
    };
    fill(kActivityColumn, s_activityColumn, s_activityColumnY);
    fill(kFeatureColumn, s_featureColumn, s_featureColumnY);
}

// Moves the visible buttons up into the first saved heights. With heights 900, 800 and 700 and the
// second button hidden, the third goes to 800. Working from the saved heights rather than the
// current ones gives the same result on repeated calls and lets a button shown again take its
// place back.
void MainViewLayer::updateBtnIconPos() {
    const auto closeUp = [](const Column& column, const std::array<float, kColumnSlots>& ys) {
        size_t next = 0;
        for (ui::Widget* button : column) {
            // The index advances only for a visible button, and this is what closes the gap.
            if (button && button->isVisible())
                button->setPositionY(ys[next++]);
        }
    };
    closeUp(s_activityColumn, s_activityColumnY);
    closeUp(s_featureColumn, s_featureColumnY);
}

// Toggles the panel, with its visibility as the state. It stays visible until the closing fade has
// ended, so a press during that fade starts the closing again rather than opening it.
void MainViewLayer::showButtonUI() {
    Util::playSoundButtonPress();
    if (!m_panel)
        return;
    std::vector<ui::Widget*> buttons;
    for (const char* name : kPanelButtons) {
        if (ui::Widget* button = widget(name))
            buttons.push_back(button);
    }
    // Drops a fade still under way, so that an earlier sequence cannot hide the panel or change
    // its opacity during the new one.
    m_panel->stopAllActions();
    if (!m_panel->isVisible()) {
        m_panel->setOpacity(0);
        for (ui::Widget* button : buttons)
            button->setScale(0);
        // Show comes first because the panel is still hidden. The button list is captured by
        // value: the callback runs after this method has returned.
        m_panel->runAction(
            Sequence::create(Show::create(), Spawn::create(FadeIn::create(0.2f), CallFunc::create([buttons] {
                                                               for (ui::Widget* button : buttons)
                                                                   button->runAction(popAction());
                                                           }))));
        // Rotation 0 stands for closed and 45 for open; the test avoids turning a sign that has
        // already turned.
        if (m_showAdd && m_showAdd->getRotation() == 0)
            m_showAdd->runAction(RotateTo::create(0.2f, 45));
        return;
    }
    // An opening cut short may have left the panel half faded and buttons partly grown, so the
    // closing starts from full values.
    m_panel->setOpacity(255);
    for (size_t k = 0; k < buttons.size() && k < 4; ++k)
        buttons[k]->setScale(1);
    // The buttons shrink while the panel fades, both in 0.2 seconds. Hide must come last, or
    // neither would be seen.
    m_panel->runAction(Sequence::create(Spawn::create(CallFunc::create([buttons] {
                                                          for (ui::Widget* button : buttons)
                                                              button->runAction(ScaleTo::create(0.2f, 0));
                                                      }),
                                                      FadeOut::create(0.2f)),
                                        Hide::create()));
    if (m_showAdd && m_showAdd->getRotation() != 0)
        m_showAdd->runAction(RotateTo::create(0.2f, 0));
}

// Every mode but the level view first passes through a common reset, so a branch need only state
// how it differs from that. A button the reset hides stays hidden unless the branch shows it.
void MainViewLayer::showIn(int mode) {
    NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    // Recorded before the early return, so the level view is remembered too.
    m_viewType = mode;
    if (mode == kLevelView) {
        // The qualified call runs the base version directly and bypasses any override in this
        // class.
        Node::setVisible(false);
        engine::Resident<MainViewLayer>::hide();
        return;
    }
    Node::setVisible(true);
    // Attaches the layer again only if it has no parent and is the resident one; a layer placed by
    // someone else is left where it is.
    if (!getParent() && engine::Resident<MainViewLayer>::peek() == this)
        engine::Resident<MainViewLayer>::showIn(nullptr, kZOrder);
    const bool growthOpen = guide->isSystemLevelEnough(kGuideFeatureGrowth, highestLevel());
    if (Button_show_fiends) {
        Button_show_fiends->setVisible(growthOpen);
        Button_show_fiends->setPosition(m_places.showFiends);
    }
    // Goes with hiding the panel just below: showButtonUI takes rotation 0 to mean closed.
    if (m_showAdd)
        m_showAdd->setRotation(0);
    for (const char* name : {"Image_hidde", "Button_shop", "Button_costDiamond_activity", "Button_march_activity",
                             "Button_bigGift", "Button_announce", "Button_youxifuben", "Button_chuanguanyoulidig"})
        showWidget(name, false);
    if (m_videoButton)
        m_videoButton->setVisible(false);
    if (m_adsButton)
        m_adsButton->setVisible(false);
    if (Button_open_box) {
        // Undoes the shift made by the lost view. The time gift is removed here as well, so that
        // entering the lost view twice does not leave two of them.
        Button_open_box->setPosition(m_places.openBox);
        if (Node* parent = Button_open_box->getParent(); parent && parent->getChildByTag(kTimeGiftTag))
            parent->removeChildByTag(kTimeGiftTag);
    }
    // Cleared for every mode; showInMap sets it again for the map.
    s_inMapMode = false;

    const auto showCoins = [this](bool visible) {
        for (const char* name : kCoinWidgets)
            showWidget(name, visible);
    };
    const bool lotteryOpen = guide->isSystemLevelEnough(kGuideFeatureLottery, highestLevel());
    switch (mode) {
    case kMapView:
        showInMap();
        showCoins(false);
        showWidget("Button_setting", true);
        // Two conditions must hold: the guide's level for the feature and a highest level of at
        // least 6.
        if (Button_open_box)
            Button_open_box->setVisible(lotteryOpen && highestLevel() >= kLotteryLevel);
        setCanBackToMap(false);
        showWidget("Button_youxifuben", true);
        // Coming back to the map during a spring or lantern dungeon opens that map again straight
        // away.
        if (DungeonsManager* dungeons = DungeonsManager::getInstance();
            dungeons->m_inSpringDungeon || dungeons->m_inLanternDungeon)
            showSpringMap();
        // Has to follow showInMap, which makes the ads button visible again.
        if (!KeyValueStore::getInstance()->getBoolForKey("Adisused", true))
            hideadsBtn();
        break;
    case kLotteryView:
    case kGrowView:
        showCoins(true);
        showWidget("Button_setting", false);
        if (Button_show_fiends)
            Button_show_fiends->setVisible(false);
        if (Button_open_box)
            Button_open_box->setVisible(false);
        setCanBackToMap(true);
        break;
    // The only view with the shifted button places and the time gift. During a boss rush the
    // friends button, the box and the way back to the map are all withheld.
    case kLoseView: {
        showCoins(true);
        showWidget("Button_setting", false);
        const bool rush = inBossRush();
        if (Button_show_fiends) {
            Button_show_fiends->setVisible(growthOpen && !rush);
            Button_show_fiends->setPosition(m_places.showFiendsLost);
        }
        if (Button_open_box) {
            Button_open_box->setVisible(lotteryOpen && !rush && highestLevel() >= kLotteryLevel);
            Button_open_box->setPosition(m_places.openBoxLost);
        }
        setCanBackToMap(!rush);
        // Ends the endless pulse; the scale is reset because the stop may catch it anywhere
        // between 1.0 and 1.1.
        if (m_backToMap) {
            m_backToMap->stopAllActions();
            m_backToMap->setScale(1);
        }
        // Comes after the box button has been moved, since the gift is placed relative to it.
        showTimeGift();
        break;
    }
    // The two views differ only in the coins: the win view shows them and the tree view does not.
    case kWinView:
    case kTreeView:
        showCoins(mode == kWinView);
        showWidget("Button_setting", false);
        if (Button_show_fiends)
            Button_show_fiends->setVisible(false);
        if (Button_open_box)
            Button_open_box->setVisible(false);
        setCanBackToMap(false);
        break;
    // Leaves the box button's visibility as the previous view had it, and the friends button as
    // the common part set it.
    default:
        showCoins(true);
        showWidget("Button_setting", false);
        setCanBackToMap(true);
        break;
    }
}

// Shows again what showIn has just hidden, each button by its own switch: server settings, running
// activities, the game version or an earlier purchase.
void MainViewLayer::showInMap() {
    ArmatureDataManager::getInstance()->addArmatureFileInfo("guochang.ExportJson");
    s_inMapMode = true;
    GlobalData* data = GlobalData::getInstance();
    NewPlayerGuiderManager* guide = NewPlayerGuiderManager::getInstance();
    showWidget("Button_chuanguanyoulidig", data->server.m_levelMilestonesOn);
    // Offered only while it has not been bought, and not at all in game version 2.
    showWidget("Button_bigGift", game_version != 2 && !GlobalData::getSafeBoolForKey("BOUGHT_BIG_GIFT", false));
    if (guide->isSystemLevelEnough(kGuideFeatureSignIn, highestLevel()))
        guide->startGuidByTimePoint(15);
    showWidget("Button_announce", data->server.m_announcementOn);
    runLaunchPopups();
    const AchievementManager* achievements = AchievementManager::getInstance();
    showWidget("Button_costDiamond_activity", achievements->m_costDiamondOn);
    showWidget("Button_march_activity", achievements->m_collectPeachOn);
    // Game version 2 has neither the shop nor the video and ads buttons.
    const bool sold = game_version != 2;
    showWidget("Button_shop", sold);
    if (m_videoButton)
        m_videoButton->setVisible(sold);
    if (m_adsButton)
        m_adsButton->setVisible(sold);
}

// Opens at most one offer for each time m_firstMapShow is set: the update gift if this version's
// has not been taken, otherwise the big gift if its conditions hold.
void MainViewLayer::runLaunchPopups() {
    GlobalData* data = GlobalData::getInstance();
    if (!data->map.m_firstMapShow)
        return;
    // The map is built beneath the start-up screen; its offers wait until the player has pressed start.
    const Scene* running = Director::getInstance()->getRunningScene();
    // Leaves the flag set, so the next showInMap tries again.
    if (running && running->getChildByTag(WelcomeViewLayer::kTag))
        return;
    KeyValueStore* store = KeyValueStore::getInstance();
    // Read before it is raised below, so the first run sees 0 and gets no big gift. That run
    // stores 1, and from then on the big gift can open at level 6 or above if it is not yet
    // bought.
    const int entries = store->getIntegerForKey("ENTER_GAME_TIMES", 0);
    // The version is part of the key, so a new version starts with its gift not taken.
    const bool updateTaken = GlobalData::getSafeBoolForKey("Updated_" + data->host.m_version, false);
    if (!updateTaken) {
        openSideView("update gift", "UpdateGiftViewLayer");
    } else if (entries >= 1 && !GlobalData::getSafeBoolForKey("BOUGHT_BIG_GIFT", false) &&
               highestLevel() >= kLotteryLevel) {
        showBigGift(nullptr);
    }
    if (entries == 0) {
        store->setIntegerForKey("ENTER_GAME_TIMES", 1);
        store->flush();
    }
    // Cleared last, after the offers, so that later visits to the map in this run return at the
    // top.
    data->map.m_firstMapShow = false;
}

// Shared by the early reading and the showing, so both follow the same conditions. It also
// guarantees showTimeGift a box button with a parent, which that method uses without testing.
bool MainViewLayer::showsTimeGift() const {
    return highestLevel() >= kTimeGiftLevel && !inBossRush() && Button_open_box && Button_open_box->getParent();
}

// The energy bar is prepared for either result; the time gift belongs to the lost view alone.
void MainViewLayer::readAheadResultsForm(bool won) const {
    readAheadEnergyBar();
    if (!won)
        readAheadTimeGift();
}

void MainViewLayer::readAheadTimeGift() const {
    if (!showsTimeGift())
        return;
    TextureCache* textures = TextureCache::getInstance();
    // Yields nothing while the frame is not in the cache, and the button's texture is then not
    // read ahead.
    if (const SpriteFrame* button = SpriteFrameCache::getInstance()->getSpriteFrameByName(kTimeGiftButton))
        textures->readAhead(button->getTexture(), Util::copyAhead);
    // Once the figure's file is registered there is no sheet left to prepare.
    if (!ArmatureDataManager::getInstance()->hasArmatureFileInfo(kTimeGiftFigure))
        Util::readSheetAhead(kTimeGiftSheet, Util::copyAhead);
}

void MainViewLayer::showTimeGift() {
    if (!showsTimeGift())
        return;
    ui::Button* gift = ui::Button::create(kTimeGiftButton, {}, {}, ui::TextureSource::Frame);
    gift->setAnchorPoint({0.5f, 0.5f});
    // Stands 140 above the box button, at whatever place that button has at this moment.
    gift->setPosition(Button_open_box->getPosition() + Vec2(0, 140));
    // showIn finds the gift by this tag and removes it at the next change of view.
    gift->setTag(kTimeGiftTag);
    gift->addClickEventListener([this](ui::Widget*) { clickBtnchaozhilibao(); });
    Button_open_box->getParent()->addChild(gift);
    // No other part of the game loads the time gift's figure, so the button that shows it does.
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kTimeGiftFigure);
    // The button works without its figure if that cannot be created.
    if (Armature* figure = Armature::create("time_gift")) {
        const Size size = gift->getContentSize();
        figure->setPosition(size.width / 2, size.height / 2);
        figure->setScale(0.7932f);
        figure->play("time_gift_1");
        gift->addChild(figure, 100);
    }
}

// Opens the view only if a maker is registered for it; otherwise it writes a log line and returns
// as usual. The caller is not told which happened, so runLaunchPopups clears its flag in both
// cases.
void MainViewLayer::openSideView(const char* action, const char* view) {
    LayerManager* screens = LayerManager::getInstance();
    if (screens->hasViewMaker(view))
        screens->openView(view);
    else
        engine::log("HUD: %s waits for %s", action, view);
}
