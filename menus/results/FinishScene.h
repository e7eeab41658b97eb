#pragma once

#include "engine/scene/Layer.h"
#include "level/FinishData.h"

#include <array>
#include <string>

namespace engine::ui {
class Button;
class Widget;
} // namespace engine::ui

/// The screen after every attempt, won or lost: it saves what the level earned, grants the first-pass keys, counts
/// failures, reports the result, offers the fail hints and leads on to the map, the lottery or a new attempt.
///
/// It counts the won currencies up into the wallet for show, but the stored and the synced wallet never lack them: the
/// units still to come are on show (`WalletOnShow`), which every store and sync of the wallet adds, and whatever is
/// left is given back when the screen goes.
class FinishScene : public engine::Layer {
public:
    static constexpr int kTag = 11004;
    static constexpr const char* kWinLayout = "win/win.csb";
    static constexpr const char* kFailureLayout = "failure/failure.csb";
    /// Safe int: the keys held before the first win of level 5, which the lottery gives back later.
    static constexpr const char* kKeyNumInLevel5Key = "KeyNumInLevel5";
    /// The reward kinds of `showFlyEffect`.
    enum FlyType { kFlyYellow = 2, kFlyBlue = 3, kFlyDiamond = 4, kFlyKey = 5 };
    static constexpr float kFlyOrderSeconds = 0.5f;
    static constexpr float kUnitSeconds = 0.02f;
    /// From the start of a flight to its first unit: the wobble, the pause and the move.
    static constexpr float kFlightSeconds = 0.6f + 0.5f + 0.8f;

    static FinishScene* create() { return engine::createObject<FinishScene>(); }
    /// Decodes the screen's pictures on the worker, so that the frame that opens it need not.
    static void readAhead(bool won);
    FinishScene();
    bool init() override;
    ~FinishScene() override;
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key) override;

    /// Saves, counts and shows the result. Without its layout the screen shows nothing, yet the winnings are
    /// saved: whoever made it then leads on to the map (`isShown`).
    void showFinish(const FinishData& data);
    [[nodiscard]] bool isShown() const { return mRoot != nullptr; }

    void loadWinView();
    void loadFailureView();
    /// After order × 0.5 s a reward of `FlyType` flies to the heads-up display and counts up; nothing in the boss rush.
    void showFlyEffect(int type, int order);
    static void playButtonArmature(engine::ui::Button* button);
    static void playSound();
    void restarGame();
    void share(engine::Node* sender);
    void done();

    /// The boss-rush and dungeon panel of the screen: hidden outside those modes.
    void updateBossLayerWin();
    void updateBossLayerFail();

    /// The keys held back at the first win of level 5; 0 when none.
    [[nodiscard]] static int getKeyNumInLevel5();
    static void setKeyNumInLevel5(int keys);

    /// The failure counter of the current mode for `level`.
    [[nodiscard]] static std::string failureKey(int level);
    /// The keys a first win outside the rush and the dungeons grants, by the level and the keys held: the keys held
    /// after it, or -1 when nothing changes.
    [[nodiscard]] static int firstPassKeys(int level, int keysHeld);

    // What the screen shows and has given back so far.
    int mIsWin = 0, mKeyNum = 0, mDiamondNum = 0, mYellowNum = 0, mBlueNum = 0, mEnemyLeft = 0, mStepLeft = 0,
        mNoFinishFruit = 0;
    int mYellowShown = 0, mBlueShown = 0, mDiamondShown = 0;
    int mLuckBoxOpenNum = 0;
    bool mHasDungeonReward = false;
    /// Keys granted by this win, and so a key flight.
    bool mKeysGranted = false;

    engine::ui::Widget* mRoot = nullptr;
    engine::Node* mBackground = nullptr;
    engine::Node* mKeyRow = nullptr;
    engine::Node* mKeyLabel = nullptr;
    engine::Node* mDiamondRow = nullptr;
    engine::Node* mYellowRow = nullptr;
    engine::Node* mBlueRow = nullptr;
    engine::Node* mBossLayer = nullptr;
    engine::ui::Button* mShareButton = nullptr;
    engine::ui::Button* mRestartButton = nullptr;
    engine::ui::Button* mDoneButton = nullptr;

private:
    /// Writes the four safe ints with every unit still to be counted up.
    void storeWholeWallet();
    /// Takes the won currencies out of the in-memory wallet, to count them back; they are on show (`WalletOnShow`)
    /// until then.
    void takeOutWinnings();
    /// The first-pass keys, the dungeon's next level and a rewarded dungeon level's reward, in one flush.
    void settleWin();
    void countFailureAndPass(bool won);
    void reportStatistics(bool won) const;
    void grantFirstPassKeys();
    void addHeroes();
    void showButtonsLater();
    void showFailHints();
    void addHintText();
    void startFlights(float delay);
    void flyCurrency(int type);
    void flyKey();
    /// One unit of a flight arrived.
    void creditUnit(int type);
    /// The units of the flights that have arrived, by the time since each arrived.
    void countUp(float dt);
    [[nodiscard]] engine::Node* findIn(const char* name) const;
    void leave(bool toMap);

    bool mWalletTaken = false;
    bool mLeaving = false;
    struct CountUp {
        bool running = false;
        float elapsed = 0;
    };
    /// Yellow, blue and diamonds, by `FlyType` - 2.
    std::array<CountUp, 3> mCountUps{};
};
