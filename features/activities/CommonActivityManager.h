#pragma once

#include "data/RecordTypes.h"
#include "engine/base/Singleton.h"

#include <cstdint>
#include <map>
#include <string>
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

    /// By activity type.
    std::map<int, std::vector<Condition>> m_rewardRows;
    /// The progress counters of each open activity, by type; a type that is missing is closed. Nothing opens one
    /// until the schedule is built.
    std::map<int, std::vector<int>> m_openActivityCounters;

    /// The server's schedule has arrived. Until it is built nothing arrives, so every activity reads closed.
    [[nodiscard]] bool isServerActivityInfoReady() const { return m_serverActivityInfoReady; }
    [[nodiscard]] bool isActivityOpen(int type) const { return m_openActivityCounters.count(type) > 0; }
    /// Counter `index` of an open activity; 0 when there is none.
    [[nodiscard]] int getActivityCounter(int type, size_t index) const {
        const auto found = m_openActivityCounters.find(type);
        return found == m_openActivityCounters.end() || index >= found->second.size() ? 0 : found->second[index];
    }
    /// The kill-boss stages reached but not claimed.
    [[nodiscard]] int getCanGetKillBossActivityRewardNum() const { return 0; }
    /// The activities' texts by key, in English until the configuration carries its own.
    [[nodiscard]] static std::string getConfigString(const std::string& key) {
        if (key == "noInternet")
            return "No connection to the server";
        if (key == "todayHasGetReward")
            return "Already claimed today";
        return key;
    }

    bool m_serverActivityInfoReady = false;
    /// The server time in seconds that came with the schedule.
    std::int64_t m_serverTime = 0;
};
