#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
template <class T>
class Singleton;
class HttpClient;
class JsonValue;
class Scheduler;
struct HttpResponse;
} // namespace engine

/// The idle zorvel tree: up to six props (energy, diamonds, keys) ripen level by level on the server's clock, a few
/// may be gathered each day, and the tree is upgraded with diamonds. This holds its configuration
/// ("zorvelTreeCfg.json"), its two stored records and every rule; the screen and its popups only show the state and
/// call the actions. Nothing opens, grows or resets before the server clock has arrived. The clock request, its
/// answer and the one-second tick need the server client and are defined with it (services/zorvel_tree/).
class ZorvelTreeManager : public engine::Ref {
public:
    static constexpr const char* kConfigFile = "zorvelTreeCfg.json";
    static constexpr const char* kConfigError = "zorvelTreeCfg.json has Error!!";
    static constexpr const char* kTreeRecord = "GRD_TREE";
    static constexpr const char* kPropRecord = "GRD_TREE_PROP";
    /// Props the tree ever holds.
    static constexpr int kMaxProps = 6;
    /// Seconds between clock requests while none has been answered: one leaves once more than this passed.
    static constexpr int kRequestRetrySeconds = 20;
    static constexpr int kSpeedupDiamonds = 10;
    /// A gather may not take energy or keys this high.
    static constexpr int kStockLimit = 100;
    static constexpr int kDefaultGrowupSecond = 300;

    enum PropKind : int { kNoKind = 0, kEnergyProp = 1, kDiamondProp = 2, kKeyProp = 3 };

    /// One tree level.
    struct ZorvelTreeCfg {
        int level = 0;
        int upgradeConsume = 0;
        int upgradeNeedLevel = 0;
        /// Gathers allowed per day at this level.
        int collectNum = 0;
        /// Props carried from this level on.
        int propNum = 0;
        /// One growth period.
        int growupSecond = kDefaultGrowupSecond;
        /// Percent chance of each kind for a new seed, in ascending kind order.
        std::map<int, int> propYieldProbability;
        /// Percent chance that a prop of that kind grows from level k to k + 1, at position k - 1.
        std::map<int, std::vector<int>> propUpgradeProbability;
    };

    /// What a prop of one kind is at one level.
    struct TreePropCfg {
        int index = 0;
        int type = kNoKind;
        /// -1 in the row a failed look-up gives.
        int level = -1;
        int rewardNum = 0;
        std::string picPath;
        float picScale = 0;
        /// The kind's last level: a prop here no longer grows.
        bool maxLevel = false;
    };

    /// One prop on the tree.
    struct TreeProp {
        int type = kNoKind;
        int level = 0;
        /// Server seconds at which the running growth period began.
        std::int64_t beginTime = 0;
        /// Still growing.
        bool canUpgrade = false;

        bool operator==(const TreeProp& other) const {
            return type == other.type && level == other.level && beginTime == other.beginTime &&
                   canUpgrade == other.canUpgrade;
        }
        bool operator!=(const TreeProp& other) const { return !(*this == other); }
    };

    /// Built on first use: reads the configuration and both records. The tick starts with `startTick`.
    static ZorvelTreeManager* getInstance();
    ~ZorvelTreeManager() override;

    /// The texts of the configuration by key ("strMaxPower", "strMaxKey", "strNoInternet"...), in English when the
    /// file gives none. Static, so the claim views of other features can ask without caring whether the tree is built.
    [[nodiscard]] static std::string getConfigString(const std::string& key);

    /// The player's highest level has reached the tree's opening level.
    [[nodiscard]] bool isShowTreeLevelEnough() const;
    [[nodiscard]] bool isRequestServerTimeBack() const { return m_isServerTimeBack; }
    /// The last row of that level, or the default row (level 0) when there is none.
    [[nodiscard]] ZorvelTreeCfg getZorvelTreeCfgByLevel(int level) const;
    /// The first row of that kind and level, or the default row (level -1) when there is none.
    [[nodiscard]] TreePropCfg getTreePropCfg(int type, int level) const;
    [[nodiscard]] bool hasTreeCfg(int level) const;
    [[nodiscard]] bool hasTreePropCfg(int type, int level) const;
    [[nodiscard]] int getTreeLevelCount() const { return static_cast<int>(m_treeCfgs.size()); }
    void getTreeCollectInfo(int& collected, int& perDay) const;
    /// The growth period of the current level, never below 1, for the countdowns and bars.
    [[nodiscard]] int getGrowupSecond() const;
    /// Seconds to the next growth roll of that prop, never below 0.
    [[nodiscard]] std::int64_t secondsToNextRoll(const TreeProp& prop) const;

    /// Slots count from 1; one outside 1 to the number of props is ignored.
    void onTreePropGather(int slot);
    void onTreePropReBirth(int slot);
    void onTreePropSpeedup(int slot);
    /// Up one level while there is a higher row; the popup pays for it.
    void onTreeUpgradeLevel();

    /// One growth roll.
    [[nodiscard]] bool isTreePropUpgradeSuccess(int type, int level) const;
    /// One seed-kind draw; 0 when the chances of that level leave it out.
    [[nodiscard]] int getRandomYieldPropID(int treeLevel) const;

    /// The tree's second on the server clock: the clock moves on, then the daily reset and the growth, or the
    /// opening. False while the clock has not arrived.
    bool advanceSecond();
    /// The server clock has arrived.
    void setServerTime(std::int64_t seconds);

    // The server half (services/zorvel_tree/).
    /// Asks for the clock and runs `update` every second from now on.
    void startTick();
    void requestServerTime();
    void update(float seconds);
    void onHttpGetServerTimeCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    void initZorvelTreeCfg();
    void readTreeInfo();
    void readTreePropInfo();
    void saveTreeInfo() const;
    void saveTreePropInfo() const;

    std::vector<ZorvelTreeCfg> m_treeCfgs;
    std::vector<TreePropCfg> m_propCfgs;
    int m_treeOpenLevel = 100;
    std::string strLevel, strNoInternet, strTreeMaxLevel, strMaxCollectNum, strMaxPower, strMaxKey;

    /// The device clock when the clock was last asked for; 0 before the first request.
    std::int64_t m_lastRequestTime = 0;
    bool m_isServerTimeBack = false;
    std::int64_t m_serverTime = 0;

    /// Slot i at position i - 1.
    std::vector<TreeProp> m_props;
    /// 0 while the tree is not open.
    int m_level = 0;
    /// Gathers made today.
    int m_collectNum = 0;
    /// Local midnight, in server seconds, of the day of the last daily reset.
    std::int64_t m_lastCollectDayTime = 0;
    bool m_hasOpen = false;
    /// A tree screen exists; the world map's back key waits for it.
    bool m_isTreeViewOpen = false;

    /// The engine's scheduler while the tick runs.
    engine::Scheduler* m_scheduler = nullptr;

private:
    friend class engine::Singleton<ZorvelTreeManager>;
    ZorvelTreeManager();

    void openTree();
    void resetDailyCount();
    void growProps();
    /// A fresh seed drawn with that level's chances.
    [[nodiscard]] TreeProp newSeed(int treeLevel) const;
    [[nodiscard]] TreeProp* propAt(int slot);
    /// The slots a damaged prop record lost come back as seeds once the clock is known.
    void restoreLostProps();

    /// The prop record was missing or damaged while the tree was open.
    bool m_propsLost = false;
};
