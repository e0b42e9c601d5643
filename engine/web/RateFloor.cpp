/*
 * Judges a transfer's average rate over back-to-back windows, from a running byte total and a
 * clock value passed in by the caller. A window is judged at the first call after its length has
 * passed, and a failure is kept with the figures that Why prints.
 */
#include "engine/web/RateFloor.h"

#include <cstdio>

namespace engine {

bool RateFloorWatch::Keeps(uint64_t nowMs, uint64_t bytes) {
    if (stalled_) return false;
    if (!started_) {
        // The first window opens with the first byte: the wait for an answer is the no-data
        // limit's business, not the floor's.
        if (bytes == 0) return true;
        started_ = true;
        windowStartMs_ = nowMs;
        windowStartBytes_ = 0;
        return true;
    }
    // A clock or total that runs backwards counts as 0, since the unsigned difference would wrap
    // to a huge number.
    const uint64_t elapsed = nowMs >= windowStartMs_ ? nowMs - windowStartMs_ : 0;
    if (floor_.windowMs == 0 || elapsed < floor_.windowMs) return true;
    const uint64_t moved = bytes >= windowStartBytes_ ? bytes - windowStartBytes_ : 0;
    // The defaults need 128 * 30000 / 1000 = 3840 bytes per window: 3840 passes and 3839 stalls.
    if (moved < floor_.BytesPerWindow()) {
        stalled_ = true;
        shortBytes_ = moved;
        shortMs_ = elapsed;
        return false;
    }
    windowStartMs_ = nowMs;
    windowStartBytes_ = bytes;
    return true;
}

std::string RateFloorWatch::Why() const {
    char text[128];
    std::snprintf(text, sizeof text, "%llu bytes in %g s, less than %llu bytes/s",
                  static_cast<unsigned long long>(shortBytes_), static_cast<double>(shortMs_) / 1000.0,
                  static_cast<unsigned long long>(floor_.bytesPerSecond));
    return text;
}

}  // namespace engine
