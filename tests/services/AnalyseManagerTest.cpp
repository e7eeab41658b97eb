/*
 * Follows analytics records from the call that creates them, through one JSON queue file per kind,
 * to the signed upload that empties the file. Recording only writes to disk;
 * sendAllAnalyseDataToServer() sends what is queued, and a queue is dropped only when the server
 * answers with a state of true. The play mode, an open offer and the stored cheat mark decide
 * whether a record is written and what it says. Expected records are compared as exact text, so
 * key order, quoting and the timestamp all count.
 */
#include "services/analytics/AnalyseManager.h"

#include "data/Base64.h"
#include "data/MD5.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/dungeons/DungeonsManager.h"
#include "tests/support/HostedGameTest.h"

using namespace engine;

namespace {

class AnalyseManagerTest : public HostedGameTest {
protected:
    AnalyseManagerTest() {
        connectTo(m_server);
        data();
        // Set after data(), so that nothing loaded there replaces the name the expected records
        // contain.
        GCD_USER_NAME = "me";
    }

    static AnalyseManager* analytics() { return AnalyseManager::getInstance(); }
    static std::string pathOf(const std::string& name) { return FileUtils::getInstance()->getWritablePath() + name; }
    static std::string file(const std::string& name) { return FileUtils::readFile(pathOf(name)); }
    static bool exists(const std::string& name) { return FileUtils::getInstance()->isFileExist(pathOf(name)); }
    // The form of a queue file: one object whose data array holds the records in the order they
    // were made.
    static std::string queueOf(const std::string& records) { return "{\"data\":[" + records + "]}"; }

    // Every value is a string, numbers included. The timestamp is fixed, so records have to be
    // made before a test lets time pass.
    static std::string failRecord(int count, int levelType = 0) {
        return R"({"fail_count":")" + std::to_string(count) + R"(","is_ios":"0","level_id":"8","level_type":")" +
               std::to_string(levelType) + R"(","timestamp":"1710504000","user_name":"me"})";
    }

    static void recordOneOfEach() {
        analytics()->analyseBuy(6, 2, 1);
        // Consecutive numbers give each counter its own value, so two swapped fields would show up
        // in the expected text.
        analytics()->analyseLevel(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14);
        analytics()->analysePassLevel(8, 3);
        analytics()->analyseFailLevel(8, 1);
        analytics()->analyseBossLevel(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    }

    void upload(const LoopbackServer::Answer& answer) {
        // The answer must be set before sending; awaitAnswers() then lets the manager handle it
        // before the caller looks at the files.
        m_server.answerWith(answer);
        analytics()->sendAllAnalyseDataToServer();
        awaitAnswers();
    }

    LoopbackServer m_server;
};

} // namespace

TEST_F(AnalyseManagerTest, EachKindIsQueuedInItsFileAndUploadedToItsModule) {
    // Queue file, server module and exact record for each kind. The skills value is JSON text
    // inside a string, hence its escaped quotes.
    const struct {
        const char* file;
        const char* module;
        std::string record;
    } kinds[] = {
        {"buyData.json", "toll_analysis",
         R"({"buy_state":"1","is_ios":"0","level_id":"1","timestamp":"1710504000","toll_type":"6",)"
         R"("user_name":"me","zd_push":"2"})"},
        {"levelData.json", "level_analysis",
         R"({"chuizi":"9","chuizi_click":"10","clearance_type":"2","dun":"13","dun_click":"14","fail_cl":"4",)"
         R"("fail_gw":"5","fail_is_end":"6","fail_sg":"3","fuhuo":"7","fuhuo_tc":"8","is_ios":"0","level_id":"1",)"
         R"("level_type":"0","timestamp":"1710504000","user_name":"me","zhadan":"11","zhadan_click":"12"})"},
        {"passLevelData.json", "role_skill",
         R"({"fruit_tree":"0","is_ios":"0","level_id":"8","level_type":"0","max_strength":"20","skills":)"
         R"("{\"skill1\":0,\"skill2\":0,\"skill3\":1,\"skill4\":0,\"skill5\":0,\"skill6\":0,\"skill7\":0,)"
         R"(\"skill8\":0,\"skill9\":0,\"skill10\":0,\"skill11\":0,\"skill12\":0,\"skill13\":0,\"skill14\":0,)"
         R"(\"skill15\":0}","success_step":"3","timestamp":"1710504000","user_name":"me"})"},
        {"failLevelData.json", "fails_level", failRecord(1)},
        {"bossLevelData.json", "boss_tz",
         R"({"boss_level":"1","boss_nd":"4","boss_type":"3","chuizi":"7","chuizi_click":"8","fail_success":"2",)"
         R"("fuhuo":"5","fuhuo_tc":"6","is_ios":"0","kxz":"11","timestamp":"1710504000","user_name":"me",)"
         R"("zhadan":"9","zhadan_click":"10"})"},
    };
    // Nothing has been recorded yet, so this call must not create a request.
    analytics()->sendAllAnalyseDataToServer();
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0) << "empty queues are not sent";

    recordOneOfEach();
    for (const auto& kind : kinds)
        EXPECT_EQ(file(kind.file), queueOf(kind.record));

    upload({R"({"state":true})"});
    // Keyed by module, so the test does not depend on the order in which the uploads arrive.
    std::map<std::string, std::string> received;
    for (const auto& request : m_server.requests())
        received[request.field("ct")] = base64_decode(request.field("data"));
    for (const auto& kind : kinds) {
        // The upload is the bare array, without the data wrapper that the file has.
        EXPECT_EQ(received[kind.module], '[' + kind.record + ']');
        EXPECT_FALSE(exists(kind.file)) << kind.file;
    }
    // The key goes into each signature, but must not appear in the log.
    EXPECT_EQ(countLogged(kSigningKey), 0);
}

