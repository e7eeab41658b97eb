#pragma once

#include "engine/scene/LayerColor.h"
#include "engine/ui/TableView.h"
#include "features/friends/FriendManager.h"

#include <vector>

namespace engine::ui {
class Button;
class ImageView;
class Layout;
class TextField;
class TextWidget;
class Widget;
} // namespace engine::ui

/// The friends popup: one tab lists friends, their requests and the second kind of friends, with energy to give and
/// take, requests to accept and friends to delete; the other finds players, recommended or searched by nickname, to
/// ask as friends. The lists live in `FriendManager`, which this drives with requests and which shows each answer
/// here through `FriendManager::ListView`.
class FriendView : public engine::LayerColor,
                   public engine::ui::TableViewDataSource,
                   public engine::ui::TableViewDelegate,
                   public FriendManager::ListView {
public:
    static constexpr int kTag = 11015;
    static constexpr int kZOrder = 914;
    static constexpr const char* kLayoutFile = "Friends/friends.csb";
    static constexpr const char* kRowLayoutFile = "Friends/Friendxiao.csb";
    static constexpr const char* kHeadSheet = "headPic.plist";
    static constexpr const char* kHeadTexture = "headPic.png";
    /// The row layout's root in its cell.
    static constexpr int kRowTag = 334412;
    static constexpr int kTableTag = 10001;
    static constexpr int kDeleteZOrder = 200000;
    static constexpr engine::Size kRowSize{602, 185};

    static FriendView* create() { return engine::createObject<FriendView>(); }
    /// The heads-up display opens the popup by the name "FriendView".
    static void registerView();

    FriendView();
    ~FriendView() override;
    bool init() override;
    bool onTouchBegan(engine::Touch*) override { return true; }
    void onKeyReleased(engine::KeyCode key) override;

    // FriendManager::ListView
    void updateTableView() override;
    void updateStrength(int can, int sum) override;
    [[nodiscard]] int getViewType() const override { return m_viewType; }
    void setViewType(int type) override;

    // The table's rows.
    int numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, int index) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, int index) override;

    void clickBtnCloseCallback();
    /// A tab: `Button_shop_buttondd` the friend list, `Button_shop_button2ff` the finder.
    void clickBtnFriendCallback(engine::ui::Widget* tab, bool sound);
    void clickButton_suosouanniudkga_6Callback();
    // The row actions; a row that is no longer in its list does nothing.
    void clickButton_ggggsdggeg(int index);
    void clickButton_ggggsdggeg_0(int index);
    void clickButton_jiahaodkgdg(int index);
    void clickImage_gggagdgdg(int index);

    [[nodiscard]] engine::ui::TableView* getTableView() const { return m_tableView; }
    [[nodiscard]] engine::ui::Widget* getEmptyHint() const { return m_emptyHint; }
    [[nodiscard]] engine::ui::TextWidget* getCounter() const { return m_counter; }
    [[nodiscard]] engine::ui::TextField* getSearchField() const { return m_searchField; }
    [[nodiscard]] engine::ui::Button* getFriendTab() const { return m_friendTab; }
    [[nodiscard]] engine::ui::Button* getFinderTab() const { return m_finderTab; }

private:
    void updateViewType();
    void updateCellContent(engine::ui::TableViewCell* cell, int index);
    /// The list the view type shows; empty for any other type.
    [[nodiscard]] const std::vector<FriendManager::FriendInfo>& shownList() const;
    /// The entry of a row action, or null once the row has gone from its list.
    [[nodiscard]] const FriendManager::FriendInfo* entryAt(const std::vector<FriendManager::FriendInfo>& list,
                                                           int index) const;
    void close();

    engine::ui::Layout* m_friendPanel = nullptr;
    engine::ui::Layout* m_finderPanel = nullptr;
    engine::ui::Button* m_friendTab = nullptr;
    engine::ui::Button* m_finderTab = nullptr;
    engine::ui::TextWidget* m_counter = nullptr;
    engine::ui::Widget* m_emptyHint = nullptr;
    engine::ui::TextField* m_searchField = nullptr;
    engine::ui::TableView* m_tableView = nullptr;
    /// -1 until the first tab is chosen.
    int m_viewType = -1;
};
