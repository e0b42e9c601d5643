#pragma once
#include <cstdint>

// The server's clocks, kept as offsets from the device's wall clock (UTC and local), taken from
// the server's time message. Before the first Sync both offsets are 0 and the readers give the
// device's own clocks. Only the offsets are stored, so a change of the device clock after a Sync
// moves the server clock by the same amount.
class ServerClock {
  public:
    // Server UTC and server local milliseconds since 1970-01-01; the device clocks are read at
    // the call, UTC first; each difference is truncated toward zero.
    static void Sync(double serverUtcMs, double serverLocalMs);
    static uint64_t ServerUtcMs();
    static uint64_t ServerLocalMs();

    static int64_t UtcOffsetMs() { return utcOffset_; }
    static int64_t LocalOffsetMs() { return localOffset_; }
    // Device wall-clock milliseconds since 1970-01-01: UTC, and local (UTC plus the zone offset).
    static double DeviceUtcMs();
    static double DeviceLocalMs();

  private:
    static inline int64_t localOffset_ = 0;
    static inline int64_t utcOffset_ = 0;
};
