#include "app/FrameStats.h"

#include <cstdio>

#include "shell/DebugLog.h"

namespace client {

void FrameStats::Line(std::string_view line) {
    // The client's own lines (these, the counts) quote stage lines; they start no stage.
    if (logging_ || line.find(marker_) == std::string_view::npos || line.find("[gameclient] ") != std::string_view::npos)
        return;
    Flush();
    stage_ = std::string(line);
}

void FrameStats::Frame(double seconds) {
    if (stage_.empty()) return;
    ++frames_;
    total_ += seconds;
    if (seconds > slowest_) slowest_ = seconds;
}

void FrameStats::Flush() {
    if (frames_ > 0) {
        logging_ = true;
        char times[64];
        std::snprintf(times, sizeof times, "mean %.2f ms, slowest %.2f ms", total_ / frames_ * 1000, slowest_ * 1000);
        DebugLog::Log("[gameclient] frames of {0}: {1}, {2}", stage_, frames_, std::string(times));
        logging_ = false;
    }
    frames_ = 0;
    total_ = slowest_ = 0;
}

}  // namespace client
