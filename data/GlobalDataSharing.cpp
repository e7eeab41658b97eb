// Sharing a screenshot, and the diamonds a share earns. Days are those of the server's clock.

#include "data/GlobalData.h"

#include "data/RecordRanges.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"

#include <tuple>

using namespace engine;

namespace {

// The date the two daily counts below belong to; it is written along with a counted share.
constexpr const char* kYearKey = "SHARE_YEAR";
constexpr const char* kMonthKey = "SHARE_MONTH";
constexpr const char* kDayKey = "SHARE_DAY";
constexpr const char* kMapTimesKey = "SHARE_TIMES_MAP";
constexpr const char* kWinTimesKey = "SHARE_TIMES_WIN";

// Skill 3 is kept under SHARE_SKILL_03.
std::string skillKey(int skill) {
    return format("SHARE_SKILL_%02d", skill);
}

} // namespace

// The callback holds its own copy of message, so it does not depend on the caller's string still
// existing when the capture ends.
void GlobalData::captureScreen(const std::string& message) {
    Director::getInstance()->captureScreen(host.screenShotsFilePath,
                                           [message](bool succeeded, const std::string& path) {
                                               log("%s", succeeded ? path.c_str() : "Capture screen failed.");
                                               if (succeeded)
                                                   getInstance()->SDKCaptureScreen(message, path);
                                           });
}

bool GlobalData::isSharedSkillMaxed(int skill) const {
    return getSafeBoolForKey(skillKey(skill), false);
}

// Marks the skill's share as paid, after which canGetShareRewards refuses that skill.
void GlobalData::setSharedSkillMaxed(int skill) {
    setSafeBoolForKey(skillKey(skill), true);
}

void GlobalData::refreshShareDay() {
    const std::tm now = Clock::getInstance()->localTime(server.m_timeStamp);
    // std::tm counts years from 1900 and months from 0.
    const int year = now.tm_year + 1900;
    const int month = now.tm_mon + 1;
    sharing.m_shareYear = getSafeIntForKey(kYearKey, 0);
    sharing.m_shareMonth = getSafeIntForKey(kMonthKey, 0);
    sharing.m_shareDay = getSafeIntForKey(kDayKey, 0);
    sharing.m_shareTimesMap = loadSafeCounter(kMapTimesKey, 0);
    sharing.m_shareTimesWin = loadSafeCounter(kWinTimesKey, 0);
    log(" year = %d\tsg_nYear  = %d", year, sharing.m_shareYear);
    log("month = %d\tsg_nMonth = %d", month, sharing.m_shareMonth);
    log("  day = %d\tsg_nDay   = %d", now.tm_mday, sharing.m_shareDay);
    log("sg_shareTimes_map  = %d sg_shareTimes_win = %d", sharing.m_shareTimesMap, sharing.m_shareTimesWin);

    const auto today = std::tuple(year, month, now.tm_mday);
    // Tuples compare year, then month, then day, so 1 January 2024 is later than 31 December 2023.
    // A clock that moves back to an earlier day does not reset the counts.
    if (today > std::tie(sharing.m_shareYear, sharing.m_shareMonth, sharing.m_shareDay)) {
        std::tie(sharing.m_shareYear, sharing.m_shareMonth, sharing.m_shareDay) = today;
        sharing.m_shareTimesMap = sharing.m_shareTimesWin = 0;
        // The new date is not stored here but with the first counted share. Until then, each
        // refresh finds the old date and sets the counts to 0 again.
        setSafeIntForKey(kMapTimesKey, 0);
        setSafeIntForKey(kWinTimesKey, 0);
    }
}

bool GlobalData::canGetShareRewards(ShareType type, int skillId) {
    if (server.m_timeStamp == 0)
        return false;
    // Remembered even when the answer is no, because addShareRewards takes no arguments and pays
    // for the share noted here.
    sharing.m_shareType = type;
    sharing.m_shareSkillId = skillId;
    refreshShareDay();
    switch (type) {
    case ShareType::Map:
        return sharing.m_shareTimesMap < kMapSharesPerDay;
    case ShareType::Win:
        return sharing.m_shareTimesWin < kWinSharesPerDay;
    case ShareType::Lottery:
        return sharing.m_lotteryShareArmed;
    case ShareType::Skill:
        return !isSharedSkillMaxed(skillId);
    }
    return false;
}

// Call this after canGetShareRewards has agreed to the same share: the daily limits are tested
// there, and the date and counts used here are loaded there.
void GlobalData::addShareRewards() {
    if (server.m_timeStamp == 0)
        return;
    // The date must go with the count. Under an older stored date, the next refresh would take the
    // count for a past day's and clear it.
    const auto countToday = [this](const char* key, int& times) {
        setSafeIntForKey(key, ++times);
        setSafeIntForKey(kYearKey, sharing.m_shareYear);
        setSafeIntForKey(kMonthKey, sharing.m_shareMonth);
        setSafeIntForKey(kDayKey, sharing.m_shareDay);
    };
    switch (sharing.m_shareType) {
    case ShareType::Map:
        addDiamond(10);
        countToday(kMapTimesKey, sharing.m_shareTimesMap);
        break;
    case ShareType::Win:
        addDiamond(5);
        countToday(kWinTimesKey, sharing.m_shareTimesWin);
        break;
    case ShareType::Lottery:
        addDiamond(10);
        // Disarming makes one armed lottery share pay once.
        sharing.m_lotteryShareArmed = false;
        break;
    case ShareType::Skill:
        addDiamond(30);
        setSharedSkillMaxed(sharing.m_shareSkillId);
        break;
    }
}
