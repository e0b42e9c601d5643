#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using client::FrameBudget;
using client::FrameStats;

// Nearest rank: the ceil(0.99 n)-th smallest time, so a single slow frame in fewer than 100 is
// the p99, and in 100 or more it is not.
TEST(FrameStatsTest, P99IsTheNearestRank) {
    struct Case {
        int frames;
        int slow;  // how many of them take 10 ms (the others 1 ms)
        double p99;
    };
    for (const Case& c :
         {Case{1, 0, 0.001}, Case{1, 1, 0.010}, Case{99, 1, 0.010}, Case{100, 1, 0.001}, Case{100, 2, 0.010},
          Case{101, 1, 0.001}, Case{200, 2, 0.001}, Case{200, 3, 0.010}}) {
        std::vector<double> times(static_cast<size_t>(c.frames), 0.001);
        for (int i = 0; i < c.slow; ++i)
            times[static_cast<size_t>(i * 7 % c.frames)] = 0.010;  // anywhere among them
        EXPECT_DOUBLE_EQ(FrameStats::P99(times), c.p99) << c.frames << " frames, " << c.slow << " slow";
    }
    std::vector<double> none;
    EXPECT_EQ(FrameStats::P99(none), 0);
}

// Each marked line ends the stage before it; its own line and the client's quotes start none;
// frames before the first stage and stages without frames are not written.
TEST(FrameStatsTest, EachStageIsWrittenWhenTheNextBegins) {
    std::vector<std::string> out;
    FrameStats stats("[Tour] ", [&](std::string_view line) {
        out.emplace_back(line);
        stats.Line(line);  // the client's own line comes back through the log
    });
    stats.Frame(0.5);
    stats.Line("[Tour] town entered");
    for (int i = 1; i <= 100; ++i)
        stats.Frame(i / 1000.0);
    stats.Line("[gameclient] counts at [Tour] town entered: objects 1");
    stats.Line("[Tour] empty");
    stats.Line("[Tour] battle");
    stats.Frame(0.002);
    stats.Frame(0.004);
    stats.Flush();
    stats.Flush();
    EXPECT_EQ(
        out,
        (std::vector<std::string>{
            "[gameclient] frames of [Tour] town entered: 100, mean 50.50 ms, p99 99.00 ms, slowest 100.00 ms",
            "[gameclient] frames of [Tour] battle: 2, mean 3.00 ms, p99 4.00 ms, slowest 4.00 ms"}));
}

// Loading frames count for nothing, however long; a frame at the budget is within it; beyond the
// first few over it, frames over it are only counted.
TEST(FrameBudgetTest, WritesTheFramesOverItOutsideLoadingAndTheLongest) {
    struct Frame {
        double seconds;
        bool loading;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        std::vector<std::string> out;
    };
    const std::string over =
        "[gameclient] a frame of 40.00 ms outside loading screens, over the budget of 33 ms";
    std::vector<Frame> many(FrameBudget::kWrittenOver + 2, Frame{0.040, false});
    const Case cases[] = {
        {"no frames",
         {},
         {"[gameclient] longest frame outside loading screens: none, 0 over the budget of 33 ms"}},
        {"only loading",
         {{0.5, true}, {0.2, true}},
         {"[gameclient] longest frame outside loading screens: none, 0 over the budget of 33 ms"}},
        {"within",
         {{0.010, false}, {0.033, false}, {0.900, true}, {0.020, false}},
         {"[gameclient] longest frame outside loading screens: 33.00 ms, 0 over the budget of 33 ms"}},
        {"one over",
         {{0.010, false}, {0.0525, false}, {0.020, false}},
         {"[gameclient] a frame of 52.50 ms outside loading screens, over the budget of 33 ms",
          "[gameclient] longest frame outside loading screens: 52.50 ms, 1 over the budget of 33 ms"}},
        {"many over", many, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out;
        FrameBudget budget(0.033, [&](std::string_view line) { out.emplace_back(line); });
        for (const Frame& f : c.frames)
            budget.Frame(f.seconds, f.loading);
        budget.Flush();
        std::vector<std::string> expected = c.out;
        if (expected.empty()) {
            expected.assign(FrameBudget::kWrittenOver, over);
            expected.push_back("[gameclient] longest frame outside loading screens: 40.00 ms, " +
                               std::to_string(FrameBudget::kWrittenOver + 2) + " over the budget of 33 ms");
        }
        EXPECT_EQ(out, expected) << c.name;
    }
}

}  // namespace
