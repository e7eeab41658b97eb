#pragma once

#include "engine/core/Node.h"
#include "features/boss_rush/BossActivityManager.h"

#include <array>
#include <mutex>
#include <string>

class FinishScene;

namespace engine {
class Texture2D;
namespace ui {
class Button;
}
} // namespace engine

/// The results screen's panel for the boss rush and the dungeons. In the rush it shows the progress through the five
/// bosses and, after a win, three luck boxes (the first free, each further one for diamonds, each with a prize drawn
/// for the fight) and leads to the next boss under the loading cover, without the world map. In a dungeon it plays the
/// reward of a rewarded level (every fourth) the first time that level is won.
///
/// It lives as an invisible node in the panel, so it goes with the screen, and keeps the panel's own state.
class FinishSceneBossPanel : public engine::Node {
public:
    static constexpr int kLuckBoxTagBase = 110;
    static constexpr int kLuckBoxCount = 3;
    static constexpr float kLuckBoxStagger = 0.06f;
    static constexpr float kLuckBoxPause = 2;
    static constexpr float kDungeonRewardSeconds = 1.4f;
    static constexpr int kSpringRewardType = 8;
    static constexpr int kLanternRewardType = 12;
    static constexpr int kLoadingTag = 11001;
    static constexpr int kCoverTag = 11002;
    static constexpr int kLoadingZOrder = 1003;
    static constexpr int kCoverZOrder = 1002;
    static constexpr int kLastBossIndex = 4;

    /// The one of that screen, made on first use; null without the screen's panel.
    static FinishSceneBossPanel* of(FinishScene* screen);
    bool init(FinishScene* screen);

    /// Whether a won dungeon level still has its reward to give: a level of four that has not had it yet.
    [[nodiscard]] static bool dungeonRewardWaits(int level);
    /// Gives that reward and marks it given; the results do it with the win, and the panel only shows it.
    static void grantDungeonReward(int level);
    /// The stored mark of a dungeon level's reward.
    [[nodiscard]] static std::string rewardKey(int level);

    void updateBossLayerWin();
    void updateBossLayerFail();
    void UpdateBossBtnLevel(engine::Node* panel);
    void UpdateLuckBoxState();
    void clickBtnLuckRewardCallback(engine::ui::Button* box);
    void onLotteryViewClose();
    void clickBtnDungeonReward(engine::ui::Button* button);
    /// The panel's way on in the rush: the next boss, or the map after the fifth.
    void done();
    void startContinueBoss();
    void LoadImageCallBack(engine::Texture2D* texture);

    [[nodiscard]] engine::ui::Button* luckBox(int index) const;
    [[nodiscard]] engine::ui::Button* getBossDoneButton() const { return mBossDoneButton; }
    [[nodiscard]] const std::array<bool, kLuckBoxCount>& getLuckBoxOpened() const { return mLuckBoxOpened; }
    [[nodiscard]] const std::array<int, kLuckBoxCount>& getLuckBoxOrder() const { return mLuckBoxOrder; }

private:
    [[nodiscard]] engine::Node* panel() const;
    void hideRewardRows();
    /// The prize row of a box, or null when the fight drew fewer prizes than boxes.
    [[nodiscard]] const BossActivityManager::LuckyReward* luckRowOf(int box) const;
    /// The activity whose rows hold the current dungeon's level rewards.
    [[nodiscard]] static int dungeonRewardType();
    void popInDoneButton();

    FinishScene* mScreen = nullptr;
    std::array<bool, kLuckBoxCount> mLuckBoxOpened{};
    std::array<int, kLuckBoxCount> mLuckBoxOrder{0, 1, 2};
    int mChosenLuckBox = 0;
    engine::ui::Button* mBossDoneButton = nullptr;
    bool mLeaving = false;
    std::mutex mLoadMutex;
    int mLoadedTextures = 0;
};
