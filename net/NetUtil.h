#pragma once
#include <cstdint>
#include <string>

// The time base of the network client's waits and time-outs.
class NetUtil {
  public:
    // Milliseconds on a monotonic clock: the current runtime's real time since start-up (which
    // tests drive), or the process's steady clock when no runtime exists. Every duration here
    // (connect attempts, heartbeat, login waits) is measured with it, so changes of the device's
    // wall clock never shorten or stretch a wait. Main thread only.
    static uint64_t NowMs();
    // "host:port" split at the last colon, the port decimal and 0 to 65535; false for anything else.
    static bool SplitAddress(const std::string& url, std::string& host, int32_t& port);
};
