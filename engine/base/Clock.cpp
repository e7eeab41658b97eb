/*
 * Reads the system clock, or a pinned moment in its place, and does calendar work through the C
 * library's process-wide time zone.
 */
#include "engine/base/Clock.h"

#include "engine/base/Singleton.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace engine {

Clock* Clock::getInstance() {
    return Singleton<Clock>::get();
}

Clock::~Clock() {
    // Puts back the zone found before the first replacement, or removes TZ if there was none.
    if (!m_zoneReplaced)
        return;
    if (m_deviceZone)
        setenv("TZ", m_deviceZone->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

std::int64_t Clock::nowMicroseconds() const {
    using namespace std::chrono;
    return m_pinnedMicroseconds.value_or(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

std::tm Clock::localTime(std::int64_t seconds) const {
    const auto moment = static_cast<std::time_t>(seconds);
    std::tm calendar{};
    return localtime_r(&moment, &calendar) ? calendar : std::tm{};
}

std::int64_t Clock::localMidnight(std::int64_t seconds) const {
    std::tm calendar = localTime(seconds);
    calendar.tm_hour = calendar.tm_min = calendar.tm_sec = 0;
    calendar.tm_isdst = -1; // midnight may lie on the other side of a daylight-saving change
    return std::mktime(&calendar);
}

void Clock::advance(double seconds) {
    // Rounded to whole microseconds: 1/60 s adds 16667.
    if (m_pinnedMicroseconds)
        *m_pinnedMicroseconds += std::llround(seconds * 1e6);
}

void Clock::setTimeZone(const std::string& zone) {
    // Only the first call may remember the device's zone; a later one would find the replacement
    // in TZ.
    if (const char* current = std::getenv("TZ"); current && !m_zoneReplaced)
        m_deviceZone = current;
    m_zoneReplaced = true;
    setenv("TZ", zone.c_str(), 1);
    tzset();
}

} // namespace engine
