#include "menus/offers/SalesPromotionView.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Widgets.h"
#include "menus/offers/GiftOfferParts.h"
#include "services/BaseViewLayer.h"
#include "services/Util.h"
#include "services/analytics/AnalyseManager.h"
#include "services/host/AdmobHelper.h"

using namespace engine;

namespace {

constexpr std::uint8_t kOpacity = 200;
/// The fireworks rise this far above the panel's middle.
constexpr float kFireworksRise = 20;

} // namespace

SalesPromotionView::SalesPromotionView() {
    if (!AdmobHelper::isAdShowing)
        AdmobHelper::bannerAdShow();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

SalesPromotionView::~SalesPromotionView() {
    AdmobHelper::bannerAdHide();
    // An offer closed without a purchase is recorded as abandoned.
    if (auto* analytics = Singleton<AnalyseManager>::peek())
        analytics->analyseBuy();
    if (auto* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(kSheet);
    if (auto* textures = Singleton<TextureCache>::peek()) {
        textures->removeTextureForKey("bargain/Plist.png");
        textures->removeTextureForKey("Flash_gift_bag/chaozhi.png");
    }
}

bool SalesPromotionView::init() {
    if (!initPopup(kOpacity))
        return false;
    AnalyseManager::getInstance()->setTollType(kTollType);
    ui::LoadedLayout* layout = addPopupLayout(kLayoutFile);
    Node* root = layout ? layout->getChildByName("root") : nullptr;
    m_Image_Time_base = ui::findUnder<Node>(root, "Image_Time_base");
    m_Button_Shut_down = ui::findUnder<ui::Button>(m_Image_Time_base, "Button_Shut_down");
    m_Button_2_discount_purchase = ui::findUnder<ui::Button>(m_Image_Time_base, "Button_2_discount_purchase");
    if (!m_Image_Time_base || !m_Button_Shut_down || !m_Button_2_discount_purchase) {
        logWarningf("Offers", "no super-value pack: %s cannot be used", kLayoutFile);
        return false;
    }
    Util::popView(m_Image_Time_base);
    m_Button_Shut_down->addClickEventListener([this](ui::Widget* sender) { clickCloseBtnCallback(sender); });
    m_Button_2_discount_purchase->addClickEventListener(
        [this](ui::Widget* sender) { clickPurchaseBtnCallback(sender); });
    for (const char* name : {"Image_hammer", "Image_power", "Image_prop_pick", "Image_prop_bomb", "Image_shield"})
        Util::jellyAction(m_Image_Time_base->findDescendantByName(name), 0.8f, 0.92f, 0.96f);
    GiftOfferParts::showPrice(m_Image_Time_base, kItem, EX_GIFT_COST);
    setLocalZOrder(kZOrder);
    scheduleUpdate();
    return true;
}

void SalesPromotionView::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        close();
}

void SalesPromotionView::clickCloseBtnCallback(Node*) {
    Util::playSoundButtonPress();
    close();
}

void SalesPromotionView::clickPurchaseBtnCallback(Node*) {
    Util::playSoundButtonPress();
    m_purchase.start(m_Button_2_discount_purchase, kItem);
}

void SalesPromotionView::update(float) {
    m_purchase.poll();
    bool& bought = GlobalData::getInstance()->purchases.m_giftDone;
    if (!bought)
        return;
    bought = false;
    buySuccessEffect();
}

void SalesPromotionView::buySuccessEffect() {
    GiftOfferParts::celebratePurchase(this, m_Button_2_discount_purchase, m_Image_Time_base, kFireworksRise,
                                      [this] { close(); });
}
