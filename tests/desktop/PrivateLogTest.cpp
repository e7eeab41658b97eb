// The desktop program's log on a run that talks to a server: it names each request, its size and the player by the
// last four characters of the id, and keeps nothing else of what was sent.

#include "app/StartUp.h"
#include "data/Base64.h"
#include "desktop/Program.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/storage/FileUtils.h"
#include "features/friends/FriendManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"

#include <fstream>
#include <set>

using namespace engine;
using namespace testing;

namespace {

/// Design coordinates at 60 frames a second: start, past the guide's greeting and level 1's node.
constexpr const char* kRoad = "3.0 tap 360 300\n"
                              "4.2 tap 360 390\n" // the first launch's update gift
                              "6.0 tap 360 700\n"
                              "8.5 tap 587 90\n";
/// Once the level is in: the friends and settings requests, which have no screen to send them yet.
constexpr float kFriendsSeconds = 10.5f;
constexpr int kFrames = 720;

constexpr const char* kNickname = "Quiet Otter";
constexpr const char* kOtherPlayer = "b1e55ed0friend0id0000000000cafe";
constexpr const char* kOtherNickname = "Loud Heron";
constexpr const char* kQueuedPlayer = "0ld0queued0record0id00000000beef";

/// What the game server answers to each request, with other players' names in the friends answers.
LoopbackServer::Answer answerTo(const LoopbackServer::Request& request) {
    const std::string module = request.field("ct");
    const std::string action = request.field("ac");
    const std::string other =
        format(R"({"user_name":"%s","nick_name":"%s","level_max":3,"img":2})", kOtherPlayer, kOtherNickname);
    if (action == "get_timestamp")
        return {R"({"state":true,"timestamp":1893456000})"};
    if (module == "heat_update" || module == "version_update")
        return {R"({"state":false})"};
    if (module == "nick_name")
        return {R"({"state":0})"};
    if (action == "recommended_buddy")
        return {base64_encode("[" + other + "]")};
    if (action == "search_buddy")
        return {base64_encode(R"({"search_buddy":0,)" + other.substr(1))};
    if (action == "buddy_list")
        return {base64_encode(R"({"buddy_list":0,"ds_strength":2,"buddy":[)" + other + "]}")};
    if (action == "get_strength")
        return {R"({"get_strength":0,"ds_strength":2})"};
    return {R"({"state":true,"data":{}})"};
}

class PrivateLogTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_server.setHandler(answerTo);
    }

    /// The program as `main` runs it, with the friends and settings requests sent on the way.
    ExitCode run() {
        std::ofstream(tempPath("road.txt")) << kRoad;
        // A purchase report left from an earlier run goes up at launch.
        FileUtils::getInstance()->writeStringToFile(
            format(R"({"data":[{"toll_type":"6","zd_push":"2","buy_state":"1","level_id":"3","is_ios":"0",)"
                   R"("timestamp":"1700000000","user_name":"%s"}]})",
                   kQueuedPlayer),
            tempPath("saves/buyData.json"));
        FileUtils::getInstance()->writeStringToFile("signing-key = 0123456789abcd", tempPath("saves/critterlink.conf"));
        Director::shutdown();
        const RefPtr<Node> timer = Node::create();
        return runProgram(
            {"--headless", "--seed", "1", "--data-dir", tempPath("saves"), "--server-url", m_server.url(),
             "--resources", ART_BUILT_RESOURCES, "--input", tempPath("road.txt"), "--frames", std::to_string(kFrames)},
            [&timer](const Options&) {
                startNativeApp(nullptr);
                Director::getInstance()->getScheduler()->schedule(
                    timer.get(), "friends", [](float) { sendFriendsRequests(); }, {0, 1, kFriendsSeconds});
            });
    }

    static void sendFriendsRequests() {
        FriendManager* friends = FriendManager::getInstance();
        friends->RequsetRegistNikeName(kNickname, 3);
        friends->RequsetRecommendFriend();
        friends->RequsetResearchFriend(kOtherNickname);
        friends->RequsetAddFriend(kOtherPlayer);
        friends->RequsetAllFriendList();
        friends->RequestSendStrength(kOtherPlayer);
        FriendManager::FriendInfo other;
        other.user_name = kOtherPlayer;
        friends->RequestDeleteFriend(other);
        friends->RequestAgreeAskFriend(kOtherPlayer);
        friends->RequestRecvStrength(kOtherPlayer);
    }

    LoopbackServer m_server;
};

TEST_F(PrivateLogTest, ARunThroughTheGameLogsNeitherThePlayersIdNorAnythingSentOrAnswered) {
    ASSERT_EQ(run(), ExitCode::Success);
    const std::vector<LoopbackServer::Request> requests = m_server.requests();
    std::string id;
    for (const LoopbackServer::Request& request : requests) {
        if (request.field("ac") == "user_update")
            id = JsonDocument(base64_decode(request.field("data")))["user_name"].as<std::string>().value_or("");
    }
    ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    ASSERT_EQ(id.size(), 32u);

    std::vector<std::string> secrets{id, kNickname, kOtherPlayer, kOtherNickname, kQueuedPlayer};
    std::set<std::string> names;
    for (const LoopbackServer::Request& request : requests) {
        names.insert(request.field("ct") + '/' + request.field("ac"));
        for (const char* field : {"tn", "sign", "data"}) {
            if (const std::string value = request.field(field); !value.empty())
                secrets.push_back(value);
        }
    }
    // Start-up, the map's display, the level, the upload of the queued purchase, the friends and the settings.
    for (const char* name :
         {"user/user_update", "user/get_timestamp", "heat_update/index", "version_update/index", "toll_analysis/index",
          "nick_name/index", "buddy/recommended_buddy", "buddy/search_buddy", "buddy/add_buddy", "buddy/buddy_list",
          "buddy/send_strength", "buddy/delete_buddy", "buddy/add_ask_buddy_delete", "buddy/get_strength"})
        EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_GT(countLogged("Gstate = NULL , GEvent = EVENT_INIT"), 0) << "the road reached the level";

    const std::vector<std::string> lines = logLines();
    for (const std::string& secret : secrets) {
        for (const std::string& line : lines)
            EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in: " << line;
    }
    // Each request has its line, with the id shown by its end.
    const std::string player = std::string(28, '*') + id.substr(28);
    for (const LoopbackServer::Request& request : requests) {
        const std::string line = format("request %s/%s: %zu bytes, player %s", request.field("ct").c_str(),
                                        request.field("ac").c_str(), request.body.size(), player.c_str());
        EXPECT_GE(countLogged(line), 1) << line;
    }
}

} // namespace
