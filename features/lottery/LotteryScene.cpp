// The lottery screen: its life, its layout, the per-frame update and the keys.
#include "features/lottery/LotteryScene.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Resident.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/lottery/LotterySceneHelp.h"
#include "features/recharge/LevelAndRechargeOpenManager.h"
#include "menus/LayerManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/offers/SalesPromotionView.h"
#include "menus/results/FinishScene.h"
#include "services/GameSound.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"

using namespace engine;

namespace {

// The feature type under which the guide configuration lists the lottery's opening level.
constexpr int kLotteryFeature = 5;
// From this highest level the help button shows and the rules open by themselves once.
constexpr int kRulesLevel = 7;
// From this highest level the destructor gives back the keys that FinishScene holds.
constexpr int kStashReturnLevel = 8;
// From this highest level a player who still has keys may leave for the map.
constexpr int kBackToMapLevel = 9;
constexpr const char* kAutoHelpKey = "AutoOpenLotteryHelpView";
constexpr float kEnterGuideDelay = 0.2f;

constexpr std::array<const char*, 6> kEffects{"sound/ogg/RescueStart.ogg",
                                              "sound/ogg/SFX_Rescue_KeyTurning.ogg",
                                              "sound/ogg/SFX_Rescue_CageBreakSplinter.ogg",
                                              "sound/ogg/SFX_Rescue_MeteorDust.ogg",
                                              "sound/ogg/SFX_Rescue_Jackpot.ogg",
                                              "sound/ogg/Evolve.ogg"};
constexpr std::array<const char*, 4> kBurstTextures{"key_draw/xg01.png", "key_draw/xg02.png", "key_draw/xg03.png",
                                                    "key_draw/xg04.png"};
// The order counts: the constructor loads all but the last sheet at once and brings the last one
// in the background, so a new sheet belongs before it.
constexpr std::array<const char*, 5> kSheets{"fiends.plist", "key_draw/Plist.plist", "LotteryView/Plist.plist",
                                             "LotteryFiend/Plist.plist", "LotteryFiend/Plist1.plist"};
// The constructor does not load these; the destructor drops them from the cache together with the
// rest.
constexpr std::array<const char*, 9> kLooseTextures{"LotteryView/liuxingjiemianshanguang.png",
                                                    "LotteryFiend/lotteryskill_1/lotteryskill_10.png",
                                                    "LotteryFiend/jiesuojiemiandibanggjsdkg.png",
                                                    "key_draw/rescue_background.jpg",
                                                    "key_draw/Rules_of_the_interface.png",
                                                    "key_draw/shoufaqijian.png",
                                                    "key_draw/xiguazhi.png",
                                                    "key_draw/zaxiguayun1.png",
                                                    "key_draw/zaxiguayun2.png"};

int highestLevel() {
    return toReal(GRD_MAXLEVEL_ID);
}

int keys() {
    return toReal(GlobalData::getInstance()->getKeyNumber());
}

// Also true when the configuration gives the lottery no opening level.
bool lotteryFeatureOpen() {
    return NewPlayerGuiderManager::getInstance()->isSystemLevelEnough(kLotteryFeature, highestLevel());
}

/// The display while it is there; the lottery never builds one of its own.
MainViewLayer* display() {
    return Resident<MainViewLayer>::peek();
}

// Finds the offer by the tag that buyManyKeysCallback adds it with, so a second press does not
// stack another one.
bool offerShown() {
    const Scene* scene = Director::getInstance()->getRunningScene();
    return scene && scene->getChildByTag(SalesPromotionView::kTag);
}

// One cycle takes 1.2 seconds. Null is accepted, so optional widgets can be passed without a test.
void pulseForever(Node* node) {
    if (node)
        node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.6f, 1.1f), ScaleTo::create(0.6f, 1))));
}

} // namespace

// When the lottery cannot be created the scene is still returned, only empty.
Scene* LotteryScene::scene() {
    Scene* scene = Scene::create();
    if (LotteryScene* lottery = create())
        scene->addChild(lottery);
    return scene;
}

