#pragma once
#include <cstdint>
#include <functional>

#include "engine/base/DateTime.h"

namespace engine {

// The process-wide wall clock: UTC milliseconds since 1970-01-01 and the local time-zone offset.
// By default it reads the system clock and the system's time zone; tests replace both. Safe to
// read from any thread.

// Milliseconds elapsed from 1970-01-01 00:00:00 UTC to now, truncated.
int64_t NowUtcMs();
DateTime NowUtc();    // Kind::Utc
DateTime NowLocal();  // Kind::Local: now shifted by the local offset

// Minutes to add to UTC to get local time at the given instant (daylight saving included by the
// system source; a test override gives its fixed value for every instant).
int LocalOffsetMinutesAt(int64_t utcMs);
int LocalOffsetMinutes();  // at the current instant

// Replaces the source until reset: utcMs is called for every reading of "now", and the offset
// holds for every instant. An empty function keeps the system clock with the given offset.
void SetWallClockForTesting(std::function<int64_t()> utcMs, int offsetMinutes);
void ResetWallClockForTesting();

}  // namespace engine
