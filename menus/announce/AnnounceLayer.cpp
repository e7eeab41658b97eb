/*
 * Shows a popup whose content is one picture, placed in a vertically scrolling table with a single
 * cell. getInstance makes the popup on demand and remembers it in a static pointer that the
 * destructor clears. init loads the layout, wires the close button and builds the table, with the
 * popup itself as data source and delegate.
 */
#include "menus/announce/AnnounceLayer.h"

#include "engine/base/Log.h"
#include "engine/base/RestoreOnShutdown.h"
#include "engine/base/Singleton.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/Director.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widgets.h"
#include "services/Util.h"

using namespace engine;

AnnounceLayer* AnnounceLayer::Instance = nullptr;

namespace {
const RestoreOnShutdown restoreInstance{AnnounceLayer::Instance};
constexpr Vec2 kTablePosition{8, -8};
} // namespace

AnnounceLayer::AnnounceLayer() : m_content(Sprite::create(kContentPicture)) {
    Instance = nullptr;
}

AnnounceLayer::~AnnounceLayer() {
    Instance = nullptr;
    // peek can give null, in which case there is no cache to remove the two pictures from.
    if (TextureCache* textures = Singleton<TextureCache>::peek()) {
        textures->removeTextureForKey("announcements/announcements.png");
        textures->removeTextureForKey(kContentPicture);
    }
}

AnnounceLayer* AnnounceLayer::getInstance() {
    if (!Instance) {
        // Assigned after create() returns, so the reset in the constructor cannot wipe it. A
        // failed create leaves null, and the next call tries again.
        Instance = create();
        // Held by whoever shows it; forgotten by its destructor.
    }
    return Instance;
}

bool AnnounceLayer::init() {
    if (!BaseViewLayer::init())
        return false;
    ui::LoadedLayout* layout = loadPopupLayout(kLayoutFile);
    if (!layout)
        return false;
    auto* root = ui::findChild<ui::Widget>(layout, "root");
    m_panel = ui::findChild<ui::ImageView>(root, "Image_bg");
    m_closeButton = ui::findUnder<ui::Button>(m_panel, "Button_close");
    auto* frame = ui::findUnder<ui::Layout>(m_panel, "Panel_content");
    // A missing widget fails init here, before the panel is animated or the button wired.
    if (!m_panel || !m_closeButton || !frame)
        return false;
    Util::popView(m_panel);
    // The click handler holds a weak pointer, so a click that outlives the popup does nothing.
    const WeakPtr<AnnounceLayer> self(this);
    m_closeButton->addClickEventListener([self](ui::Widget*) {
        if (AnnounceLayer* popup = self.get())
            popup->closeCallback();
    });

    m_tableView = ui::TableView::create(this, frame->getContentSize());
    m_tableView->setDirection(ui::ScrollView::Direction::Vertical);
    m_tableView->setDelegate(this);
    m_tableView->setPosition(kTablePosition);
    frame->addChild(m_tableView);
    return true;
}

int AnnounceLayer::numberOfCellsInTableView(ui::TableView*) {
    return 1;
}

// The cell is as large as the picture, measured on m_content; the visible sprite is a separate one
// made per cell.
Size AnnounceLayer::tableCellSizeForIndex(ui::TableView*, int) {
    return m_content ? m_content->getContentSize() : Size();
}

ui::TableViewCell* AnnounceLayer::tableCellAtIndex(ui::TableView*, int) {
    ui::TableViewCell* cell = ui::TableViewCell::create();
    Sprite* picture = Sprite::create(kContentPicture);
    picture->setAnchorPoint({0, 0});
    cell->addChild(picture);
    return cell;
}

void AnnounceLayer::tableCellTouched(ui::TableView*, ui::TableViewCell* cell) {
    log("index = %d", cell ? cell->getIdx() : -1);
}
