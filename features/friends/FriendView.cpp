/*
 * Builds the friends popup and turns its clicks into requests to FriendManager. The object
 * registers itself as the manager's list view on construction and unregisters on destruction; in
 * between, answers reach it through updateTableView(), updateStrength() and setViewType(). The
 * rows are not kept here: m_viewType picks one of the manager's lists, and the table reads that
 * list on each reload. Choosing a tab sets the view type, and updateViewType() then builds a new
 * table and sends the request that belongs to it.
 */
#include "features/friends/FriendView.h"

#include "data/Notifications.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Widgets.h"
#include "features/friends/FriendDeleteView.h"
#include "menus/LayerManager.h"
#include "services/BaseViewLayer.h"
#include "services/GameSound.h"
#include "services/Util.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "Friends";
constexpr const char* kChosenTab = "ui_common/shop_button.png";
constexpr const char* kOtherTab = "ui_common/shop_button2.png";
// Faded, yet as readable as the look asks of words on a light tab.
constexpr std::uint8_t kOtherTabWords = 170;
// A stand-by size for creating the table; updateViewType() replaces it with the size of the panel
// that holds the rows.
constexpr Size kFirstTableSize{50, 50};

// shownList() returns a reference, so its empty answer has to be an object that outlives the call.
const std::vector<FriendManager::FriendInfo> kNoRows;

// Sets the children and leaves the node's own opacity alone, so a tab's words can fade without
// this call touching its background.
void setChildrenOpacity(Node* node, std::uint8_t opacity) {
    if (!node)
        return;
    for (const RefPtr<Node>& child : node->getChildren())
        child->setOpacity(opacity);
}

} // namespace

void FriendView::registerView() {
    LayerManager::getInstance()->setViewMaker("FriendView", []() -> Node* {
        Scene* scene = Director::getInstance()->getRunningScene();
        // Without a running scene there is nothing to attach to, so no view is made and the maker
        // returns null, as it does when create() fails.
        FriendView* view = scene ? create() : nullptr;
        if (view)
            scene->addChild(view);
        return view;
    });
}

FriendView::FriendView() {
    FriendManager::getInstance()->m_friendView = this;
    GameSound::getInstance()->playEffect("sound/ogg/SFX_menu_open.ogg");
    NotificationCenter::getInstance()->postNotification(kBaseViewShownNotification);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kHeadSheet);
}

FriendView::~FriendView() {
    // The pointer is cleared only if it still names this popup. Had another one registered since,
    // clearing it would cut that one off from the answers. The singletons here are each tested, as
    // they may be gone by the time the popup is destroyed.
    if (FriendManager* friends = Singleton<FriendManager>::peek(); friends && friends->m_friendView == this)
        friends->m_friendView = nullptr;
    if (GameSound* sound = Singleton<GameSound>::peek())
        sound->playEffect("sound/ogg/SFX_CloseMenu.ogg");
    if (NotificationCenter* centre = Singleton<NotificationCenter>::peek())
        centre->postNotification(kBaseViewClosedNotification);
    if (SpriteFrameCache* frames = Singleton<SpriteFrameCache>::peek())
        frames->removeSpriteFramesFromFile(kHeadSheet);
    if (TextureCache* textures = Singleton<TextureCache>::peek())
        textures->removeTextureForKey(kHeadTexture);
}

