/*
 * Turns frame durations in seconds into summary lines in milliseconds, handed to an output
 * callback. A marked log line closes one stage and names the next, and frame times pile up in
 * between; the budget tally runs independently of stages. Neither class flushes on destruction, so
 * the caller must call Flush at the end of the run.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace client {

void FrameStats::Line(std::string_view line) {
    // The client's own lines (these, the counts) quote stage lines; they start no stage.
    if (writing_ || line.find(marker_) == std::string_view::npos ||
        line.find("[gameclient] ") != std::string_view::npos)
        return;
    // Must come before stage_ is replaced, since the summary is written under the old name.
    Flush();
    stage_ = std::string(line);
}

void FrameStats::Frame(double seconds) {
    // Frames before the first marked line belong to no stage and are dropped.
    if (stage_.empty()) return;
    times_.push_back(seconds);
    total_ += seconds;
    if (seconds > slowest_) slowest_ = seconds;
}

double FrameStats::P99(std::vector<double>& times) {
    if (times.empty()) return 0;
    // The smallest time that at least 99 % of the frames do not exceed: rank ceil(0.99 n).
    const size_t rank = (times.size() * 99 + 99) / 100;
    // 100 times give rank 99, index 98; 50 times give rank 50, the slowest.
    auto at = times.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    std::nth_element(times.begin(), at, times.end());
    return *at;
}

void FrameStats::Flush() {
    if (!times_.empty()) {
        // times_ is still full here: if out_ feeds the summary back into Line, this flag stops it
        // from calling Flush again without end.
        writing_ = true;
        const size_t frames = times_.size();
        const double mean = total_ / static_cast<double>(frames);
        char text[128];
        std::snprintf(text, sizeof text, ": %zu, mean %.2f ms, p99 %.2f ms, slowest %.2f ms", frames,
                      mean * 1000, P99(times_) * 1000, slowest_ * 1000);
        out_("[gameclient] frames of " + stage_ + text);
        writing_ = false;
    }
    // stage_ is kept, so later frames still count under the same name.
    times_.clear();
    total_ = slowest_ = 0;
}

namespace {

std::string Ms(double seconds, const char* format = "%.2f") {
    char text[32];
    std::snprintf(text, sizeof text, format, seconds * 1000);
    return text;
}

}  // namespace

void FrameBudget::Frame(double seconds, bool loading) {
    if (loading) return;
    if (seconds > longest_) longest_ = seconds;
    if (seconds <= budget_) return;
    if (++over_ <= kWrittenOver)
        out_("[gameclient] a frame of " + Ms(seconds) + " ms outside loading screens, over the budget of " +
             Ms(budget_, "%g") + " ms");
}

void FrameBudget::Flush() {
    out_("[gameclient] longest frame outside loading screens: " +
         (longest_ < 0 ? std::string("none") : Ms(longest_) + " ms") + ", " + std::to_string(over_) +
         " over the budget of " + Ms(budget_, "%g") + " ms");
    longest_ = -1;
    over_ = 0;
}

}  // namespace client
