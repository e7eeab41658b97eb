#pragma once

#include "engine/base/WeakPtr.h"
#include "services/BaseViewLayer.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
namespace ui {
class ImageView;
}
} // namespace engine

/// The popup before a dungeon level, over the dungeon map: the level number, the dungeon's one hero with the skill it
/// plays with, the energy, the moves and up to three goals. Its start takes the road of every level start (the energy
/// test, the loading cover, the sheets in the background, one switch); it offers no choice of heroes or skills.
class DungeonLevelView : public BaseViewLayer {
public:
    static constexpr const char* kLayoutFile = "spring_festival/spring_level.csb";
    /// The goals stand on this line of the panel, one, two or three of them at these places.
    static constexpr float kGoalHeight = 310;
    static constexpr float kGoalLabelScale = 0.78f;
    static constexpr float kHeroScale = 1.2f;
    static constexpr float kHeroDelay = 0.15f;

    static DungeonLevelView* create();
    /// Kept for the run's one popup; nothing asks it, as every level button makes a new one.
    static DungeonLevelView* getInstance() { return Instance.get(); }
    ~DungeonLevelView() override;

    bool init() override;
    /// The start button: short of energy the energy shop opens; otherwise the level loads.
    void startLevel();
    /// Each sheet of the level arrives here once.
    void LoadImageCallBack(engine::Texture2D* texture);
    /// Ignored while the level loads, which must find the popup and the dungeon as they were.
    void closeCallback() override;
    void onKeyReleased(engine::KeyCode key) override;

    [[nodiscard]] bool isStarting() const { return m_starting; }
    [[nodiscard]] int getLoadedTextureCount() const { return m_loadedTextures; }

private:
    friend class engine::Creation;
    DungeonLevelView() = default;
    void showHero(int hero, int skill);
    void showGoals(const std::vector<int>& summary, const std::vector<std::string>& pictures);

    engine::Node* m_root = nullptr;
    engine::ui::ImageView* m_panel = nullptr;
    std::mutex m_textureMutex;
    int m_loadedTextures = 0;
    bool m_starting = false;
    /// The level file could be read when the popup was built.
    bool m_levelReadable = false;

    static engine::WeakPtr<DungeonLevelView> Instance;
};
