// The rows of the friends popup: one layout a row, its buttons bound to the row it shows.
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/ui/Widgets.h"
#include "features/friends/FriendView.h"

using namespace engine;

namespace {

/// A row's buttons, in the order their actions are bound.
struct RowWidgets {
    ui::ImageView* head = nullptr;
    ui::TextWidget* nickname = nullptr;
    ui::TextWidget* level = nullptr;
    ui::Button* receive = nullptr;
    ui::Button* send = nullptr;
    ui::Button* add = nullptr;
    // A button used as a plain sign: it is disabled on each fill and gets no click action.
    ui::Button* friendMark = nullptr;
    ui::Button* remove = nullptr;

    // The row may be null, for a cell whose layout did not load; complete() is asked before any of
    // the pointers is used.
    explicit RowWidgets(const Node* row)
        : head(ui::findUnder<ui::ImageView>(row, "Image_haoyoutouxiangdgadg")),
          nickname(ui::findUnder<ui::TextWidget>(row, "Text_haoyouxitongzi")),
          level(ui::findUnder<ui::TextWidget>(row, "BitmapFontLabel_20")),
          receive(ui::findUnder<ui::Button>(row, "Button_ggggsdggeg")),
          send(ui::findUnder<ui::Button>(row, "Button_ggggsdggeg_0")),
          add(ui::findUnder<ui::Button>(row, "Button_jiahaodkgdg")),
          friendMark(ui::findUnder<ui::Button>(row, "Button_jiahaodkgdg_0")),
          remove(ui::findUnder<ui::Button>(row, "Image_gggagdgdg")) {}

    [[nodiscard]] bool complete() const {
        return head && nickname && level && receive && send && add && friendMark && remove;
    }
};

/// Where the add button stands in the row's layout; a request's row moves it to the send button's place.
constexpr const char* kAddPlaceName = "add place";

} // namespace

ui::TableViewCell* FriendView::tableCellAtIndex(ui::TableView* table, int index) {
    // A cell out of view is used again where there is one, so the layout is loaded only for new
    // cells. Everything that depends on the row belongs in updateCellContent(), which runs for
    // both.
    ui::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = ui::TableViewCell::create();
        if (ui::LoadedLayout* row = ui::loadLayout(kRowLayoutFile)) {
            row->setTag(kRowTag);
            cell->addChild(row);
            if (Node* add = row->findDescendantByName("Button_jiahaodkgdg")) {
                // The invisible node remembers the add button's first position. The button itself
                // cannot serve, since a request's row moves it and the cell may later show another
                // kind of row.
                Node* place = Node::create();
                place->setName(kAddPlaceName);
                place->setPosition(add->getPosition());
                place->setVisible(false);
                row->addChild(place);
            }
        }
    }
    updateCellContent(cell, index);
    return cell;
}

void FriendView::updateCellContent(ui::TableViewCell* cell, int index) {
    Node* row = cell ? cell->getChildByTag(kRowTag) : nullptr;
    const RowWidgets widgets(row);
    const Node* addPlace = row ? row->getChildByName(kAddPlaceName) : nullptr;
    const std::vector<FriendManager::FriendInfo>& list = shownList();
    // The index is checked against the list as it is now; a row beyond its end, or a cell without
    // a full layout, is left as it was.
    if (!widgets.complete() || !addPlace || index < 0 || index >= static_cast<int>(list.size()))
        return;
    const FriendManager::FriendInfo entry = list[static_cast<std::size_t>(index)];
    widgets.head->loadTexture(FriendManager::getHeadPicNameByID(entry.img), ui::TextureSource::Frame);
    widgets.nickname->setString(entry.nick_name);
    widgets.level->setString(format("%d", entry.level_max));

    // The actions are bound on each fill because a reused cell may show a different row. They hold
    // the index and not the entry, so a click looks up whatever stands at that row by then.
    widgets.receive->addClickEventListener([this, index](ui::Widget*) { clickButton_ggggsdggeg(index); });
    widgets.send->addClickEventListener([this, index](ui::Widget*) { clickButton_ggggsdggeg_0(index); });
    widgets.add->addClickEventListener([this, index](ui::Widget*) { clickButton_jiahaodkgdg(index); });
    widgets.remove->addClickEventListener([this, index](ui::Widget*) { clickImage_gggagdgdg(index); });
    // Start from all buttons hidden and the add button at home, so nothing stays from the row this
    // cell showed before; the cases below only turn on what they need.
    for (ui::Widget* widget : {widgets.receive, widgets.send, widgets.add, widgets.friendMark, widgets.remove})
        widget->setVisible(false);
    widgets.add->setPosition(addPlace->getPosition());
    widgets.friendMark->setEnabled(false);

    // Recommended and found players can only be asked as friends, so kind and energy play no part.
    if (m_viewType != FriendManager::kFriendList) {
        widgets.add->setVisible(true);
        return;
    }
    widgets.remove->setVisible(true);
    switch (entry.kind) {
    case 0:
        widgets.friendMark->setVisible(true);
        // A value of 0 means energy can still be sent, so the button goes away once the server
        // reports otherwise.
        widgets.send->setVisible(entry.send_strength == 0);
        break;
    case 1:
        // A request is accepted where energy would be sent.
        widgets.add->setVisible(true);
        // The send button stays hidden for a request, so its place is free for the add button.
        widgets.add->setPosition(widgets.send->getPosition());
        widgets.receive->setVisible(entry.receive_strength == 1);
        break;
    // Friends of the second kind can both send and take energy and carry no friend mark. A kind
    // value the cases above do not name is shown the same way.
    default:
        widgets.send->setVisible(entry.send_strength == 0);
        widgets.receive->setVisible(entry.receive_strength == 1);
        break;
    }
}
