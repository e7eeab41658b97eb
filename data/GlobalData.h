#pragma once

#include "data/CommonData.h"
#include "data/LotteryData.h"
#include "data/PlayerRecord.h"
#include "data/RecordTypes.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"
#include "engine/base/WeakPtr.h"
#include "engine/net/HttpClient.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ConfigFile;

namespace engine {
class Node;
} // namespace engine

/// The player record and the hub of the game's services. Building it loads the record, or creates it on a first run.
///
/// It keeps the operations the game has always asked of it, spread over GlobalData*.cpp files by topic; those that
/// need the server, the host or the store are defined in services/. Its state is grouped by concern below. A new
/// feature keeps its state in its own manager, not here.
///
/// Getters return counters in the held form (see `toReal`); the `add` operations take real amounts, negative to
/// spend, and return false when a spend is refused and nothing has changed.
class GlobalData : public engine::Ref {
public:
    /// The values of `getCurrentScene`.
    enum CurrentScene { SCENE_MAP, SCENE_LEVEL, SCENE_OTHER };

    static constexpr int kRecoveryMinutes = 12;
    static constexpr int kBigGiftRecoveryMinutes = 8;

    static GlobalData* getInstance();
    ~GlobalData() override;

    [[nodiscard]] int getCurrentScene() const { return m_currentScene; }
    void setCurrentScene(int scene) { m_currentScene = scene; }
    /// The elements hit by the current link: written by the board, read by the battle stage.
    [[nodiscard]] static int getHitElementNum() { return getInstance()->m_hitElementNum; }
    static void setHitElementNum(int count) { getInstance()->m_hitElementNum = count; }

    /// Lower-case letters and digits from the system's random source.
    [[nodiscard]] static std::string getRandStr(int length);
    /// A new player id.
    [[nodiscard]] static std::string getUserName();

    // "LocalPackConfig": element `index` of the array `key`; empty, 0 or false when there is no such element.
    bool loadLocalString();
    [[nodiscard]] std::string getLocalString(const std::string& key, int index) const;
    [[nodiscard]] int getLocalInt(const std::string& key, int index) const;
    [[nodiscard]] bool getLocalBool(const std::string& key, int index) const;
    [[nodiscard]] float getLocalFloat(const std::string& key, int index) const;

    // The safe store (GlobalDataStore.cpp): Base64 keys and values, which deter casual editing but keep no secret.
    // Every write is flushed.
    [[nodiscard]] static int getSafeIntForKey(const std::string& key, int fallback = 0);
    [[nodiscard]] static bool getSafeBoolForKey(const std::string& key, bool fallback = false);
    [[nodiscard]] static std::string getSafeStringForKey(const std::string& key, const std::string& fallback = {});
    static void setSafeIntForKey(const std::string& key, int value);
    static void setSafeBoolForKey(const std::string& key, bool value);
    static void setSafeStringForKey(const std::string& key, const std::string& value);

    // Wallet, energy, props and level flags (GlobalDataWallet.cpp).
    [[nodiscard]] int getCoinYellow() const { return GRD_YELLOW_MONEY; }
    [[nodiscard]] int getCoinBlue() const { return GRD_BLUE_MONEY; }
    [[nodiscard]] int getDiamond() const { return GRD_DIAMOND; }
    [[nodiscard]] int getKeyNumber() const { return GRD_KEY; }
    bool addCoinYellow(int amount);
    bool addCoinBlue(int amount);
    bool addDiamond(int amount);
    bool addKeyNumber(int amount);

    [[nodiscard]] int getPower() const { return GRD_ENERGY; }
    [[nodiscard]] int getMaxPower() const { return GRD_ENERGY_MAX; }
    /// Never refused: energy stops at 0, at 99 and, unless `allowOverMax`, at the maximum.
    void addPower(int amount, bool allowOverMax);
    void setMaxPower(int heldMax);

    [[nodiscard]] static std::int64_t getCurrentTimeStamp();
    /// When the running recovery period began; 0 for never.
    [[nodiscard]] std::int64_t getLastTimeStamp() const;
    /// Starts a new recovery period now.
    void saveCurrentTimeStamp();
    /// The energy points recovered since the stamp, which the caller must add; the outputs get the countdown.
    int getPowerTimeNumber(int& minutesLeft, int& secondsLeft);

    [[nodiscard]] int getPropNum(Enum_Prop prop) const;
    /// In memory only, until `updatePropNum`.
    bool addPropNum(Enum_Prop prop, int amount);
    void updatePropNum();

    [[nodiscard]] bool isPassedLevel(int level) const;
    void setPassedLevel(int level);
    [[nodiscard]] bool isUnlockedLevel(int level) const;
    void setLevelUnlocked(int level);
    /// A gate level that has not been unlocked yet.
    [[nodiscard]] bool isLockLevel(int level) const;

