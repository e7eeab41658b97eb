#pragma once

#include <cstdint>

namespace engine {
template <class T>
class Singleton;
}

/// The seven-day sign-in's progress: the local date of the last claim and the day number the next claim gives, four
/// safe entries of its own. A claim is possible once per calendar day of the device clock, since the sign-in needs no
/// server; missed days do not reset the sequence, and after day 7 it begins again at day 1. The heads-up display asks
/// `canGetReward` every frame, so the entries are read once, at the first question, and kept.
class SevenDayRewardManager {
public:
    static constexpr int kDays = 7;
    /// The activity whose rows are the days' rewards.
    static constexpr int kActivity = 4;
    static constexpr const char* kYearKey = "SEVENDAY_YEAR";
    static constexpr const char* kMonthKey = "SEVENDAY_MONTH";
    static constexpr const char* kDayKey = "SEVENDAY_DAY";
    static constexpr const char* kGotDayKey = "SEVENDAY_GOTDAY";

    /// A calendar date: year such as 2024, month 1 to 12, day of the month 1 to 31; all 0 before the first claim.
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;

        [[nodiscard]] bool isBefore(const Date& other) const;
        [[nodiscard]] bool isEmpty() const { return year == 0 && month == 0 && day == 0; }
        bool operator==(const Date& other) const {
            return year == other.year && month == other.month && day == other.day;
        }
    };

    static SevenDayRewardManager* getInstance();

    /// Whether a claim is possible now: the date of the last claim lies before today's, and the next day has its
    /// row. It writes nothing, so the game's server time stays what the server said.
    [[nodiscard]] static bool canGetReward();
    /// The local date of the device clock at `seconds`; all 0 for a clock that reads nothing.
    [[nodiscard]] static Date localDate(std::int64_t seconds);
    [[nodiscard]] static Date today();

    /// The day number that the next claim gives, 1 to 7.
    [[nodiscard]] int getCanGetDay() const { return m_canGetDay; }
    [[nodiscard]] const Date& getLastClaimDate() const { return m_lastClaim; }
    /// Records the claim of `getCanGetDay` made on `day` (the day of the tap, which the grant may follow past
    /// midnight): the next day number and that date, stored together.
    void setGotReward(const Date& day);

private:
    friend class engine::Singleton<SevenDayRewardManager>;
    SevenDayRewardManager();

    Date m_lastClaim;
    int m_canGetDay = 1;
};
