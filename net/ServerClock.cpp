/*
 * Keeps the server's time as two offsets from the device clock: Sync stores the differences, and
 * the readers add them to a fresh device reading. With the device at 1,000,000 ms and the server
 * at 1,000,500, the offset is 500, and a reading 2,000 ms later gives 1,002,500.
 */
#include "net/ServerClock.h"

#include <cmath>
#include <cstdint>

#include "engine/base/WallClock.h"

namespace {

// Truncation toward zero that stays defined for values a server might send out of range.
int64_t ToInt64(double v) {
    // Casting NaN or an out-of-range double to an integer is undefined in C++, hence the limits
    // before the cast.
    if (std::isnan(v)) return 0;
    if (v >= 9.2233720368547748e18) return INT64_MAX;
    if (v <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<int64_t>(v);
}

uint64_t ToUint64(double v) {
    if (std::isnan(v) || v <= 0) return 0;
    if (v >= 1.8446744073709552e19) return UINT64_MAX;
    return static_cast<uint64_t>(v);
}

}  // namespace

double ServerClock::DeviceUtcMs() {
    return static_cast<double>(engine::NowUtcMs());
}

double ServerClock::DeviceLocalMs() {
    const int64_t utc = engine::NowUtcMs();
    // A zone two hours ahead of UTC gives 120 minutes and adds 7,200,000 ms.
    return static_cast<double>(utc + static_cast<int64_t>(engine::LocalOffsetMinutesAt(utc)) * 60000);
}

void ServerClock::Sync(double serverUtcMs, double serverLocalMs) {
    const double deviceUtc = DeviceUtcMs();
    const double deviceLocal = DeviceLocalMs();
    utcOffset_ = ToInt64(serverUtcMs - deviceUtc);
    localOffset_ = ToInt64(serverLocalMs - deviceLocal);
}

uint64_t ServerClock::ServerUtcMs() {
    return ToUint64(DeviceUtcMs() + static_cast<double>(utcOffset_));
}

uint64_t ServerClock::ServerLocalMs() {
    return ToUint64(DeviceLocalMs() + static_cast<double>(localOffset_));
}
