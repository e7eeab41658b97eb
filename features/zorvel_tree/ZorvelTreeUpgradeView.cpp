/*
 * Shows what the tree's next level costs and asks for, and buys it with diamonds. Each frame runs
 * updateLayer, which recolours two labels from the player's current diamonds and level, but
 * reloads the texts and the picture only when the tree's level differs from m_shownLevel. A click
 * tests the top level, the diamonds and the player level in that order, then pays, raises the
 * tree, tells the tree screen and closes. The widgets found in init are used later without null
 * checks, so init has to succeed before anything else runs.
 */
#include "features/zorvel_tree/ZorvelTreeUpgradeView.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Strings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/zorvel_tree/ZorvelTreeManager.h"
#include "features/zorvel_tree/ZorvelTreeView.h"
#include "menus/shop/ShopViewLayer.h"
#include "services/Util.h"

using namespace engine;

namespace {

constexpr Color3B kWhite{255, 255, 255};

/// What the next level improves first: its growth, then its gathers, then its props.
const char* improvementOf(const ZorvelTreeManager::ZorvelTreeCfg& next, const ZorvelTreeManager::ZorvelTreeCfg& now) {
    // The first field that differs decides: if growupSecond goes from 100 to 90 and collectNum
    // from 3 to 4, picture 1 is shown and the extra gather goes unmentioned.
    if (next.growupSecond != now.growupSecond)
        return "Zorvel_trees/To_introduce_1.png";
    if (next.collectNum != now.collectNum)
        return "Zorvel_trees/To_introduce_2.png";
    if (next.propNum != now.propNum)
        return "Zorvel_trees/To_introduce_3.png";
    // With no difference in the three fields the growth picture still serves, so the caller gets a
    // frame name in any case.
    return "Zorvel_trees/To_introduce_1.png";
}

int highestLevel() {
    return toReal(GRD_MAXLEVEL_ID);
}

} // namespace

ZorvelTreeUpgradeView::ZorvelTreeUpgradeView()
    : ZorvelTreePopup("Zorvel_trees/Plist_next_level.plist", "Zorvel_trees/Plist_next_level.png", true) {}

bool ZorvelTreeUpgradeView::init() {
    ui::Widget* panel = loadPopup(kLayoutFile, "Image_diban1");
    m_upgrade = ui::findUnder<ui::Button>(panel, "Button_upgrade11");
    auto* floor = ui::findUnder<ui::Widget>(panel, "Level_3_floor_2");
    m_improvement = ui::findUnder<ui::ImageView>(floor, "Image_2");
    m_cost = ui::findUnder<ui::TextWidget>(panel, "BitmapFontLabel_1");
    m_playerLevel = ui::findUnder<ui::TextWidget>(panel, "BitmapFontLabel_2");
    m_needLevel = ui::findUnder<ui::TextWidget>(panel, "BitmapFontLabel_2_0");
    m_needLevelToo = ui::findUnder<ui::TextWidget>(
        ui::findUnder<ui::Widget>(ui::findUnder<ui::Widget>(panel, "Image_evolutiondiban4"), "base_1"),
        "BitmapFontLabel_3");
    if (!m_upgrade || !m_improvement || !m_cost || !m_playerLevel || !m_needLevel || !m_needLevelToo)
        return false;
    m_upgrade->addClickEventListener([this](ui::Widget*) { clickUpgradeBtnCallback(); });
    // The close button is optional, unlike the widgets tested above: the cast gives null if it is
    // absent or of another type, and the popup opens without it.
    if (auto* close = dynamic_cast<ui::Button*>(panel->findDescendantByName("button_closed_3")))
        close->addClickEventListener([this](ui::Widget*) {
            Util::playSoundButtonPress();
            clickCloseBtnCallback();
        });
    // Fills the labels before the first frame; m_shownLevel is still -1, so the texts are written
    // and not just the colours.
    updateLayer();
    scheduleUpdate();
    return true;
}

void ZorvelTreeUpgradeView::setTreeView(ZorvelTreeView* screen) {
    m_treeView = screen;
}

void ZorvelTreeUpgradeView::updateLayer() {
    const ZorvelTreeManager* tree = ZorvelTreeManager::getInstance();
    const int level = tree->m_level;
    const bool higher = level < tree->getTreeLevelCount();
    const ZorvelTreeManager::ZorvelTreeCfg next = tree->getZorvelTreeCfgByLevel(level + 1);
    // Back to white on each call, so a red label recovers once the player has enough. With a price
    // of 50, 49 diamonds show red and 50 show white.
    m_cost->setTextColor(kWhite);
    m_playerLevel->setTextColor(kWhite);
    if (higher) {
        if (highestLevel() < next.upgradeNeedLevel)
            m_playerLevel->setTextColor(kShort);
        if (toReal(GlobalData::getInstance()->getDiamond()) < next.upgradeConsume)
            m_cost->setTextColor(kShort);
    }
    // The colours come before this return because diamonds can change while the tree's level stays
    // the same.
    if (level == m_shownLevel)
        return;
    m_shownLevel = level;
    if (!higher)
        return;
    m_improvement->loadTexture(improvementOf(next, tree->getZorvelTreeCfgByLevel(level)), ui::TextureSource::Frame);
    m_cost->setString(format("%d", next.upgradeConsume));
    m_playerLevel->setString(format("%d", highestLevel()));
    m_needLevel->setString(format("/%d", next.upgradeNeedLevel));
    m_needLevelToo->setString(format("%d", next.upgradeNeedLevel));
}

void ZorvelTreeUpgradeView::openDiamondShop() const {
    if (game_version == 2)
        return;
    ShopViewLayer* shop = ShopViewLayer::getInstance();
    shop->popVisibleToSceneTop();
    shop->setOpenShopType(ShopViewLayer::kDiamondsPage);
}

void ZorvelTreeUpgradeView::clickUpgradeBtnCallback() {
    Util::playSoundButtonPress();
    ZorvelTreeManager* tree = ZorvelTreeManager::getInstance();
    if (tree->m_level >= tree->getTreeLevelCount()) {
        GlobalData::getInstance()->addFloatLabel(ZorvelTreeManager::getConfigString("strTreeMaxLevel"), {0, 0});
        return;
    }
    const ZorvelTreeManager::ZorvelTreeCfg next = tree->getZorvelTreeCfgByLevel(tree->m_level + 1);
    const bool levelEnough = highestLevel() >= next.upgradeNeedLevel;
    const bool diamondsEnough = toReal(GlobalData::getInstance()->getDiamond()) >= next.upgradeConsume;
    if (!diamondsEnough) {
        // A player short of the level as well learns why from the red label; only the diamonds can be bought.
        openDiamondShop();
        return;
    }
    if (!levelEnough)
        return;
    {
        // The price and the level it bought reach the disk together.
        const KeyValueStore::Batch batch;
        // A refused payment leaves the tree's level as it was and the popup open.
        if (!GlobalData::getInstance()->addDiamond(-next.upgradeConsume))
            return;
        tree->onTreeUpgradeLevel();
    }
    // The screen is held weakly and may have gone; the level is already bought by now, and only
    // the celebration is lost.
    if (ZorvelTreeView* screen = m_treeView.get())
        screen->onTreeUpgrade();
    close();
}
