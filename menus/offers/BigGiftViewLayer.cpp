/*
 * Sells a one-time gift through a popup and celebrates when the purchase lands. `getInstance`
 * builds the popup on first need and `show` puts it on the running scene. From then on `update`
 * drives the purchase each frame. The buy button starts `m_purchase`, but success is read from the
 * energy recovery period in `GlobalData`, not from the purchase object. Once that period has the
 * gift's value, the celebration runs and ends by closing the popup.
 */
#include "menus/offers/BigGiftViewLayer.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Widgets.h"
#include "menus/offers/GiftOfferParts.h"
#include "services/GameSound.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"

using namespace engine;

namespace {

/// The fireworks rise this far above the panel's middle.
constexpr float kFireworksRise = 200;

// Dropped from the texture cache by the destructor. The sheet's own picture is listed because the
// destructor removes sprite frames and textures through separate caches.
constexpr const char* kTextures[] = {"luxury/Plist.png",
                                     "luxury/luxury.png",
                                     "luxury/particle_ice_package/particle_ice_package_1.png",
                                     "luxury/particle_role_package/particle_role_package_1.png",
                                     "luxury/ice_package/ice_package0.png",
                                     "luxury/ice_package_light/ice_package_light0.png",
                                     "luxury/ice_package_button/ice_package_button0.png"};
constexpr const char* kArmatures[] = {"luxury/ice_package/ice_package.ExportJson",
                                      "luxury/ice_package_button/ice_package_button.ExportJson",
                                      "luxury/ice_package_light/ice_package_light.ExportJson"};

} // namespace

// Only this path records the popup: `create` alone leaves `Instance` null. The assignment comes
// after `create` returns because the constructor resets `Instance`.
BigGiftViewLayer* BigGiftViewLayer::getInstance() {
    if (!Instance)
        Instance = create();
    return Instance;
}

BigGiftViewLayer::BigGiftViewLayer() {
    Instance = nullptr;
    // Loaded in the constructor so that the frames are registered before `init` loads the layout.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

BigGiftViewLayer::~BigGiftViewLayer() {
    // An offer closed without a purchase is recorded as abandoned.
    if (auto* analytics = Singleton<AnalyseManager>::peek())
        analytics->analyseBuy();
    // A popup built by `create` directly is not the recorded one and must leave the pointer alone.
    if (Instance == this)
        Instance = nullptr;
    // `peek` is tested for null at each step, as a singleton may already be gone when the popup is
    // destroyed at shutdown.
    if (auto* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(kSheet);
    if (auto* textures = Singleton<TextureCache>::peek()) {
        for (const char* texture : kTextures)
            textures->removeTextureForKey(texture);
    }
    if (auto* armatures = Singleton<ArmatureDataManager>::peek()) {
        for (const char* armature : kArmatures)
            armatures->removeArmatureFileInfo(armature);
    }
}

bool BigGiftViewLayer::init() {
    if (!BaseViewLayer::init())
        return false;
    // Set before the layout is checked, so it is in place for the `analyseBuy` call in the
    // destructor even when `init` fails.
    AnalyseManager::getInstance()->setTollType(kTollType);
    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    Node* root = layout ? layout->getChildByName("root") : nullptr;
    m_Image_bg = ui::findUnder<Node>(root, "Image_bg");
    auto* close = ui::findUnder<ui::Button>(m_Image_bg, "Button_close");
    m_Button_buy = ui::findUnder<ui::Button>(m_Image_bg, "Button_buy");
    if (!m_Image_bg || !close || !m_Button_buy) {
        logWarningf("Offers", "no luxury gift: %s cannot be used", kLayoutFile);
        return false;
    }
    Util::popView(m_Image_bg);
    close->addClickEventListener([this](ui::Widget*) { closeCallback(); });
    m_Button_buy->addClickEventListener([this](ui::Widget*) { buyGiftCallback(); });
    GiftOfferParts::showPrice(m_Image_bg, kItem, EX_GIFT29_COST);
    // Its diamonds come with the money price only.
    if (Node* diamonds = m_Image_bg->findDescendantByName("Panel_diamonds"))
        diamonds->setVisible(game_version == 0);
    // Without the per-frame update the purchase would not be polled and the grant would go
    // unnoticed.
    scheduleUpdate();
    return true;
}

void BigGiftViewLayer::show() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        logWarning("Popup", "no running scene to show the luxury gift in");
        return;
    }
    scene->addChild(this, kZOrder);
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
}

void BigGiftViewLayer::buyGiftCallback() {
    GameSound::getInstance()->playEffect("sound/ogg/SFX_ButtonPress.ogg");
    m_purchase.start(m_Button_buy, kItem);
}

void BigGiftViewLayer::update(float) {
    m_purchase.poll();
    // The recovery period keeps its new value after the grant, so `m_successShown` is what stops
    // the celebration from starting again on the next frame. Polling goes on above this test.
    if (m_successShown || GlobalData::getInstance()->recoveryMinutes != GlobalData::kBigGiftRecoveryMinutes)
        return;
    m_successShown = true;
    buySuccessEffect();
}

void BigGiftViewLayer::buySuccessEffect() {
    // Closing is handed over as a callback, so the popup stays up until the celebration calls it.
    GiftOfferParts::celebratePurchase(this, m_Button_buy, m_Image_bg, kFireworksRise, [this] { closeCallback(); });
}
