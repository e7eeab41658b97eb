/*
 * Plays the friends view against a game server running inside the test, and looks at the rows, the
 * buttons and the requests that result. Each request names its action in the field "ac", and the
 * handler looks up the reply that the test prepared for it. Replies must therefore be set before
 * the tap that asks for them, and awaitAnswers must follow before the view is examined. The
 * fixture prepares the friend list itself, because the view requests it on opening.
 */
#include "features/friends/FriendView.h"

#include "data/Base64.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "features/friends/FriendDeleteView.h"

#include "tests/support/HostedGameTest.h"

#include <map>
#include <mutex>

using namespace engine;

namespace {

/// A friend of the second kind, two friends and a request.
const std::string kList = base64_encode(
    R"({"buddy_list":0,"ds_strength":2,"now_sum_strength":10,"now_can_strength":4,)"
    R"("xh_buddy":[{"user_name":"x1","nick_name":"Pip","level_max":48,"img":7,"receive_strength":1,"send_strength":0}],)"
    R"("buddy":[{"user_name":"b1","nick_name":"Mo","level_max":12,"img":14,"receive_strength":1,"send_strength":0},)"
    R"({"user_name":"b2","nick_name":"Kiki","level_max":9,"img":30,"receive_strength":0,"send_strength":1}],)"
    R"("ask_buddy":[{"user_name":"a1","nick_name":"Lulu","level_max":23,"img":21,"receive_strength":1,)"
    R"("send_strength":0}]})");

/// The friends client against a loopback game server that answers by action.
class FriendViewTest : public HostedGameTest {
protected:
    FriendViewTest() {
        connectTo(m_server);
        data();
        scene();
        m_server.setHandler([this](const LoopbackServer::Request& request) {
            // Replies may be looked up while the test is changing them, so both sides take the
            // same lock.
            const std::lock_guard lock(m_mutex);
            const auto answer = m_answers.find(request.field("ac"));
            // An action without a prepared reply fails with status 500, so an unplanned request is
            // not mistaken for a success.
            return answer == m_answers.end() ? LoopbackServer::Answer("", 500) : answer->second;
        });
        answer("buddy_list", kList);
    }

    void answer(const std::string& action, LoopbackServer::Answer reply) {
        const std::lock_guard lock(m_mutex);
        // A later reply replaces the earlier one, which is how a test turns a working list into a
        // failing one.
        m_answers.insert_or_assign(action, std::move(reply));
    }

    FriendView* open() {
        // m_view holds a reference, so the tests can go on using the view after this returns.
        m_view = FriendView::create();
        addToScene(m_view.get());
        awaitAnswers();
        stepFrames(1);
        return m_view.get();
    }

    // Asks the view as the table's data source, so rows that are not drawn at the moment count
    // too.
    [[nodiscard]] int rows() const { return m_view->numberOfCellsInTableView(m_view->getTableView()); }
    [[nodiscard]] std::vector<std::string> actions() const {
        std::vector<std::string> names;
        for (const LoopbackServer::Request& request : m_server.requests())
            names.push_back(request.field("ac"));
        return names;
    }
    /// Which of a row's buttons show, in the order receive, send, add, friend mark, delete.
    [[nodiscard]] std::string buttonsOf(int row) const {
        // A row without a cell reads as "00000", because the missing cell is tested before its
        // buttons are looked up.
        const Node* cell = m_view->getTableView()->cellAtIndex(row);
        std::string shown;
        for (const char* name : {"Button_ggggsdggeg", "Button_ggggsdggeg_0", "Button_jiahaodkgdg",
                                 "Button_jiahaodkgdg_0", "Image_gggagdgdg"})
            shown += cell && cell->findDescendantByName(name)->isVisible() ? '1' : '0';
        return shown;
    }

    LoopbackServer m_server;
    // Guards m_answers.
    std::mutex m_mutex;
    std::map<std::string, LoopbackServer::Answer> m_answers;
    RefPtr<FriendView> m_view;
};

} // namespace

// A friend of the first kind never takes energy, whatever the server says; a request is accepted where energy would
// be given.
TEST_F(FriendViewTest, TheListShowsEachKindWithItsButtonsAndTheDaysGifts) {
    open();
    EXPECT_EQ(actions(), std::vector<std::string>{"buddy_list"});
    // One friend of the second kind, two friends and one request, in that order.
    ASSERT_EQ(rows(), 4);
    // The counter joins now_can_strength, 4, and now_sum_strength, 10, from the reply.
    EXPECT_EQ(m_view->getCounter()->getString(), "4/10");
    EXPECT_FALSE(m_view->getEmptyHint()->isVisible());
    EXPECT_EQ(buttonsOf(0), "11001") << "the second kind: take, give, delete";
    EXPECT_EQ(buttonsOf(1), "01011") << "a friend: give, the mark, delete";
    EXPECT_EQ(buttonsOf(2), "00011") << "energy already given";
    EXPECT_EQ(buttonsOf(3), "10101") << "a request: take, accept, delete";
    const Node* row = m_view->getTableView()->cellAtIndex(3);
    EXPECT_EQ(row->findDescendantByName("Button_jiahaodkgdg")->getPosition(),
              row->findDescendantByName("Button_ggggsdggeg_0")->getPosition());
}

