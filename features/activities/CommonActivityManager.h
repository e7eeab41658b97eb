#pragma once

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/RecordTypes.h"
#include "engine/base/Singleton.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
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

    /// The last row of the type with that condition; one without rewards when there is none.
    [[nodiscard]] Condition getRewardConditionCfg(int type, int condition) const {
        const auto rows = m_rewardRows.find(type);
        if (rows != m_rewardRows.end()) {
            for (auto row = rows->second.rbegin(); row != rows->second.rend(); ++row) {
                if (row->condition == condition)
                    return *row;
            }
        }
        return {condition, {}};
    }

    /// Grants the row of that condition by activity reward type and marks it taken.
    void provideReward(int type, int condition) {
        GlobalData* data = GlobalData::getInstance();
        for (const RewardProp& reward : getRewardConditionCfg(type, condition).rewards) {
            switch (reward.type) {
            case 1:
                // A skill is given only while it is still locked.
                if (isSkillId(reward.num) && toReal(data->getSkillLevel(reward.num)) == 0) {
                    data->unlockFiend(GlobalData::getHeroIDBySkillID(reward.num), true);
                    data->addSkillLevel(reward.num, 1);
                }
                break;
            case 2:
                data->addCoinYellow(reward.num);
                break;
            case 3:
                data->addCoinBlue(reward.num);
                break;
            case 4:
                data->addDiamond(reward.num);
                break;
            case 5:
                data->addKeyNumber(reward.num);
                break;
            case 6:
                data->addPower(reward.num, true);
                break;
            case 7:
                data->setMaxPower(data->getMaxPower() + reward.num);
                data->addPower(reward.num, true);
                break;
            case 9:
            case 10:
            case 11:
                data->addPropNum(static_cast<Enum_Prop>(reward.type - 9), reward.num);
                break;
            default:
                break;
            }
        }
        m_takenRewards.insert({type, condition});
    }
    [[nodiscard]] bool isRewardTaken(int type, int condition) const {
        return m_takenRewards.count({type, condition}) > 0;
    }

    /// By activity type.
    std::map<int, std::vector<Condition>> m_rewardRows;
    /// The rows granted, by type and condition; kept for the run until the activities store their own record.
    std::set<std::pair<int, int>> m_takenRewards;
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