void LotteryScene::registerScreen() {
    LayerManager::getInstance()->setScreenMaker(LayerManager::kLotteryTag, [] { return create(); });
}

// Runs before init, so the frames are in the cache when the layout is loaded. The inLottery flag
// set here stays until the destructor, even if init fails in between.
LotteryScene::LotteryScene() {
    LevelAndRechargeOpenManager::getInstance()->inLottery = true;
    TextureCache* textures = TextureCache::getInstance();
    for (const char* texture : kBurstTextures)
        textures->addImage(texture);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // The bound stops one short of the end and leaves out the last sheet, which loads in the
    // background below.
    for (std::size_t sheet = 0; sheet + 1 < kSheets.size(); ++sheet)
        frames->addSpriteFramesWithFile(kSheets[sheet]);
    // The card frames are only needed once a card shows, so they come in the background.
    textures->addImageAsync("LotteryFiend/Plist1.png", [](Texture2D*) {
        // Captures nothing and goes through the singleton, so the callback does not depend on the
        // screen still being there.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("LotteryFiend/Plist1.plist");
    });
    for (const char* effect : kEffects)
        GameSound::getInstance()->preloadEffect(effect);
}

LotteryScene::~LotteryScene() {
    unscheduleAllCallbacks();
    // At shutdown the record may already be gone, and with it everything left to give back.
    if (!Singleton<GlobalData>::peek())
        return;
    // With 2 keys held back at level 8, both are added and the store is set to 0. Below level 8
    // they stay there for a later visit.
    const int stashed = FinishScene::getKeyNumInLevel5();
    if (stashed > 0 && highestLevel() >= kStashReturnLevel) {
        // Given back within the keys' range, and only once.
        GlobalData::getInstance()->addKeyNumber(stashed);
        FinishScene::setKeyNumInLevel5(0);
    }
    // Comes after the held keys are added, so the record already includes them.
    GlobalData::getInstance()->updateUserData(UpdateType::LotteryLeft);
    NotificationCenter::getInstance()->removeAllObservers(this);
    TextureCache* textures = TextureCache::getInstance();
    for (const char* texture : kBurstTextures)
        textures->removeTextureForKey(texture);
    for (const char* sheet : kSheets) {
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
        textures->removeTexturesOfSheet(sheet);
    }
    for (const char* texture : kLooseTextures)
        textures->removeTextureForKey(texture);
    for (const char* effect : kEffects)
        GameSound::getInstance()->unloadEffect(effect);
    // onExit does this too; the repeat covers a screen that was created but never entered.
    setMainViewBtnEnable();
    LevelAndRechargeOpenManager::getInstance()->inLottery = false;
}

// Needs m_root. Only collects pointers: init insists on those the screen cannot do without, while
// m_buyMany, m_help, m_gem and m_buttonKey may stay null and need a test before use.
void LotteryScene::findWidgets() {
    m_background = ui::findChild<Node>(m_root, "Image_background");
    m_boxPanel = ui::findChild<Node>(m_background, "Image_box");
    m_costPanel = m_root->findDescendantByName("Image_cost_bg");
    m_buttonKey = ui::findChild<ui::Widget>(m_costPanel, "Image_button_key");
    m_gem = ui::findChild<Node>(m_costPanel, "Image_gem");
    m_buyKey = ui::findChild<ui::Button>(m_costPanel, "Button_buy_key");
    m_costDiamond = ui::findChild<ui::TextWidget>(m_costPanel, "AtlasLabel_cost_diamond");
    m_buyMany = ui::findUnder<ui::Button>(m_root, "Button_xiguajiemianjinkouanniu");
    m_help = ui::findChild<ui::Button>(m_background, "Button_youxiguizeanniu");
    m_keyNumber = ui::findUnder<ui::TextWidget>(m_root, "AtlasLabel_key_number");
    m_keyShadow = ui::findUnder<Node>(m_root, "Image_key_heiying");
    m_key = ui::findUnder<Node>(m_root, "Image_key");
}

