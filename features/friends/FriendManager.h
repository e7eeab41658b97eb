#pragma once

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"
#include "engine/base/WeakPtr.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class HttpClient;
class Node;
struct HttpResponse;
} // namespace engine

/// The client of the server's friend feature: the player's public nickname and head picture, friend lists, friend
/// requests and energy gifts. It keeps the lists, the message texts of "FriendCfg.json" and the bad words of
/// "mask.txt" here, below the screens, so that the settings popup, the dungeon map and the friend list all share one
/// copy. The requests and answers need the server client and are defined with it (services/friends/).
class FriendManager {
public:
    /// One player of a list.
    struct FriendInfo {
        std::string user_name;
        std::string nick_name;
        int img = 0;
        int level_max = 0;
        /// 0 a friend from "buddy", 1 a request from "ask_buddy", 2 a friend from "xh_buddy".
        int kind = 0;
        /// 1 when the friend has sent energy that can be taken.
        int receive_strength = 0;
        /// 0 while energy can still be sent to the friend.
        int send_strength = 0;
    };

    /// The lists a friend list popup shows, by its view type.
    enum ViewType : int { kFriendList = 0, kRecommended = 1, kSearchResult = 2 };

    /// What the answers ask of the friend list popup, which lives above this layer: it implements this and registers
    /// itself in `m_friendView` while it is open.
    class ListView {
    public:
        virtual ~ListView() = default;
        /// Shows the lists as they are now.
        virtual void updateTableView() = 0;
        virtual void updateStrength(int can, int sum) = 0;
        [[nodiscard]] virtual int getViewType() const = 0;
        /// Switches to the list of that type and asks the server for it where that list is fetched on showing.
        virtual void setViewType(int type) = 0;
    };

    /// The twenty texts, in the order of their members below.
    static constexpr std::array<const char*, 20> kTextKeys{
        "maskStringHint",  "stringLengthHint",  "stringMaxStrength",    "stringNoNickname",
        "NicknameSuccess", "Nicknamejsonfail",  "Nicknamealready",      "Nicknameupdateerror",
        "weblag",          "add_buddy1",        "add_buddy2",           "add_buddy3",
        "add_buddy4",      "add_buddy0",        "ReceiveMAX",           "get_strengthfail",
        "send_strength1",  "send_strengthfail", "send_strengthSuccess", "delete_buddy"};
    static constexpr const char* kConfigFile = "FriendCfg.json";
    static constexpr const char* kMaskFile = "mask.txt";
    static constexpr int kHeadPictureCount = 38;
    /// Energy a receive may not push past.
    static constexpr int kReceiveLimit = 98;

    static FriendManager* getInstance() { return engine::Singleton<FriendManager>::get(); }

    /// A sprite frame of "headPic.plist" for ids 1 to 38, the empty text for any other.
    [[nodiscard]] static std::string getHeadPicNameByID(int id);
    /// Some non-empty bad word occurs in the text, byte for byte.
    [[nodiscard]] bool isMaskWord(const std::string& text) const;
    /// The text member of the configuration; empty when the file did not load or lacks it.
    [[nodiscard]] std::string getConfigString(const std::string& key) const;

    void initMaskWordCfg();
    void initFriendCfg();

    // The requests; each builds, signs and sends one and shows the loading cover.
    void RequsetRegistNikeName(const std::string& nickname, int headPicture);
    void RequsetRecommendFriend();
    void RequsetResearchFriend(const std::string& nickname);
    void RequsetAddFriend(const std::string& userName);
    void RequsetAllFriendList();
    void RequestSendStrength(const std::string& userName);
    void RequestDeleteFriend(const FriendInfo& entry);
    void RequestAgreeAskFriend(const std::string& userName);
    void RequestRecvStrength(const std::string& userName);

    // The answers; each removes the loading cover first, whatever came.
    void onHttpRegistNikeNameCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onHttpRecommendCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onHttpResearchCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onHttpAddCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onHttpAllFriendListCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onHttpSendStrengthCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onHttpDeleteFriendCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onHttpAgreeAskFriendCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void onHttpRecvStrengthCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    /// The open friend list popup shows the lists and counters as they are now.
    void FriendUpdateTableView();
    void addNetworkView();
    void DelNetworkView();

    /// The friend list popup while it is open; it sets and clears this itself.
    ListView* m_friendView = nullptr;
    /// The cover of the request in flight; it goes with its screen too, so it is only watched.
    engine::WeakPtr<engine::Node> m_networkLoadingView;
    /// The registration in flight.
    std::string m_pendingNickname;
    int m_pendingHeadPicture = 1;
    /// 0 once a nickname was accepted; the settings popup closes on it and puts -1 back.
    int m_nickNameState = -1;

    std::string maskStringHint, stringLengthHint, stringMaxStrength, stringNoNickname, NicknameSuccess,
        Nicknamejsonfail, Nicknamealready, Nicknameupdateerror, weblag, add_buddy1, add_buddy2, add_buddy3, add_buddy4,
        add_buddy0, ReceiveMAX, get_strengthfail, send_strength1, send_strengthfail, send_strengthSuccess, delete_buddy;

    /// Energy one gift gives; every friend list answer brings its own.
    int m_giftStrength = 2;
    int now_sum_strength = 0;
    int now_can_strength = 0;

    std::vector<std::string> m_maskWords;
    std::vector<FriendInfo> m_friendList;
    std::vector<FriendInfo> m_recommendList;
    std::vector<FriendInfo> m_searchList;

private:
    friend class engine::Singleton<FriendManager>;
    FriendManager();

    /// The member that holds the text of `kTextKeys[index]`.
    std::string& textAt(std::size_t index);
    /// Signs and sends one request of the friends form and shows the cover.
    void send(const std::string& module, const std::string& action, const std::string& json,
              void (FriendManager::*handler)(engine::HttpClient*, engine::HttpResponse*));

    std::unique_ptr<engine::JsonDocument> m_document;
};
