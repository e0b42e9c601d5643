#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"

using namespace engine;

TEST(Log, SinksSeeMessagesInOrderAndOtherThreadsWaitForPump) {
    Log::BindMainThread();
    LogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    std::thread([] { Log::Error("from worker"); }).join();
    EXPECT_FALSE(capture.Contains("from worker"));
    Log::Pump();
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].text, "one");
    EXPECT_EQ(capture.Entries()[1].level, LogLevel::Warning);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "worker"));
}
