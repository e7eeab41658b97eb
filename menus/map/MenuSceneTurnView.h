#pragma once

#include "engine/scene/LayerColor.h"

#include <array>
#include <mutex>
#include <string>

namespace engine {
class Armature;
class Sprite;
class Texture2D;
namespace ui {
class Button;
class LoadedLayout;
class LoadingBar;
} // namespace ui
} // namespace engine

/// The area picker: one button per area over a starry sky. Choosing another open area destroys the world map,
/// swaps the old area's map pictures for the new ones, builds the new map behind a progress bar and leaves through a
/// cloud. In guide mode it makes that switch by itself, as the end of the celebration of a newly opened area.
class MenuSceneTurnView : public engine::LayerColor {
public:
    static constexpr int kTag = 11008;
    static constexpr int kZOrder = 913;
    static constexpr int kAreaCount = 3;
    static constexpr float kPopInDelay = 1.5f;
    static constexpr float kCloudSeconds = 1.8f;

    static MenuSceneTurnView* create() { return engine::createObject<MenuSceneTurnView>(); }
    MenuSceneTurnView();
    ~MenuSceneTurnView() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// Opened from the heads-up display's area button.
    void startTurn();
    /// Opened by the celebration: waits, then switches to the newly opened area by itself.
    void startTurnGuid();
    void turnToGroupIndex(int area);
    void clickMapIconBtnCallback(engine::Ref* button);
    void clickCloseBtnCallback(engine::Ref* button);
    void loadingCallBack(engine::Texture2D* texture);
    void createMenuSceneMapNotification(engine::Ref* object);
    void endTurn();

    [[nodiscard]] bool isGuideMode() const { return m_guideMode; }
    [[nodiscard]] int getLoadedCount() const { return m_loaded; }
    /// The total of a switch: n pictures, n chunks and the finished map.
    [[nodiscard]] int getProgressTotal() const { return 2 * m_textureCount + 1; }
    [[nodiscard]] engine::ui::LoadingBar* getLoadingBar() const { return m_loadingBar; }
    [[nodiscard]] engine::ui::Button* getAreaButton(int area) const;
    [[nodiscard]] engine::ui::Button* getBackButton() const { return m_backButton; }
    [[nodiscard]] engine::Node* getRoot() const;
    [[nodiscard]] const std::string& getProgressAnimationName() const { return m_progressName; }

private:
    void setProgress();
    void findWidgets();

    engine::ui::LoadedLayout* m_root = nullptr;
    std::array<engine::ui::Button*, kAreaCount> m_areaButtons{};
    std::array<engine::Node*, kAreaCount> m_areaNames{};
    std::array<engine::Node*, kAreaCount> m_areaLevels{};
    std::array<engine::Node*, 2> m_routes{};
    engine::ui::Button* m_backButton = nullptr;
    engine::ui::LoadingBar* m_loadingBar = nullptr;
    engine::Node* m_barTitle = nullptr;
    engine::Node* m_barBackground = nullptr;
    engine::Armature* m_progressAnimation = nullptr;
    std::string m_progressName;
    int m_textureCount = 0;
    int m_chunkCount = 0;
    int m_loaded = 0;
    bool m_guideMode = false;
    /// Counts only the chunks of the map this picker asked for.
    bool m_switching = false;
    std::mutex m_mutex;
};
