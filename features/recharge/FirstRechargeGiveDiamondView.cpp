/*
 * Shows either a claim button or a shop button, chosen once in init from the stored first-recharge
 * record. A claim goes through CommonActivityManager for the grant and LevelAndRechargeOpenManager
 * for the record, then plays its show and closes after a delay. The shop button closes the popup
 * before it brings the shop forward.
 */
#include "features/recharge/FirstRechargeGiveDiamondView.h"

#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/ui/Widgets.h"
#include "features/activities/CommonActivityManager.h"
#include "features/recharge/LevelAndRechargeOpenManager.h"
#include "menus/offers/GiftOfferParts.h"
#include "menus/shop/ShopViewLayer.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"

using namespace engine;

namespace {

constexpr std::uint8_t kOpacity = 150;
/// The gift's row of the first-recharge activity.
constexpr int kGiftCondition = -1;
constexpr float kFireworksBelowTop = 40;

void dim(ui::Button* button) {
    if (!button)
        return;
    // setBright changes the look and setEnabled stops the taps; the claim button needs both, since
    // it stays on screen until the delayed close.
    button->setBright(false);
    button->setEnabled(false);
}

} // namespace

bool FirstRechargeGiveDiamondView::init() {
    if (!initPopup(kOpacity))
        return false;
    setLocalZOrder(kZOrder);
    ui::LoadedLayout* layout = addPopupLayout(kLayoutFile);
    Node* root = layout ? layout->getChildByName("root") : nullptr;
    m_Image_shouchongyouli = ui::findChild<Node>(root, "Image_shouchongyouli");
    auto* close = ui::findUnder<ui::Button>(m_Image_shouchongyouli, "Button_shouchongguanbi");
    m_Button_qiangwanganniu = ui::findUnder<ui::Button>(m_Image_shouchongyouli, "Button_qiangwanganniu");
    m_Button_qiangwanganniu2 = ui::findUnder<ui::Button>(m_Image_shouchongyouli, "Button_qiangwanganniu2");
    m_Image_qianwangziti = ui::findUnder<ui::Button>(m_Button_qiangwanganniu, "Image_qianwangziti");
    // All five widgets are used below without a null check, so a layout that lacks one is refused
    // as a whole.
    if (!m_Image_shouchongyouli || !close || !m_Button_qiangwanganniu || !m_Button_qiangwanganniu2 ||
        !m_Image_qianwangziti) {
        logWarningf("Recharge", "no first-recharge gift: %s cannot be used", kLayoutFile);
        return false;
    }
    Util::popView(m_Image_shouchongyouli);
    close->addClickEventListener([this](ui::Widget*) { clickCloseBtnCallback(); });
    m_Button_qiangwanganniu->addClickEventListener([this](ui::Widget*) { clickGetBtnCallback(); });
    m_Button_qiangwanganniu2->addClickEventListener([this](ui::Widget*) { clickButton_qiangwanganniu2(); });
    // The caption is itself a button lying under the claim button's node and has no listener;
    // disabled, it does not answer taps in its parent's place.
    m_Image_qianwangziti->setEnabled(false);
    const bool bought = LevelAndRechargeOpenManager::getInstance()->getFirstRechargeGetDiamond().hasFirstRecharge;
    // Exactly one of the two buttons is visible. Whether the gift was already claimed is not asked
    // here but at the tap.
    m_Button_qiangwanganniu2->setVisible(!bought);
    m_Button_qiangwanganniu->setVisible(bought);
    return true;
}

void FirstRechargeGiveDiamondView::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back)
        BaseViewLayer::takeBackKey();
}

void FirstRechargeGiveDiamondView::clickCloseBtnCallback() {
    close();
}

void FirstRechargeGiveDiamondView::clickGetBtnCallback() {
    LevelAndRechargeOpenManager* recharge = LevelAndRechargeOpenManager::getInstance();
    const LevelAndRechargeOpenManager::FirstRechargeGetDiamond record = recharge->getFirstRechargeGetDiamond();
    if (record.hasGetFirstDiamond || !record.hasFirstRecharge)
        return;
    CommonActivityManager::getInstance()->provideReward(LevelAndRechargeOpenManager::kFirstRechargeActivity,
                                                        kGiftCondition);
    // The setter replaces the whole record and saves it, so the purchase flag is passed on
    // unchanged. From here on a further tap ends at the test above.
    recharge->setFirstRechargeGetDiamond({record.hasFirstRecharge, true});
    dim(m_Button_qiangwanganniu);
    m_Image_qianwangziti->setBright(false);
    GameSound::getInstance()->playEffect("sound/ogg/SFX_Rescue_Jackpot.ogg");
    const Size panel = m_Image_shouchongyouli->getContentSize();
    // A panel of 600 by 400 puts the fireworks at 300, 360: centred and 40 below the top edge.
    GiftOfferParts::addFireworks(m_Image_shouchongyouli, {panel.width / 2, panel.height - kFireworksBelowTop});
    runAction(Sequence::create(DelayTime::create(kCloseDelay), CallFunc::create([this] { close(); })));
}

void FirstRechargeGiveDiamondView::clickButton_qiangwanganniu2() {
    // close() may release the view while its own method is still running; the reference keeps it
    // alive until the return.
    const RefPtr<FirstRechargeGiveDiamondView> keep(this);
    close();
    if (ShopViewLayer* shop = ShopViewLayer::getInstance()) {
        shop->popVisibleToSceneTop();
        shop->setOpenShopType(ShopViewLayer::kDiamondsPage);
    }
}
