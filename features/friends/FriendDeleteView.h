#pragma once

#include "engine/scene/LayerColor.h"
#include "features/friends/FriendManager.h"

namespace engine::ui {
class Widget;
}

/// Asks the player to confirm deleting one entry of the friend list, a friend or a request. The friend list popup
/// opens it over itself; the list changes only when the server's answer arrives.
class FriendDeleteView : public engine::LayerColor {
public:
    static constexpr const char* kLayoutFile = "Friends/Delete.csb";

    static FriendDeleteView* create() { return engine::createObject<FriendDeleteView>(); }

    FriendDeleteView();
    ~FriendDeleteView() override;
    bool init() override;
    bool onTouchBegan(engine::Touch*) override { return true; }
    void onKeyReleased(engine::KeyCode key) override;

    /// Keeps a copy of the entry and shows its name, head and level.
    void setFriendInfo(const FriendManager::FriendInfo& info);
    void clickBtnOkCallback();
    void clickBtnCloseCallback();

    [[nodiscard]] const FriendManager::FriendInfo& getFriendInfo() const { return m_info; }

private:
    FriendManager::FriendInfo m_info;
    engine::ui::Widget* m_panel = nullptr;
};