bool LotteryScene::init() {
    if (!Layer::init())
        return false;
    // The delay lets the screen come on stage first, because the guide puts its layer on the
    // running scene at that moment.
    runAction(Sequence::create(DelayTime::create(kEnterGuideDelay), CallFunc::create([] {
                                   NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(
                                       NewPlayerGuiderManager::TIME_POINT_LOTTERY_ENTER);
                               })));
    // The back key does nothing here: the display's button is the way out.
    listenToKeys();

    ui::LoadedLayout* layout = ui::loadScreenLayout(kLayoutFile);
    Node* root = layout ? layout->getChildByName("root") : nullptr;
    if (!root) {
        logWarningf("Lottery", "no lottery: %s cannot be used", kLayoutFile);
        return false;
    }
    // Only the "root" child is taken over; the layout that held it is not kept.
    root->moveToParent(this);
    m_root = root;
    const Size visible = Director::getInstance()->getVisibleSize();
    // With the anchor in the middle, half the visible size centres the layout: 720 by 1280 puts it
    // at 360, 640.
    m_root->setAnchorPoint({0.5f, 0.5f});
    m_root->setPosition(visible.width / 2, visible.height / 2);
    findWidgets();
    // update, showCostArea and UpdateHammer use these widgets without testing them, so a layout
    // that lacks one must fail here.
    if (!m_background || !m_boxPanel || !m_costPanel || !m_buyKey || !m_costDiamond || !m_keyNumber || !m_key ||
        !m_keyShadow) {
        logWarningf("Lottery", "no lottery: %s lacks its widgets", kLayoutFile);
        return false;
    }
    // A negative order draws the vines behind their siblings of order 0 and above. A layout
    // without them is accepted.
    for (const char* vine : {"Image_zaxiguajiemiantengtiaojdjg", "Image_zaxiguajiemiantengtiaojdjg2"}) {
        if (Node* node = m_root->findDescendantByName(vine))
            node->setLocalZOrder(-1);
    }
    pulseForever(m_buyKey);
    m_buyKey->addClickEventListener([this](ui::Widget*) { buyKeyCallback(); });
    if (m_buyMany) {
        m_buyMany->addClickEventListener([this](ui::Widget*) { buyManyKeysCallback(); });
        // Decided once, when the screen is built; a feature that opens later shows the button on
        // the next visit.
        m_buyMany->setVisible(lotteryFeatureOpen() && game_version != 2);
    }
    if (m_help) {
        m_help->addClickEventListener([this](ui::Widget*) { clickHelpBtnCallback(); });
        m_help->setVisible(highestLevel() >= kRulesLevel);
        // At level 6 nothing opens; on the first visit from level 7 the rules do. The key is set
        // even if the rules could not be created, and it is flushed at once so that they do not
        // open again after a restart.
        if (highestLevel() >= kRulesLevel && !KeyValueStore::getInstance()->getBoolForKey(kAutoHelpKey, false)) {
            if (LotterySceneHelp* rules = LotterySceneHelp::create(LotterySceneHelp::kLotteryRules))
                addChild(rules, 10);
            KeyValueStore::getInstance()->setBoolForKey(kAutoHelpKey, true);
            KeyValueStore::getInstance()->flush();
        }
    }
    // update waits for this count to reach 0 before it has the set of boxes replaced.
    m_boxesLeft = kBoxCount;
    resetBox();

    NotificationCenter* centre = NotificationCenter::getInstance();
    // Both observers stay registered until the destructor, not just while the screen is on stage,
    // so their handlers can also run after onExit.
    centre->addObserver(this, &LotteryScene::moveToTerminal, kDidRemoveLotteryViewNotification);
    centre->addObserver(this, &LotteryScene::buyKeysNotification, kBuyKeysSuccessNotification);
    playCloudArmature();
    playMoveBoxEffect(1);
    // Sets the key or its shadow for the current count without the growing effect.
    UpdateHammer(false);
    return true;
}

