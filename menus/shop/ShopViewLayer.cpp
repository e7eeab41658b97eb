/*
 * Runs the shop popup, with one page of diamond packs and one of props paid for in diamonds. init
 * reads the prop counts and prices, finds the widgets, wires the buttons and leaves the shop
 * hidden; popVisibleToSceneTop shows it and closeCallback hides it again without destroying it.
 * Button tags carry the pack or prop number to the buying callbacks. Because m_shown records
 * whether this shop is counted in map.m_openPopupCount, closing, leaving the scene and destruction
 * take it off only once. update compares the diamond balance every frame, so a change made
 * elsewhere reaches the label too.
 */
#include "menus/shop/ShopViewLayer.h"

#include "data/CommonData.h"
#include "data/GameConfig.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/tables/MenuTables.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widgets.h"
#include "features/activities/CommonActivityManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/recharge/LevelAndRechargeOpenManager.h"
#include "level/PropDialog.h"
#include "menus/LayerManager.h"
#include "services/GameSound.h"
#include "services/Util.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

constexpr const char* kSheet = "ShopView/Plist.plist";
constexpr int kPackCount = 5;
// Packs 1 to 5 carry the tags 1000 to 1004, and the button inside a pack's item has the same tag
// as the item.
constexpr int kFirstPackTag = 1000;
// A pack's tag and the tag of its base amount label add up to this: pack 1 has 1000 and 540, pack
// 5 has 1004 and 536.
constexpr int kBaseLabelTagSum = 1540;
constexpr int kFirstPropTag = 4000;

// Guards the indexing of m_counts and m_prices, since prop numbers also arrive from button tags.
bool isProp(int prop) {
    return prop >= 0 && prop < kPropCount;
}