TEST_F(FriendViewTest, EachTabAsksForItsListAndTheChosenOneNothing) {
    answer("recommended_buddy", base64_encode(R"([{"user_name":"r1","nick_name":"Bo","level_max":31,"img":3}])"));
    open();
    // The friend tab is already chosen after opening, so this tap sends nothing.
    m_view->clickBtnFriendCallback(m_view->getFriendTab(), true);
    m_view->clickBtnFriendCallback(m_view->getFinderTab(), true);
    awaitAnswers();
    m_view->clickBtnFriendCallback(m_view->getFinderTab(), true);
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(m_view->getEmptyHint()->isVisible());
    m_view->clickBtnFriendCallback(m_view->getFriendTab(), true);
    awaitAnswers();
    // Opening and four taps make only three requests. Coming back to the friend tab asks for its
    // list afresh.
    EXPECT_EQ(actions(), (std::vector<std::string>{"buddy_list", "recommended_buddy", "buddy_list"}));
}

// A search that finds a player shows it; adding that player goes back to the recommended players.
TEST_F(FriendViewTest, AFoundPlayerIsShownAndAddingItReturnsToTheRecommendedPlayers) {
    answer("search_buddy",
           base64_encode(R"({"search_buddy":0,"user_name":"s1","nick_name":"Zed","level_max":5,"img":2})"));
    // This reply is plain JSON, while the lists and the search result are wrapped in Base64.
    answer("add_buddy", std::string(R"({"add_buddy":0})"));
    answer("recommended_buddy", base64_encode("[]"));
    open();
    m_view->clickBtnFriendCallback(m_view->getFinderTab(), false);
    awaitAnswers();
    m_view->getSearchField()->setString("Zed");
    m_view->clickButton_suosouanniudkga_6Callback();
    awaitAnswers();
    EXPECT_EQ(m_view->getViewType(), FriendManager::kSearchResult);
    ASSERT_EQ(rows(), 1);
    m_view->clickButton_jiahaodkgdg(0);
    awaitAnswers();
    EXPECT_EQ(m_view->getViewType(), FriendManager::kRecommended);
    // The last request has no tap of its own: the successful adding sends it.
    EXPECT_EQ(actions(), (std::vector<std::string>{"buddy_list", "recommended_buddy", "search_buddy", "add_buddy",
                                                   "recommended_buddy"}));
    EXPECT_EQ(rows(), 0);
}

TEST_F(FriendViewTest, ADeletionClosesItsConfirmationAtOnceAndTheRowGoesOnTheAnswerOnly) {
    // A held reply is kept back until release, which leaves time to examine the view between the
    // request and its answer.
    answer("delete_buddy", LoopbackServer::Answer::held(R"({"delete_buddy":true,"delete_name":"b1"})"));
    open();
    // Row 0 is the friend of the second kind, so row 1 is b1.
    m_view->clickImage_gggagdgdg(1);
    // The confirmation is added as a child of the view and is the last one, hence the look at the
    // back of the list.
    auto* confirm = dynamic_cast<FriendDeleteView*>(m_view->getChildren().back().get());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getFriendInfo().user_name, "b1");
    confirm->clickBtnOkCallback();
    // The second request, after the opening one, is the deletion. The test waits for its arrival,
    // since its answer will not come before the release.
    ASSERT_TRUE(stepUntil([this] { return m_server.requestCount() == 2; }));
    EXPECT_EQ(dynamic_cast<FriendDeleteView*>(m_view->getChildren().back().get()), nullptr);
    EXPECT_EQ(rows(), 4) << "waiting for the server";
    m_server.release();
    awaitAnswers();
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(actions().back(), "delete_buddy");
}

// A failed refresh empties the list at once: no row may be left to point past its end.
TEST_F(FriendViewTest, AFailedAnswerEmptiesTheTableAndAStaleRowDoesNothing) {
    open();
    ASSERT_EQ(rows(), 4);
    answer("buddy_list", LoopbackServer::Answer("", 500));
    // Goes straight to the manager, because a tap on the chosen tab would ask for nothing.
    FriendManager::getInstance()->RequsetAllFriendList();
    awaitAnswers();
    stepFrames(1);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(m_view->getTableView()->cellAtIndex(0), nullptr);
    EXPECT_TRUE(m_view->getEmptyHint()->isVisible());
    const int asked = m_server.requestCount();
    // These row numbers were valid in the list of four. Each of the four clicks must notice that
    // its row is gone, log one line and send no request.
    m_view->clickButton_ggggsdggeg_0(2);
    m_view->clickButton_ggggsdggeg(3);
    m_view->clickImage_gggagdgdg(1);
    m_view->clickButton_jiahaodkgdg(0);
    awaitAnswers();
    EXPECT_EQ(m_server.requestCount(), asked);
    EXPECT_EQ(countLogged("is gone from a list of 0"), 4);
}