TEST_F(AnalyseManagerTest, AQueueStaysUnlessTheStateIsTrue) {
    analytics()->analyseFailLevel(8, 1);
    // Near misses: the string "true", the number 1, an array, text that is not JSON, and a correct
    // body under status 500. One record must survive all five uploads.
    for (const LoopbackServer::Answer& answer : std::vector<LoopbackServer::Answer>{
             {R"({"state":"true"})"}, {R"({"state":1})"}, {"[]"}, {"oops"}, {R"({"state":true})", 500}}) {
        upload(answer);
        EXPECT_EQ(file("failLevelData.json"), queueOf(failRecord(1))) << answer.body;
    }
    EXPECT_EQ(countLogged("onHttpFailLevelSendCompleted err oops"), 1);
}

TEST_F(AnalyseManagerTest, RecordsQueuedDuringAnUploadSurviveIt) {
    analytics()->analyseFailLevel(8, 1);
    analytics()->analyseFailLevel(8, 2);
    m_server.answerWith(R"({"state":true})");
    analytics()->sendAllAnalyseDataToServer();
    // No frame has run, so the answer is still to come. This record even equals one that was sent.
    analytics()->analyseFailLevel(8, 1);
    // The upload holds the first two records. When its answer arrives, only those may leave the
    // queue.
    awaitAnswers();

    // Removing by value would also take the third record, since it equals the first.
    EXPECT_EQ(file("failLevelData.json"), queueOf(failRecord(1)));
    // The signed text joins the values of each record in key order: 1, 0, 8, 0, the timestamp and
    // me, then the same with 2. The key follows and the whole is hashed once.
    EXPECT_EQ(m_server.requests().at(0).field("sign"),
              MD5(std::string("10801710504000me20801710504000me") + kSigningKey).md5());
}

TEST_F(AnalyseManagerTest, ABadRecordCostsOnlyItself) {
    // The same record with fail_count as a bare number, which is enough to make it invalid.
    std::string mistyped = failRecord(9);
    mistyped.replace(mistyped.find("\"9\""), 3, "9");
    FileUtils::getInstance()->writeStringToFile(
        queueOf(failRecord(1) + R"(,{"fail_count":"7"},null,)" + mistyped + ',' + failRecord(2)),
        pathOf("failLevelData.json"));

    upload({R"({"state":true})"});

    // The incomplete, null and mistyped entries are left out, and the two good ones keep their
    // order.
    EXPECT_EQ(base64_decode(m_server.requests().at(0).field("data")), '[' + failRecord(1) + ',' + failRecord(2) + ']');
    // The bad entries go with the file, so they are not examined again at the next upload.
    EXPECT_FALSE(exists("failLevelData.json"));
}

