#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <cstdint>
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

/// The boss rush: a server-timed mode in which the player fights five bosses in a row, each on a level drawn from the
/// band of "bossActivityCfg.json" that fits his highest level, a few rushes a day, with luck boxes after each won
/// fight ("boss_box.json"). This is its state: the configuration, the server's schedule with a running copy of its
/// clock, today's count of rushes (stored as "GRD_BOSS_ACTIVITY"), the in-rush flag and the fight being played.
/// The screens, the level and the results read and set the members directly. The schedule request, its answer and
/// the one-second tick need the server client and are defined with it (services/boss_rush/).
class BossActivityManager : public engine::Ref {
public:
    /// The enemy types of a rush, in the order they are fought.
    static constexpr std::array<int, 5> BossID{4, 5, 3, 6, 8};
    static constexpr int kLuckBoxCount = 3;

    static constexpr const char* kConfigFile = "bossActivityCfg.json";
    static constexpr const char* kLuckConfigFile = "boss_box.json";
    static constexpr const char* kRecordKey = "GRD_BOSS_ACTIVITY";
    /// Seconds between schedule requests: one leaves only once more than this passed since the last.
    static constexpr int kRequestRetrySeconds = 20;
    /// A rush that ended more than this long ago is forgotten, and the next schedule asked for.
    static constexpr int kForgetAfterEndSeconds = 60;
    /// The rush's timed activity that may raise the number of rushes a day.
    static constexpr int kDayLimitActivity = 9;

    /// The boss of a map, as a level file's enemy: the nine numbers in that order.
    struct BossCfg {
        int type = 0;
        int blood = 0;
        int lengthtype = 0;
        int immune = 0;
        int skill = 0;
        int freq = 0;
        int rewardh = 0;
        int rewardb = 0;
        int attackRandom = 0;
    };
    /// What a fight asks for, in the order of a level's targets: enemy, purple, red, green, blue, yellow, diamond,
    /// box, bomb, lantern.
    using TargetCounts = std::array<int, 10>;
    /// The board's odds of the five colours, then the thresholds of diamond, key and bomb.
    static constexpr std::size_t kOddsCount = 8;

    /// One map of a level band: the level file played and the diamonds a further luck box costs after it.
    struct MapCfg {
        int mapID = 0;
        int reward = 0;
        BossCfg bossCfg;
        TargetCounts target{};
        /// `kOddsCount` numbers once read from the configuration.
        std::vector<float> probability;
    };
    /// A band of a boss for players whose highest level lies in [enterMin, enterMax].
    struct LevelCfg {
        int level = 0;
        int enterMin = 0;
        int enterMax = 0;
        /// The energy a fight of this band costs.
        int consume = 0;
        std::vector<MapCfg> mapCfgs;
    };
    struct BossLevelCfg {
        int bossID = 0;
        std::vector<LevelCfg> levelCfgs;
    };
    /// A luck-box prize for a boss and band, drawn by `RATE`. `TYPE` is a lottery box's reward type, `PNG` its
    /// picture, `JP` the jackpot mark; `LIMIT` is kept and unused.
    struct LuckyReward {
        int ID = 0, BOSSID = 0, LEVEL = 0, LIMIT = 0, PNG = 0, JP = 0, TYPE = 0, VAL = 0, RATE = 0;
    };

    /// Built on first use: reads both files and the day's record. The tick starts with `startTick`.
    static BossActivityManager* getInstance();
    ~BossActivityManager() override;

    /// The schedule says open and the server clock lies within it. Callers test `m_scheduleReady` first.
    [[nodiscard]] bool isBossActivityOpen() const;
    /// The player has reached the rush's opening level.
    [[nodiscard]] bool isShowBossLevelEnough() const;
    /// The rushes allowed a day: the day-limit activity's while it is open, else the configuration's.
    [[nodiscard]] int getMaxDayNum() const;

    void resetCurrentBossInfo();
    [[nodiscard]] bool isCurrentBossInfoValid() const;
    /// The fight of `m_bossIndex` for the player's highest level: the last band that fits and one of its maps drawn
    /// at random. None when no band fits.
    void calcCurrentBossInfo();
    /// The band of a boss, the last of that number; all zero without maps when there is none.
    [[nodiscard]] LevelCfg getLevelCfg(int bossID, int level) const;
    /// The last map of that id in the band; all zero when there is none.
    [[nodiscard]] MapCfg getMapCfg(int bossID, int level, int mapID) const;
    /// The prizes of a boss and band, in file order.
    [[nodiscard]] std::vector<LuckyReward> getLuckRewardCfgByID(int bossID, int level) const;
    /// Up to `count` prizes: each row's weight raised by a draw of 0 to 50, the heaviest first.
    [[nodiscard]] std::vector<LuckyReward> calcReleaseReward(int bossID, int level, int count) const;
    void calcCurrentLuckReward();

    // The server half (services/boss_rush/).
    /// Runs `update` every second from now on.
    void startTick();
    void requestBossActivityServerState();
    void onHttpGetBossInfoCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void update(float seconds);
    /// Reads a schedule answer's body. One that is no JSON, or lacks one of its four numbers, changes nothing.
    bool applyServerSchedule(const std::string& body);

    /// After more than a day since the stored midnight: today's count starts again from this midnight.
    void updateBossDayInfo();
    void saveDayBossInfo() const;
    void readDayBossInfo();
    void initBossActivityCfg();
    void initLuckRewardCfg();

    /// The engine's scheduler while the tick runs.
    engine::Scheduler* m_scheduler = nullptr;
    /// The device clock when the last schedule request left; 0 before the first.
    std::int64_t m_lastRequestTime = 0;
    bool m_scheduleReady = false;
    int m_status = 0;
    std::int64_t m_startTime = 0;
    std::int64_t m_endTime = 0;
    /// The server clock: the answer's, then a second more each tick.
    std::int64_t m_serverTime = 0;
    int m_maxDayNum = 0;
    int m_allBossLevelOneNeedLvl = 0;
    /// The toast while the schedule has not arrived.
    std::string m_noInternetHint;
    std::vector<BossLevelCfg> m_bossLevelCfgs;
    /// The local midnight, by the server clock, from which `m_challengeNum` counts.
    std::int64_t m_lastChallengeDayTime = 0;
    /// The rushes started today.
    int m_challengeNum = 0;
    /// The fight being played; all 0 when none is chosen.
    int m_curBossID = 0;
    int m_curLevel = 0;
    int m_curMapID = 0;
    bool m_inBossRush = false;
    /// The boss being fought, 0 to 4 in `BossID` order.
    int m_bossIndex = 0;
    std::vector<LuckyReward> m_luckRewardCfgs;
    /// The prizes of the fight's luck boxes.
    std::vector<LuckyReward> m_curLuckRewards;

private:
    friend class engine::Singleton<BossActivityManager>;
    BossActivityManager();

    /// The last entry of that boss, or the first entry's bands for a boss not configured.
    [[nodiscard]] const std::vector<LevelCfg>* bandsOf(int bossID) const;
};
