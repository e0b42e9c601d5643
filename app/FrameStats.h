#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// Frame times grouped by stage: a stage begins with each log line that contains the marker text
// (the line is the stage's name) and ends with the next one or the end of the run, when its
// frames are written out: "[gameclient] frames of STAGE: N, mean X ms, p99 Z ms, slowest Y ms".
// The times are the frames' own work, not the waits between them; p99 is the nearest-rank 99th
// percentile (the slowest frame of a stage of fewer than 100).
class FrameStats {
  public:
    using Out = std::function<void(std::string_view line)>;
    FrameStats(std::string marker, Out out) : marker_(std::move(marker)), out_(std::move(out)) {}

    // A log line: a new stage when it carries the marker (the stage in progress is written first).
    void Line(std::string_view line);
    void Frame(double seconds);
    // Writes the stage in progress, if it has frames.
    void Flush();

    // The nearest-rank 99th percentile of the times (0 when there are none); reorders them.
    static double P99(std::vector<double>& times);

  private:
    std::string marker_;
    Out out_;
    std::string stage_;
    std::vector<double> times_;  // the stage's frames, for its percentile
    double total_ = 0, slowest_ = 0;
    bool writing_ = false;
};

}  // namespace client
