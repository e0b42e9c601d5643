/*
 * Checks when log lines reach their sinks. Lines written on the bound main thread arrive at once,
 * while those of another thread are held until the main thread calls Pump. A channel's sinks get
 * that channel's lines in addition to the sinks that see everything.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

using namespace engine;

TEST(Log, SinksSeeMessagesInOrderAndOtherThreadsWaitForPump) {
    Log::BindMainThread();
    LogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    // The join makes sure the worker has written its line, so its absence before Pump shows that
    // it was queued and not merely late.
    std::thread([] { Log::Error("from worker"); }).join();
    EXPECT_FALSE(capture.Contains("from worker"));
    Log::Pump();
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].text, "one");
    EXPECT_EQ(capture.Entries()[1].level, LogLevel::Warning);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "worker"));
}

// A channel's lines reach every sink and the channel's own sinks, a worker's after the pump; the
// channel's sinks see nothing else.
TEST(Log, ChannelLinesReachTheirChannelsSinksToo) {
    Log::BindMainThread();
    LogCapture all;
    std::vector<std::string> net, other;
    const int netSink =
        Log::AddChannelSink("net", [&](LogLevel, std::string_view t) { net.emplace_back(t); });
    const int otherSink =
        Log::AddChannelSink("other", [&](LogLevel, std::string_view t) { other.emplace_back(t); });
    Log::Info("plain");
    Log::Write("net", LogLevel::Warning, "connecting");
    std::thread([] { Log::Write("net", LogLevel::Error, "lost"); }).join();
    EXPECT_EQ(net, (std::vector<std::string>{"connecting"}));
    Log::Pump();
    Log::RemoveSink(netSink);
    Log::RemoveSink(otherSink);
    Log::Write("net", LogLevel::Info, "after");
    EXPECT_EQ(net, (std::vector<std::string>{"connecting", "lost"}));
    EXPECT_TRUE(other.empty());
    // "plain", "connecting", "lost" and "after": the capture stays on after both channel sinks are
    // removed.
    ASSERT_EQ(all.Entries().size(), 4u);
    EXPECT_EQ(all.Entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(all.Entries()[2].text, "lost");
}
