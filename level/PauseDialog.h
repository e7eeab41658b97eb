#pragma once

#include "engine/ui/Widget.h"
#include "services/BaseViewLayer.h"

#include <cstdint>

class GameScene;

namespace engine::ui {
class ImageView;
class TextBMFont;
} // namespace engine::ui

/// The in-level pause popup: continue, give up, restart, and the music and sound switches. The level makes it once per
/// attempt and keeps it hidden; while it is open the engine is paused, and only the board's and the hero strip's own
/// touches are shut off, because a paused director still delivers touches and the dialog's buttons need them.
///
/// It is made once and shown many times, so it stands on the popup base for its layout alone and is not counted among
/// the open popups: a hidden dialog that lives as long as the level is not an open one.
class PauseDialog : public BaseViewLayer {
public:
    static constexpr const char* kLayoutFile = "PauseDialog.csb";
    static constexpr std::uint8_t kOpacity = 150;
    static constexpr int kPanelTag = 111;
    static constexpr float kEnergyShopDelay = 0.5f;

    /// Null, having logged why, when the layout is missing, invalid or lacks a widget the dialog needs.
    static PauseDialog* create() { return engine::createObject<PauseDialog>(); }
    bool init() override;

    void setGameScene(GameScene* level) { m_level = level; }
    [[nodiscard]] GameScene* level() const { return m_level; }

    void showDialog(bool open);
    [[nodiscard]] bool isShowing() const { return m_open; }
    void updateCostEnrgyShow();
    void onKeyReleased(engine::KeyCode key) override;

    void touchContinueEvent(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void touchGiveupEvent(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void touchRestartEvent(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void handleMusicCallback();
    void handleVolumeCallback();
    /// Check-box forms of the two switches: event 0 turns it off, 1 on.
    void musicSelectedEvent(int event);
    void soundSelectedEvent(int event);

private:
    void setBoardTouches(bool paused);
    /// The attempt ends as given up; no member is touched after the results were asked for.
    void giveUp();
    static void raiseDifficultyFailCount(const GameScene* level);

    GameScene* m_level = nullptr;
    engine::ui::TextBMFont* m_energyLabel = nullptr;
    engine::ui::ImageView* m_musicCross = nullptr;
    engine::ui::ImageView* m_soundCross = nullptr;
    bool m_open = false;
    bool m_busy = false;
    bool m_energyShort = false;
};