bool FriendView::init() {
    if (!initWithColor({0, 0, 0, 150}))
        return false;
    setLocalZOrder(kZOrder);
    setTag(kTag);
    listenToTouches(true);
    listenToKeys();
    ui::LoadedLayout* layout = ui::loadLayout(kLayoutFile);
    // A layout that fails to load gives a null panel, which is handed on to the lookups below; the
    // single test after them decides whether the popup can be used.
    auto* panel = layout ? ui::findUnder<ui::Widget>(layout, "Image_haoyou1gg") : nullptr;
    auto* close = ui::findUnder<ui::Button>(panel, "Button_close");
    m_friendPanel = ui::findUnder<ui::Layout>(panel, "Panel_jichudjalkf");
    m_finderPanel = ui::findUnder<ui::Layout>(panel, "Panel_jichudjalkf2");
    m_friendTab = ui::findUnder<ui::Button>(panel, "Button_shop_buttondd");
    m_finderTab = ui::findUnder<ui::Button>(panel, "Button_shop_button2ff");
    m_counter = ui::findUnder<ui::TextWidget>(panel, "BitmapFontLabel_linsdjghjakdg");
    m_emptyHint = ui::findUnder<ui::Widget>(panel, "Image_haoyouweilingweishi");
    m_searchField = ui::findUnder<ui::TextField>(m_finderPanel, "TextField_5");
    auto* search = ui::findChild<ui::Button>(m_finderPanel, "Button_suosouanniudkga_6");
    // The two row panels are tested here although they are not kept: updateViewType() looks them
    // up again and uses them unchecked.
    if (!close || !m_friendPanel || !m_finderPanel || !m_friendTab || !m_finderTab || !m_counter || !m_emptyHint ||
        !m_searchField || !search || !ui::findUnder<ui::Layout>(m_friendPanel, "Panel_jichurongqidklagff") ||
        !ui::findUnder<ui::Layout>(m_finderPanel, "Panel_jichurongqidklagff_3")) {
        logWarningf(kLogTag, "no friend list: %s cannot be used", kLayoutFile);
        return false;
    }
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(Director::getInstance()->getVisibleSize().center());
    addChild(layout);
    Util::popView(panel);
    close->addClickEventListener([this](ui::Widget*) { clickBtnCloseCallback(); });
    for (ui::Button* tab : {m_friendTab, m_finderTab})
        tab->addClickEventListener([this](ui::Widget* pressed) { clickBtnFriendCallback(pressed, true); });
    search->addClickEventListener([this](ui::Widget*) { clickButton_suosouanniudkga_6Callback(); });
    // Opens the friend list without the click sound. m_viewType is still -1, so the call is not
    // taken for a press on the tab already shown; it builds the first table and sends the first
    // request. It has to follow the widget test above.
    clickBtnFriendCallback(m_friendTab, false);
    return true;
}

void FriendView::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back && BaseViewLayer::takeBackKey())
        clickBtnCloseCallback();
}

void FriendView::clickBtnFriendCallback(ui::Widget* tab, bool sound) {
    const bool friendTab = tab == m_friendTab;
    // Pressing the tab already shown does nothing, which also saves a request. Search results are
    // a view type of their own, so with type 2 showing, the finder tab passes this test and goes
    // back to the recommended players.
    if ((friendTab && m_viewType == FriendManager::kFriendList) ||
        (!friendTab && m_viewType == FriendManager::kRecommended))
        return;
    if (sound)
        Util::playSoundButtonPress();
    for (ui::Button* button : {m_friendTab, m_finderTab}) {
        button->loadTextureNormal(button == tab ? kChosenTab : kOtherTab, ui::TextureSource::Frame);
        setChildrenOpacity(button, button == tab ? 255 : kOtherTabWords);
    }
    m_viewType = friendTab ? FriendManager::kFriendList : FriendManager::kRecommended;
    updateViewType();
}

// Changes the list without touching the look of the tabs and without the early return of a tab
// press, so setting the same type again rebuilds the table and repeats its request.
void FriendView::setViewType(int type) {
    m_viewType = type;
    updateViewType();
}

void FriendView::updateViewType() {
    auto* friendRows = ui::findUnder<ui::Layout>(m_friendPanel, "Panel_jichurongqidklagff");
    auto* finderRows = ui::findUnder<ui::Layout>(m_finderPanel, "Panel_jichurongqidklagff_3");
    m_friendPanel->setVisible(false);
    m_finderPanel->setVisible(false);
    // The old table is found by its tag and removed from whichever panel holds it. m_tableView is
    // given the new table right after, before anything reads it.
    friendRows->removeChildByTag(kTableTag);
    finderRows->removeChildByTag(kTableTag);
    m_tableView = ui::TableView::create(this, kFirstTableSize);
    m_tableView->setDelegate(this);
    m_tableView->setDirection(ui::ScrollView::Direction::Vertical);
    m_tableView->setAnchorPoint({0, 0});
    m_tableView->setPosition({0, 0});
    m_tableView->setTag(kTableTag);
    // Hidden while the list is being fetched; updateTableView() decides later whether it is
    // needed.
    m_emptyHint->setVisible(false);
    FriendManager* friends = FriendManager::getInstance();
    ui::Layout* rows = m_viewType == FriendManager::kFriendList ? friendRows : finderRows;
    (m_viewType == FriendManager::kFriendList ? m_friendPanel : m_finderPanel)->setVisible(true);
    m_tableView->setViewSize(rows->getContentSize());
    rows->addChild(m_tableView);
    // Search results send nothing here, as their request starts from the search button.
    if (m_viewType == FriendManager::kFriendList)
        friends->RequsetAllFriendList();
    else if (m_viewType == FriendManager::kRecommended)
        friends->RequsetRecommendFriend();
    // Shows what the manager holds at this moment, which may be the list of an earlier answer; the
    // next updateTableView() brings the rows up to date.
    m_tableView->reloadData();
}

