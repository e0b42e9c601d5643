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
    // Ticks of 9999-12-31 23:59:59.9999999, the last representable moment.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    DateTime() = default;
    explicit DateTime(int64_t ticks, Kind kind = Kind::Unspecified) : ticks_(ticks), kind_(kind) {}
    // Throws engine::Error for a component out of range (month 13, 30 February, year 0 ...).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             Kind kind = Kind::Unspecified);

    // A Local kind converts the instant to local time with the wall clock's time-zone offset
    // (engine/base/WallClock.h); Utc and Unspecified take the milliseconds as they are. Throws
    // engine::Error outside years 1 to 9999.
    static DateTime FromUnixMilliseconds(int64_t ms, Kind kind = Kind::Utc);
    // The inverse: a Local value is first converted back to UTC. Sub-millisecond ticks are dropped.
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
    int64_t TimeOfDayTicks() const;
    // The Add operations throw engine::Error when the result leaves years 1 to 9999 (or the amount
    // is not a number). Fractions of a tick are truncated.
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;

    // Custom formats: yyyy yy MM M dd d HH H hh h mm m ss s f..fffffff F..FFFFFFF tt, quoted literals
    // and "\\" escapes; letters the format does not know are copied as they stand. The letters mean
    // the same wherever they stand ("mm" is always minutes, "hh" always the 12-hour clock). MMM/MMMM
    // and ddd/dddd give the English month and day names, "%x" formats one letter alone. A format of
    // one letter is a standard form: "d" date, "t"/"T" short/long time, "g"/"G" date with short/long
    // time (the default form), "s" sortable, "u" universal sortable, "o"/"O" round trip.
    // Returns false for a malformed format: an unknown one-letter form, more than seven "f"/"F",
    // an unclosed quote, a trailing "\\" or "%".
    bool TryToString(std::string_view format, std::string& out) const;
    // Throws engine::Error for a malformed format.
    std::string ToString(std::string_view format) const;
    // "yyyy/MM/dd HH:mm:ss" (the default text form).
    std::string ToString() const;

    // Parses the usual forms: "yyyy-MM-dd", "yyyy/MM/dd", either followed by " HH:mm" or
    // " HH:mm:ss" (optionally ".fff..."), and the ISO form with "T". Returns false when none fits.
    // Month, day and hour may have one digit; white space around the text is allowed. An ISO text
    // ending in "Z" is UTC and gives Kind::Utc; otherwise the result has the given kind.
    static bool TryParse(std::string_view text, DateTime& out, Kind kind = Kind::Local);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

  private:
    int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
};

// Duration text as "[-][d.]hh:mm:ss" with ".fffffff" when there are fractional ticks (the
// invariant time-span form): 0 gives "00:00:00", one day and a second "1.00:00:01".
std::string FormatDuration(int64_t ticks);

}  // namespace engine
