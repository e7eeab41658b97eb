/*
 * Builds the request bodies, each a query text that opens with module and action and goes on with
 * the parameters. The JSON payload travels as Base64, while the digests are taken from the plain
 * values, so the server has to decode before it can check. Each builder reads the clock at most
 * once, because the time sent must be the time digested. `nameOf` goes the other way and reads
 * module and action back out of a finished body.
 */
#include "services/server/RequestForms.h"

#include "data/Base64.h"
#include "data/MD5.h"
#include "engine/base/Clock.h"
#include "engine/base/Strings.h"
#include "services/Settings.h"

#include <algorithm>
#include <string_view>

namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kGameGroupId = "6";

/// Values go out as they are: the server expects the '+', '/' and '=' of Base64 unescaped.
std::string query(const std::string& module, const std::string& action, const Parameters& parameters) {
    std::string body = "ct=" + module + "&ac=" + action;
    for (const auto& [name, value] : parameters)
        body += '&' + name + '=' + value;
    return body;
}

std::string digest(const std::string& text) {
    return MD5(text).md5();
}

std::string keyedDigest(const std::string& text) {
    return digest(text + Settings::getInstance()->signingKey);
}

std::string now() {
    return std::to_string(engine::Clock::getInstance()->nowSeconds());
}

// The map sorts by key, so the result does not depend on the order in which the fields were added:
// b=2 and a=1 give "12".
std::string valuesInKeyOrder(const std::map<std::string, std::string>& fields) {
    std::string values;
    for (const auto& field : fields)
        values += field.second;
    return values;
}

} // namespace

// Digests the trimmed JSON, appends the timestamp and digests again. For a text of blanks only,
// `npos + 1` wraps to 0, so `trimmed` is empty and the erase below has nothing to do.
std::string RequestForms::token(const std::string& json, const std::string& timestamp) {
    // Blanks only: the server keeps tabs and line ends in what it digests.
    std::string trimmed = json.substr(0, json.find_last_not_of(' ') + 1);
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    return digest(digest(trimmed) + timestamp);
}

std::string RequestForms::tokenBody(const std::string& action, const std::string& json) {
    const std::string timestamp = now();
    return query("user", action,
                 {{"tn", token(json, timestamp)}, {"data", base64_encode(json)}, {"timestamp", timestamp}});
}

// The signature covers the plain JSON and the time, not the encoded `data`, so the different
// encoding of the two modules does not change it.
std::string RequestForms::friendsBody(const std::string& module, const std::string& action, const std::string& json) {
    const std::string timestamp = now();
    const std::string data = base64_encode(json);
    return query(module, action,
                 {{"data", module == "nick_name" ? url_encode(data) : data},
                  {"timestamp", timestamp},
                  {"sign", keyedDigest(digest(json + timestamp))}});
}

// Signs the values of all records in a row: keys sorted within a record, records in their given
// order. The records {b=2, a=1} and {a=3} give "123", to which the signing key is appended.
std::string RequestForms::analyticsBody(const std::string& module, const AnalyseRecords& records) {
    std::string values;
    for (const AnalyseRecord& record : records)
        values += valuesInKeyOrder(record);
    return query(module, "index", {{"data", base64_encode(toJsonArray(records))}, {"sign", keyedDigest(values)}});
}

std::string RequestForms::plainBody(const std::string& module, const std::string& channel, const std::string& version,
                                    std::optional<int> resourceId) {
    Parameters parameters{{"game_group_id", kGameGroupId}, {"channel_flag", channel}};
    if (resourceId)
        parameters.emplace_back("resource_id", std::to_string(*resourceId));
    parameters.emplace_back("version", version);
    parameters.emplace_back("timestamp", now());
    // Computed before `sign` itself joins the list. The digest takes the values by sorted key
    // (channel_flag, game_group_id, resource_id, timestamp, version), while the body keeps the
    // order in which they were added.
    const std::string sign = digest(valuesInKeyOrder({parameters.begin(), parameters.end()}));
    parameters.emplace_back("sign", sign);
    return query(module, "index", parameters);
}

std::string RequestForms::nameOf(const std::string& body) {
    // Every body opens with "ct=<module>&ac=<action>", both the game's own words; only they are read.
    std::string name;
    size_t start = 0;
    // For "ct=user&ac=user_update&tn=..." the first round ends at 7 and reads "user"; the second
    // starts at 8, ends at 22 and makes it "user/user_update". The clamps to the body's size keep
    // `compare` within range when a body is short or has no '&'.
    for (const char* prefix : {"ct=", "ac="}) {
        const size_t end = std::min(body.find('&', start), body.size());
        if (body.compare(start, 3, prefix) == 0)
            name += (name.empty() ? "" : "/") + body.substr(start + 3, end - start - 3);
        start = std::min(end + 1, body.size());
    }
    return name;
}

std::string url_encode(const std::string& text) {
    std::string encoded;
    for (const char c : text) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // The cast to unsigned keeps a byte such as 0xe4 at two digits, "%e4", where `char` is
        // signed.
        if (alphanumeric || std::string_view("-._~").find(c) != std::string_view::npos)
            encoded += c;
        else
            encoded += c == ' ' ? "+" : engine::format("%%%02x", static_cast<unsigned char>(c));
    }
    return encoded;
}
