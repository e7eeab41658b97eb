#pragma once

#include "engine/base/WeakPtr.h"
#include "engine/render/Texture2D.h"
#include "level/stage/BaseFightStage.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

/// The battle strip of a level: a wide backdrop in one of five styles that streams its chunks in as it scrolls, with
/// the enemies on numbered spots, drifting clouds, birds and, on ice, snow. It scrolls so that the enemy now fighting
/// stands at the fight origin.
class PlantStage : public BaseFightStage {
public:
    static constexpr int kCloudCount = 15;
    static constexpr int kChunkCount = 9;
    static constexpr int kSpotCount = 9;
    static constexpr int kNightSubstyle = 2;
    static constexpr int kBirdTag = 1000;
    static constexpr float kWinWalkSeconds = 18;

    static PlantStage* create() { return engine::createObject<PlantStage>(); }
    ~PlantStage() override;

    bool init() override;
    void update(float dt) override;

    void gotoNextEnemy(int n) override;
    void enterWinState() override;
    /// Enemies beyond the ninth spot, or whose spot the layout lacks, are logged and left out of the queue.
    void initEnemys(const std::vector<EnemyData>& enemies) override;
    void openStage() override;
    void makeSubstyle(int subStyle) override;

    /// Scrolls the ground and the spots together by `d`, eased, in the time of one enemy step.
    void movePlantLayer(engine::Vec2 d);
    /// Shows the spring dungeon's marker on spot n alone; 0 hides them all, above 9 changes nothing.
    void hideNewYearTargetBut(int n);
    /// Keeps the chunks around the visible part loaded.
    void UpdateBG();

    /// The chunks, 1 to 9, that should be loaded while the ground stands at x.
    [[nodiscard]] static std::vector<int> wantedChunks(float groundX);
    /// Where the spot of the enemy now fighting is brought, in the coordinates of the spots' layer's parent.
    [[nodiscard]] static engine::Vec2 fightOrigin();

    /// Spot n of the main layer, or null.
    [[nodiscard]] engine::Node* getSpot(int n) const;
    /// A spot's position in the coordinates of the main layer's parent, where the fight origin lies.
    [[nodiscard]] engine::Vec2 spotOnStage(const engine::Node* spot) const;
    [[nodiscard]] engine::Node* getGround() const { return mGround; }
    [[nodiscard]] engine::Node* getMainLayer() const { return mMainLayer; }
    [[nodiscard]] engine::Node* getStageRoot() const { return mStageRoot; }
    [[nodiscard]] const std::vector<int>& getShownChunks() const { return mShownChunks; }

private:
    void loadStage();
    void startClouds();
    void snowStep();
    void playIdle(Enemy* enemy);
    /// Decodes the pictures of the stage's own layout that show now and were read only for their sizes.
    void decodeShownStagePictures();
    [[nodiscard]] std::string chunkFile(int chunk) const;
    /// Reads ahead the chunk after the front one in view, once per front chunk.
    void readAheadNextChunk();

    std::array<engine::Node*, kCloudCount> mClouds{};
    std::array<float, kCloudCount> mCloudTimes{};
    engine::Node* mGround = nullptr;
    engine::Node* mMainLayer = nullptr;
    engine::Node* mSkyNight = nullptr;
    engine::Node* mNightTop = nullptr;
    engine::Node* mStageRoot = nullptr;
    engine::Node* mChunkHolder = nullptr;
    std::vector<int> mShownChunks;
    /// The stage layout's pictures that were read only for their sizes, such as a night sky the level may not show.
    std::vector<engine::WeakPtr<engine::Texture2D>> mStagePicturesAside;
    /// The chunk last read ahead; 0 before the first.
    int mNextChunk = 0;
    /// Where the ground stood when the front chunk was last looked for; the stage is still for most frames.
    std::optional<float> mLookedAtGroundX;
    /// The chunks the stage opens with are loaded; of those, the one in view is decoded as the level builds.
    bool mOpened = false;
    int mTileIndex = 0;
    bool mBirdsRegistered = false;
};
