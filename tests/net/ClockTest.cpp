/*
 * Checks that server time is the device's wall clock plus offsets set by the last sync, and that
 * the network code's millisecond counter does not depend on the wall clock. The fixture replaces
 * the wall clock with a variable that the tests move by hand.
 */
#include <gtest/gtest.h>

#include "engine/base/WallClock.h"
#include "net/NetUtil.h"
#include "net/ServerClock.h"
#include "support/TestRuntime.h"

namespace {

class ServerClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock reads the member on each call, so changing now moves time. 480 is the zone
        // offset in minutes, 28,800,000 ms.
        engine::SetWallClockForTesting([this] { return now; }, 480);
    }
    void TearDown() override {
        engine::ResetWallClockForTesting();
        // The offsets are static and would carry over into the next test.
        ServerClock::Sync(ServerClock::DeviceUtcMs(), ServerClock::DeviceLocalMs());  // offsets back to 0
    }
    int64_t now = 1'700'000'000'000;
};

}  // namespace

TEST_F(ServerClockTest, OffsetsFollowTheDeviceClock) {
    ServerClock::Sync(static_cast<double>(now), static_cast<double>(now + 480 * 60000));
    EXPECT_EQ(ServerClock::ServerUtcMs(), static_cast<uint64_t>(now));
    EXPECT_EQ(ServerClock::ServerLocalMs(), static_cast<uint64_t>(now + 480 * 60000));

    // The difference is truncated, not the server's time: cutting ...797499.1 to a whole number
    // first would give -2501.
    ServerClock::Sync(static_cast<double>(now + 90000), static_cast<double>(now + 480 * 60000 - 2500.9));
    EXPECT_EQ(ServerClock::UtcOffsetMs(), 90000);
    EXPECT_EQ(ServerClock::LocalOffsetMs(), -2500) << "truncated toward zero";
    EXPECT_EQ(ServerClock::ServerUtcMs(), static_cast<uint64_t>(now + 90000));

    now += 60000;  // the device clock moves; the server clock moves with it
    EXPECT_EQ(ServerClock::ServerUtcMs(), static_cast<uint64_t>(now + 90000));
    EXPECT_EQ(ServerClock::ServerLocalMs(), static_cast<uint64_t>(now + 480 * 60000 - 2500));
}

TEST_F(ServerClockTest, AbsurdServerTimesStayDefined) {
    // Converting a double beyond int64_t's range is undefined in C++, so the offsets have to be
    // clamped before they are used.
    ServerClock::Sync(-1e30, 1e300);
    EXPECT_EQ(ServerClock::ServerUtcMs(), 0u);
    EXPECT_EQ(ServerClock::LocalOffsetMs(), INT64_MAX);
    EXPECT_GT(ServerClock::ServerLocalMs(), uint64_t{9'000'000'000'000'000'000u});
}

TEST(NetUtil, NowMsIsTheRuntimesMonotonicClockNotTheWallClock) {
    testing_support::TestRuntime rt;
    engine::SetWallClockForTesting([] { return int64_t{5}; }, 0);
    const uint64_t start = NetUtil::NowMs();
    rt.Frames(50, 0.02f);
    EXPECT_EQ(NetUtil::NowMs() - start, 1000u);
    engine::ResetWallClockForTesting();
}
