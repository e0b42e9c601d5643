#pragma once
// The main job (scripts/main-job.sh) run by a benchmark over the programs of its own build
// folder, and the figures read back from the job's summary: the stage lines, the frame times by
// stage and the client's peak resident memory.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "support/ShellCommand.h"

namespace main_job {

// The build folder a benchmark belongs to: the one above the folder of its program.
inline std::string BuildFolder() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().parent_path().string();
}

// False, with the benchmark skipped, when a program the job runs is not built in the folder.
inline bool ProgramsBuilt(benchmark::State& state, const std::string& build) {
    for (const char* program : {"/app/gameclient", "/tools/bundlepack", "/tools/gameserver/gameserver"}) {
        if (!std::filesystem::exists(build + program)) {
            state.SkipWithError((std::string("build ") + program + " in this build folder first").c_str());
            return false;
        }
    }
    return true;
}

// Runs the job over CONTENT with the data folder DATA (kept between runs) and gives its output.
inline std::string Run(const std::string& build, const std::string& content, int seconds,
                       const std::string& data) {
    return testing_support::RunOutput(std::string(CLIENT_SOURCE_DIR) + "/scripts/main-job.sh '" + build +
                                      "' '" + content + "' " + std::to_string(seconds) + " '" + data +
                                      "' 2>&1");
}

// The summary's lines, each without its two leading spaces, to F(line) (only indented ones).
template <class F>
void EachIndentedLine(const std::string& summary, F f) {
    size_t at = 0;
    while (at < summary.size()) {
        size_t end = summary.find('\n', at);
        if (end == std::string::npos) end = summary.size();
        if (summary.compare(at, 2, "  ") == 0) f(summary.substr(at + 2, end - at - 2));
        at = end + 1;
    }
}

inline std::string TrimmedRight(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The seconds of each stage line "  <stage>   1.234 s" of a summary; stages not reached are left out.
inline std::map<std::string, double> Stages(const std::string& summary) {
    std::map<std::string, double> stages;
    EachIndentedLine(summary, [&](const std::string& line) {
        if (line.size() < 3 || line.compare(line.size() - 2, 2, " s") != 0) return;
        const size_t number = line.find_last_of(' ', line.size() - 3);
        if (number == std::string::npos) return;
        stages[TrimmedRight(line.substr(0, number))] = std::stod(line.substr(number + 1));
    });
    return stages;
}

struct FrameTimes {
    long frames = 0;
    double meanMs = 0, p99Ms = 0, slowestMs = 0;
};

// The frame times of each stage line "  <stage>   N frames, mean X ms, p99 Z ms, slowest Y ms".
inline std::map<std::string, FrameTimes> FrameTimesByStage(const std::string& summary) {
    std::map<std::string, FrameTimes> stages;
    EachIndentedLine(summary, [&](const std::string& line) {
        const size_t frames = line.find(" frames, mean ");
        if (frames == std::string::npos) return;
        const size_t count = line.find_last_of(' ', frames - 1);
        if (count == std::string::npos) return;
        FrameTimes t;
        if (std::sscanf(line.c_str() + count, " %ld frames, mean %lf ms, p99 %lf ms, slowest %lf ms",
                        &t.frames, &t.meanMs, &t.p99Ms, &t.slowestMs) != 4)
            return;
        stages[TrimmedRight(line.substr(0, count))] = t;
    });
    return stages;
}

// The client's peak resident memory in MB from "main job: peak resident memory of the client: N MB" (0
// without it).
inline double PeakResidentMb(const std::string& summary) {
    const std::string label = "main job: peak resident memory of the client: ";
    const size_t at = summary.find(label);
    return at == std::string::npos ? 0 : std::stod(summary.substr(at + label.size()));
}

// A counter's name for a stage: "dolls placed: 3" gives "dolls_placed_3".
inline std::string CounterKey(const std::string& stage) {
    std::string key;
    for (char c : stage) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            key += c;
        else if (!key.empty() && key.back() != '_')
            key += '_';
    }
    while (!key.empty() && key.back() == '_')
        key.pop_back();
    return key;
}

}  // namespace main_job
