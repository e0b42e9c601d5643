/*
 * Supplies the network client's millisecond clock and splits server addresses; the two functions
 * share no state.
 */
#include "net/NetUtil.h"

#include <charconv>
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
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
}

bool NetUtil::SplitAddress(const std::string& url, std::string& host, int32_t& port) {
    const size_t colon = url.rfind(':');
    if (colon == std::string::npos) return false;
    host = url.substr(0, colon);
    const char* first = url.data() + colon + 1;
    const char* last = url.data() + url.size();
    auto [end, error] = std::from_chars(first, last, port);
    // The number must reach the end of the text: "host:80x" stops at the x and fails, as does
    // "host:" with nothing after the colon. By then host is already set, so a false return does
    // not mean untouched outputs.
    return first != last && error == std::errc() && end == last && port >= 0 && port <= 65535;
}
