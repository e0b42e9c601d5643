#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time as 100-nanosecond ticks since 0001-01-01 00:00:00 in the proleptic
// Gregorian calendar, with a kind saying whether it is local or UTC time.
class DateTime {
public:
    enum class Kind { Unspecified, Utc, Local };

    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 864'000'000'000;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    DateTime() = default;
    explicit DateTime(int64_t ticks, Kind kind = Kind::Unspecified) : ticks_(ticks), kind_(kind) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             Kind kind = Kind::Unspecified);

    static DateTime FromUnixMilliseconds(int64_t ms, Kind kind = Kind::Utc);
    int64_t ToUnixMilliseconds() const;

    int64_t Ticks() const { return ticks_; }
    Kind GetKind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const;  // midnight of the same day
    DateTime AddTicks(int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;

    // Custom formats: yyyy yy MM M dd d HH H hh h mm m ss s f..fffffff F..FFFFFFF tt, quoted literals
    // and "\\" escapes; letters the format does not know are copied as they stand.
    std::string ToString(std::string_view format) const;
    // "yyyy/MM/dd HH:mm:ss" (the default text form).
    std::string ToString() const;

    // Parses the usual forms: "yyyy-MM-dd", "yyyy/MM/dd", either followed by " HH:mm" or
    // " HH:mm:ss" (optionally ".fff..."), and the ISO form with "T". Returns false when none fits.
    static bool TryParse(std::string_view text, DateTime& out, Kind kind = Kind::Local);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
};

}  // namespace engine