/// The decimal digits of a count; 1 for 0.
int digitsOf(int value) {
    int digits = 1;
    // Widened to long long before negation, because the lowest int has no positive counterpart in
    // int. 1234 goes through 123 and 12 to 1, which gives 4 digits.
    for (long long rest = value < 0 ? -static_cast<long long>(value) : value; rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

ui::Widget* findWidget(const Node* under, const char* name) {
    return ui::findUnder<ui::Widget>(under, name);
}

// A label the layout lacks is skipped silently.
void setText(const Node* under, const char* name, const std::string& text) {
    if (auto* label = ui::findUnder<ui::TextWidget>(under, name))
        label->setString(text);
}

} // namespace

// Gives the index into shopPropPic for the flying picture after a purchase. A value outside the
// three cases falls back to row 0, so the index stays in range.
int ShopViewLayer::pictureRow(Enum_Prop prop) {
    switch (prop) {
    case PROP_BOMB:
        return 0;
    case PROP_SHIELD:
        return 1;
    case PROP_PICK:
        return 2;
    }
    return 0;
}

ShopViewLayer::ShopViewLayer() {
    // Starts each new shop with the automatic recharge view off; it must be switched on again
    // before an opening can bring that view up.
    s_autoOpenPushView = false;
    setLocalZOrder(kZOrder);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

ShopViewLayer::~ShopViewLayer() {
    // The observer added in init captures this, so it must be gone before the object is.
    NotificationCenter::getInstance()->removeAllObservers(this);
    if (Singleton<GlobalData>::peek()) {
        GlobalData::getInstance()->updateUserData(UpdateType::ShopLeft);
        // Still true only if neither closeCallback nor onExit has taken the shop off the count.
        if (m_shown)
            --GlobalData::getInstance()->map.m_openPopupCount;
    }
    if (Instance == this)
        Instance = nullptr;
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    for (const char* texture : {"ShopView/Plist.png", "ShopView/diamond_bg.png", "ShopView/diamond_bg3.png"})
        TextureCache::getInstance()->removeTextureForKey(texture);
}

// Fills m_counts and m_prices. Validity is checked once after the loop, so on failure the arrays
// may hold part of the data; init then fails and the shop is not used.
bool ShopViewLayer::readPropConfig() {
    const std::string text = FileUtils::getInstance()->getStringFromFile(PropDialog::kConfigFile);
    const JsonDocument config(text);
    if (text.empty() || !config.isParsed() || !config.root().isObject()) {
        engine::log("get prop_config json data err!");
        return false;
    }
    for (int prop = 0; prop < kPropCount; ++prop) {
        // Each PROP_ITEM_n entry is an array with the count at 0 and the price at 1, both limited
        // to 0 to 1,000,000.
        const JsonValue item = config[format("PROP_ITEM_%d", prop)];
        m_counts[static_cast<size_t>(prop)] = item[0].requireInRange(0, 1'000'000);
        m_prices[static_cast<size_t>(prop)] = item[1].requireInRange(0, 1'000'000);
    }
    if (!config.isValid()) {
        engine::log("get prop_config json data err!");
        return false;
    }
    return true;
}

// The prop data is read before the layout, since setUpProps writes it into the labels. Any failure
// up to findWidgets ends init before Instance is set or an observer is added.
bool ShopViewLayer::init() {
    // The popup base's own init would count the shop open from the start; the shop counts while it is shown.
    if (!initWithColor(kBackdrop) || !readPropConfig())
        return false;
    listenToKeys();
    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    if (!layout) {
        logWarningf("Shop", "no shop: %s cannot be used", kLayoutFile);
        return false;
    }
    // Must run before anything else is added as a child, because findWidgets takes the last child
    // to be the layout. Adding the shine particles first would make it search those.
    if (!findWidgets())
        return false;
    Instance = this;
    Util::popView(m_panel);
    if (auto* close = ui::findUnder<ui::Widget>(m_panel, "Button_close"))
        close->addClickEventListener([this](ui::Widget*) { closeCallback(); });
    // A player's tap passes true to get the tab sound; switches made by code pass false.
    for (ui::Widget* tab : {m_diamondTab, m_propTab})
        tab->addClickEventListener([this](ui::Widget* sender) { clickShopBtnCallback(sender, true); });
    updateDiamondNum();
    ParticleSystem* shine = ParticleSystem::create("particle_shine.plist");
    const Size visible = Director::getInstance()->getVisibleSize();
    shine->setPosition(visible.width / 2, visible.height / 2);
    addChild(shine);
    setUpPacks();
    setUpProps();
    scheduleUpdate();
    // Shows the shop first and then selects the diamonds page. It works only while a shop exists;
    // openWhenAsked covers the time before that.
    NotificationCenter::getInstance()->addObserver(
        this,
        [this](Ref*) {
            popVisibleToSceneTop();
            setOpenShopType(kDiamondsPage);
        },
        kOpenDiamondsPageMsg);
    // Hidden until an opener shows it.
    setVisible(false);
    return true;
}

// Lets a request for the diamonds page build the shop on demand. The listener is registered under
// the owner but captures nothing from it.
void ShopViewLayer::openWhenAsked(Ref* owner) {
    NotificationCenter::getInstance()->addObserver(
        owner,
        [](Ref*) {
            // A shop already made hears it itself.
            if (Resident<ShopViewLayer>::peek())
                return;
            // A null result means that the shop could not be made, and the request is then
            // dropped.
            if (ShopViewLayer* shop = getInstance()) {
                shop->popVisibleToSceneTop();
                shop->setOpenShopType(kDiamondsPage);
            }
        },
        kOpenDiamondsPageMsg);
}

// Builds the hidden shop before it is needed and keeps weak pointers to the textures set aside
// meanwhile, for readAhead to work through.
void ShopViewLayer::makeAhead() {
    if (Resident<ShopViewLayer>::peek())
        return;
    TextureCache* textures = TextureCache::getInstance();
    textures->beginSetAside();
    ShopViewLayer* shop = getInstance();
    // Called even when getInstance returned null, so that the section opened by beginSetAside is
    // closed on both paths.
    std::vector<WeakPtr<Texture2D>> setAside = textures->endSetAside();
    if (shop)
        shop->m_setAside = std::move(setAside);
}

void ShopViewLayer::readAhead() {
    // Uses peek so that reading ahead never builds a shop itself.
    const ShopViewLayer* shop = Resident<ShopViewLayer>::peek();
    if (!shop)
        return;
    // Copied a picture a frame as they arrive, so the pop-in neither decodes nor copies the pages and pictures that
    // the screen under it does not show.
    for (const WeakPtr<Texture2D>& picture : shop->m_setAside)
        TextureCache::getInstance()->readAhead(picture.get(), Util::copyAhead);
}

// Makes the dialog at the first information click and reuses it. After one failure
// m_propDialogFailed stops further tries, so the warning is logged once and later calls return
// null.
PropDialog* ShopViewLayer::propDialog() {
    if (m_propDialog || m_propDialogFailed)
        return m_propDialog;
    m_propDialog = PropDialog::create();
    if (!m_propDialog) {
        m_propDialogFailed = true;
        logWarning("Shop", "the shop has no prop dialog; the props' information buttons do nothing");
        return nullptr;
    }
    m_propDialog->loadData(PropDialog::kShopMode);
    addChild(m_propDialog, kPropDialogZOrder);
    // -1 is no prop's number; showPropCallback follows with the tag of the button clicked.
    m_propDialog->showDialog(-1);
    return m_propDialog;
}

bool ShopViewLayer::findWidgets() {
    // The layout is taken to be the newest child; with no children the pointer is null.
    Node* layout = getChildren().empty() ? nullptr : getChildren().back();
    m_panel = ui::findChild<Node>(layout, "root/Image_bomb_box");
    m_diamondTab = findWidget(m_panel, "Button_shop_button");
    m_propTab = findWidget(m_panel, "Button_shop_button2");
    m_titleBg = findWidget(m_panel, "Image_title_bg");
    m_diamondLabel = ui::findUnder<ui::TextWidget>(m_panel, "AtlasLabel_current_diamond");
    m_diamondList = findWidget(m_panel, "Image_diamond_bg3");
    m_propList = findWidget(m_panel, "Image_diamond_bg3_1");
    // All seven are required because other methods use them without a null test. A widget added to
    // this list gains the same guarantee; one left out needs its own check.
    if (!m_panel || !m_diamondTab || !m_propTab || !m_titleBg || !m_diamondLabel || !m_diamondList || !m_propList) {
        logWarningf("Shop", "no shop: %s lacks a widget it needs", kLayoutFile);
        return false;
    }
    return true;
}

// Wires each pack's button and then fills in the amounts. A missing item is logged and skipped, so
// the other packs still sell.
void ShopViewLayer::setUpPacks() {
    for (int pack = 1; pack <= kPackCount; ++pack) {
        const int tag = kFirstPackTag - 1 + pack;
        Node* item = m_diamondList->getChildByTag(tag);
        if (!item) {
            logWarningf("Shop", "diamond pack %d is missing from %s", pack, kLayoutFile);
            continue;
        }
        if (auto* button = dynamic_cast<ui::Widget*>(item->getChildByTag(tag)))
            button->addClickEventListener([this](ui::Widget* sender) { buyDiamondCallback(sender); });
    }
    showPackAmounts();
}

// Splits a pack's total into a base and a bonus: with 120 diamonds and a bonus of 20 the labels
// read 100 and 20. It can be run repeatedly, and it runs at each opening because the amounts may
// arrive after the shop was made.
void ShopViewLayer::showPackAmounts() {
    const GlobalData* data = GlobalData::getInstance();
    for (int pack = 1; pack <= kPackCount; ++pack) {
        const int tag = kFirstPackTag - 1 + pack;
        Node* item = m_diamondList->getChildByTag(tag);
        if (!item)
            continue;
        const std::string key = priceKeyItem[static_cast<size_t>(pack - 1)];
        // Field 4 of the pack's local record is the bonus; field 2, read below, is the price text.
        const int bonus = data->getLocalInt(key, 4);
        const int diamonds = diamondItem[static_cast<size_t>(pack - 1)];
        // A pack whose diamonds are not known yet would sell nothing for its price: it waits, unseen.
        item->setVisible(diamonds > 0);
        if (auto* button = dynamic_cast<ui::Widget*>(item->getChildByTag(tag)))
            setText(button, "BitmapFontLabel_price", data->getLocalString(key, 2));
        // Pack 3 has tag 1002, so its base label is the one tagged 538. The max keeps the number
        // from going negative while the total is still below the bonus.
        if (auto* base = ui::findUnderByTag<ui::TextWidget>(item, kBaseLabelTagSum - tag))
            base->setString(Util::toStirng(std::max(0, diamonds - bonus)));
        if (auto* present = dynamic_cast<ui::TextWidget*>(item->findDescendantByName("BitmapFontLabel_present"))) {
            present->setString(Util::toStirng(bonus));
            present->setVisible(bonus > 0);
        }
    }
}

// Retags the buy and show buttons with the plain prop number, which their callbacks read back. The
// item keeps 4000 plus that number, and buyPropCallback finds it again by that tag.
void ShopViewLayer::setUpProps() {
    for (int prop = 0; prop < kPropCount; ++prop) {
        Node* item = m_propList->getChildByTag(kFirstPropTag + prop);
        if (!item) {
            logWarningf("Shop", "prop %d is missing from %s", prop, kLayoutFile);
            continue;
        }
        if (auto* buy = findWidget(item, "Button_buy")) {
            buy->setTag(prop);
            buy->addClickEventListener([this](ui::Widget* sender) { buyPropCallback(sender); });
        }
        if (auto* show = findWidget(item, "Button_show")) {
            show->setTag(prop);
            show->addClickEventListener([this](ui::Widget* sender) { showPropCallback(sender); });
        }
        const int count = m_counts[static_cast<size_t>(prop)];
        setText(item, "AtlasLabel_num", format("X%d", count));
        setText(item, "AtlasLabel_about_num", format("%d", count));
        setText(item, "AtlasLabel_cost", Util::toStirng(m_prices[static_cast<size_t>(prop)]));
    }
}

// A number outside the props gives 0, here and in priceOf, instead of reading past the array.
int ShopViewLayer::countOf(Enum_Prop prop) const {
    return isProp(prop) ? m_counts[static_cast<size_t>(prop)] : 0;
}

int ShopViewLayer::priceOf(Enum_Prop prop) const {
    return isProp(prop) ? m_prices[static_cast<size_t>(prop)] : 0;
}

// Needs both a parent and visibility, as a closed shop stays in the scene hidden. The qualified
// call goes to Node's own version even if a subclass overrides isVisible.
bool ShopViewLayer::isShown() const {
    return getParent() && Node::isVisible();
}

void ShopViewLayer::onExit() {
    BaseViewLayer::onExit();
    if (!m_shown || !Singleton<GlobalData>::peek())
        return;
    // Covers a scene that goes away while the shop is still open. Clearing the flag first keeps
    // the destructor from lowering the count a second time.
    m_shown = false;
    --GlobalData::getInstance()->map.m_openPopupCount;
    NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
}

// Opens the shop, attaching it to the running scene if it has no parent yet. If that fails it
// returns before the sound, the count and the notification, so nothing has to be undone.
void ShopViewLayer::popVisibleToSceneTop() {
    // The shop may be made before the packs' amounts are read at launch.
    showPackAmounts();
    if (!getParent())
        Resident<ShopViewLayer>::showIn(nullptr, kZOrder);
    if (!getParent()) {
        logWarning("Shop", "no running scene to show the shop in");
        return;
    }
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
    setVisible(true);
    // Ends a pop-in that is still running, so that two of them do not work on the panel's scale
    // together.
    m_panel->stopAllActions();
    Util::popView(m_panel);
    // A second opening of a shop already up replays its pop-in only: a second "shown" would pause the screen beneath
    // for one close too many.
    if (!m_shown) {
        m_shown = true;
        ++GlobalData::getInstance()->map.m_openPopupCount;
        NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
    }
    const CommonActivityManager* activities = CommonActivityManager::getInstance();
    // Opens the recharge view on top only when the activity data is ready, activity 0 is open, no
    // lottery is running and s_autoOpenPushView is set. The constructor and closeCallback both
    // clear that flag, so one setting does not carry over past a close.
    if (activities->isServerActivityInfoReady() && activities->isActivityOpen(0) &&
        !LevelAndRechargeOpenManager::getInstance()->inLottery && s_autoOpenPushView)
        LayerManager::getInstance()->openView("RechargeActivityView");
}

void ShopViewLayer::closeCallback() {
    // Runs before the visibility test, so the prop numbers are refreshed even when the shop is
    // already hidden.
    GlobalData::getInstance()->updatePropNum();
    if (!isShown())
        return;
    GameSound::getInstance()->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    // The shop is only hidden and keeps its parent, so the next opening needs no rebuilding.
    setVisible(false);
    s_autoOpenPushView = false;
    if (m_shown) {
        m_shown = false;
        --GlobalData::getInstance()->map.m_openPopupCount;
        NotificationCenter::getInstance()->postNotification(kBaseViewClosedNotification);
    }
}

void ShopViewLayer::onKeyReleased(KeyCode key) {
    // The prop dialog over the shop hears the key first and takes it when it is up.
    if (NewPlayerGuiderManager::getInstance()->isInGuiding() || key != KeyCode::Back || !isShown() || !takeBackKey())
        return;
    closeCallback();
}

void ShopViewLayer::setOpenShopType(int type) {
    // Stored before the tab is selected, because clickShopBtnCallback reads it to decide whether
    // the prop tab shows. A type other than the two tested leaves the page and the tabs as they
    // were.
    m_shopType = type;
    if (type == kFullShop || type == kDiamondsPage)
        clickShopBtnCallback(m_diamondTab, false);
}

// Hides both pages and then shows the one that matches the tab's widget name. Renaming a tab in
// the layout would leave both pages hidden.
void ShopViewLayer::clickShopBtnCallback(ui::Widget* tab, bool withSound) {
    if (!tab)
        return;
    if (withSound)
        GameSound::getInstance()->playEffect("sound/ogg/SFX_FiendSelector.ogg");
    setSelectedShopBtn(tab);
    m_diamondList->setVisible(false);
    m_propList->setVisible(false);
    if (tab->getName() == "Button_shop_button2")
        m_propList->setVisible(true);
    else if (tab->getName() == "Button_shop_button")
        m_diamondList->setVisible(true);
    // An opening for diamonds only offers no way to the props; any other type keeps both tabs.
    m_propTab->setVisible(m_shopType != kDiamondsPage);
}

// Resets both tabs to the unselected look first and then raises the chosen one. The order matters
// because the chosen tab is among those reset.
void ShopViewLayer::setSelectedShopBtn(ui::Widget* tab) {
    for (ui::Widget* each : {m_diamondTab, m_propTab}) {
        if (auto* button = dynamic_cast<ui::Button*>(each))
            button->loadTextureNormal("ui_common/shop_button2.png", ui::TextureSource::Frame);
        for (Node* child : each->getChildren())
            child->setOpacity(125);
    }
    if (auto* button = dynamic_cast<ui::Button*>(tab))
        button->loadTextureNormal("ui_common/shop_button.png", ui::TextureSource::Frame);
    for (Node* child : tab->getChildren())
        child->setOpacity(255);
}

// The pack number counts from 0 here: tag 1000 gives 0 and tag 1004 gives 4. A null button gives
// -1 and is refused along with any tag outside that range.
void ShopViewLayer::buyDiamondCallback(ui::Widget* button) {
    Util::playSoundButtonPress();
    const int pack = button ? button->getTag() - kFirstPackTag : -1;
    if (pack < 0 || pack >= kPackCount) {
        logWarningf("Shop", "no diamond pack for the button tagged %d", button ? button->getTag() : -1);
        return;
    }
    GlobalData* data = GlobalData::getInstance();
    // No diamonds are added here. update notices when the balance rises and then refreshes the
    // label.
    data->SDKBuy(priceKeyItem[static_cast<size_t>(pack)]);
    data->SDKSTATICS("STATICS_DIAMOND", "1");
}

// A full stock ends the call quietly, too few diamonds leads to the diamonds page, and any other
// outcome counts as bought and plays the flying picture.
void ShopViewLayer::buyPropCallback(ui::Widget* button) {
    Util::playSoundButtonPress();
    const int prop = button ? button->getTag() : -1;
    if (!isProp(prop)) {
        logWarningf("Shop", "no prop for the button tagged %d", prop);
        return;
    }
    const auto which = static_cast<Enum_Prop>(prop);
    const PropDialog::Purchase outcome = PropDialog::purchase(which, countOf(which), priceOf(which));
    if (outcome == PropDialog::Purchase::StockFull)
        return;
    if (outcome == PropDialog::Purchase::TooFewDiamonds) {
        if (Node* gem = m_panel->findDescendantByName("Image_gem")) {
            // A second tap during the shake would otherwise start from a tilted gem. The turns are
            // absolute angles that take 0.5 seconds in all and end at 0.
            gem->stopAllActions();
            gem->setRotation(0);
            gem->runAction(Sequence::create(RotateTo::create(0.05f, 30), RotateTo::create(0.1f, -30),
                                            RotateTo::create(0.1f, 30), RotateTo::create(0.1f, -30),
                                            RotateTo::create(0.1f, 30), RotateTo::create(0.05f, 0)));
        }
        // m_shopType is left alone, so a player who came from the props keeps that tab to go back
        // to.
        clickShopBtnCallback(m_diamondTab, false);
        return;
    }
    updateDiamondNum();
    Node* item = m_propList->getChildByTag(kFirstPropTag + prop);
    Node* icon = item ? item->findDescendantByName("Image_icon") : nullptr;
    // The purchase is already complete at this point; without an icon only the animation is
    // skipped.
    if (!icon || !icon->getParent())
        return;
    Sprite* picture = Sprite::createWithSpriteFrameName(shopPropPic[static_cast<size_t>(pictureRow(which))]);
    picture->setScale(icon->getScale());
    picture->setPosition(icon->getPosition());
    // Added to the icon's parent because the copied position is in that parent's coordinates.
    icon->getParent()->addChild(picture, 100);
    ParticleSystem* sparkle = ParticleSystem::create("xx.plist");
    sparkle->setScale(1.5f);
    sparkle->setPosition(icon->getPosition());
    sparkle->setAutoRemoveOnFinish(true);
    icon->getParent()->addChild(sparkle, 100);
    makeAnPropItem(picture, icon->getScale(), icon->getScale() + 0.4f);
}

// Plays the sound, lets the node grow and rise by 98 units while it fades, and then removes it.
// The fade waits 0.5 and lasts 0.35 seconds, so it ends together with the 0.85 second growth and
// rise. The node must already have a parent, which RemoveSelf takes it from.
void ShopViewLayer::makeAnPropItem(Node* node, float startScale, float endScale) {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_Match3_Ready.ogg");
    node->setCascadeOpacityEnabled(true);
    node->setScale(startScale);
    node->runAction(Sequence::create(
        EaseIn::create(Spawn::create(ScaleTo::create(0.85f, endScale), MoveBy::create(0.85f, {0, 98}),
                                     Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.35f))),
                       2.8f),
        RemoveSelf::create()));
}

