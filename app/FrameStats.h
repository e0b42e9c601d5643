#pragma once

#include <string>
#include <string_view>

namespace client {

// Frame times grouped by stage: a stage begins with each log line that contains the marker text
// (the line is the stage's name) and ends with the next one or the end of the run, when its
// frames are logged: "[gameclient] frames of STAGE: N, mean X ms, slowest Y ms". The times are
// the frames' own work, not the waits between them.
class FrameStats {
  public:
    explicit FrameStats(std::string marker) : marker_(std::move(marker)) {}

    // A log line: a new stage when it carries the marker (the stage in progress is logged first).
    void Line(std::string_view line);
    void Frame(double seconds);
    // Logs the stage in progress, if it has frames.
    void Flush();

  private:
    std::string marker_;
    std::string stage_;
    long long frames_ = 0;
    double total_ = 0, slowest_ = 0;
    bool logging_ = false;
};

}  // namespace client