void LotteryScene::onEnter() {
    Layer::onEnter();
    // The constructor has loaded this sheet already; loading it again makes sure its frames are
    // there if something released them before the screen was entered.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fiends.plist");
    MainViewLayer::getInstance()->showIn(MainViewLayer::kLotteryView);
    GameSound::getInstance()->playEffect("sound/ogg/RescueStart.ogg");
    scheduleUpdate();
    // Makes the first update run its one-time part, which onEnter does not do itself.
    m_refresh = true;
}

void LotteryScene::onExit() {
    unscheduleAllCallbacks();
    // Undoes a setMainViewBtnDisable still in force, so leaving halfway does not keep the
    // display's buttons disabled.
    setMainViewBtnEnable();
    Layer::onExit();
}

bool LotteryScene::onTouchBegan(Touch*) {
    ++m_touchCount;
    // Claiming the touch is what brings its end or cancellation here, where the count goes down
    // again.
    return true;
}

void LotteryScene::onTouchEnded(Touch*) {
    // The floor of 0 keeps an end without a counted beginning from making the count negative.
    m_touchCount = std::max(0, m_touchCount - 1);
}

void LotteryScene::onTouchCancelled(Touch*) {
    m_touchCount = std::max(0, m_touchCount - 1);
}

void LotteryScene::showCostArea(bool withKeys) {
    // Without cascading, opacity 0 hides only the panel's own picture, so its children have to be
    // switched one by one. update calls this on every frame, which overrides other changes to
    // these properties.
    m_costPanel->setCascadeOpacityEnabled(false);
    m_costPanel->setOpacity(withKeys ? 0 : 255);
    m_buyKey->setVisible(!withKeys);
    m_keyNumber->setVisible(withKeys);
    m_costDiamond->setVisible(!withKeys);
    if (m_gem)
        m_gem->setVisible(!withKeys);
}

void LotteryScene::wiggleBoxes() {
    float delay = 0;
    for (int index = 0; index < kBoxCount; ++index) {
        Node* button = m_boxPanel->getChildByTag(kFirstBoxTag + index);
        // Boxes that are gone or hidden add no delay, so the wave runs on without a gap: if only
        // the first and third are left, they start at 0 and at one kBoxStagger.
        if (!button || !button->isVisible())
            continue;
        button->runAction(
            Sequence::create(DelayTime::create(delay), ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1)));
        delay += kBoxStagger;
    }
}

// The part up to the refresh test runs on every frame; the part after it runs once for each
// request made through m_refresh.
void LotteryScene::update(float) {
    MainViewLayer* hud = display();
    const bool moving = isHaveMovingBox();
    if (hud)
        hud->setCanTouch(!moving);
    GlobalData* data = GlobalData::getInstance();
    // The exchange consumes the flag, so a finished purchase is handled once. It stands before the
    // refresh test because the handler sets m_refresh, which then takes effect in the same frame.
    if (std::exchange(data->purchases.m_hammersDone, false))
        buyKeysNotification(nullptr);

    const std::int64_t now = Clock::getInstance()->nowMilliseconds();
    // Measured by the clock and not by adding up frame times, so the frame rate does not change
    // the pause between waves.
    if (now - m_lastWiggleMilliseconds > kWiggleMilliseconds) {
        m_lastWiggleMilliseconds = now;
        wiggleBoxes();
    }
    const bool withKeys = keys() > 0;
    showCostArea(withKeys);
    // At level 8 a player with 2 keys cannot leave; with none left, the way opens as soon as no
    // prize is moving. From level 9 keys no longer hold the player back.
    if (hud)
        hud->setCanBackToMap(withKeys ? highestLevel() >= kBackToMapLevel : !moving);
    m_keyNumber->setString(format("%d", keys()));

    // Cleared before the work below, so a refresh requested during that work is kept for the next
    // frame.
    if (!std::exchange(m_refresh, false))
        return;
    // Standing behind the refresh test, this point fires once per refresh and not on every frame
    // without keys.
    if (!withKeys)
        NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(NewPlayerGuiderManager::TIME_POINT_LOTTERY_NO_KEY);
    if (!lotteryFeatureOpen()) {
        // Keys cannot be bought here yet.
        if (withKeys) {
            m_costPanel->setOpacity(0);
            m_buyKey->setVisible(false);
            m_costDiamond->setVisible(false);
            if (m_gem)
                m_gem->setVisible(false);
        } else {
            // This lasts beyond the frame, since showCostArea changes the panel's opacity but
            // never its visibility.
            m_costPanel->setVisible(false);
        }
    }
    // Only looked at in a refresh frame, so code that takes the last box must also set m_refresh.
    // The count is restored first, so the next refresh does not remove the boxes again.
    if (m_boxesLeft == 0) {
        m_boxesLeft = kBoxCount;
        removeBox();
    }
}

