#pragma once

#include "data/RecordTypes.h"
#include "data/tables/RewardTables.h"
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

/// The registry of the thirteen server-timed activities: their reward rows from "commonActivityCfg.json", the
/// server's schedule with a copy of its clock, and one stored progress record per activity (its counters and claim
/// marks). Every side feature, the display and the level ask it. The schedule request, its answer and the one-second
/// tick need the server client and are defined with it (services/activities/). The names of the activities and the
/// pictures of their rewards are the tables of data/tables/RewardTables.h (`ActivityName`, `rewardIconPic`...).
class CommonActivityManager : public engine::Ref {
public:
    static constexpr int kActivityCount = static_cast<int>(ActivityName.size());
    /// The activity reward types.
    enum RewardType : int {
        REWARD_SKILL = 1,
        REWARD_YELLOW,
        REWARD_BLUE,
        REWARD_DIAMOND,
        REWARD_KEY,
        REWARD_ENERGY,
        REWARD_ENERGY_MAX,
        REWARD_NOTHING,
        REWARD_SHIELD,
        REWARD_BOMB,
        REWARD_PICK,
    };
    static constexpr int kLastRewardType = REWARD_PICK;

    static constexpr const char* kConfigFile = "commonActivityCfg.json";
    static constexpr const char* kRecordKey = "GRD_COMMON_ACTIVITY_%d";
    /// Seconds between schedule requests while none has been answered: a request leaves once more than this passed.
    static constexpr int kRequestRetrySeconds = 20;

    using RewardProp = ::RewardProp;

    /// One reward row: what `condition` means depends on the activity (a threshold of counter 0, a day, a level, or
    /// -1 for a single row).
    struct Condition {
        int condition = 0;
        std::vector<RewardProp> rewards;
    };

    struct ActivityRewardCfg {
        int type = 0;
        std::vector<Condition> conditions;
    };

    /// A claim mark.
    struct GetRewardInfo {
        int condition = 0;
        bool hasGet = false;
    };

    /// The stored progress of one activity for the opening that began at `startTime` (0 when none).
    struct LocalActivityInfo {
        int activityType = -1;
        std::int64_t startTime = 0;
        std::vector<int> vecCondition;
        std::vector<GetRewardInfo> vecGetRewardInfo;
    };

    /// An open entry of the schedule; both ends count.
    struct ActivityInfo {
        int type = 0;
        int status = 1;
        std::int64_t s_time = 0;
        std::int64_t e_time = 0;
    };

    struct ServerActivityInfo {
        /// The device clock when the last request left; 0 before the first.
        std::int64_t lastRequestTime = 0;
        /// A schedule has been read from an answer.
        bool ready = false;
        /// The server clock, advanced by the tick; 0 until the answer.
        std::int64_t serverTime = 0;
        std::vector<ActivityInfo> vecActivityInfo;
    };

    /// Built on first use: reads the configuration and every record. The tick starts with `startTick`.
    static CommonActivityManager* getInstance();
    ~CommonActivityManager() override;

    [[nodiscard]] bool isServerActivityInfoReady() const { return m_serverActivityInfo.ready; }
    /// Listed open in the schedule, with the server clock inside its times.
    [[nodiscard]] bool isActivityOpen(int type) const;

    // The server half (services/activities/).
    /// Runs `update` every second from now on.
    void startTick();
    void requestCommonActivityServerState();
    void update(float seconds);
    void onHttpGetCommonInfoCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    /// Reads a schedule answer's body. Only an array counts: anything else is logged and left for the next request.
    bool applyServerSchedule(const std::string& body);

    void initCommonActivityCfg();
    void readLocalActivityInfo(int type);
    void initLocalActivityInfo(int type);
    void saveLocalActivityInfo(int type);

    /// A record of type -1 when the type has none.
    [[nodiscard]] LocalActivityInfo getLocalActivityInfo(int type) const;
    void setLocalActivityInfo(LocalActivityInfo info);
    /// Every counter 0, no marks, no opening.
    void resetLocalActivityInfo(int type);
    [[nodiscard]] std::vector<int> getActivityConditionInfo(int type) const;
    void setActivityConditionInfo(int type, std::vector<int> counters);
    [[nodiscard]] std::vector<GetRewardInfo> getGetRewardInfo(int type) const;
    /// The last mark of that condition; false when there is none.
    [[nodiscard]] bool getGetRewardInfo(int type, int condition) const;
    void setGetRewardInfo(int type, int condition, bool hasGet);

    [[nodiscard]] ActivityRewardCfg getActivityRewardCfg(int type) const;
    /// The last row of that condition; one without rewards when there is none.
    [[nodiscard]] Condition getRewardConditionCfg(int type, int condition) const;
    /// Rows reached by counter 0 and not yet claimed, open or not; 0 for a type without counters.
    [[nodiscard]] int getCanGetRewardNum(int type) const;
    [[nodiscard]] int getCanGetKillBossActivityRewardNum() const;
    /// The red envelope's day rule: more than a day has passed since the midnight stored by the last claim.
    [[nodiscard]] bool isRedBagClaimable() const;

    /// Grants the row of that condition and marks it taken.
    void provideReward(int type, int condition);
    /// Grants one reward, marking nothing; the milestones grant theirs with it too.
    void grant(const RewardProp& reward) const;

    /// The engine's scheduler while the tick runs.
    engine::Scheduler* m_scheduler = nullptr;
    ServerActivityInfo m_serverActivityInfo;
    /// One per type, 0 to 12.
    std::vector<LocalActivityInfo> m_localActivityInfos;
    /// One per type, 0 to 12, once the configuration was read.
    std::vector<ActivityRewardCfg> m_activityRewardCfgs;
    std::string m_killBossHint;
    std::string m_noInternet;
    std::string m_todayHasGetReward;

private:
    friend class engine::Singleton<CommonActivityManager>;
    CommonActivityManager();

    [[nodiscard]] LocalActivityInfo* findRecord(int type);
    [[nodiscard]] const LocalActivityInfo* findRecord(int type) const;
    /// The record in the stored document's form, or none when the text is not one.
    [[nodiscard]] static bool readRecord(const engine::JsonValue& root, int type, LocalActivityInfo& record);
};