    // Heroes and skills (GlobalDataHeroes.cpp).
    [[nodiscard]] static HeroID getHeroIDBySkillID(int skill);
    [[nodiscard]] bool getFiendLock(HeroID hero) const;
    void unlockFiend(HeroID hero, bool unlock);
    /// The held level; 0 for an unknown skill.
    [[nodiscard]] int getSkillLevel(int skill) const;
    /// Stops at level 20 and makes the skill its hero's selected one.
    void addSkillLevel(int skill, unsigned levels);
    void setHeroCurrentSkill(int skill);

    bool loadSkillData();
    [[nodiscard]] int getSkillType(int skill) const;
    /// The row of a skill at a real level; zeros when there is none.
    [[nodiscard]] Skill_Data getConfigSkillData(int skill, int level) const;
    /// The rows of that colour's skills at their present levels.
    [[nodiscard]] std::vector<Skill_Data> getPlayerSkillData(int colour) const;
    [[nodiscard]] PlayerData getPlayerData(HeroID hero) const;
    [[nodiscard]] static int calcSkillEnergy(int level, int skillType);

    /// For heroes 1 to `heroCount`: how many of the hero's skills are owned and below level 20.
    void getHeroHaveSkillNum(short* counts, short heroCount) const;
    /// The same, counting only upgrades the player has the coins for.
    void getHeroCanUpSkillNum(short* counts, short heroCount) const;
    /// How many skills have at least this real level.
    [[nodiscard]] int getSkillNumber(int minLevel) const;
    /// The two conditions of a gate level; false for any other level.
    [[nodiscard]] bool isHaveEnoughSkill(int level) const;
    [[nodiscard]] bool isSkillHaveEnoughLevel(int level) const;

    // The lottery (GlobalDataLottery.cpp).
    bool loadBoxData();
    /// A freshly drawn set for the player's highest level.
    [[nodiscard]] Reward_Data getRewardData(int level) const;
    /// The set of the first lottery: the yellow hero in every box.
    [[nodiscard]] static Reward_Data getGiftFiend();
    /// Up to `count` prizes that the player can win and use right now.
    [[nodiscard]] std::vector<Box_Random> getRandomData(int level, unsigned count) const;
    [[nodiscard]] std::vector<Box_Base> getRandomVector(int level, int count) const;
    /// These two give zeros when there is no such row.
    [[nodiscard]] Box_Random getBoxRandData(int id) const;
    [[nodiscard]] Reward_Data getBoxBaseData(int level) const;
    [[nodiscard]] static std::vector<Box_Base> getBoxBaseVector(std::vector<Box_Base> boxes, int fixed);
    [[nodiscard]] int getRandomBoxOwnedTimes(int id) const;
    void addRandomBoxOwnedTimes(int id);
    [[nodiscard]] bool isRandomTimesOutOfLimit(int id) const;

    // Level goals (GlobalDataGoals.cpp).
    /// The moves, the count of each target the level has, the energy cost and the style; all 0 for a bad file.
    /// Appends one picture name per target.
    std::vector<int> getLevelGoalInfo(int level, std::vector<std::string>& pictures) const;
    /// Appends a count above 0, and says whether it did.
    static bool getUsefullGoal(int count, std::vector<int>& goals);

    // The game server (GlobalDataServer.cpp); `RequestForms` builds the bodies.
    /// A `connectTimeout` above 0, in seconds, also holds for all later requests. Returns "URL?body" for the log.
    std::string HttpSend(const std::string& body, engine::HttpCallback handler, int connectTimeout) const;
    /// The token of `json` now; `timestamp` gets the time it was made for.
    static std::string encrypt(const std::string& json, std::string& timestamp);
    [[nodiscard]] static std::string toJson(const std::string& userName);
    /// Holds the player's name and phone number: never log it.
    [[nodiscard]] std::string toJson(const User_Data& player, UpdateType type) const;
    [[nodiscard]] User_Data getUserData() const;
    void updateUserData(UpdateType type);
    void onHttpUpdateRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    /// `m_timeStamp` is 0 until the answer.
    void getHttpTimeStamp();
    static void onHttpGetTimeCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // The host (GlobalDataHost.cpp).
    [[nodiscard]] std::string getSDKChannelID() const;
    void showInterstitialAd() const;
    /// Opens the redeem-code dialog.
    void SDKExchange() const;
    void SDKCaptureScreen(const std::string& message, const std::string& path) const;
    /// `eventKey` is a "STATICS_" row of "LocalPackConfig".
    void SDKSTATICS(const std::string& eventKey, const std::string& value) const;

    // Purchases (Purchases.cpp).
    /// Starts the purchase of an "SDK_ID_" item. `arg` is the skill for "SDK_ID_UNLOCK_HERO", otherwise ignored.
    void SDKBuy(const std::string& itemKey, int arg = 0);
    /// The host's report of a store payment; result "0" means paid. Never called for anything paid inside the game.
    void SDKBuyCallBack(const std::string& productId, const std::string& result);
    /// The same for diamond pack 1 to 5, paid.
    void isBuySuccessCallback(int pack);
    /// The observers of `kBuySuccessMsg` and `kExchangeSuccessMsg` (see `observeStoreNotifications`); each gets a
    /// `BoxedString`.
    void iosPaySuccessed(engine::Ref* productId);
    void iosExchangeSuccessed(engine::Ref* packNumber);
    void isRewardVideoCallback();

