#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

/// The new-player guide. Its steps, the levels at which features open and many short texts come from
/// "newPlayerGuiderCfg.json", so a screen asks it whether a feature is open and fires numbered trigger points at
/// the moments a guide step may appear. Without a usable configuration every feature is open and no step runs.
class NewPlayerGuiderManager {
public:
    /// Trigger points, the argument of `startGuidByTimePoint`.
    enum TimePoint : int {
        TIME_POINT_LEVEL_START = 1,
        TIME_POINT_BACK_TO_MAP = 2,
        TIME_POINT_GROW_ENTER = 3,
        TIME_POINT_MAP_ENTER = 4,
        TIME_POINT_LINK_RELEASED = 5,
        TIME_POINT_LOTTERY_DRAWN = 6,
        TIME_POINT_FAIL_PUSH_ONE = 7,
        TIME_POINT_LEVEL_INFO = 9,
        TIME_POINT_LOTTERY_ENTER = 10,
        TIME_POINT_LOTTERY_NO_KEY = 11,
        TIME_POINT_FAIL_PUSH_SKILL = 12,
        TIME_POINT_MAP_IDLE = 13,
        TIME_POINT_MAP_HUD = 15,
        TIME_POINT_HUD_BOSS = 17,
        TIME_POINT_POWER_VIEW = 18,
    };

    /// One guide step as the configuration gives it.
    struct GuidStepInfo {
        std::int16_t id = -1;
        /// 1 dialog; 2 forced, advanced by a touch in `rect`; 3 forced, advanced by any touch.
        std::int16_t type = -1;
        std::int16_t openPoint = -1;
        /// The id of the step shown next in the same level; -1 ends the guide.
        std::int16_t mustNext = -1;
        /// Seconds before the step's content shows.
        float timeDelay = 0;
        std::int16_t heroPicID = 2;
        bool heroNeedAnimation = true;
        /// 2, 4, 6 or 8.
        std::int16_t fingerDirect = 2;
        /// Negative mirrors the figure.
        float heroScale = 1;
        std::int16_t flipXDialog = 0;
        /// The key of the step's text; one containing "null" means none.
        std::string res = "null";
        engine::Rect rect;
        engine::Vec2 posBGHero;
        engine::Vec2 posBGText;
        float stencilArmatureScale = 2;
        /// Not -1: the step starts only while this level is being played.
        std::int16_t currentLevel = -1;
        /// Shown in this run.
        bool triggered = false;
    };

    struct LevelGuidInfo {
        std::int16_t level = 0;
        std::vector<GuidStepInfo> steps;
    };

    static constexpr const char* kConfigFile = "newPlayerGuiderCfg.json";
    static constexpr int kGuideLayerZOrder = 10000;
    static constexpr int kNoRandomHints = std::numeric_limits<int>::max();

    static NewPlayerGuiderManager* getInstance() { return engine::Singleton<NewPlayerGuiderManager>::get(); }

    /// (Re)reads the configuration.
    void initNewPlayerGuiderCfg();

    /// True when the feature type has no opening level or `level` has reached it.
    [[nodiscard]] bool isSystemLevelEnough(int featureType, int level) const;
    void startGuidByTimePoint(int point);
    /// How often a point, or any point, has fired in this run, for the screens' tests. Some points fire on every frame
    /// of the map, so only counts are kept.
    [[nodiscard]] std::int64_t timesFired(int point) const;
    [[nodiscard]] std::int64_t timesFiredInAll() const;
    /// Starts the level-0 steps of a level-0 point and answers true; false for every other point.
    bool isInLevelZeroGuid(int point);
    /// A guide layer is on screen.
    [[nodiscard]] bool isInGuiding() const { return m_dialogLayer != nullptr || m_forceLayer != nullptr; }

    /// Makes a guide layer and shows a step in it once it stands on the screen. The layers stand above the manager,
    /// so the screens register their makers (`setLayerMakers`).
    struct LayerMaker {
        std::function<engine::Node*()> create;
        std::function<void(engine::Node* layer, int level, int stepId)> show;
    };
    void setLayerMakers(LayerMaker dialog, LayerMaker forced);

    void addGuidLayerToScene(int level, int stepId);
    void addForceGuidLayerToScene(int level, int stepId);
    void removeGuidLayerFromScene();
    void removeForceGuidLayerFromScene();

    /// A copy of the step; its `id` is -1 when the level or the step is absent.
    [[nodiscard]] GuidStepInfo getGuidStepInfo(int level, int stepId) const;
    void setGuidStepTrigger(int level, int stepId, bool triggered);

    /// The loading hint of that id, from the dungeon's own set while a dungeon runs.
    bool getHintTextByID(int id, std::string& text) const;
    bool getGuidTextByID(const std::string& key, std::string& text) const;
    /// A text or an int member of the configuration: empty text and 0 when it lacks the key.
    [[nodiscard]] std::string getConfigString(const std::string& key) const;
    [[nodiscard]] int getConfigInt(const std::string& key) const;
    [[nodiscard]] bool isLevelEnoughShowSpring() const;

    [[nodiscard]] const std::vector<LevelGuidInfo>& levels() const { return m_levels; }

    /// The prop a guide step gives for free when next used: 1 shield, 2 bomb, 3 pick, -1 none.
    int m_freeGuideProp = -1;
    /// The hero 1 to 5 whose figure the next dialog shows; -1 for the step's own.
    int m_focusHeroId = -1;
    /// The guide layers on screen; each registers itself and clears its member when it goes.
    engine::Node* m_dialogLayer = nullptr;
    engine::Node* m_forceLayer = nullptr;

    /// From this level on a loading or loss screen draws its hint id from `FailRandomHintTextIDRange`; without a
    /// configuration no level does, and each shows the hint of its own number.
    int FailRandomHintTextStartLevel = kNoRandomHints;
    std::array<int, 2> FailRandomHintTextIDRange{1, 1};
    /// Hint texts by key ("ID_HINT_%03d" and the dungeons' own).
    std::map<std::string, std::string> m_hintTexts;
    int openSpringLevel = 0;
    std::string levelShortForSpring;
    std::string levelShortForBoss;
    std::string levelShortForZorvelTree;
    std::string levelShortForCheck;
    std::string menuSceneOpenLevelShort;
    std::string lotteryTipText;
    std::string lotteryLevelShort;
    std::string FirstActivityText;

private:
    friend class engine::Singleton<NewPlayerGuiderManager>;
    NewPlayerGuiderManager() = default;

    void clear();
    void readLevels(const engine::JsonDocument& document);
    void readTexts(const engine::JsonDocument& document);
    /// Starts the step in the layer of its type.
    void startStep(int level, const GuidStepInfo& step);
    /// Puts a new layer of that maker on the running scene, remembers it in `member` and shows the step.
    void addLayer(const LayerMaker& maker, engine::Node*& member, int level, int stepId);
    [[nodiscard]] GuidStepInfo* findStep(int level, int stepId);

    std::map<int, int> m_openLevels;
    /// By point; the points are the game's own constants, so it holds a few entries at most.
    std::map<int, std::int64_t> m_firedCounts;
    std::vector<LevelGuidInfo> m_levels;
    std::map<std::string, std::string> m_guidTexts;
    std::unique_ptr<engine::JsonDocument> m_document;
    LayerMaker m_dialogMaker;
    LayerMaker m_forceMaker;
};
