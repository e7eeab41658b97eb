/*
 * Shows the ring of actions for one prop of the tree: gather, speed up or rebirth. After init has
 * found the widgets, setPropIndex picks the slot and places the ring, and update redraws it from
 * ZorvelTreeManager every frame, so a prop that grows or freezes meanwhile is shown as it is. The
 * buttons test what the player can afford or hold, pass the action to the manager or the tree
 * screen, and close the popup once it is done.
 */
#include "features/zorvel_tree/ZorvelTreePropView.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/ui/Widgets.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "features/zorvel_tree/ZorvelTreeView.h"
#include "menus/shop/ShopViewLayer.h"
#include "services/Util.h"

#include <algorithm>

using namespace engine;

namespace {

struct RewardPicture {
    const char* frame;
    float scale;
};

// Each picture has its own scale. An unknown kind still gets a picture, so update always has a
// frame to load.
RewardPicture rewardPictureOf(int kind) {
    switch (kind) {
    case ZorvelTreeManager::kDiamondProp:
        return {"ui_common/element6.png", 0.88f};
    case ZorvelTreeManager::kEnergyProp:
        return {"ui_common/Card_Energy_01.png", 0.616f};
    case ZorvelTreeManager::kKeyProp:
        return {"ui_common/key.png", 1.0032f};
    default:
        return {"ui_common/Card_Energy_01.png", 0.7f};
    }
}

void toast(const std::string& text) {
    GlobalData::getInstance()->addFloatLabel(text, {0, 0});
}

} // namespace

ZorvelTreePropView::ZorvelTreePropView()
    : ZorvelTreePopup("Zorvel_trees/Plist_Three_buttons.plist", "Zorvel_trees/Plist_Three_buttons.png", false) {}

bool ZorvelTreePropView::init() {
    m_ring = loadPopup(kLayoutFile, "The_ring_1");
    m_rebirth = ui::findUnder<ui::Button>(m_ring, "Button_rebirth");
    m_speedup = ui::findUnder<ui::Button>(m_ring, "Button_speed_up");
    m_gather = ui::findUnder<ui::Button>(m_ring, "Button_Gather");
    m_zorvelMark = ui::findUnder<ui::Widget>(m_ring, "Image_Zorvel_x");
    m_reward = ui::findUnder<ui::ImageView>(m_ring, "element655");
    m_amount = ui::findUnder<ui::TextWidget>(m_ring, "BitmapFontLabel_1");
    m_gathersMark = ui::findUnder<ui::Widget>(m_ring, "yichengshu_10");
    m_gathersLeft = ui::findUnder<ui::TextWidget>(m_ring, "BitmapFontLabel_1_0");
    m_countdown = ui::findUnder<ui::TextWidget>(m_ring, "BitmapFontLabel_time");
    if (!m_rebirth || !m_speedup || !m_gather || !m_zorvelMark || !m_reward || !m_amount || !m_gathersMark ||
        !m_gathersLeft || !m_countdown)
        return false;
    m_gather->addClickEventListener([this](ui::Widget*) { clickGatherBtnCallback(); });
    m_speedup->addClickEventListener([this](ui::Widget*) { clickSpeedupBtnCallback(); });
    m_rebirth->addClickEventListener([this](ui::Widget*) { clickRebirthBtnCallback(); });
    // Updates return early while m_slot names no held prop, so they may run before setPropIndex.
    scheduleUpdate();
    return true;
}

// A touch that reaches the dimmed layer closes the popup, and returning true claims it.
bool ZorvelTreePropView::onTouchBegan(Touch*) {
    clickCloseBtnCallback();
    return true;
}

// A ring beneath a prop near the screen's side would reach past it: it moves in just far enough to be whole.
void ZorvelTreePropView::setPropIndex(int slot) {
    // Call this after a successful init, as it places m_ring.
    m_slot = slot;
    if (slot >= 1 && slot <= ZorvelTreeManager::kMaxProps) {
        const Node* parent = m_ring->getParent();
        const Size visible = Director::getInstance()->getVisibleSize();
        // The visible corners are turned into the space of the ring's parent, because setPosition
        // counts in that space.
        const Vec2 low = parent->convertToNodeSpace(Director::getInstance()->getVisibleOrigin());
        const Vec2 high = parent->convertToNodeSpace(Director::getInstance()->getVisibleOrigin() +
                                                     Vec2(visible.width, visible.height));
        const Size ring = m_ring->getContentSize();
        const Vec2 wanted = TreePropPosition[static_cast<std::size_t>(slot - 1)] - Vec2(0, kRingDrop);
        // The centre is kept half a ring plus the gap from each side. For a ring 300 wide in a
        // span from 0 to 640 with a gap of 10, x stays within 160 to 480, so a wanted 80 becomes
        // 160. The ring and both gaps must fit the visible area, since std::clamp needs its lower
        // bound not above the upper.
        m_ring->setPosition(
            {std::clamp(wanted.x, low.x + ring.width / 2 + kEdgeGap, high.x - ring.width / 2 - kEdgeGap),
             std::clamp(wanted.y, low.y + ring.height / 2 + kEdgeGap, high.y - ring.height / 2 - kEdgeGap)});
    }
    // Fills the ring at once, without waiting for the next frame.
    update(0);
}

void ZorvelTreePropView::setTreeView(ZorvelTreeView* screen) {
    m_treeView = screen;
}

