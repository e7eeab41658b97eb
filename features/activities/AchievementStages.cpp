/*
 * Turns the configured reward rows of two activities into numbered achievement stages and counts
 * those that can be claimed now.
 */
#include "data/AchievementManager.h"
#include "features/activities/CommonActivityManager.h"

namespace {

constexpr int kPeachActivity = 6;
constexpr int kCostDiamondActivity = 7;

} // namespace

std::vector<Achievement> AchievementManager::getAchievements(AchiType type) const {
    // Other types have no stages here, so their claimable count is 0.
    if (type != ACHI_DIAMONDS_SPENT && type != ACHI_BLUE_COLLECTED)
        return {};
    const int activity = type == ACHI_DIAMONDS_SPENT ? kCostDiamondActivity : kPeachActivity;
    std::vector<Achievement> stages;
    // The stage number is the list size before the push plus one: the first row gets 1.
    for (const auto& row : CommonActivityManager::getInstance()->getActivityRewardCfg(activity).conditions)
        stages.push_back({type, static_cast<int>(stages.size()) + 1, row.condition, row.rewards});
    return stages;
}

int AchievementManager::getCanRewardNum(AchiType type) const {
    int count = 0;
    // With targets 10, 20 and 30, a count of 25 and rewarded level 1, only stage 2 adds to the
    // result.
    for (const Achievement& achievement : getAchievements(type))
        count += getAchieveCount(type) >= achievement.target && achievement.stage > getRewardedLevel(type);
    return count;
}
