#pragma once

#include "engine/base/Strings.h"

#include <map>
#include <string>
#include <vector>

/// Texts of the boss rush's two configuration files, for a test to supply as resources. Header-only, because the
/// support library links only the engine.
namespace bossrush {

/// One map of a band of "bossActivityCfg.json". `targets` names those above 0, such as {{"red", 6}}.
inline std::string map(int mapID, int reward, const std::map<std::string, int>& targets = {{"purple", 10}},
                       int blood = 40, const std::string& odds = "[20,20,20,20,20,0,0,0]") {
    std::string target;
    for (const char* kind : {"enemy", "purple", "red", "green", "blue", "yellow", "diamond", "box", "bomb"}) {
        const auto count = targets.find(kind);
        target +=
            engine::format(R"(%s"%s":%d)", target.empty() ? "" : ",", kind, count == targets.end() ? 0 : count->second);
    }
    return engine::format(R"({"mapID":%d,"reward":%d,"bossCfg":{"type":4,"blood":%d,"lengthtype":1,"immune":0,)"
                          R"("skill":0,"freq":0,"rewardh":5,"rewardb":2,"attackRandom":0},"target":{%s},)"
                          R"("probability":%s})",
                          mapID, reward, blood, target.c_str(), odds.c_str());
}

/// A band for the highest levels in [enterMin, enterMax].
inline std::string band(int level, int enterMin, int enterMax, int consume, const std::vector<std::string>& maps) {
    std::string list;
    for (const std::string& entry : maps)
        list += (list.empty() ? "" : ",") + entry;
    return engine::format(R"({"level":%d,"enterMin":%d,"enterMax":%d,"consume":%d,"mapCfg":[%s]})", level, enterMin,
                          enterMax, consume, list.c_str());
}

/// The whole file: each boss with the same bands.
inline std::string config(const std::vector<int>& bosses, const std::vector<std::string>& bands, int maxDayNum = 3,
                          int needLevel = 20) {
    std::string entries;
    std::string list;
    for (const std::string& entry : bands)
        list += (list.empty() ? "" : ",") + entry;
    for (const int boss : bosses)
        entries += engine::format(R"(%s{"bossID":%d,"levelCfg":[%s]})", entries.empty() ? "" : ",", boss, list.c_str());
    return engine::format(R"({"maxDayNum":%d,"allBossLevelOneNeedLvl":%d,"noInternetHint":"Offline",)"
                          R"("bossActivityCfg":[%s]})",
                          maxDayNum, needLevel, entries.c_str());
}

/// One row of "boss_box.json": {ID, BOSSID, LEVEL, LIMIT, PNG, JP, TYPE, VAL, RATE}.
struct LuckRow {
    int ID = 0, BOSSID = 0, LEVEL = 0, LIMIT = 0, PNG = 0, JP = 0, TYPE = 0, VAL = 0, RATE = 0;
};

inline std::string luck(const std::vector<LuckRow>& rows) {
    std::string list;
    for (const LuckRow& row : rows)
        list += engine::format(R"(%s{"ID":%d,"BOSSID":%d,"LEVEL":%d,"LIMIT":%d,"PNG":%d,"JP":%d,"TYPE":%d,)"
                               R"("VAL":%d,"RATE":%d})",
                               list.empty() ? "" : ",", row.ID, row.BOSSID, row.LEVEL, row.LIMIT, row.PNG, row.JP,
                               row.TYPE, row.VAL, row.RATE);
    return R"({"boss_box":[)" + list + "]}";
}

} // namespace bossrush