    // Sharing (GlobalDataSharing.cpp).
    /// Hands the next frame and the message to the host's share dialog.
    void captureScreen(const std::string& message);
    /// Whether a share of this kind would earn diamonds now. It also becomes the share in progress.
    bool canGetShareRewards(ShareType type, int skillId = 0);
    void addShareRewards();
    [[nodiscard]] bool isSharedSkillMaxed(int skill) const;
    void setSharedSkillMaxed(int skill);

    // Toasts (GlobalDataToasts.cpp).
    void addFloatLabel(const std::string& text, engine::Vec2 offset = {});
    void removeFloatLabel(engine::Node* plate);

    /// What the host reported about itself.
    struct HostReport {
        std::string m_version = "1.1.4";
        int m_carrier = 4;
        std::string m_macAddress;
        std::string screenShotsFilePath = "screenshot.png";
        bool moreBtnShow = true;
        bool aboutBtnShow = true;
        bool giftPkgShow = true;
        bool sellMallShow = true;
    };

    /// What the game server said, and what it was last told.
    struct ServerState {
        /// The last server time in seconds; 0 while unknown.
        std::int64_t m_timeStamp = 0;
        /// What the last player sync sent.
        User_Data user_data;
        // From the prize-claim form.
        std::string realName;
        std::string phoneNO;
        // Switched by the server's answer to the player sync.
        bool m_announcementOn = false;
        bool m_rechargeRebateOn = false;
        bool m_lotteryJackpotOn = false;
        bool m_firstRechargeDoubleOn = false;
        bool m_levelMilestonesOn = false;
        bool m_redeemCodeOn = false;
    };

    /// The share in progress and the rewarded shares of the day.
    struct SharingState {
        ShareType m_shareType = ShareType::Map;
        int m_shareSkillId = 0;
        bool m_shareButtonsShown = false;
        /// A lottery share may earn its reward.
        bool m_lotteryShareArmed = false;
        // The last day a share was rewarded, and that day's counts.
        int m_shareYear = 0;
        int m_shareMonth = 0;
        int m_shareDay = 0;
        int m_shareTimesMap = 0;
        int m_shareTimesWin = 0;
    };

    /// Set by a granted purchase; polled and cleared by the view that started it.
    struct PurchaseFlags {
        /// The skill that a "SDK_ID_MAX_LEVEL" purchase raises.
        int m_maxLevelSkillId = 0;
        bool m_unlockHeroDone = false;
        bool m_unlockHeroDoneForHint = false;
        bool m_maxLevelDone = false;
        bool m_hammersDone = false;
        bool m_giftDone = false;
        bool m_addMovesDone = false;
        /// The item key of the last purchase that ended without a grant: refused at once, or reported unpaid by the
        /// host. The offer that started it polls and clears it, and keeps its buy button off until the purchase ends.
        std::string m_refusedItem;
    };

    /// How the world map is being shown.
    struct MapFlags {
        /// While set, the world map builds one chunk per frame.
        bool m_mapBuilding = false;
        /// The one-time offers of the first map display are still to come.
        bool m_firstMapShow = false;
        /// How the world map is built: 2 all at once, 1 one by one.
        int m_mapLogic = 2;
        /// The world map accepts input.
        bool m_mapReady = false;
        int m_openPopupCount = 0;
    };

    HostReport host;
    ServerState server;
    SharingState sharing;
    PurchaseFlags purchases;
    MapFlags map;
    /// Minutes per recovered energy point.
    int recoveryMinutes = kRecoveryMinutes;

private:
    friend class engine::Singleton<GlobalData>;
    GlobalData();

    void loadRecord();
    void createRecord();
    void loadPropNum();
    /// Loads the share counts, starting them afresh on a new day.
    void refreshShareDay();
    template <class T>
    [[nodiscard]] T getLocal(const std::string& key, int index) const;
    void countUpgradableSkills(short* counts, short heroCount, bool affordableOnly) const;

    /// The tables of "box_data.json".
    struct LotteryTables {
        std::vector<Reward_Data> m_boxBase;
        std::vector<Box_Random> m_boxRandom;
    };

    int m_currentScene = SCENE_OTHER;
    int m_hitElementNum = 0;
    std::unique_ptr<ConfigFile> m_localPackConfig;
    LotteryTables lottery;
    std::vector<Skill_Data> m_skillData;
    std::array<int, kPropCount> m_propCount{};

    /// The toasts on screen, oldest first.
    std::vector<engine::WeakPtr<engine::Node>> m_floatLabels;
};