// Shows either the key or its shadow, never both. With animate the key grows from 0.2 to full size
// in 0.3 seconds, provided there is a key to show.
void LotteryScene::UpdateHammer(bool animate) {
    const bool withKeys = keys() > 0;
    m_keyShadow->setVisible(!withKeys);
    m_key->setVisible(withKeys);
    if (withKeys && animate) {
        m_key->setScale(0.2f);
        m_key->runAction(ScaleTo::create(0.3f, 1));
    }
}

void LotteryScene::buyKeyCallback() {
    if (m_busy)
        return;
    Util::playSoundButtonPress();
    if (!lotteryFeatureOpen())
        return;
    GlobalData* data = GlobalData::getInstance();
    // Payment comes first: the keys are added only once the negative amount is accepted. Otherwise
    // the player is led to the display's way of getting more, if the display is there.
    if (!data->addDiamond(-m_price)) {
        if (MainViewLayer* hud = display())
            hud->addStoneCallback();
        return;
    }
    data->addKeyNumber(3);
    // Needed for the one-time part of update; the key count itself is read anew on every frame.
    m_refresh = true;
    UpdateHammer(true);
    data->SDKSTATICS("STATICS_BUY_KEY", "1");
}

void LotteryScene::buyManyKeysCallback() {
    Scene* scene = Director::getInstance()->getRunningScene();
    // Version 2 is tested here as well as in init, so the rule does not rest on the button being
    // hidden.
    if (game_version == 2 || !scene || offerShown())
        return;
    // Set before the offer is created, so code that runs during its creation already finds the
    // value.
    AnalyseManager::getInstance()->m_zdPush = AnalyseManager::kOpenedByPlayer;
    if (SalesPromotionView* offer = SalesPromotionView::create())
        scene->addChild(offer, {}, SalesPromotionView::kTag);
}

// The argument must stay unused, because update calls this directly with null.
void LotteryScene::buyKeysNotification(Ref*) {
    m_refresh = true;
    UpdateHammer(false);
}

void LotteryScene::clickHelpBtnCallback() {
    Util::playSoundButtonPress();
    if (LotterySceneHelp* rules = LotterySceneHelp::create(LotterySceneHelp::kLotteryRules))
        addChild(rules, 10);
}

bool LotteryScene::isHaveMovingBox() const {
    for (const auto& child : m_boxPanel->getChildren()) {
        const int tag = child->getTag();
        // Any running action on a node in the prize range counts as movement. A prize with an
        // endless action would keep the display locked through update.
        if (tag >= kFirstPrizeTag && tag < kFirstPrizeTag + kBoxCount && child->getNumberOfRunningActions() > 0)
            return true;
    }
    return false;
}

// Has to be paired with setMainViewBtnEnable. The display and the help button are handled
// separately, so either may be missing.
void LotteryScene::setMainViewBtnDisable() {
    if (MainViewLayer* hud = display())
        hud->setBtnDisable();
    if (m_help)
        m_help->setEnabled(false);
}

void LotteryScene::setMainViewBtnEnable() {
    if (MainViewLayer* hud = display())
        hud->setBtnEnable();
    if (m_help)
        m_help->setEnabled(true);
}

ui::Widget* LotteryScene::box(int index) const {
    // The index counts from 0. The result is null when the panel or the box is missing, or when
    // the child is not a widget, so callers have to test it.
    return dynamic_cast<ui::Widget*>(m_boxPanel ? m_boxPanel->getChildByTag(kFirstBoxTag + index) : nullptr);
}
