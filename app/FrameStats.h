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

// The frames outside loading screens held against a budget: each one over it is written as it
// ends, "[gameclient] a frame of X ms outside loading screens, over the budget of B ms" (the first
// kWrittenOver of them; the others are only counted), and Flush writes the longest, "[gameclient]
// longest frame outside loading screens: X ms, N over the budget of B ms" ("none" for X when every
// frame was loading). A loading frame is the caller's to say.
class FrameBudget {
  public:
    static constexpr int kWrittenOver = 10;
    FrameBudget(double budgetSeconds, FrameStats::Out out) : budget_(budgetSeconds), out_(std::move(out)) {}

    void Frame(double seconds, bool loading);
    void Flush();

  private:
    double budget_;
    FrameStats::Out out_;
    double longest_ = -1;  // none yet
    long long over_ = 0;
};

}  // namespace client