void ShopViewLayer::showPropCallback(ui::Widget* button) {
    Util::playSoundButtonPress();
    // A null button skips propDialog altogether, so no dialog is built for it.
    if (PropDialog* dialog = button ? propDialog() : nullptr)
        dialog->showDialog(button->getTag());
}

void ShopViewLayer::updateDiamondNum() {
    const int diamonds = toReal(GlobalData::getInstance()->getDiamond());
    m_diamondLabel->setString(Util::toStirng(diamonds));
    const int digits = digitsOf(diamonds);
    // Shifts the title right by 11 units for each digit short of six: one digit gives 407, five
    // give 363, and six or more give 352.
    m_titleBg->setPositionX(digits > 5 ? 352.0f : 352.0f + 11.0f * static_cast<float>(6 - digits));
}

void ShopViewLayer::update(float /*dt*/) {
    const int diamonds = toReal(GlobalData::getInstance()->getDiamond());
    if (diamonds != m_lastDiamonds) {
        updateDiamondNum();
        // -1 stands for no balance seen yet, so the first frame sets off no fireworks. After that
        // a rise from 100 to 160 does, while a drop from 160 to 40 only refreshes the label.
        if (m_lastDiamonds != -1 && diamonds > m_lastDiamonds) {
            ParticleSystem* fireworks = ParticleSystem::create("particle_fireworks.plist");
            fireworks->setPosition(m_diamondLabel->getPosition());
            fireworks->setAutoRemoveOnFinish(true);
            m_titleBg->addChild(fireworks);
        }
        m_lastDiamonds = diamonds;
    }
    // Runs every frame, outside the balance test, because the double offer can end without the
    // balance changing in that frame.
    updateDoubleFlag();
}

