/*
 * Turns a tick count into calendar fields and text, and back again. Everything rests on two
 * inverse functions between a civil date and a day number counted from 0001-01-01; the fields are
 * worked out from the ticks on demand and not cached. Construction from components, conversion
 * from Unix time and additions throw Error when a value leaves its range, while TryToString and
 * TryParse return false. Formatting expands a one-letter form to a custom pattern and walks it run
 * by run; parsing moves a cursor over the trimmed text.
 */
#include "engine/base/DateTime.h"

#include <cmath>
#include <limits>

#include "engine/base/Error.h"
#include "engine/base/WallClock.h"
#include "engine/text/StringUtil.h"

namespace engine {
namespace {

constexpr int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kDaysTo1970 = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;  // 719162
constexpr int64_t kUnixEpochMs = DateTime::kUnixEpochTicks / DateTime::kTicksPerMillisecond;
// The last millisecond of year 9999 counted from 1970: 315,537,897,599,999 - 62,135,596,800,000 =
// 253,402,300,799,999.
constexpr int64_t kMaxUnixMs = DateTime::kMaxTicks / DateTime::kTicksPerMillisecond - kUnixEpochMs;

// C++ division rounds toward zero, which would put moments before the origin in the wrong day or
// era. The quotient steps down when there is a remainder and the signs differ: -1 / 10 gives 0,
// then -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

// Days since 0001-01-01 of a proleptic Gregorian date (the era arithmetic works for any year).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the previous year, so the leap day comes last in a
    // year starting in March and shifts no month's start.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 gives the days before each month: 0, 31, 61 for
    // March, April, May. January is month 10 and gives 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. The sum so far counts from 0000-03-01, and the two
    // constants move the origin: 0001-01-01 has doe 306, and 306 - 719468 + 719162 = 0.
    return era * 146097 + doe - 719468 + kDaysTo1970;
}

// The inverse of DaysFromCivil, peeling off era, year and month in turn. Day 0 gives z = 306, yoe
// 0, doy 306 and mp 10, hence 1 January of year 1.
Civil CivilFromDays(int64_t days) {
    const int64_t z = days - kDaysTo1970 + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Taking out the leap days leaves years of 365 days. The last term keeps the era's final day
    // in year 399: (146096 - 100 + 4 - 1) / 365 is 399, but would be 400 without it.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2), month, day};
}

int64_t DayNumber(int64_t ticks) {
    return FloorDiv(ticks, DateTime::kTicksPerDay);
}
// Lies in 0 to kTicksPerDay - 1 even for negative ticks, because the day number is floored: tick
// -1 is 863,999,999,999 ticks into day -1.
int64_t TimeOfDay(int64_t ticks) {
    return ticks - DayNumber(ticks) * DateTime::kTicksPerDay;
}

// The tick constructor takes any value, so a computed sum is checked here before it becomes a
// date.
DateTime CheckedTicks(int64_t ticks, DateTime::Kind kind) {
    if (ticks < 0 || ticks > DateTime::kMaxTicks) throw Error("The date-time is outside years 1 to 9999");
    return DateTime(ticks, kind);
}

void AppendNumber(std::string& out, int64_t value, int minDigits) {
    // Negating in unsigned arithmetic also covers the smallest int64_t, whose magnitude does not
    // fit the signed type.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char buffer[24];
    int n = 0;
    // Digits come out lowest first and are copied back in reverse; the do loop lets 0 print one
    // digit. The sign does not count toward minDigits: -5 with 2 gives "-05".
    do {
        buffer[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) out += '-';
    for (int i = n; i < minDigits; ++i)
        out += '0';
    while (n > 0)
        out += buffer[--n];
}

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

size_t RepeatCount(std::string_view format, size_t pos) {
    size_t n = 1;
    while (pos + n < format.size() && format[pos + n] == format[pos])
        ++n;
    return n;
}

// The one-letter standard forms, written as custom formats.
const char* StandardPattern(char letter) {
    switch (letter) {
        case 'd':
            return "yyyy/MM/dd";
        case 'g':
            return "yyyy/MM/dd HH:mm";
        case 'G':
            return "yyyy/MM/dd HH:mm:ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u':
            // The Z is fixed text: the value is written as it stands, with no conversion to UTC.
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
        default:
            return nullptr;
    }
}

// "+hh:mm" / "-hh:mm" / "Z" / nothing, as the round-trip form appends for the value's kind.
void AppendKindSuffix(std::string& out, const DateTime& value) {
    if (value.GetKind() == DateTime::Kind::Utc) {
        out += 'Z';
    } else if (value.GetKind() == DateTime::Kind::Local) {
        // The ticks hold local time but the offset belongs to a UTC instant, so a first offset
        // brings the time back approximately before the real look-up, as in ToUnixMilliseconds.
        const int64_t localMs = FloorDiv(value.Ticks(), DateTime::kTicksPerMillisecond) - kUnixEpochMs;
        const int offset = LocalOffsetMinutesAt(localMs - int64_t{LocalOffsetMinutesAt(localMs)} * 60'000);
        // The sign comes from the whole offset and the parts from its absolute value, so -30
        // minutes prints "-00:30".
        out += offset < 0 ? '-' : '+';
        AppendNumber(out, std::abs(offset) / 60, 2);
        out += ':';
        AppendNumber(out, std::abs(offset) % 60, 2);
    }
}

// Appends one run of equal letters at a time. It returns false at the first malformed part,
// leaving in out what was written before it.
bool FormatCustom(const DateTime& value, std::string_view format, std::string& out) {
    const int64_t ticks = value.Ticks();
    const int64_t fraction = TimeOfDay(ticks) % DateTime::kTicksPerSecond;
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        const size_t n = RepeatCount(format, i);
        switch (ch) {
            case 'y': {
                const int64_t year = value.Year();
                // 2005 is "5" with y and "05" with yy. Adding 100 keeps the remainder from going
                // negative for a year below zero; longer runs pad the full year to at most ten
                // digits.
                if (n <= 2)
                    AppendNumber(out, ((year % 100) + 100) % 100, static_cast<int>(n));
                else
                    AppendNumber(out, year, static_cast<int>(std::min<size_t>(n, 10)));
                i += n;
                break;
            }
            case 'M':
                if (n >= 4)
                    out += kMonthNames[value.Month() - 1];
                else if (n == 3)
                    out.append(kMonthNames[value.Month() - 1], 3);
                else
                    AppendNumber(out, value.Month(), static_cast<int>(n));
                i += n;
                break;
            case 'd':
                if (n >= 4)
                    out += kDayNames[value.DayOfWeek()];
                else if (n == 3)
                    out.append(kDayNames[value.DayOfWeek()], 3);
                else
                    AppendNumber(out, value.Day(), static_cast<int>(n));
                i += n;
                break;
            case 'h': {
                // Hours 0 and 12 both leave 0 and show as 12; 13 shows as 1.
                const int hour12 = value.Hour() % 12;
                AppendNumber(out, hour12 == 0 ? 12 : hour12, n >= 2 ? 2 : 1);
                i += n;
                break;
            }
            case 'H':
                AppendNumber(out, value.Hour(), n >= 2 ? 2 : 1);
                i += n;
                break;
            case 'm':
                AppendNumber(out, value.Minute(), n >= 2 ? 2 : 1);
                i += n;
                break;
            case 's':
                AppendNumber(out, value.Second(), n >= 2 ? 2 : 1);
                i += n;
                break;
            case 'f':
            case 'F': {
                if (n > 7) return false;
                int64_t digits = fraction;
                // Cuts to n digits without rounding: a quarter second is 2,500,000 ticks, and
                // "fff" divides four times to reach 250.
                for (size_t k = n; k < 7; ++k)
                    digits /= 10;
                int width = static_cast<int>(n);
                if (ch == 'F') {
                    // Narrowing the width along with the digits keeps leading zeros right: 050 in
                    // three places becomes 05 in two.
                    while (width > 0 && digits % 10 == 0) {
                        digits /= 10;
                        --width;
                    }
                }
                if (width > 0)
                    AppendNumber(out, digits, width);
                else if (!out.empty() && out.back() == '.')
                    out.pop_back();  // no fraction to show: the separator before it goes too
                i += n;
                break;
            }
            case 't': {
                const char* designator = value.Hour() < 12 ? "AM" : "PM";
                out.append(designator, n == 1 ? 1 : 2);
                i += n;
                break;
            }
            case '\'':
            case '"': {
                // The closing quote must be the same character as the opening one, so either kind
                // can enclose the other. A backslash inside is plain text.
                const size_t close = format.find(ch, i + 1);
                if (close == std::string_view::npos) return false;
                out.append(format.substr(i + 1, close - i - 1));
                i = close + 1;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) return false;
                out += format[i + 1];
                i += 2;
                break;
            case '%':
                // "%d" is the custom "d" alone, not the standard date form.
                if (i + 1 >= format.size() || format[i + 1] == '%') return false;
                // Calling FormatCustom directly bypasses the standard forms of TryToString. The
                // recursion goes one level deep, since a second % was refused above.
                if (!FormatCustom(value, format.substr(i + 1, 1), out)) return false;
                i += 2;
                break;
            default:
                out += ch;
                ++i;
                break;
        }
    }
    return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, Kind kind)
    : kind_(kind) {
    // Second 60 is refused, so a leap second cannot be expressed.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw Error("A date-time component is out of range");
    }
    ticks_ = DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour +
             minute * kTicksPerMinute + second * kTicksPerSecond +
             int64_t{millisecond} * kTicksPerMillisecond;
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms, Kind kind) {
    // Checked before the offset is added, so that the sum cannot overflow, and again afterwards,
    // since near either end of the range the offset can carry local time outside it.
    if (ms < -kUnixEpochMs || ms > kMaxUnixMs) throw Error("Unix milliseconds outside years 1 to 9999");
    int64_t shifted = ms;
    if (kind == Kind::Local) shifted += int64_t{LocalOffsetMinutesAt(ms)} * 60'000;
    if (shifted < -kUnixEpochMs || shifted > kMaxUnixMs)
        throw Error("Unix milliseconds outside years 1 to 9999");
    return DateTime((shifted + kUnixEpochMs) * kTicksPerMillisecond, kind);
}

int64_t DateTime::ToUnixMilliseconds() const {
    // An Unspecified value is treated like UTC. For a Local one at a steady offset of 120 minutes,
    // 7,200,000 ms gives a guess of 0 and a result of 0.
    const int64_t ms = FloorDiv(ticks_, kTicksPerMillisecond) - kUnixEpochMs;
    if (kind_ != Kind::Local) return ms;
    // The offset belongs to the UTC instant; a first guess finds it except right at a change.
    const int64_t guess = ms - int64_t{LocalOffsetMinutesAt(ms)} * 60'000;
    return ms - int64_t{LocalOffsetMinutesAt(guess)} * 60'000;
}

// Each calendar getter repeats the whole conversion from the day number; code needing several
// fields at once can call CivilFromDays once and keep the result.
int DateTime::Year() const {
    return static_cast<int>(CivilFromDays(DayNumber(ticks_)).year);
}
int DateTime::Month() const {
    return CivilFromDays(DayNumber(ticks_)).month;
}
int DateTime::Day() const {
    return CivilFromDays(DayNumber(ticks_)).day;
}
int DateTime::Hour() const {
    return static_cast<int>(TimeOfDay(ticks_) / kTicksPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(TimeOfDay(ticks_) / kTicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TimeOfDay(ticks_) / kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(TimeOfDay(ticks_) / kTicksPerMillisecond % 1000);
}

// 1 March is day 60, or 61 in a leap year.
int DateTime::DayOfYear() const {
    const int64_t days = DayNumber(ticks_);
    const Civil c = CivilFromDays(days);
    return static_cast<int>(days - DaysFromCivil(c.year, 1, 1) + 1);
}

// The 8 is Monday's 1 plus 7 to lift a negative remainder, so the result stays in 0 to 6 and can
// index kDayNames: day -1 gives 7 % 7 = 0, a Sunday.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((DayNumber(ticks_) % 7 + 8) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - TimeOfDay(ticks_), kind_);
}

int64_t DateTime::TimeOfDayTicks() const {
    return TimeOfDay(ticks_);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t sum = 0;
    // Signed overflow is undefined, so it has to be caught before the range check can look at the
    // sum.
    if (__builtin_add_overflow(ticks_, ticks, &sum)) throw Error("The date-time is outside years 1 to 9999");
    return CheckedTicks(sum, kind_);
}

namespace {

// Whole units and the fraction are scaled apart, so large counts keep their precision.
DateTime AddUnits(const DateTime& value, double units, int64_t ticksPerUnit) {
    const double maxUnits = static_cast<double>(DateTime::kMaxTicks / ticksPerUnit);
    // Written as a negated <= so that NaN, which fails the comparison, is refused too. The bound
    // also keeps the conversion and product below within int64_t.
    if (!(std::fabs(units) <= maxUnits)) throw Error("The date-time is outside years 1 to 9999");
    // Truncation gives both parts the sign of units: -1.5 days becomes -864,000,000,000 plus
    // -432,000,000,000 ticks.
    const double whole = std::trunc(units);
    const int64_t ticks = static_cast<int64_t>(whole) * ticksPerUnit +
                          static_cast<int64_t>((units - whole) * static_cast<double>(ticksPerUnit));
    return value.AddTicks(ticks);
}

}  // namespace

DateTime DateTime::AddSeconds(double seconds) const {
    return AddUnits(*this, seconds, kTicksPerSecond);
}

DateTime DateTime::AddDays(double days) const {
    return AddUnits(*this, days, kTicksPerDay);
}

bool DateTime::TryToString(std::string_view format, std::string& out) const {
    // FormatCustom only appends, so old text must go first. After a false return out may hold part
    // of the result.
    out.clear();
    if (format.empty()) format = "G";
    if (format.size() == 1) {
        const char* pattern = StandardPattern(format[0]);
        if (pattern == nullptr) return false;
        if (!FormatCustom(*this, pattern, out)) return false;
        if (format[0] == 'o' || format[0] == 'O') AppendKindSuffix(out, *this);
        return true;
    }
    return FormatCustom(*this, format, out);
}

std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    if (!TryToString(format, out)) throw Error("Malformed date-time format \"" + std::string(format) + "\"");
    return out;
}

std::string DateTime::ToString() const {
    return ToString("yyyy/MM/dd HH:mm:ss");
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // With 0 days in an invalid month, a day of 1 or more fails the callers' range test.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

namespace {

// Reads forward over a view, so the text must outlive it. A failed read may already have consumed
// digits; TryParse gives up at that point and does not go back.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The end reads as '\0', which is neither a digit nor a separator, so the parser needs no
    // bounds checks of its own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Accept(char ch) {
        if (Peek() != ch) return false;
        ++pos_;
        return true;
    }
    // Between minDigits and maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& value) {
        value = 0;
        int n = 0;
        // A digit beyond maxDigits is left unread, so a five-digit year fails at the separator
        // that should follow.
        while (n < maxDigits && Peek() >= '0' && Peek() <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++n;
        }
        return n >= minDigits;
    }
    // A fraction of a second in ticks; digits past the seventh are dropped.
    bool Fraction(int64_t& ticks) {
        ticks = 0;
        int n = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            if (n < 7) ticks = ticks * 10 + (text_[pos_] - '0');
            ++pos_;
            ++n;
        }
        // Scales a short fraction up to ticks: ".25" reads 25 from two digits, and five more
        // factors of ten make 2,500,000.
        for (int k = n; k < 7; ++k)
            ticks *= 10;
        return n > 0;
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

// out is written only on success.
bool DateTime::TryParse(std::string_view text, DateTime& out, Kind kind) {
    const std::string trimmed = Trim(text);
    Cursor c(trimmed);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    if (!c.Number(4, 4, year)) return false;
    // The second separator must equal the first, so "2024-05/06" is refused.
    const char dateSeparator = c.Peek();
    if (dateSeparator != '-' && dateSeparator != '/') return false;
    c.Accept(dateSeparator);
    if (!c.Number(1, 2, month) || !c.Accept(dateSeparator) || !c.Number(1, 2, day)) return false;
    bool iso = false;
    if (!c.AtEnd()) {
        iso = c.Accept('T');
        if (!iso && !c.Accept(' ')) return false;
        if (!c.Number(1, 2, hour) || !c.Accept(':') || !c.Number(2, 2, minute)) return false;
        if (c.Accept(':')) {
            if (!c.Number(2, 2, second)) return false;
            if (c.Accept('.') && !c.Fraction(fraction)) return false;
        }
        // Z counts only after a T; following a space form it stays unread and fails the end test
        // below.
        if (iso && c.Accept('Z')) kind = Kind::Utc;
        if (!c.AtEnd()) return false;
    }
    // The cursor accepts no sign, so hour, minute and second need only upper limits.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return false;
    }
    // Ticks are summed directly because the component constructor takes whole milliseconds and
    // would lose finer digits. The clock reading is stored as written; kind only labels it.
    out = DateTime(DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour +
                       minute * kTicksPerMinute + second * kTicksPerSecond + fraction,
                   kind);
    return true;
}

std::string FormatDuration(int64_t ticks) {
    std::string out;
    uint64_t magnitude = static_cast<uint64_t>(ticks);
    if (ticks < 0) {
        out += '-';
        magnitude = 0 - magnitude;
    }
    const uint64_t days = magnitude / DateTime::kTicksPerDay;
    const uint64_t rest = magnitude % DateTime::kTicksPerDay;
    if (days > 0) {
        out += std::to_string(days);
        out += '.';
    }
    AppendNumber(out, static_cast<int64_t>(rest / kTicksPerHour), 2);
    out += ':';
    AppendNumber(out, static_cast<int64_t>(rest / kTicksPerMinute % 60), 2);
    out += ':';
    AppendNumber(out, static_cast<int64_t>(rest / DateTime::kTicksPerSecond % 60), 2);
    const uint64_t fraction = rest % DateTime::kTicksPerSecond;
    if (fraction != 0) {
        out += '.';
        // Padding keeps the place values: 15,000,000 ticks give "00:00:01.5000000", a single tick
        // "00:00:00.0000001".
        AppendNumber(out, static_cast<int64_t>(fraction), 7);
    }
    return out;
}

}  // namespace engine
