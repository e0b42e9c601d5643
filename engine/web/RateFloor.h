#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The least a transfer must move to count as alive. A timer that restarts on every byte never
// ends for a server that sends one byte a second; a floor on the average rate does: from the
// transfer's first byte on, every window must bring at least bytesPerSecond × window bytes.
//
// The defaults never fail a genuine slow link: ten transfers in flight at once over a mobile link
// of 2 KB/s still move about 200 bytes a second each, and a window of 30 s evens out the link's
// pauses. A trickle below the floor fails at the end of the first window it falls short in.
struct RateFloor {
    static constexpr uint64_t kDefaultBytesPerSecond = 128;
    static constexpr uint64_t kDefaultWindowMs = 30000;

    uint64_t bytesPerSecond = kDefaultBytesPerSecond;
    uint64_t windowMs = kDefaultWindowMs;

    // The bytes one window must bring.
    uint64_t BytesPerWindow() const { return bytesPerSecond * windowMs / 1000; }
};

// Holds one transfer to its floor, fed the bytes moved so far from a monotonic clock in
// milliseconds. The windows follow each other from the first byte on; a window that a frame or a
// callback closes late still asks only for one window's bytes.
class RateFloorWatch {
  public:
    explicit RateFloorWatch(RateFloor floor = {}) : floor_(floor) {}

    // The transfer has moved `bytes` by nowMs. False once a window has ended short of the floor,
    // and from then on.
    bool Keeps(uint64_t nowMs, uint64_t bytes);
    bool Stalled() const { return stalled_; }
    // The window that fell short: "<n> bytes in <s> s, less than <f> bytes/s".
    std::string Why() const;
    const RateFloor& Floor() const { return floor_; }

  private:
    RateFloor floor_;
    bool started_ = false;
    bool stalled_ = false;
    uint64_t windowStartMs_ = 0;
    uint64_t windowStartBytes_ = 0;
    uint64_t shortBytes_ = 0;  // what the short window brought
    uint64_t shortMs_ = 0;     // and how long it was
};

}  // namespace engine
