/*
 * Checks the friend manager's handling of nicknames, gifts, friend lists and searches, mostly by
 * handing made-up responses straight to its completion handlers. A loopback server joins in where
 * a test must show that no request was sent. The manager is a singleton, so lists, pending values
 * and the kept gift last from case to case; tests set them again, or rely on that order on
 * purpose. Results are read from the manager's fields, the stored values, the toasts and the
 * loading cover in the scene.
 */
#include "features/friends/FriendManager.h"

#include "data/Base64.h"
#include "data/PlayerRecord.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "services/friends/NetworkLoadingView.h"

#include "tests/support/HostedGameTest.h"

using namespace engine;

namespace {

class FriendManagerTest : public HostedGameTest {
protected:
    void SetUp() override {
        HostedGameTest::SetUp();
        data();
        scene();
    }
    static FriendManager* friends() { return FriendManager::getInstance(); }
    // Builds the response by hand; a failed one has status code 0, as when no answer came at all.
    static HttpResponse answer(const std::string& body, bool succeeded = true) {
        HttpResponse response;
        response.succeeded = succeeded;
        response.statusCode = succeeded ? 200 : 0;
        response.body = body;
        return response;
    }
    // Finds the loading cover by its tag; null means that none is up.
    static Node* cover() { return scene()->getChildByTag(NetworkLoadingView::kTag); }
};

} // namespace

TEST_F(FriendManagerTest, HeadPicturesAreNamedByFamilyAndNumber) {
    // The ids run through the families one after another, and the number starts again at 1 in
    // each: 7 is c_2, 25 is x_5 and 26 is s_1. 38 is the last picture; 0, 39 and negative ids give
    // an empty name.
    const std::pair<int, const char*> cases[] = {{0, ""},         {1, "g_1.png"},  {5, "g_5.png"},  {7, "c_2.png"},
                                                 {25, "x_5.png"}, {26, "s_1.png"}, {30, "s_5.png"}, {38, "s_13.png"},
                                                 {39, ""},        {-4, ""}};
    for (const auto& [id, name] : cases)
        EXPECT_EQ(FriendManager::getHeadPicNameByID(id), name) << id;
}