TEST_F(AnalyseManagerTest, AFileThatIsNotJsonGivesWayToTheNextRecord) {
    // A queue file cut off in the middle. It is logged once and then replaced by a new queue with
    // the new record.
    FileUtils::getInstance()->writeStringToFile("{\"data\":[{", pathOf("failLevelData.json"));
    analytics()->analyseFailLevel(8, 1);
    EXPECT_EQ(countLogged("get " + pathOf("failLevelData.json") + " json data err!"), 1);
    EXPECT_EQ(file("failLevelData.json"), queueOf(failRecord(1)));
}

TEST_F(AnalyseManagerTest, LevelRecordsFollowThePlayMode) {
    // In a boss rush only purchases and boss records are kept; the three level kinds write no
    // file.
    BossActivityManager::getInstance()->m_inBossRush = true;
    recordOneOfEach();
    EXPECT_TRUE(exists("buyData.json") && exists("bossLevelData.json"));
    EXPECT_FALSE(exists("levelData.json") || exists("passLevelData.json") || exists("failLevelData.json"));
    BossActivityManager::getInstance()->m_inBossRush = false;

    DungeonsManager* dungeons = DungeonsManager::getInstance();
    // Each flag is raised for one record only. The level types come out as 1 for spring, 2 for
    // lantern and 0 for ordinary play.
    for (bool* mode : {&dungeons->m_inSpringDungeon, &dungeons->m_inLanternDungeon}) {
        *mode = true;
        analytics()->analyseFailLevel(8, 1);
        *mode = false;
    }
    analytics()->analyseFailLevel(8, 1);
    EXPECT_EQ(file("failLevelData.json"), queueOf(failRecord(1, 1) + ',' + failRecord(1, 2) + ',' + failRecord(1, 0)));
}

TEST_F(AnalyseManagerTest, ClosingAnOfferRecordsThePendingPurchaseOnce) {
    analytics()->m_zdPush = AnalyseManager::kOpenedByPlayer;
    analytics()->m_buyState = 1;
    // No toll type has been set, so no purchase is pending and nothing is written.
    analytics()->analyseBuy();
    EXPECT_FALSE(exists("buyData.json"));

    analytics()->setTollType(TOLL_SALES_PROMOTION);
    analytics()->analyseBuy();
    // The first call used up the pending purchase, so closing again adds no second record. The
    // record says buy_state 0 although m_buyState was 1 before the offer opened.
    analytics()->analyseBuy();
    EXPECT_EQ(file("buyData.json"), queueOf(R"({"buy_state":"0","is_ios":"0","level_id":"1","timestamp":"1710504000",)"
                                            R"("toll_type":"2","user_name":"me","zd_push":"1"})"));
}

TEST_F(AnalyseManagerTest, OnlyAPackCreditedWhileTheOfferIsOpenMarksItBought) {
    launchEdition(1);
    const auto bought = [](const std::string& queue) {
        std::vector<std::string> states;
        // The key with its punctuation is 13 characters long, so the state digit stands at place +
        // 13 and the search goes on from there.
        for (size_t place = 0; (place = queue.find(R"("buy_state":")", place)) != queue.npos; place += 13)
            states.push_back(queue.substr(place + 13, 1));
        return states;
    };
    // Credited before an offer is open, so the offer that follows must still be recorded as not
    // bought.
    data()->isBuySuccessCallback(1);
    analytics()->setTollType(TOLL_BIG_GIFT);
    analytics()->analyseBuy();

    analytics()->setTollType(TOLL_ENERGY_REFILL);
    // This time the credit falls between opening and closing, and buy_state becomes 1.
    data()->isBuySuccessCallback(1);
    analytics()->analyseBuy();
    EXPECT_THAT(bought(file("buyData.json")), testing::ElementsAre("0", "1"));
}

TEST_F(AnalyseManagerTest, TheCheatMarkStopsEverythingFromTheNextLaunch) {
    // Creates the manager before the mark is stored, so this run goes on recording.
    analytics();
    store()->setBoolForKey("Is_Cheat", true);
    // Written out now, so that the mark is there after the relaunch.
    store()->flush();
    analytics()->analyseFailLevel(8, 1);

    relaunch();
    recordOneOfEach();
    analytics()->sendAllAnalyseDataToServer();

    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0);
    // The queue from the run before stays as it was: neither sent nor extended.
    EXPECT_EQ(file("failLevelData.json"), queueOf(failRecord(1)));
    EXPECT_FALSE(exists("buyData.json") || exists("bossLevelData.json"));
}
