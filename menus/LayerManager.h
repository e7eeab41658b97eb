#pragma once

#include "engine/base/Singleton.h"
#include "level/LevelScreens.h"

/// Switches the screens of the one running scene by their tags: it enters a level and hides the world map. It is the
/// level's `LevelScreens`, registered from its first use.
class LayerManager final : public LevelScreens {
public:
    /// The layers of the level road, which a screen switch clears.
    static constexpr int kFirstRoadTag = 11001;
    static constexpr int kLastRoadTag = 11012;
    static constexpr int kMapTag = 33441122;

    static LayerManager* getInstance() { return engine::Singleton<LayerManager>::get(); }

    /// Clears the level road and opens the level of `GD_CURRENTLEVEL_ID`. When its file cannot be read there is no
    /// level: the world map, which the level would have covered, shows again, and the answer is false.
    bool AddGameScene() override;
    /// Stand-in until the results screen exists: logs the result's 13 values and leaves the level where it is.
    void AddFinishScene(const FinishData& result) override;
    /// Hides the world map, if there is one.
    void HideMenuScene();

private:
    friend class engine::Singleton<LayerManager>;
    LayerManager() { LevelScreens::set(this); }
    ~LayerManager() { LevelScreens::set(nullptr); }

    void clearLevelRoad();
};
