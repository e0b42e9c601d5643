/*
 * Pins down calendar arithmetic, formatting, parsing and the replaceable wall clock. Values count
 * ticks of 100 ns from 0001-01-01, and the tests go from fields to ticks, text or Unix
 * milliseconds and back, mostly against literal results. Equality looks at the ticks alone, so a
 * UTC or local value equals one built without a kind, and the kind is checked separately where it
 * matters. The wall clock override is state shared by the whole process, so the fixture puts the
 * system clock back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "engine/base/WallClock.h"

using namespace engine;

namespace {

class DateTimeTest : public ::testing::Test {
  protected:
    // Runs even when an ASSERT leaves a test early, so a fixed time or offset does not leak into
    // the next one.
    void TearDown() override { ResetWallClockForTesting(); }
};

}  // namespace

TEST_F(DateTimeTest, CustomFormats) {
    const DateTime stamp(2024, 3, 7, 9, 5, 3, 42);
    const DateTime afternoon(2024, 3, 7, 15, 30, 0);
    const DateTime midnight(2024, 3, 7, 0, 5, 0);
    // A format of one letter names a whole standard form, so "s" gives date and time, while "%d"
    // asks for the day alone and gives 7. The f digits are always written, but F drops trailing
    // zeros and, when nothing is left, the point before it: "ss.FFF" gives 03.042 for 42 ms and 00
    // for none. Letters without a meaning are copied as they are.
    struct Case {
        DateTime value;
        const char* format;
        const char* expected;
    } cases[] = {
        {stamp, "yyyy/MM/dd HH:mm:ss.ffff", "2024/03/07 09:05:03.0420"},
        {stamp, "yyyyMMdd-HHmmss", "20240307-090503"},
        // Taken literally: minutes where the month belongs, then the 12-hour hour.
        {afternoon, "yyyymmddhhmmss", "20243007033000"},
        {stamp, "yyyymmddhhmmss", "20240507090503"},
        {stamp, "yyyy-MM-dd", "2024-03-07"},
        {stamp, "yy M d H:m:s", "24 3 7 9:5:3"},
        {afternoon, "h:mm tt", "3:30 PM"},
        {midnight, "h:mm t", "12:05 A"},
        {midnight, "hh:mm tt", "12:05 AM"},
        {stamp, "fffffff", "0420000"},
        {stamp, "ss.FFF", "03.042"},
        {afternoon, "ss.FFF", "00"},
        {stamp, "'at' HH\\h 'y' \"q\"", "at 09h y q"},
        {stamp, "%d", "7"},
        {stamp, "MMM ddd", "Mar Thu"},
        {stamp, "dddd, MMMM d", "Thursday, March 7"},
        {stamp, "zK:x", "zK:x"},
        {DateTime(5, 1, 2), "yyyy", "0005"},
        {stamp, "s", "2024-03-07T09:05:03"},
        {stamp, "T", "09:05:03"},
        {DateTime(2024, 3, 7, 9, 5, 3, 42, DateTime::Kind::Utc), "o", "2024-03-07T09:05:03.0420000Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(stamp.ToString(), "2024/03/07 09:05:03");

    std::string out;
    // Refused are an unknown single letter, more than seven fraction digits, an unclosed quote, a
    // backslash at the end, and a percent sign followed by nothing or by another one. TryToString
    // reports this by returning false, where ToString throws.
    for (const char* bad : {"Q", "ffffffff", "FFFFFFFF", "'open", "HH\\", "%", "%%"})
        EXPECT_FALSE(stamp.TryToString(bad, out)) << bad;
    EXPECT_THROW(stamp.ToString("Q"), Error);
}

TEST_F(DateTimeTest, CalendarRoundTripsEveryDay) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // A millisecond is 10,000 ticks, so the last one of year 9999 has 9,999 more ticks after its
    // start, and they end exactly at the maximum.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::kMaxTicks);
    // Walk every day from 0001-01-01 to 9999-12-31 against a plain calendar count.
    int year = 1, month = 1, day = 1;
    for (int64_t days = 0; year <= 9999; ++days) {
        // Noon lies inside the day, so the fields have to be found from ticks that are no exact
        // multiple of a day. The check after it goes the other way, from the date to its midnight.
        const DateTime noon(days * DateTime::kTicksPerDay + 12 * 3600 * DateTime::kTicksPerSecond);
        // ASSERT stops at the first wrong day; the walk covers over three million of them, and one
        // slip would make the rest fail too.
        ASSERT_EQ(noon.Year(), year) << days;
        ASSERT_EQ(noon.Month(), month) << days;
        ASSERT_EQ(noon.Day(), day) << days;
        ASSERT_EQ(DateTime(year, month, day).Ticks(), days * DateTime::kTicksPerDay);
        // The walk takes its month lengths from DaysInMonth itself, so its leap years are only as
        // good as the February checks in LeapYearsAndFields.
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
}

TEST_F(DateTimeTest, LeapYearsAndFields) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    EXPECT_THROW(DateTime(2023, 2, 29), Error);
    EXPECT_THROW(DateTime(2024, 13, 1), Error);
    EXPECT_THROW(DateTime(0, 1, 1), Error);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), Error);

    const DateTime t(2024, 12, 31, 23, 59, 58, 999);
    EXPECT_EQ(t.DayOfYear(), 366);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.Millisecond(), 999);
    EXPECT_EQ(t.Date(), DateTime(2024, 12, 31));
    EXPECT_EQ(DateTime(2024, 3, 7).DayOfWeek(), 4);  // Thursday
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);     // Monday
    // 58.999 s plus 1.0015 s is 0.5 ms past midnight, or 5,000 ticks into the new year: the
    // fraction is kept finer than a millisecond.
    EXPECT_EQ(t.AddSeconds(1.0015), DateTime(2025, 1, 1, 0, 0, 0, 0).AddTicks(5000));
    EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1), DateTime(2024, 2, 29));
    EXPECT_THROW(DateTime(DateTime::kMaxTicks).AddTicks(1), Error);
    // The sum does not fit in 64 bits, so the range has to be checked without letting the addition
    // wrap to a value that looks valid.
    EXPECT_THROW(DateTime(5).AddTicks(std::numeric_limits<int64_t>::max()), Error);
    EXPECT_THROW(DateTime().AddSeconds(std::nan("")), Error);
    // 1e10 days are about 8.6e21 ticks, more than a 64-bit integer can hold, so this must be
    // caught before the conversion from double.
    EXPECT_THROW(DateTime().AddDays(1e10), Error);
}

TEST_F(DateTimeTest, UnixMillisecondsAndLocalOffset) {
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).GetKind(), DateTime::Kind::Utc);
    EXPECT_EQ(DateTime(2024, 3, 7, 9, 5, 3, 42).ToUnixMilliseconds(), 1709802303042);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1), DateTime(1969, 12, 31, 23, 59, 59, 999));
    // This is one tick before the epoch. Milliseconds are rounded down, giving -1; cutting toward
    // zero would give 0 and place it after the epoch.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999).AddTicks(9999).ToUnixMilliseconds(), -1);
    EXPECT_THROW(DateTime::FromUnixMilliseconds(std::numeric_limits<int64_t>::max()), Error);

    // An offset of 480 minutes puts 09:05 UTC at 17:05 local. Converting back takes the offset off
    // again, so the milliseconds come out unchanged.
    SetWallClockForTesting(nullptr, 8 * 60);
    const DateTime local = DateTime::FromUnixMilliseconds(1709802303042, DateTime::Kind::Local);
    EXPECT_EQ(local.Hour(), 17);
    EXPECT_EQ(local.ToUnixMilliseconds(), 1709802303042);
    EXPECT_EQ(local.ToString("o"), "2024-03-07T17:05:03.0420000+08:00");
}

TEST_F(DateTimeTest, WallClockOverride) {
    int64_t now = 1709802303042;
    // The function reads now by reference, so raising now by 1000 below moves the clock one second
    // on. The offset of -150 minutes turns 09:05 into 06:35.
    SetWallClockForTesting([&] { return now; }, -150);
    EXPECT_EQ(NowUtcMs(), 1709802303042);
    EXPECT_EQ(NowUtc(), DateTime(2024, 3, 7, 9, 5, 3, 42));
    EXPECT_EQ(NowUtc().GetKind(), DateTime::Kind::Utc);
    EXPECT_EQ(NowLocal(), DateTime(2024, 3, 7, 6, 35, 3, 42));
    EXPECT_EQ(NowLocal().GetKind(), DateTime::Kind::Local);
    EXPECT_EQ(LocalOffsetMinutes(), -150);
    now += 1000;
    EXPECT_EQ(NowUtc().Second(), 4);
    ResetWallClockForTesting();
    EXPECT_GT(NowUtcMs(), 1709802303042);  // the system clock again
}

TEST_F(DateTimeTest, ParsesUsualForms) {
    // Month, day and hour may have one digit. A fraction beyond seven digits is cut, not rounded:
    // .12345678 gives 1,234,567 ticks.
    struct Case {
        const char* text;
        DateTime expected;
    } good[] = {
        {"2024-03-07", DateTime(2024, 3, 7)},
        {"2024/3/7", DateTime(2024, 3, 7)},
        {" 2024/03/07 9:05 ", DateTime(2024, 3, 7, 9, 5)},
        {"2024-03-07 09:05:03", DateTime(2024, 3, 7, 9, 5, 3)},
        {"2024-03-07 09:05:03.042", DateTime(2024, 3, 7, 9, 5, 3, 42)},
        {"2024-03-07T09:05:03.12345678", DateTime(2024, 3, 7, 9, 5, 3).AddTicks(1234567)},
        {"2024-02-29 23:59:59", DateTime(2024, 2, 29, 23, 59, 59)},
    };
    for (const auto& c : good) {
        DateTime out;
        ASSERT_TRUE(DateTime::TryParse(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
        // Text without a zone is taken as local time; only a trailing Z makes it UTC.
        EXPECT_EQ(out.GetKind(), DateTime::Kind::Local) << c.text;
    }
    DateTime utc;
    ASSERT_TRUE(DateTime::TryParse("2024-03-07T09:05:03Z", utc));
    EXPECT_EQ(utc, DateTime(2024, 3, 7, 9, 5, 3));
    EXPECT_EQ(utc.GetKind(), DateTime::Kind::Utc);

    // Near misses of the accepted forms: mixed separators, a one-digit minute, a two-digit year, a
    // point with no digits after it, and a Z on a time without seconds.
    for (const char* bad : {"", "   ", "abcd", "2023-02-29", "2024-13-01", "2024-00-10", "2024-03-07 24:00",
                            "2024-03-07 12:60", "2024-03-07x", "2024-03/07", "2024-03-07 9:5", "24-03-07",
                            "2024-03-07 09:05:03.", "2024-03-07 09:05Z", "0000-01-01"}) {
        // The starting value of 7 ticks shows that a failed parse leaves the output as it was.
        DateTime out(7);
        EXPECT_FALSE(DateTime::TryParse(bad, out)) << bad;
        EXPECT_EQ(out.Ticks(), 7) << bad;
    }
}

TEST_F(DateTimeTest, DurationText) {
    const int64_t second = DateTime::kTicksPerSecond;
    EXPECT_EQ(FormatDuration(0), "00:00:00");
    EXPECT_EQ(FormatDuration(59 * second), "00:00:59");
    // 90,061 s is 86,400 + 3,600 + 60 + 1, one of each unit. Days appear only when there are some,
    // and the fraction, with seven digits, only when it is not zero.
    EXPECT_EQ(FormatDuration(90061 * second), "1.01:01:01");
    EXPECT_EQ(FormatDuration(-second), "-00:00:01");
    EXPECT_EQ(FormatDuration(1), "00:00:00.0000001");
    EXPECT_EQ(FormatDuration(100 * DateTime::kTicksPerDay + second / 2), "100.00:00:00.5000000");
    // The smallest 64-bit value has no positive counterpart, so its digits cannot be had by simply
    // negating it.
    EXPECT_EQ(FormatDuration(std::numeric_limits<int64_t>::min()), "-10675199.02:48:05.4775808");
}