// A list saved with LF line ends used to become one single word, which let every name pass.
TEST_F(FriendManagerTest, TheBadWordListReadsAlikeWithEitherLineEnd) {
    struct Case {
        const char* file;
        std::vector<std::string> words;
    };
    // A line end closes a word and does not start another, so a closing one adds nothing, and a
    // last word without one still counts. A blank line in between stays in the list as an empty
    // word.
    const Case cases[] = {
        {"bad\nworse\n", {"bad", "worse"}},
        {"bad\r\nworse\r\n", {"bad", "worse"}},
        {"bad\r\n\r\nworse", {"bad", "", "worse"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        writeResource(FriendManager::kMaskFile, c.file);
        // Reads the file just written. The list is compared as a whole, so loading again has to
        // replace the words of the case before, not add to them.
        friends()->initMaskWordCfg();
        EXPECT_EQ(friends()->m_maskWords, c.words) << c.file;
        // The word is found inside a longer text, not just when it is the whole name.
        EXPECT_EQ(friends()->isMaskWord("so worse!"), !c.words.empty()) << c.file;
        EXPECT_FALSE(friends()->isMaskWord("fine")) << "an empty word matches nothing";
    }
}

TEST_F(FriendManagerTest, TheNicknameAnswerCodesToastTheirTextAndOnlyZeroStores) {
    struct Case {
        const char* body;
        bool succeeded;
        const char* toastKey;
        const char* log;
    };
    // A null toast key means that no toast may appear. A state of 9 is unknown and passes
    // silently, and an answer without a state must not be taken for state 0.
    const Case cases[] = {
        {R"({"state":0})", true, "NicknameSuccess", nullptr},
        {R"({"state":1})", true, "data_wrong", nullptr},
        {R"({"state":3})", true, "data_wrong", nullptr},
        {R"({"state":4})", true, "Nicknamealready", nullptr},
        {R"({"state":5})", true, "Nicknameupdateerror", nullptr},
        {R"({"state":6})", true, "maskStringHint", nullptr},
        {R"({"state":9})", true, nullptr, nullptr},
        {R"({"other":0})", true, nullptr, nullptr},
        {"not json", true, nullptr, "ask assets url HasParseError !!"},
        {"", false, nullptr, "aaaaa CompletedError"},
    };
    for (const Case& c : cases) {
        // Clears what an accepted case stored, so that an "Ann" found below comes from this
        // answer. The state of -1 is a value that no answer in the table sends.
        store()->setStringForKey("grd_nickname", "");
        friends()->m_nickNameState = -1;
        friends()->m_pendingNickname = "Ann";
        friends()->m_pendingHeadPicture = 12;
        // Puts the cover up as a real request would; the handler has to take it down again,
        // whatever the answer holds.
        friends()->addNetworkView();
        ASSERT_NE(cover(), nullptr);
        clearLog();
        HttpResponse response = answer(c.body, c.succeeded);
        friends()->onHttpRegistNikeNameCompleted(nullptr, &response);
        stepFrames(1);
        EXPECT_EQ(cover(), nullptr) << c.body;
        const std::vector<std::string> expected =
            c.toastKey ? std::vector<std::string>{friends()->getConfigString(c.toastKey)} : std::vector<std::string>{};
        EXPECT_EQ(toasts(), expected) << c.body;
        const bool accepted = c.toastKey && std::string(c.toastKey) == "NicknameSuccess";
        EXPECT_EQ(store()->getStringForKey("grd_nickname"), accepted ? "Ann" : "") << c.body;
        EXPECT_EQ(friends()->m_nickNameState, accepted ? 0 : -1) << c.body;
        if (c.log) {
            EXPECT_EQ(countLogged(c.log), 1) << c.body;
        }
        // Lets the toast run out, since the next case compares the whole list of toasts.
        stepSeconds(5);
    }
    // Checked once, after the loop, because this key is not cleared between the cases.
    EXPECT_EQ(store()->getIntegerForKey("grd_headPicID"), 12);
}

TEST_F(FriendManagerTest, AReceivedGiftIsRefusedNearFullAndANonPositiveOneChangesNothing) {
    LoopbackServer server;
    connectTo(server);
    // Energy is kept in an encoded form, so tests go through toHeld to set it and toReal to read
    // it.
    GRD_ENERGY = toHeld(97);
    friends()->RequestRecvStrength("pal");
    awaitAnswers();
    // The refusal happens before anything is sent, so there is no loading cover either.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(toasts(), std::vector<std::string>{friends()->stringMaxStrength});
    EXPECT_EQ(cover(), nullptr);

    struct Case {
        int gift;
        int energy;
    };
    // From 96 a gift of 5 would make 101 but stops at 99, and 2 gives 98. Gifts of 0 and -3 leave
    // 96, so a negative gift takes nothing away.
    for (const Case& c : {Case{5, 99}, Case{0, 96}, Case{-3, 96}, Case{2, 98}}) {
        GRD_ENERGY = toHeld(96);
        HttpResponse response = answer(R"({"get_strength":0,"ds_strength":)" + std::to_string(c.gift) + "}");
        friends()->onHttpRecvStrengthCompleted(nullptr, &response);
        EXPECT_EQ(toReal(GRD_ENERGY), c.energy) << c.gift;
        // Lets whatever the handler may have sent come to an end before the energy is set again.
        awaitAnswers();
        stepSeconds(2);
    }
}

TEST_F(FriendManagerTest, AListsGiftOfNothingIsIgnoredSoTheNearFullCheckStillHolds) {
    LoopbackServer server;
    connectTo(server);
    struct Case {
        const char* gift;
        int kept;
    };
    // The order matters, for the kept gift carries over: 5 is stored, then 0, -40 and a 9 sent as
    // a string leave it at 5, and 3 replaces it.
    for (const Case& c : {Case{"5", 5}, Case{"0", 5}, Case{"-40", 5}, Case{"\"9\"", 5}, Case{"3", 3}}) {
        // List answers arrive as Base64 around the JSON, unlike the plain JSON of a received gift.
        HttpResponse response = answer(base64_encode(std::string(R"({"buddy_list":0,"ds_strength":)") + c.gift + "}"));
        friends()->onHttpAllFriendListCompleted(nullptr, &response);
        EXPECT_EQ(friends()->m_giftStrength, c.kept) << c.gift;
    }
    // With a gift of 3 kept, 96 energy cannot take it: the server is not even asked.
    GRD_ENERGY = toHeld(96);
    friends()->RequestRecvStrength("pal");
    awaitAnswers();
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(toasts(), std::vector<std::string>{friends()->stringMaxStrength});
}

TEST_F(FriendManagerTest, FriendListsKeepTheirOrderAndAHeadOutsideTheShippedOnesShowsTheFirst) {
    const std::string list = base64_encode(
        R"({"buddy_list":0,"ds_strength":4,"now_sum_strength":10,"now_can_strength":3,)"
        R"("xh_buddy":[{"user_name":"x","nick_name":"X","level_max":9,"img":38,"receive_strength":1,"send_strength":0}],)"
        R"("buddy":[{"user_name":"b","nick_name":"B","level_max":2,"img":0}],)"
        R"("ask_buddy":[{"user_name":"a","nick_name":"A","level_max":5,"img":45}]})");
    HttpResponse response = answer(list);
    friends()->onHttpAllFriendListCompleted(nullptr, &response);
    const auto& entries = friends()->m_friendList;
    ASSERT_EQ(entries.size(), 3u);
    // Entries of xh_buddy come first with kind 2, then buddy with kind 0 and ask_buddy with kind
    // 1. Head 38 is the last one shipped and stays; 0 and 45 lie outside the range and become 1.
    const std::tuple<std::string, int, int> expected[] = {{"x", 2, 38}, {"b", 0, 1}, {"a", 1, 1}};
    for (std::size_t index = 0; index < entries.size(); ++index) {
        EXPECT_EQ(entries[index].user_name, std::get<0>(expected[index]));
        EXPECT_EQ(entries[index].kind, std::get<1>(expected[index]));
        EXPECT_EQ(entries[index].img, std::get<2>(expected[index]));
    }
    EXPECT_EQ(friends()->m_giftStrength, 4);
    EXPECT_EQ(friends()->now_can_strength, 3);

    // A buddy_list of 1 is a refusal even though the answer names a friend. The three entries from
    // before must go too, so no old list stays behind.
    HttpResponse refused = answer(base64_encode(R"({"buddy_list":1,"buddy":[{"user_name":"b"}]})"));
    friends()->onHttpAllFriendListCompleted(nullptr, &refused);
    EXPECT_TRUE(friends()->m_friendList.empty());
}

namespace {

/// Counts what the answers ask of the friend list popup.
struct RecordingListView : FriendManager::ListView {
    int reloads = 0;
    int type = FriendManager::kFriendList;
    std::vector<int> switches;
    void updateTableView() override { ++reloads; }
    void updateStrength(int, int) override {}
    [[nodiscard]] int getViewType() const override { return type; }
    // Records the switch and takes the new type over, so getViewType answers as the real popup
    // would after it.
    void setViewType(int to) override { switches.push_back(type = to); }
};

} // namespace

// Every answer that empties a list shows it at once, also a failed one, so no row is left past the list's end.
TEST_F(FriendManagerTest, EachListAnswerShowsTheListItLeftEvenAFailedOne) {
    using Handler = void (FriendManager::*)(HttpClient*, HttpResponse*);
    struct Case {
        const char* name;
        Handler handler;
        std::string body;
        bool succeeded;
        std::vector<int> switches;
    };
    // None of these answers may switch the view: a failure reloads the page the player is on and
    // leaves it there.
    const Case cases[] = {
        {"list failed", &FriendManager::onHttpAllFriendListCompleted, "", false, {}},
        {"list refused", &FriendManager::onHttpAllFriendListCompleted, base64_encode(R"({"buddy_list":1})"), true, {}},
        {"list unreadable", &FriendManager::onHttpAllFriendListCompleted, "%%%", true, {}},
        {"recommended failed", &FriendManager::onHttpRecommendCompleted, "", false, {}},
        {"search failed", &FriendManager::onHttpResearchCompleted, "", false, {}},
        {"search with a state", &FriendManager::onHttpResearchCompleted, base64_encode(R"({"state":1})"), true, {}},
        {"nobody found", &FriendManager::onHttpResearchCompleted, base64_encode(R"({"search_buddy":1})"), true, {}},
    };
    for (const Case& c : cases) {
        RecordingListView view;
        friends()->m_friendView = &view;
        // Two blank rows in each list stand for what an earlier answer left, so there is something
        // to empty.
        friends()->m_friendList.assign(2, {});
        friends()->m_recommendList.assign(2, {});
        friends()->m_searchList.assign(2, {});
        HttpResponse response = answer(c.body, c.succeeded);
        (friends()->*c.handler)(nullptr, &response);
        EXPECT_EQ(view.reloads, 1) << c.name;
        EXPECT_EQ(view.switches, c.switches) << c.name;
        // The manager holds a plain pointer to a view on the stack, so it is cleared before the
        // view goes out of scope.
        friends()->m_friendView = nullptr;
        stepSeconds(2);
    }
    RecordingListView view;
    friends()->m_friendView = &view;
    HttpResponse found =
        answer(base64_encode(R"({"search_buddy":0,"user_name":"s","nick_name":"S","level_max":1,"img":1})"));
    // A search_buddy of 0 means a player was found, while 1 above meant nobody; only this answer
    // moves the popup to the search page.
    friends()->onHttpResearchCompleted(nullptr, &found);
    EXPECT_EQ(view.switches, std::vector<int>{FriendManager::kSearchResult}) << "a found player is shown";
    friends()->m_friendView = nullptr;
}
