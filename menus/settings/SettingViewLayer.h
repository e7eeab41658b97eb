#pragma once

#include "engine/ui/TableView.h"
#include "services/BaseViewLayer.h"

#include <string>

namespace engine::ui {
class Button;
class ImageView;
class Layout;
class TextField;
class Widget;
} // namespace engine::ui

/// The settings popup: the music and sound switches, the host's redeem-code dialog, a share, and the player's public
/// profile for friends, a nickname and a head picture. The profile is set once, through the server, and shown
/// read-only afterwards, since the server keys friends by it.
class SettingViewLayer : public BaseViewLayer,
                         public engine::ui::TableViewDataSource,
                         public engine::ui::TableViewDelegate {
public:
    static constexpr int kZOrder = 909;
    static constexpr const char* kLayoutFile = "set_up_box_1/SettingView.csb";
    static constexpr const char* kNoNickname = "null null Str";
    static constexpr int kHeadCells = 19;
    static constexpr engine::Size kCellSize{145, 235};
    static constexpr int kTableTag = 124;
    static constexpr int kMaxNicknameLength = 5;

    /// The popup being shown, made on first use and forgotten when it goes.
    static SettingViewLayer* getInstance();
    static SettingViewLayer* Instance;
    static SettingViewLayer* create() { return engine::createObject<SettingViewLayer>(); }
    ~SettingViewLayer() override;

    bool init() override;
    void show() override;
    /// Closes once the friends client has stored an accepted nickname.
    void update(float dt) override;

    void handleMusicCallback();
    void handleVolumeCallback();
    void handleVerifyCallback();
    void handleShareCallback();
    /// Opens the profile panel, which needs the server.
    void clickButton_5Callback();
    void clickBtnHeadCallback(engine::ui::Widget* button);
    /// Checks the typed nickname and sends it.
    void clickButton_quedinganniu();

    int numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, int index) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, int index) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

    /// Characters of UTF-8 text: its bytes that are no continuation bytes.
    [[nodiscard]] static int countCharacters(const std::string& text);

    [[nodiscard]] int getChosenHead() const { return m_chosenHead; }
    [[nodiscard]] engine::ui::TextField* getNicknameField() const { return m_nicknameField; }
    [[nodiscard]] engine::ui::TableView* getTableView() const { return m_tableView; }

private:
    friend class engine::Creation;
    SettingViewLayer();

    void showHead(int id);

    engine::ui::Widget* m_root = nullptr;
    engine::ui::ImageView* m_panel = nullptr;
    engine::ui::Button* m_closeButton = nullptr;
    engine::ui::Button* m_musicButton = nullptr;
    engine::ui::Widget* m_musicOff = nullptr;
    engine::ui::Button* m_soundButton = nullptr;
    engine::ui::Widget* m_soundOff = nullptr;
    engine::ui::Button* m_profileButton = nullptr;
    engine::ui::Button* m_profileButton5 = nullptr;
    engine::ui::ImageView* m_headPreview = nullptr;
    engine::ui::Widget* m_basicPanel = nullptr;
    engine::ui::Widget* m_profilePanel = nullptr;
    engine::ui::TextField* m_nicknameField = nullptr;
    engine::ui::TableView* m_tableView = nullptr;
    int m_chosenHead = 1;
};
