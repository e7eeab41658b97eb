/*
 * Builds a dimmed popup around a table of reward rows and leaves the content of the rows to the
 * derived view. That view calls `initTable` first, which keeps the look that cell size, cell
 * creation and row look-up read later. The table then asks `tableCellAtIndex` for its cells, which
 * makes or reuses one and passes it to `updateCellContent`. After a grant the derived view calls
 * `showClaim`.
 */
#include "features/recharge/MilestoneTablePopup.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Widgets.h"
#include "services/BaseViewLayer.h"
#include "services/Util.h"

using namespace engine;

namespace {

constexpr std::uint8_t kOpacity = 150;

} // namespace

MilestoneTablePopup::MilestoneTablePopup() {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

MilestoneTablePopup::~MilestoneTablePopup() {
    if (auto* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(kSheet);
    if (auto* textures = Singleton<TextureCache>::peek())
        textures->removeTextureForKey("confirm/Plist.png");
}

Node* MilestoneTablePopup::initTable(const Look& look) {
    // Kept before the table exists, since the table's questions about cells are answered from it.
    // The names are bare pointers, so their strings must outlive the popup.
    m_look = look;
    if (!initPopup(kOpacity))
        return nullptr;
    ui::LoadedLayout* layout = addPopupLayout(look.layout);
    Node* root = layout ? layout->getChildByName("root") : nullptr;
    Node* panel = ui::findUnder<Node>(root, look.panel);
    auto* close = ui::findUnder<ui::Button>(panel, "Button_guanbi");
    auto* frame = ui::findUnder<ui::Layout>(panel, look.tableFrame);
    if (!panel || !close || !frame) {
        logWarningf("Recharge", "no popup: %s cannot be used", look.layout);
        return nullptr;
    }
    Util::popView(panel);
    close->addClickEventListener([this](ui::Widget*) { clickBtnCloseCallback(); });
    m_tableView = ui::TableView::create(this, frame->getContentSize());
    m_tableView->setDirection(ui::ScrollView::Direction::Vertical);
    m_tableView->setDelegate(this);
    m_tableView->setPosition({0, 0});
    frame->addChild(m_tableView);
    return panel;
}

void MilestoneTablePopup::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        close();
}

void MilestoneTablePopup::clickBtnCloseCallback() {
    Util::playSoundButtonPress();
    close();
}

ui::TableViewCell* MilestoneTablePopup::tableCellAtIndex(ui::TableView* table, int index) {
    ui::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    // A cell is built once and then serves any index, so only what does not depend on the index is
    // set here. If the row layout cannot be added, the cell still goes to `updateCellContent`,
    // which has to cope with the missing row.
    if (!cell) {
        cell = ui::TableViewCell::create();
        if (ui::Widget* row = MilestoneRows::addRow(cell, m_look.row, m_look.rowTag, m_look.rowPlace)) {
            if (auto* claim = ui::findUnder<ui::Button>(row, m_look.claimButton))
                claim->addClickEventListener([this](ui::Widget* sender) { clickGetBtnCallback(sender); });
            bindRow(row);
        }
    }
    updateCellContent(cell, index);
    return cell;
}

Node* MilestoneTablePopup::rowAt(int index) const {
    const ui::TableViewCell* cell = m_tableView ? m_tableView->cellAtIndex(index) : nullptr;
    return cell ? cell->getChildByTag(m_look.rowTag) : nullptr;
}

void MilestoneTablePopup::showClaim(int index, const std::vector<RewardProp>& rewards,
                                    const MilestoneRows::Slots& slots) {
    // The items rise from the row as it stands, so the row is drawn again only after they have
    // started.
    MilestoneRows::celebrate(this);
    MilestoneRows::flyUp(this, rowAt(index), rewards, slots);
    m_tableView->updateCellAtIndex(index);
}