void ZorvelTreePropView::update(float) {
    const ZorvelTreeManager* tree = ZorvelTreeManager::getInstance();
    if (m_slot < 1 || m_slot > static_cast<int>(tree->m_props.size()))
        return;
    const ZorvelTreeManager::TreeProp& prop = tree->m_props[static_cast<std::size_t>(m_slot - 1)];
    const ZorvelTreeManager::TreePropCfg row = tree->getTreePropCfg(prop.type, prop.level);
    const std::int64_t left = tree->secondsToNextRoll(prop);
    // Minutes are not wrapped into hours: 605 seconds read 10:05 and 3725 read 62:05.
    m_countdown->setString(format("%02d:%02d", static_cast<int>(left / 60), static_cast<int>(left % 60)));
    // Everything is shown first and then hidden by state, so nothing hidden for an earlier state
    // of the prop stays hidden.
    for (ui::Widget* widget :
         {m_zorvelMark, static_cast<ui::Widget*>(m_reward), static_cast<ui::Widget*>(m_amount), m_gathersMark,
          static_cast<ui::Widget*>(m_gathersLeft), static_cast<ui::Widget*>(m_countdown),
          static_cast<ui::Widget*>(m_rebirth), static_cast<ui::Widget*>(m_speedup), static_cast<ui::Widget*>(m_gather)})
        widget->setVisible(true);
    if (prop.level == 0) {
        for (ui::Widget* widget :
             {m_zorvelMark, static_cast<ui::Widget*>(m_reward), static_cast<ui::Widget*>(m_amount), m_gathersMark,
              static_cast<ui::Widget*>(m_gathersLeft), static_cast<ui::Widget*>(m_gather)})
            widget->setVisible(false);
        // A seed that cannot grow (a kind without rows) would hold its slot for good: it may only be reborn.
        m_rebirth->setVisible(!prop.canUpgrade);
        m_speedup->setVisible(prop.canUpgrade);
        m_countdown->setVisible(prop.canUpgrade);
        return;
    }
    const RewardPicture picture = rewardPictureOf(prop.type);
    m_reward->loadTexture(picture.frame, ui::TextureSource::Frame);
    m_reward->setScale(picture.scale);
    m_amount->setString(format("%d", row.rewardNum));
    int collected = 0;
    int perDay = 0;
    tree->getTreeCollectInfo(collected, perDay);
    // The count can exceed the limit when a level's row allows fewer gathers, so the display stops
    // at 0.
    m_gathersLeft->setString(format("%d", std::max(perDay - collected, 0)));
    if (!prop.canUpgrade) {
        m_speedup->setVisible(false);
        m_countdown->setVisible(false);
    }
    if (perDay - collected <= 0)
        m_gather->setVisible(false);
}

void ZorvelTreePropView::clickGatherBtnCallback() {
    Util::playSoundButtonPress();
    ZorvelTreeManager* tree = ZorvelTreeManager::getInstance();
    if (m_slot < 1 || m_slot > static_cast<int>(tree->m_props.size()))
        return;
    // A copy, so the values tested below do not depend on the list staying unchanged.
    const ZorvelTreeManager::TreeProp prop = tree->m_props[static_cast<std::size_t>(m_slot - 1)];
    const int reward = tree->getTreePropCfg(prop.type, prop.level).rewardNum;
    const GlobalData* data = GlobalData::getInstance();
    // A total that just reaches kStockLimit is refused too. Diamonds have no such test.
    if (prop.type == ZorvelTreeManager::kEnergyProp &&
        toReal(data->getPower()) + reward >= ZorvelTreeManager::kStockLimit) {
        toast(ZorvelTreeManager::getConfigString("strMaxPower"));
        return;
    }
    if (prop.type == ZorvelTreeManager::kKeyProp &&
        toReal(data->getKeyNumber()) + reward >= ZorvelTreeManager::kStockLimit) {
        toast(ZorvelTreeManager::getConfigString("strMaxKey"));
        return;
    }
    int collected = 0;
    int perDay = 0;
    tree->getTreeCollectInfo(collected, perDay);
    if (collected >= perDay) {
        toast(ZorvelTreeManager::getConfigString("strMaxCollectNum"));
        return;
    }
    // Either the screen or the manager receives the gather, never both; without a screen the
    // manager still carries it out.
    if (ZorvelTreeView* screen = m_treeView.get())
        screen->onPropGather(m_slot);
    else
        tree->onTreePropGather(m_slot);
    close();
}

void ZorvelTreePropView::clickSpeedupBtnCallback() {
    Util::playSoundButtonPress();
    // This only chooses between paying and the shop; onTreePropSpeedup takes the diamonds and
    // stops if that fails.
    if (toReal(GlobalData::getInstance()->getDiamond()) >= ZorvelTreeManager::kSpeedupDiamonds) {
        ZorvelTreeManager::getInstance()->onTreePropSpeedup(m_slot);
        close();
        return;
    }
    // On this path and the shop path the ring stays open, so the player can try again.
    if (game_version == 2)
        return;
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    shop->popVisibleToSceneTop();
    shop->setOpenShopType(ShopViewLayer::kDiamondsPage);
}

void ZorvelTreePropView::clickRebirthBtnCallback() {
    Util::playSoundButtonPress();
    // The new seed is in the slot before the screen is told, and no daily gather is used up.
    ZorvelTreeManager::getInstance()->onTreePropReBirth(m_slot);
    if (ZorvelTreeView* screen = m_treeView.get())
        screen->onPropRebirth(m_slot);
    close();
}
