#pragma once

#include "engine/scene/LayerColor.h"

#include <array>
#include <string>

namespace engine::ui {
class ImageView;
class Widget;
} // namespace engine::ui

/// The screen of the two dungeons. It opens on a picker of both with their progress; a pick switches that dungeon's
/// mode on and shows its level panel: 20 level buttons, five chests and a bobbing marker on the level to win next.
/// A level button opens the dungeon's level popup. Closing the screen is the only way out of the dungeon mode.
///
/// A dimmed layer of its own, not a popup: it posts the popup notifications but is not counted among the open popups.
/// The screen switcher puts it on the running scene (`LayerManager::AddSpringFestivalMapView`).
class DungeonsMapView : public engine::LayerColor {
public:
    static constexpr const char* kLayoutFile = "Fireflies/fireflies.csb";
    static constexpr engine::Color4B kBackdrop{0, 0, 0, 200};
    static constexpr int kChestCount = 5;
    /// A chest opens once the level of four times its number is won.
    static constexpr int kLevelsPerChest = 4;
    /// The marker stands this far above the level it is on and bobs this high, each way in `kBobSeconds`.
    static constexpr float kMarkerRise = 80;
    static constexpr float kBobHeight = 20;
    static constexpr float kBobSeconds = 0.6f;
    /// An opened chest stands this much higher, as its lid does.
    static constexpr float kOpenedChestRise = 13;
    /// The opened chests by number; 0 is never shown.
    static const std::array<const char*, kChestCount + 1> kOpenedChests;

    static DungeonsMapView* create();
    /// Lets the screen switcher make it under `LayerManager::kDungeonsMapTag`.
    static void registerScreen();
    ~DungeonsMapView() override;

    bool init() override;
    /// A picker button's click: that dungeon's level panel, with its flag set.
    void showDungeonInfo(engine::Node* button);
    /// A level button's click: the level popup of the button's level.
    void showLevelInfo(engine::Node* button);
    /// Clears both dungeon flags and closes the screen.
    void clickCloseBtnCallback(engine::Node* sender);
    void onKeyReleased(engine::KeyCode key) override;

    [[nodiscard]] engine::ui::Widget* getLevelPanel() const { return m_levelPanel; }
    [[nodiscard]] engine::ui::Widget* getPicker() const { return m_picker; }
    [[nodiscard]] engine::Node* getMarker() const { return m_marker; }

private:
    friend class engine::Creation;
    DungeonsMapView();
    /// A level popup over the screen is loading its level: nothing may close either until the level is up.
    [[nodiscard]] bool isLevelLoading() const;
    /// A picker button's progress bar and label.
    static void showProgress(engine::Node* button, int progress, int levels);

    engine::ui::Widget* m_levelPanel = nullptr;
    engine::ui::Widget* m_picker = nullptr;
    engine::ui::ImageView* m_levelBg = nullptr;
    engine::ui::ImageView* m_topBg = nullptr;
    engine::Node* m_marker = nullptr;
};
