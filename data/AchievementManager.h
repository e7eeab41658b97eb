#pragma once

#include "data/RecordTypes.h"
#include "engine/base/Singleton.h"

#include <array>
#include <vector>

/// The numbers are part of the store keys.
enum AchiType : int {
    ACHI_LEVELS_PASSED = 1,
    ACHI_LOTTERY_BOXES_OPENED,
    ACHI_ENEMIES_KILLED,
    ACHI_DEVOURERS_KILLED,
    ACHI_SKILLS_OWNED,
    ACHI_HERO_GRADES,
    ACHI_BOXES_EXPLODED,
    ACHI_BOMBS_EXPLODED,
    ACHI_DIAMONDS_SPENT,
    ACHI_MAX_ENERGY,
    ACHI_PURPLE_COLLECTED,
    ACHI_RED_COLLECTED,
    ACHI_GREEN_COLLECTED,
    ACHI_BLUE_COLLECTED,
    ACHI_YELLOW_COLLECTED,
};

/// One reward stage of a counter.
struct Achievement {
    AchiType type{};
    /// Counted from 1.
    int stage = 0;
    /// The count that makes the stage claimable.
    int target = 0;
    std::vector<RewardProp> rewards;
};

/// Running counts of the player's play, and the highest reward stage claimed for each. They change many times per
/// move, so they live in memory and reach the store only through `UpdateAchieveCountToDisk`.
class AchievementManager {
public:
    static AchievementManager* getInstance();

    /// Replaces the counts that mirror the record (levels, skills, grades, energy maximum) and adds to the others.
    void updateAchieveCount(AchiType type, int amount);
    [[nodiscard]] int getAchieveCount(AchiType type) const;
    void setRewardedLevel(AchiType type, int stage);
    [[nodiscard]] int getRewardedLevel(AchiType type) const;

    void getAchieveCountFromDisk();
    void UpdateAchieveCountToDisk() const;

    // The reward stages come from the activities' configuration, so these two are defined with the activities
    // (features/activities/AchievementStages.cpp) and only code at or above that layer may call them.

    /// Empty unless an activity rewards this counter.
    [[nodiscard]] std::vector<Achievement> getAchievements(AchiType type) const;
    /// The stages reached but not claimed yet.
    [[nodiscard]] int getCanRewardNum(AchiType type) const;

    // Switched by the server's answer to the player sync.
    bool m_collectPeachOn = false;
    bool m_costDiamondOn = false;

private:
    friend class engine::Singleton<AchievementManager>;
    AchievementManager();

    std::array<int, ACHI_YELLOW_COLLECTED + 1> m_counts{};
    std::array<int, ACHI_YELLOW_COLLECTED + 1> m_rewardedStages{};
};
