/*
 * Keeps the day number of the next sign-in claim and the calendar date of the last one, and
 * decides from them whether a claim is open today. The constructor reads both from storage and
 * replaces damaged values with their defaults. A caller asks `canGetReward`, grants the day that
 * is next, and then calls `setGotReward`, which moves on and stores without testing anything
 * itself.
 */
#include "features/sign_in/SevenDayRewardManager.h"

#include "data/GlobalData.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/storage/KeyValueStore.h"
#include "features/activities/CommonActivityManager.h"

#include <tuple>

using namespace engine;

namespace {

constexpr const char* kTag = "SignIn";

/// A stored date is the empty one or a real calendar day; anything else was damaged and counts as no claim.
bool isStorable(const SevenDayRewardManager::Date& date) {
    return date.isEmpty() || (date.year >= 1970 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
                              date.day >= 1 && date.day <= 31);
}

} // namespace

bool SevenDayRewardManager::Date::isBefore(const Date& other) const {
    // Compares the year first, then month and day, so 2023-12-31 comes before 2024-1-1. Equal
    // dates are not before each other, which is what limits claims to one a day.
    return std::tie(year, month, day) < std::tie(other.year, other.month, other.day);
}

SevenDayRewardManager* SevenDayRewardManager::getInstance() {
    return Singleton<SevenDayRewardManager>::get();
}

SevenDayRewardManager::SevenDayRewardManager() {
    // With nothing stored, the zeros form a date before any real one, so a first claim is open.
    m_lastClaim = {GlobalData::getSafeIntForKey(kYearKey, 0), GlobalData::getSafeIntForKey(kMonthKey, 0),
                   GlobalData::getSafeIntForKey(kDayKey, 0)};
    if (!isStorable(m_lastClaim)) {
        logWarningf(kTag, "the stored date %d-%d-%d of the last claim is damaged; it reads 0", m_lastClaim.year,
                    m_lastClaim.month, m_lastClaim.day);
        m_lastClaim = {};
    }
    m_canGetDay = GlobalData::getSafeIntForKey(kGotDayKey, 1);
    if (m_canGetDay < 1 || m_canGetDay > kDays) {
        logWarningf(kTag, "the stored day %d of the next claim is out of range; it reads 1", m_canGetDay);
        m_canGetDay = 1;
    }
}

SevenDayRewardManager::Date SevenDayRewardManager::localDate(std::int64_t seconds) {
    // A time of 0 or less gives the empty date, and `canGetReward` then refuses.
    if (seconds <= 0)
        return {};
    const std::tm calendar = Clock::getInstance()->localTime(seconds);
    // Real days of the month start at 1, so 0 means there was no usable conversion.
    if (calendar.tm_mday == 0)
        return {};
    // `std::tm` counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday};
}

SevenDayRewardManager::Date SevenDayRewardManager::today() {
    return localDate(GlobalData::getCurrentTimeStamp());
}

bool SevenDayRewardManager::canGetReward() {
    const Date now = today();
    // Only the order of the dates counts. Days left out do not restart the sequence, and a clock
    // set back to before the last claim keeps it closed.
    const SevenDayRewardManager* progress = getInstance();
    // A day without its row in the configuration would be used up for nothing.
    return !now.isEmpty() && progress->m_lastClaim.isBefore(now) &&
           !CommonActivityManager::getInstance()
                ->getRewardConditionCfg(kActivity, progress->m_canGetDay)
                .rewards.empty();
}

void SevenDayRewardManager::setGotReward(const Date& day) {
    // Day 6 leads to 7, and the last day leads back to 1.
    m_canGetDay = m_canGetDay >= kDays ? 1 : m_canGetDay + 1;
    // The date comes from the caller and may be yesterday's, when the grant ran past midnight;
    // today's claim then stays open.
    m_lastClaim = day;
    // The date and the next day number belong together: a process that ends between them must keep neither.
    const KeyValueStore::Batch batch;
    GlobalData::setSafeIntForKey(kYearKey, m_lastClaim.year);
    GlobalData::setSafeIntForKey(kMonthKey, m_lastClaim.month);
    GlobalData::setSafeIntForKey(kDayKey, m_lastClaim.day);
    GlobalData::setSafeIntForKey(kGotDayKey, m_canGetDay);
}
