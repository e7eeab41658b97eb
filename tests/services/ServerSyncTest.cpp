/*
 * Exchanges requests and answers with a loopback server and checks what the game sends, what it
 * takes from the answer and what it writes to its log. The fixture connects the game to the
 * server, and its helpers set an answer, start an update and wait until the answer has been
 * handled. Tests then read the switches and the clock, or decode the last request the server
 * received. Answers are mostly wrong in one respect at a time, to show which rule rejects them.
 */
#include "data/AchievementManager.h"
#include "data/Base64.h"
#include "data/MD5.h"
#include "features/dungeons/DungeonsManager.h"
#include "services/analytics/AnalyseManager.h"
#include "tests/support/HostedGameTest.h"

using namespace engine;

namespace {

class ServerSyncTest : public HostedGameTest {
protected:
    ServerSyncTest() { connectTo(m_server); }

    // The answer must be set before the request goes out, and the log is cleared in between so
    // that later counts cover this exchange alone.
    void sync(const std::string& answer, int status = 200) {
        m_server.answerWith(answer, status);
        clearLog();
        data()->updateUserData(UpdateType::ResultsLeft);
        awaitAnswers();
    }

    // Takes the bare members, so "dkgg":true is sent as {"state":true,"data":{"dkgg":true}}, and
    // an empty text gives an empty data object.
    void syncData(const std::string& members) { sync(R"({"state":true,"data":{)" + members + "}}"); }

    /// The JSON of the last request, once its token has been checked the way the server does.
    [[nodiscard]] std::string receivedJson(const std::string& action) const {
        const LoopbackServer::Request request = m_server.requests().back();
        const std::string json = base64_decode(request.field("data"));
        EXPECT_EQ(request.field("ac"), action);
        // The token is the MD5 of the MD5 text of the JSON followed by the timestamp, so it covers
        // both.
        EXPECT_EQ(request.field("tn"), MD5(MD5(json).md5() + request.field("timestamp")).md5());
        return json;
    }

    LoopbackServer m_server;
};

} // namespace

TEST_F(ServerSyncTest, SendsTheRecordInRealValuesAndKeepsPersonalDataOutOfTheLog) {
    data()->addCoinBlue(7);
    data()->addDiamond(1);
    data()->addKeyNumber(2);
    data()->addPower(-1, false);
    data()->addSkillLevel(15, 4);
    // The quotes in the name must arrive escaped, or the JSON would break.
    GlobalData::getInstance()->server.realName = "Ann \"A\" Lee";
    GlobalData::getInstance()->server.phoneNO = "13800138000";
    recordingHost().channel = "store-9";

    sync(R"({"state":true,"data":{"phone":"13800138000"}})");

    EXPECT_EQ(receivedJson("user_update"),
              R"({"user_name":")" + GCD_USER_NAME +
                  R"(","strength":19,"max_strength":20,"yellow_material":30,"blue_material":7,"diamonds":31,"keys":2,)"
                  R"("skills":{"skill1":0,"skill2":0,"skill3":1,"skill4":0,"skill5":0,"skill6":0,"skill7":0,)"
                  R"("skill8":0,"skill9":0,"skill10":0,"skill11":0,"skill12":0,"skill13":0,"skill14":0,"skill15":4},)"
                  R"("level_max":1,"channel_id":4,"type":3,"version":"1.1.4","phone":"13800138000",)"
                  R"("full_name":"Ann \"A\" Lee","channel_flag":"store-9","is_ios":"0"})");
    // The log gives the size of the body instead of its text, and hides the first 28 characters of
    // the player name.
    const std::string request = "request user/user_update: " + std::to_string(m_server.requests().back().body.size()) +
                                " bytes, player " + std::string(28, '*') + GCD_USER_NAME.substr(28);
    // The whole log is compared, so a line showing the phone number, from the request or from the
    // answer, would fail the test.
    EXPECT_THAT(logLines(), testing::ElementsAre("updateUserData = 3", request, "response code: 200"));
}

TEST_F(ServerSyncTest, EachMemberOfTheAnswerMovesItsOwnSwitch) {
    const std::pair<std::string, const bool*> switches[] = {
        {"ljczfdj", &data()->server.m_rechargeRebateOn},
        {"zxgssb", &data()->server.m_lotteryJackpotOn},
        {"sgzssps", &data()->server.m_firstRechargeDoubleOn},
        {"cgccc", &data()->server.m_levelMilestonesOn},
        {"dkgg", &data()->server.m_announcementOn},
        {"redeemcode", &data()->server.m_redeemCodeOn},
        {"springFestival_acticity", &DungeonsManager::getInstance()->m_springSwitch},
        {"activity_collectPeach", &AchievementManager::getInstance()->m_collectPeachOn},
        {"activity_costDiamond", &AchievementManager::getInstance()->m_costDiamondOn},
    };
    for (const auto& [name, target] : switches) {
        SCOPED_TRACE(name);
        // After true, neither a null nor a missing member may change the switch. The number 1 does
        // turn it off, since it is not the boolean true; that also leaves the switches tried so
        // far off for the next pass.
        syncData('"' + name + "\":true");
        syncData('"' + name + "\":null");
        syncData("");
        for (const auto& other : switches)
            EXPECT_EQ(*other.second, other.second == target) << other.first;
        syncData('"' + name + "\":1");
        EXPECT_FALSE(*target);
    }
}

