#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Widget.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class TouchListener;
namespace ui {
class Button;
}
} // namespace engine

/// The world map: the maps of the current area stacked in depth, built one chunk per frame, with the level nodes, the
/// sky, the light, the water, the clouds and the birds. It is made once by the start-up screen and lives for the run;
/// levels and other screens only hide it, and only an area switch destroys it and builds a new one.
class MenuScene : public engine::LayerColor {
public:
    static constexpr int kTag = 33441122;
    static constexpr int kLoadingLabelTag = 4321124;
    static constexpr int kSnowTag = 4321123;
    static constexpr int kLightTag = 334455;
    static constexpr int kHudTag = 747474;
    static constexpr int kHudZOrder = 899;
    static constexpr int kUpdateGiftTag = 8066;
    static constexpr int kContainerTagBase = 100;
    static constexpr int kHighlightTag = 101;
    static constexpr int kLockMarkTag = 10086;
    /// `updateBG`'s argument for a full refresh of the sky.
    static constexpr int kWholeSky = -100;
    static constexpr int kCloudSlots = 12;
    static constexpr int kMapCount = 14;
    static constexpr int kLevelsPerMap = 10;
    static constexpr float kChunkWidth = 960;
    static constexpr float kChunkHeight = 1280;

    /// One rest place of the stack's six-slot window.
    struct Dest {
        engine::Vec2 pos;
        engine::Vec2 scale{1, 1};
    };

    /// One drifting cloud or flying bird.
    struct CloudInfo {
        int picIndex = 1;
        engine::Vec2 start;
        engine::Vec2 end;
        int flipX = 0;
        float time = 1;
        float scale = 1;
    };

    struct MapCloudInfo {
        int mapPos = 0;
        std::vector<CloudInfo> clouds;
        std::vector<CloudInfo> birds;
    };

    static MenuScene* create() { return engine::createObject<MenuScene>(); }
    /// A picture of the map's sheet, or the file of that name while the sheet lacks it.
    static engine::Sprite* createMapSprite(const std::string& picture);
    MenuScene();
    ~MenuScene() override;
    bool init() override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode key) override;

    // Touches and popups.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void pauseTouch(engine::Ref* = nullptr);
    void resumeTouch(engine::Ref* = nullptr);
    /// Drops every pause at once, when the map is shown again.
    void resueAllTouch();

    // The sky, the light and the water.
    void updateBG(int mapIndex);
    /// The sky an area's maps show over; null for an area without one.
    static const char* skyPicture(int groupIndex);
    /// The pages of the map's sheet that the maps `mapIds` show: all but the other maps' water masks.
    static std::vector<std::string> sheetPages(const std::vector<int>& mapIds);
    void updateNodeArmatureLight(int mapIndex);
    void addMapArmature(int mapIndex);

    // Scrolling.
    [[nodiscard]] bool checkDistanceCanMove(float distance) const;
    [[nodiscard]] float getMaxDistance(float distance) const;
    void updatePosition(float distance);
    void changeMapOpacity(float distance);
    void doNext(float distance);
    void doCancel(float distance);
    void autoMoveNextCallBack(float dt);
    void autoMoveCancelCallBack(float dt);
    void resetInitPos();
    /// The maps a drag can bring into view from the front one keep their pixels, read ahead where they were let go;
    /// the others let theirs go until they come near. Without a front map every one lets go.
    void keepNearMapsDecoded(std::optional<int> front) const;
    /// Hidden under a level, the maps hold no pictures but their copies, which go with the level's cover; at the
    /// results they are read again, ahead of the map's return.
    void letGoOfMapPictures() const;
    void readAheadMapPictures() const;

    // Level nodes.
    void showCurrentLevel();
    /// The map of the highest level reached, which the map opens on.
    [[nodiscard]] int highestLevelMapIndex() const;
    void showOneMapLevel();
    void touchEvent(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
    void unlockLevelButton(engine::Ref* = nullptr);

    // Clouds and birds.
    void initMapCloudInfo();
    void createMapCloud(int mapIndex);
    void updateMapCloudPos(float y);

    /// The area-opening celebration, once per newly opened area.
    void startMenuTurnGuid();

    [[nodiscard]] int getCurrentMapIndex() const { return m_currentMapIndex; }
    [[nodiscard]] int getMapCount() const { return m_mapCount; }
    [[nodiscard]] const std::vector<int>& getBuiltMaps() const { return m_built; }
    [[nodiscard]] int getPauseCount() const { return m_pauseCount; }
    [[nodiscard]] bool isTouchEnabled() const { return m_scroll.touchEnabled; }
    [[nodiscard]] engine::TouchListener* getTouchListener() const { return m_touchListener.get(); }
    /// The chunk of a map index, once built.
    [[nodiscard]] engine::Node* getChunk(int mapIndex) const;
    /// The node of a level on a built chunk.
    [[nodiscard]] engine::ui::Button* getLevelNode(int level) const;
    [[nodiscard]] engine::Node* getContainer(int mapIndex) const;
    [[nodiscard]] engine::Node* getCloudNode(int slot) const;
    [[nodiscard]] const std::vector<MapCloudInfo>& getCloudInfo() const { return m_cloudInfo; }
    [[nodiscard]] const std::vector<engine::Node*>& getLayers() const { return m_layers; }
    [[nodiscard]] engine::Node* getRootNode() const { return m_rootNode; }

    /// The map finished building in this process, and the once-per-run trigger point has fired.
    static bool s_containersBuilt;
    static bool s_mapFinished;
    static bool s_idlePointFired;

private:
    struct ScrollState {
        bool touchEnabled = true;
        bool nextInProgress = false;
        bool cancelInProgress = false;
        float maxDistance = 888;
        float threshold = 80;
        float moveSpeed = 80;
        float tickInterval = 0;
        float offset = 0;
        float currentSpeed = 0;
        engine::Vec2 touchStart;
        std::vector<Dest> rows;
    };

    void buildContainers();
    void buildChunk(int mapIndex);
    void showLoadingLabel();
    [[nodiscard]] int mapIdOfIndex(int mapIndex) const;
    [[nodiscard]] engine::ui::Widget* getMask(int mapIndex) const;
    void setMaskOpacity(int mapIndex, float opacity);
    /// The levels of one chunk, with a callback for each of its nodes that exists.
    template <class Visit>
    void forEachLevelNode(int mapIndex, Visit visit) const;
    void lookPassedOrCurrent(engine::ui::Button* node, int level, int highest);
    void lookLocked(engine::ui::Button* node, int level);
    void addArrivalPop(engine::ui::Button* node);
    void setPathShown(int mapIndex, int level, bool line, bool dots);
    [[nodiscard]] bool isGuideOnScreen() const;

    std::vector<int> m_built;
    int m_pauseCount = 0;
    engine::RefPtr<engine::TouchListener> m_touchListener;
    int m_currentMapIndex = 0;
    int m_mapCount = 0;
    std::vector<int> m_mapIds;
    std::vector<engine::Node*> m_layers;
    std::vector<engine::Node*> m_containers;
    std::int64_t m_lastResumeTime = 0;
    bool m_dispatcherHeld = false;
    engine::Sprite* m_skySprite = nullptr;
    engine::Node* m_rootNode = nullptr;
    engine::Node* m_lightHolder = nullptr;
    std::array<engine::Node*, kCloudSlots> m_cloudNodes{};
    std::vector<MapCloudInfo> m_cloudInfo;
    ScrollState m_scroll;
};
