#pragma once

#include "data/RecordTypes.h"
#include "engine/base/Singleton.h"

#include <map>
#include <vector>

/// The timed activities and their reward rows. No activity is configured yet.
class CommonActivityManager {
public:
    using RewardProp = ::RewardProp;

    struct Condition {
        int condition = 0;
        std::vector<RewardProp> rewards;
    };

    struct ActivityRewardCfg {
        int type = 0;
        std::vector<Condition> conditions;
    };

    static CommonActivityManager* getInstance() { return engine::Singleton<CommonActivityManager>::get(); }

    [[nodiscard]] ActivityRewardCfg getActivityRewardCfg(int type) { return {type, m_rewardRows[type]}; }
    /// Whether the timed activity of that type runs now; none does until the schedule is built.
    [[nodiscard]] bool isActivityOpen(int /*type*/) const { return false; }

    /// By activity type.
    std::map<int, std::vector<Condition>> m_rewardRows;
    /// The progress counters of each open activity, by type; a type that is missing is closed. Nothing opens one
    /// until the schedule is built.
    std::map<int, std::vector<int>> m_openActivityCounters;
};
