#pragma once

#include "data/RecordTypes.h"
#include "features/activities/CommonActivityManager.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
template <class T>
class Singleton;
} // namespace engine

/// What the game counts of real-money purchases, and what it gives back for them and for progress: the recharge
/// total, the first-recharge record, the one-time doubling of a diamond pack, and the level and recharge milestone
/// tables with their taken lists. The purchase path reports every paid purchase to `onRechargeSuccess`. The rows
/// are copied from the activities' configuration once, when the manager is built after `CommonActivityManager`.
class LevelAndRechargeOpenManager {
public:
    static constexpr const char* kRechargeNumKey = "GRD_RECHARGE_NUM";
    static constexpr const char* kDiamondDoubleKey = "GRD_FIRST_RECHARGE_DIAMOND_DOUBLE";
    static constexpr const char* kFirstRechargeKey = "GRD_FIRST_RECHARGE_GET_DIAMOND";
    static constexpr const char* kLevelRewardKey = "GRD_LEVEL_GET_REWARD";
    static constexpr const char* kRechargeRewardKey = "GRD_RECHARGE_GET_REWARD";
    /// The activities these rows come from, and the two it books purchases into.
    static constexpr int kRebateActivity = 0;
    static constexpr int kFirstRechargeActivity = 1;
    static constexpr int kLevelRowsActivity = 10;
    static constexpr int kRechargeRowsActivity = 11;
    /// The kinds of `provideReward`.
    static constexpr int kLevelKind = 1;
    static constexpr int kRechargeKind = 2;

    using RewardProp = ::RewardProp;
    /// One milestone, as the activities' configuration has it: the level to reach or the recharge total to pass,
    /// and its rewards in configuration order.
    using Condition = CommonActivityManager::Condition;
    /// A taken mark, paired with its row by position.
    using GetRewardInfo = CommonActivityManager::GetRewardInfo;

    /// The first-recharge record: a purchase while that activity was open, and its gift claimed.
    struct FirstRechargeGetDiamond {
        bool hasFirstRecharge = false;
        bool hasGetFirstDiamond = false;
    };

    static LevelAndRechargeOpenManager* getInstance();

    /// Books one paid purchase by its store product id.
    void onRechargeSuccess(const std::string& productId);
    /// Grants the row at `index` of the level rows (kind 1) or recharge rows (kind 2) and marks it taken. A
    /// position outside the rows does nothing.
    void provideReward(int kind, int index);
    /// Level milestones reached and not taken; 0 while the server keeps them shut.
    [[nodiscard]] int getCanLevelOpenConditionNum() const;

    [[nodiscard]] const std::vector<Condition>& getLevelConditions() const { return m_levelConditions; }
    [[nodiscard]] const std::vector<Condition>& getRechargeConditions() const { return m_rechargeConditions; }
    [[nodiscard]] const std::vector<GetRewardInfo>& getLevelGetRewardInfo() const { return m_levelGetRewardInfo; }
    [[nodiscard]] const std::vector<GetRewardInfo>& getRechargeGetRewardInfo() const { return m_rechargeGetRewardInfo; }
    /// Whether the row at that position of the kind was taken. A stored list may be shorter than the rows (the
    /// configuration gained rows since it was written): a position it does not reach is not taken.
    [[nodiscard]] bool isTaken(int kind, int index) const;

    [[nodiscard]] FirstRechargeGetDiamond getFirstRechargeGetDiamond() const { return m_firstRecharge; }
    /// Replaces the record and saves it.
    void setFirstRechargeGetDiamond(FirstRechargeGetDiamond record);
    /// The one-time doubling of a diamond pack has been granted.
    [[nodiscard]] bool isFirstRechargeDiamondDoubled() const { return m_diamondDoubled; }
    /// In tenths of the currency unit in edition 0, in diamonds bought in the others.
    [[nodiscard]] int getRechargeNum() const { return m_rechargeNum; }
    /// The price booked for a product id; 0 for one the table does not know.
    [[nodiscard]] int priceOf(const std::string& productId) const;

    void initLevelAndRechargeCfg();
    /// Replaces the recharge rows (kind 2) or the level rows (any other kind) with those of a JSON array of
    /// `condition` and `reward` objects; a row with a fault is left out.
    void parseOpenCfg(int kind, const std::string& rows);

    void readRechargeNumInfo();
    void saveRechargeNemInfo() const;
    void readDiamondDoubleInfo();
    void saveDiamondDoubleInfo() const;
    void readFirstRechargeGetDiamond();
    void saveFirstRechargeGetDiamond() const;
    void readLevelGetRewardInfo();
    void saveLevelGetRewardInfo() const;
    void readRechargeGetRewardInfo();
    void saveRechargeGetRewardInfo() const;

    FirstRechargeGetDiamond m_firstRecharge;
    bool m_diamondDoubled = false;
    /// The lottery screen is open; not stored.
    bool inLottery = false;

private:
    friend class engine::Singleton<LevelAndRechargeOpenManager>;
    LevelAndRechargeOpenManager();

    void fillPriceTable();
    [[nodiscard]] std::vector<Condition>* conditionsOf(int kind);
    [[nodiscard]] const std::vector<Condition>* conditionsOf(int kind) const;
    [[nodiscard]] std::vector<GetRewardInfo>* takenListOf(int kind);
    [[nodiscard]] const std::vector<GetRewardInfo>* takenListOf(int kind) const;
    /// The pack doubling of `onRechargeSuccess`.
    void doubleFirstPack(const std::string& productId);

    std::vector<Condition> m_levelConditions;
    std::vector<Condition> m_rechargeConditions;
    std::vector<GetRewardInfo> m_levelGetRewardInfo;
    std::vector<GetRewardInfo> m_rechargeGetRewardInfo;
    int m_rechargeNum = 0;
    /// Product id to price, for the current edition.
    std::map<std::string, int> m_prices;
};
