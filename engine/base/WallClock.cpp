/*
 * Answers what time it is and how far local time is from UTC, from either the system or one
 * optional override. Readings of "now" go through NowUtcMs and offsets through
 * LocalOffsetMinutesAt, and both look at the override first, under one mutex.
 */
#include "engine/base/WallClock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {
namespace {

struct Override {
    std::function<int64_t()> utcMs;
    int offsetMinutes = 0;
};

std::mutex& ClockMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<Override>& ClockOverride() {
    static std::optional<Override> value;
    return value;
}

int64_t SystemUtcMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemOffsetMinutes(int64_t utcMs) {
    using namespace std::chrono;
    // Floor, not truncation, keeps instants before 1970 in the right second: -1 ms gives -1, not
    // 0.
    const auto seconds = static_cast<std::time_t>(floor<std::chrono::seconds>(milliseconds(utcMs)).count());
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    // tm_gmtoff is in seconds east of UTC: 19800 gives 330 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

int64_t NowUtcMs() {
    std::function<int64_t()> source;
    {
        std::lock_guard lock(ClockMutex());
        // The function is copied out and called after the lock is released, so a source that sets
        // or resets the override doesn't deadlock.
        if (ClockOverride() && ClockOverride()->utcMs) source = ClockOverride()->utcMs;
    }
    return source ? source() : SystemUtcMs();
}

DateTime NowUtc() {
    return DateTime::FromUnixMilliseconds(NowUtcMs(), DateTime::Kind::Utc);
}

DateTime NowLocal() {
    return DateTime::FromUnixMilliseconds(NowUtcMs(), DateTime::Kind::Local);
}

int LocalOffsetMinutesAt(int64_t utcMs) {
    {
        std::lock_guard lock(ClockMutex());
        if (ClockOverride()) return ClockOverride()->offsetMinutes;
    }
    return SystemOffsetMinutes(utcMs);
}

int LocalOffsetMinutes() {
    return LocalOffsetMinutesAt(NowUtcMs());
}

void SetWallClockForTesting(std::function<int64_t()> utcMs, int offsetMinutes) {
    std::lock_guard lock(ClockMutex());
    ClockOverride() = Override{std::move(utcMs), offsetMinutes};
}

void ResetWallClockForTesting() {
    std::lock_guard lock(ClockMutex());
    ClockOverride().reset();
}

}  // namespace engine