TEST_F(ServerSyncTest, OnlyTheNumberOneMarksACheat) {
    // The real 1 comes last, so a mark set by it cannot hide a wrong result for another value.
    for (const std::string value : {"0", "\"1\"", "true", "2", "1"}) {
        syncData("\"is_cheat\":" + value);
        EXPECT_EQ(store()->getBoolForKey("Is_Cheat"), value == "1") << value;
    }
}

TEST_F(ServerSyncTest, AFailedOrMalformedAnswerIsLoggedAndIgnored) {
    const struct {
        const char* answer;
        int status;
        const char* logged;
    } cases[] = {
        {R"({"state":true,"data":{"dkgg":true}})", 500, "response failed"},
        {R"({"state":true,"data":{"dkgg":true})", 200, "get userDataRoot json data err!"},
        {R"({"state":true,"data":[true]})", 200, "get userDataRoot json data err!"},
        {R"({"state":"true","data":{"dkgg":true}})", 200, "state is false"},
        {"[]", 200, "state is false"},
    };
    for (const auto& c : cases) {
        sync(c.answer, c.status);
        EXPECT_EQ(countLogged(c.logged), 1) << c.answer;
        EXPECT_FALSE(data()->server.m_announcementOn) << c.answer;
    }
}

TEST_F(ServerSyncTest, WithoutAServerUrlARequestFailsOnTheNextFrame) {
    Settings::getInstance()->serverUrl.clear();
    data()->updateUserData(UpdateType::Start);
    // No server answers here, so the failure has to come from stepping a frame.
    stepFrames();
    EXPECT_EQ(countLogged("response failed"), 1);
}

TEST_F(ServerSyncTest, TheServerClockIsKnownOnlyAfterAGoodAnswer) {
    // The accepted time is larger than a signed 32-bit number can hold, so a narrower type
    // anywhere on the way would change it.
    const std::pair<const char*, std::int64_t> cases[] = {
        {R"({"state":true,"timestamp":4102444800})", 4'102'444'800},
        {R"({"state":false,"timestamp":5})", 0},
        {R"({"state":true,"timestamp":"5"})", 0},
        {R"({"state":true})", 0},
        {"<html>", 0},
    };
    for (const auto& [answer, expected] : cases) {
        m_server.answerWith(answer);
        data()->getHttpTimeStamp();
        // The request itself sets the clock back to 0, so the good time from the first case does
        // not survive into the later ones.
        EXPECT_EQ(GlobalData::getInstance()->server.m_timeStamp, 0);
        awaitAnswers();
        EXPECT_EQ(GlobalData::getInstance()->server.m_timeStamp, expected) << answer;
    }
    EXPECT_EQ(countLogged("get getHttpTimeStamp json data err!"), 3);
    EXPECT_EQ(receivedJson("get_timestamp"), R"({"user_name":")" + GCD_USER_NAME + R"(","channel_id":4})");
}

TEST_F(ServerSyncTest, ABadAnswerReachesTheLogAsItsFirstTwoHundredBytesAtMost) {
    // Counts the '~' characters in the whole log, which tells how much of an answer got there
    // however the lines are cut.
    const auto loggedGarbage = [this] {
        size_t bytes = 0;
        for (const std::string& line : logLines())
            bytes += static_cast<size_t>(std::count(line.begin(), line.end(), '~'));
        return bytes;
    };
    const struct {
        std::string answer;
        size_t logged;
        const char* line;
    } cases[] = {
        {std::string(50 << 20, '~'), 0, "HttpClient: request failed: the answer passed 4 MB"},
        {std::string(1000, '~'), 200, "~~... (1000 bytes)"},
        {"~~\nI/forged line\r", 2, "~~?I/forged line?"},
    };
    for (const auto& [answer, logged, line] : cases) {
        m_server.answerWith(answer);
        clearLog();
        data()->getHttpTimeStamp();
        // Gives the analytics request something to send. It and the clock request receive the same
        // answer, hence the factor of 2 below.
        AnalyseManager::getInstance()->analyseBuy(6, 2, 1);
        AnalyseManager::getInstance()->sendAllAnalyseDataToServer();
        awaitAnswers();
        EXPECT_EQ(loggedGarbage(), 2 * logged) << answer.size();
        EXPECT_EQ(countLogged(line), 2) << answer.size();
        for (const std::string& logLine : logLines())
            EXPECT_EQ(logLine.find_first_of("\r\n"), logLine.npos);
    }
}

TEST_F(ServerSyncTest, AConnectTimeOutStaysForLaterRequests) {
    data()->HttpSend("ct=a", nullptr, 3);
    // A time-out of 0 leaves the earlier 3 in force instead of replacing it.
    data()->HttpSend("ct=b", nullptr, 0);
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForConnect(), 3);
}
