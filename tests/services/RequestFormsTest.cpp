/*
 * Builds the bodies of several server requests, sends them to a loopback server and compares them
 * whole, because a signature fails if a single byte differs. A final test checks the URL encoding
 * by itself.
 */
#include "services/server/RequestForms.h"

#include "tests/support/HostedGameTest.h"

using RequestFormsTest = HostedGameTest;

// The expected bodies were worked out with other MD5 and Base64 code than the game's.
TEST_F(RequestFormsTest, EveryFormReachesTheServerByteForByte) {
    LoopbackServer server;
    connectTo(server);
    // These characters make Base64 produce '+', '/' and '='. The buddy form sends them as they are
    // while the nick_name form escapes them, yet both carry the same signature, which is therefore
    // taken before escaping.
    const std::string search = R"({"nick_name":"~~~???"})";
    const std::pair<std::string, std::string> cases[] = {
        {RequestForms::tokenBody("new_year", " {\"a\":\"~~~???\"}\t "),
         "ct=user&ac=new_year&tn=b07580d452e51eba105fcf46e92d66e2&data=IHsiYSI6In5+fj8/PyJ9CSA="
         "&timestamp=1710504000"},
        {RequestForms::friendsBody("buddy", "search_buddy", search),
         "ct=buddy&ac=search_buddy&data=eyJuaWNrX25hbWUiOiJ+fn4/Pz8ifQ=="
         "&timestamp=1710504000&sign=99302aad40e6c3177765cc5f18e9ebb4"},
        {RequestForms::friendsBody("nick_name", "index", search),
         "ct=nick_name&ac=index&data=eyJuaWNrX25hbWUiOiJ%2bfn4%2fPz8ifQ%3d%3d"
         "&timestamp=1710504000&sign=99302aad40e6c3177765cc5f18e9ebb4"},
        {RequestForms::analyticsBody("boss_tz", {{{"b", "x\"y"}, {"a", "1"}}, {{"a", "3"}, {"b", "4"}}}),
         "ct=boss_tz&ac=index&data=W3siYSI6IjEiLCJiIjoieFwieSJ9LHsiYSI6IjMiLCJiIjoiNCJ9XQ=="
         "&sign=4020899b4662d7ac616465fd34c65e1f"},
        {RequestForms::plainBody("heat_update", "27", "1.1.4", 1),
         "ct=heat_update&ac=index&game_group_id=6&channel_flag=27&resource_id=1&version=1.1.4"
         "&timestamp=1710504000&sign=eecda985fe0ecbccf8eae4d07c378564"},
        {RequestForms::plainBody("version_update", "27", "1.1.4"),
         "ct=version_update&ac=index&game_group_id=6&channel_flag=27&version=1.1.4"
         "&timestamp=1710504000&sign=11872f884480242161956677cf46ea5b"},
    };
    // The body goes out twice, as the query of the returned URL and as the POST body. The server's
    // record can be read once the answer has arrived.
    for (const auto& [body, expected] : cases) {
        EXPECT_EQ(data()->HttpSend(body, nullptr, 0), server.url() + '?' + expected);
        awaitAnswers();
        EXPECT_EQ(server.requests().back().method, "POST");
        EXPECT_EQ(server.requests().back().body, expected);
    }
}

TEST_F(RequestFormsTest, UrlEncodingEscapesEveryByteOutsideTheUnreservedSet) {
    // A space becomes '+', and a character of two UTF-8 bytes becomes two escapes with lower-case
    // hex digits.
    EXPECT_EQ(url_encode("aZ9-._~ &\xC3\xA9"), "aZ9-._~+%26%c3%a9");
}
