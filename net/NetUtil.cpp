#include "net/NetUtil.h"

#include <chrono>
#include <cmath>

#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"

uint64_t NetUtil::NowMs() {
    if (engine::Runtime::CurrentOrNull()) {
        const double seconds = engine::Clock::RealSinceStartup();
        return seconds > 0 ? static_cast<uint64_t>(std::llround(seconds * 1000.0)) : 0;
    }
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}
