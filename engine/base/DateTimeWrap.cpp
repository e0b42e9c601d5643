/*
 * Exposes DateTime to Lua scripts by registering its methods, getters and operators on a
 * Registrar. Operations that are not plain members are captureless lambdas turned into constexpr
 * function pointers, so they can serve as template arguments to Function and Overloads. Everything
 * is registered between BeginClass and EndClass.
 */
#include "engine/base/BaseWraps.h"
#include "engine/base/DateTime.h"
#include "engine/base/WallClock.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

namespace {
// Spans of time are numbers of seconds: date + seconds, date - seconds and date - date.
constexpr auto kNewTicks = +[](int64_t ticks) { return DateTime(ticks); };
// The forms of New take 1, 3, 6 or 7 numbers and no kind, so their dates are Unspecified. The
// calendar forms throw Error for a component out of range.
constexpr auto kNewDate = +[](int y, int m, int d) { return DateTime(y, m, d); };
constexpr auto kNewTime =
    +[](int y, int m, int d, int h, int mi, int s) { return DateTime(y, m, d, h, mi, s); };
constexpr auto kNewMs =
    +[](int y, int m, int d, int h, int mi, int s, int ms) { return DateTime(y, m, d, h, mi, s, ms); };
constexpr auto kToString0 = +[](DateTime& d) { return d.ToString(); };
constexpr auto kToString1 = +[](DateTime& d, std::string format) { return d.ToString(format); };
constexpr auto kAddSeconds = +[](DateTime a, double seconds) { return a.AddSeconds(seconds); };
// Lua passes operands to __add in written order, so seconds + date needs its own overload.
constexpr auto kAddSecondsFirst = +[](double seconds, DateTime a) { return a.AddSeconds(seconds); };
// Subtracting as integers first keeps precision: present-day tick counts exceed the 2^53 a double
// holds exactly. 15,000,000 ticks apart gives 1.5, and the result is negative when a is earlier.
constexpr auto kDifference = +[](DateTime a, DateTime b) {
    return static_cast<double>(a.Ticks() - b.Ticks()) / DateTime::kTicksPerSecond;
};
constexpr auto kSubSeconds = +[](DateTime a, double seconds) { return a.AddSeconds(-seconds); };
// Compares ticks alone, so a Local and a Utc value with the same clock reading are equal.
constexpr auto kEqual = +[](DateTime a, DateTime b) { return a == b; };
constexpr auto kText = +[](DateTime a) { return a.ToString(); };
}  // namespace

// System.DateTime: a value (each read is a copy) with its calendar fields, the wall clock's now,
// additions, the text forms and date arithmetic.
void DateTimeWrap(Registrar& r) {
    r.BeginClass<DateTime>("DateTime");
    // The additions return a new date and leave the one they are called on unchanged.
    r.Function("AddTicks", Function<&DateTime::AddTicks>);
    r.Function("AddSeconds", Function<&DateTime::AddSeconds>);
    r.Function("AddDays", Function<&DateTime::AddDays>);
    r.Function("ToString", Overloads<kToString0, kToString1>);
    r.Function("IsLeapYear", Function<&DateTime::IsLeapYear>);
    // Gives 0 for a month outside 1 to 12 instead of raising an error.
    r.Function("DaysInMonth", Function<&DateTime::DaysInMonth>);
    r.Function("New", Overloads<kNewTicks, kNewDate, kNewTime, kNewMs>);
    r.Function("__eq", Function<kEqual>);
    r.Function("__add", Overloads<kAddSeconds, kAddSecondsFirst>);
    r.Function("__sub", Overloads<kDifference, kSubSeconds>);
    r.Function("__tostring", Function<kText>);
    r.Variable("Now", Getter<&NowLocal>, nullptr);
    r.Variable("UtcNow", Getter<&NowUtc>, nullptr);
    r.Variable("Ticks", Getter<&DateTime::Ticks>, nullptr);
    r.Variable("Year", Getter<&DateTime::Year>, nullptr);
    r.Variable("Month", Getter<&DateTime::Month>, nullptr);
    r.Variable("Day", Getter<&DateTime::Day>, nullptr);
    r.Variable("Hour", Getter<&DateTime::Hour>, nullptr);
    r.Variable("Minute", Getter<&DateTime::Minute>, nullptr);
    r.Variable("Second", Getter<&DateTime::Second>, nullptr);
    r.Variable("Millisecond", Getter<&DateTime::Millisecond>, nullptr);
    r.Variable("DayOfYear", Getter<&DateTime::DayOfYear>, nullptr);
    r.Variable("DayOfWeek", Getter<&DateTime::DayOfWeek>, nullptr);
    r.Variable("Date", Getter<&DateTime::Date>, nullptr);
    r.EndClass();
}

}  // namespace engine::lua
