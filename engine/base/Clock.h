#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

/// The device's wall clock and calendar. The game never asks the C library itself, so tests can pin both.
class Clock {
public:
    static Clock* getInstance();
    ~Clock();

    /// Since the Unix epoch.
    [[nodiscard]] std::int64_t nowSeconds() const { return nowMicroseconds() / 1'000'000; }
    [[nodiscard]] std::int64_t nowMilliseconds() const { return nowMicroseconds() / 1'000; }
    [[nodiscard]] std::int64_t nowMicroseconds() const;

    /// All zero for a moment the calendar cannot hold.
    [[nodiscard]] std::tm localTime(std::int64_t seconds) const;
    /// The start of the local calendar day that holds the given moment.
    [[nodiscard]] std::int64_t localMidnight(std::int64_t seconds) const;

    /// Stops the clock at a moment; from then on only `advance` moves it.
    void pin(std::int64_t seconds) { m_pinnedMicroseconds = seconds * 1'000'000; }
    /// Moves a pinned clock; a running clock is left alone.
    void advance(double seconds);
    /// A value of the TZ variable, such as "Europe/Berlin". Holds while this instance lives.
    void setTimeZone(const std::string& zone);

private:
    std::optional<std::int64_t> m_pinnedMicroseconds;
    bool m_zoneReplaced = false;
    std::optional<std::string> m_deviceZone;
};

} // namespace engine
