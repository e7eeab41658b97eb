#pragma once

#include "engine/base/Singleton.h"
#include "level/LevelScreens.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

/// Switches the screens of the one running scene by their tags: it enters a level, leaves it, returns to the world
/// map, hides it, and opens hero growth, the lottery and the dungeon map. It is the level's `LevelScreens`,
/// registered from its first use.
class LayerManager final : public LevelScreens {
public:
    /// The layers of the level road, which a screen switch clears.
    static constexpr int kFirstRoadTag = 11001;
    static constexpr int kLastRoadTag = 11012;
    static constexpr int kLotteryTag = 11005;
    static constexpr int kGrowTag = 11006;
    static constexpr int kDungeonsMapTag = 11007;
    static constexpr int kDungeonsMapZOrder = 901;
    static constexpr int kMapTag = 33441122;

    /// Makes a screen of a side feature. Those screens stand above this layer, so each registers its own maker;
    /// a screen without one is made as if its `create` had failed.
    using ScreenMaker = std::function<engine::Node*()>;

    static LayerManager* getInstance() { return engine::Singleton<LayerManager>::get(); }

    /// Clears the level road and opens the level of `GD_CURRENTLEVEL_ID`. When its file cannot be read there is no
    /// level: the world map, which the level would have covered, shows again, and the answer is false.
    bool AddGameScene() override;
    /// Tells the host and the analytics of the result and switches the heads-up display to its win or lose form;
    /// 0.01 s later, on a later frame, the results screen replaces the level. Without a results screen the winnings
    /// are saved all the same and the map shows.
    void prepareFinishScene(bool won) override;
    void AddFinishScene(const FinishData& result) override;
    void openEnergyShop() override;
    void openDiamondShop() override;
    void reportLevelStart(int level) override;
    /// Saves the achievement counters, clears the level road and shows the world map with its music. Without a map
    /// the start-up screen comes back, so the player never faces an empty scene.
    void ShowMenuScene();
    /// Hides the world map, if there is one.
    void HideMenuScene();
    /// Each clears the level road first. Growth hides the world map once it is up; the lottery leaves the map as
    /// it is and answers whether it is up.
    void AddGrowScene();
    bool AddLotteryScene();
    void AddSpringFestivalMapView();

    /// Under the tag the screen will have (`kGrowTag`, `kLotteryTag`, `kDungeonsMapTag`). Null removes it.
    void setScreenMaker(int tag, ScreenMaker maker);
    [[nodiscard]] bool hasScreenMaker(int tag) const { return m_makers.count(tag) > 0; }

    /// Opens a popup of a side feature: makes it, puts it where it belongs (with its tag and z-order) and answers
    /// it, or null when it could not be made. The popups stand above this layer, so each feature registers its own
    /// at start-up, under the popup's class name ("KillBossActivityView").
    using ViewMaker = std::function<engine::Node*()>;
    /// Null removes it.
    void setViewMaker(const std::string& view, ViewMaker maker);
    [[nodiscard]] bool hasViewMaker(const std::string& view) const { return m_viewMakers.count(view) > 0; }
    /// What the maker of `view` opened; null, with a log line, without a maker or when it made nothing.
    engine::Node* openView(const std::string& view);

    /// The switch to the results waits this long, so it never runs inside the level's own callback.
    static constexpr float kFinishSwitchSeconds = 0.01f;

    /// The analytics SDK's level events are on: set by a start from the pre-level popup.
    bool AN_ISUSED = false;

private:
    friend class engine::Singleton<LayerManager>;
    LayerManager() { LevelScreens::set(this); }
    ~LayerManager() { LevelScreens::set(nullptr); }

    void clearLevelRoad();
    /// The deferred half of `AddFinishScene`.
    void switchToFinish(const FinishData& result);
    /// Clears the road and adds the screen its maker makes, if any. Null when nothing was added.
    engine::Node* addRoadScreen(int tag, std::optional<int> localZOrder);

    std::map<int, ScreenMaker> m_makers;
    std::map<std::string, ViewMaker> m_viewMakers;
    /// A result waits for its switch to the results screen.
    bool m_finishPending = false;
};