// The banner and the five pack icons share one condition: the server offers the doubling and the
// player has not used it. Those the layout lacks are skipped.
void ShopViewLayer::updateDoubleFlag() {
    const bool hint = GlobalData::getInstance()->server.m_firstRechargeDoubleOn &&
                      !LevelAndRechargeOpenManager::getInstance()->isFirstRechargeDiamondDoubled();
    if (Node* banner = m_panel->findDescendantByName("Image_x2miaoshu"))
        banner->setVisible(hint);
    for (int pack = 1; pack <= kPackCount; ++pack) {
        Node* item = m_diamondList->getChildByTag(kFirstPackTag - 1 + pack);
        if (Node* icon = item ? item->findDescendantByName(format("Image_x2icon%d", pack)) : nullptr)
            icon->setVisible(hint);
    }
}

// Looks for the row whose level equals the player's highest level exactly, with no nearest match.
// Callers get 0 when no row fits, so 0 may mean "no entry" as well as a listed value.
int ShopViewLayer::getBuyKeyNeedDiamond() const {
    for (const ShopBuyPropNum& row : GCD_SHOP_BUY_PROP_NUM) {
        if (row.level == toReal(GRD_MAXLEVEL_ID))
            return row.keyDiamonds;
    }
    return 0;
}

// The same exact lookup for the yellow coins, again with 0 when the table has no row for the
// level.
int ShopViewLayer::getBuyYellowNum() const {
    for (const ShopBuyPropNum& row : GCD_SHOP_BUY_PROP_NUM) {
        if (row.level == toReal(GRD_MAXLEVEL_ID))
            return row.yellowCoins;
    }
    return 0;
}

// The blue coin counterpart; a change to how the level is matched has to be made in all three
// lookups.
int ShopViewLayer::getBuyBlueNum() const {
    for (const ShopBuyPropNum& row : GCD_SHOP_BUY_PROP_NUM) {
        if (row.level == toReal(GRD_MAXLEVEL_ID))
            return row.blueCoins;
    }
    return 0;
}