void FriendView::updateTableView() {
    if (m_tableView)
        m_tableView->reloadData();
    // The hint belongs to the friend list alone: an empty finder list shows no hint.
    m_emptyHint->setVisible(m_viewType == FriendManager::kFriendList &&
                            FriendManager::getInstance()->m_friendList.empty());
}

void FriendView::updateStrength(int can, int sum) {
    m_counter->setString(format("%d/%d", can, sum));
}

const std::vector<FriendManager::FriendInfo>& FriendView::shownList() const {
    const FriendManager* friends = FriendManager::getInstance();
    switch (m_viewType) {
    case FriendManager::kFriendList:
        return friends->m_friendList;
    case FriendManager::kRecommended:
        return friends->m_recommendList;
    case FriendManager::kSearchResult:
        return friends->m_searchList;
    default:
        return kNoRows;
    }
}

const FriendManager::FriendInfo* FriendView::entryAt(const std::vector<FriendManager::FriendInfo>& list,
                                                     int index) const {
    // A click carries the row number from when the row was filled, and the list may have shrunk
    // since. With four entries left, the valid rows are 0 to 3 and a click on row 4 gives null.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        logWarningf(kLogTag, "row %d is gone from a list of %d", index, static_cast<int>(list.size()));
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

int FriendView::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<int>(shownList().size());
}

Size FriendView::tableCellSizeForIndex(ui::TableView*, int) {
    return kRowSize;
}

void FriendView::clickButton_suosouanniudkga_6Callback() {
    FriendManager::getInstance()->RequsetResearchFriend(m_searchField->getString());
}

void FriendView::clickButton_jiahaodkgdg(int index) {
    FriendManager* friends = FriendManager::getInstance();
    const FriendManager::FriendInfo* entry = entryAt(shownList(), index);
    if (!entry)
        return;
    // One button has two meanings: in the friend list it accepts a request, in either finder list
    // it asks that player to be a friend.
    if (m_viewType == FriendManager::kFriendList)
        friends->RequestAgreeAskFriend(entry->user_name);
    else
        friends->RequsetAddFriend(entry->user_name);
}

// This action, taking energy and deleting read m_friendList directly, because their buttons are
// visible only while that list is shown.
void FriendView::clickButton_ggggsdggeg_0(int index) {
    if (const auto* entry = entryAt(FriendManager::getInstance()->m_friendList, index))
        FriendManager::getInstance()->RequestSendStrength(entry->user_name);
}

void FriendView::clickButton_ggggsdggeg(int index) {
    if (const auto* entry = entryAt(FriendManager::getInstance()->m_friendList, index))
        FriendManager::getInstance()->RequestRecvStrength(entry->user_name);
}

void FriendView::clickImage_gggagdgdg(int index) {
    const auto* entry = entryAt(FriendManager::getInstance()->m_friendList, index);
    FriendDeleteView* confirm = entry ? FriendDeleteView::create() : nullptr;
    if (!confirm)
        return;
    addChild(confirm, kDeleteZOrder);
    // entry points into the manager's list, so the dialog takes its own copy, which later changes
    // to the list cannot affect.
    confirm->setFriendInfo(*entry);
}

void FriendView::clickBtnCloseCallback() {
    Util::playSoundButtonPress();
    close();
}

void FriendView::close() {
    // The removal may drop the last reference; nothing is touched after it.
    removeFromParent();
}
