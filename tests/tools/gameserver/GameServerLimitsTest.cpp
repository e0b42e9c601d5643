// The game server's limits, against the program on loopback (started and stopped by each test):
// one client's inflation does not hold up the others, idle connections are closed, connections
// beyond the limit, or beyond one peer's limit, are turned away, and an accept that fails for
// want of descriptors backs off.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "net/CipherKey.h"
#include "net/Packet.h"
#include "support/FrameSocket.h"
#include "support/GameServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<uint8_t> Key() {
    const CipherKey key = DefaultCipherKey();
    return {key.begin(), key.end()};
}

// A heartbeat, padded with a body of zeros (the server answers it whatever the body holds).
std::vector<uint8_t> Heartbeat(size_t body = 0) {
    return Packet(PacketHeader(1, 1, 0), std::vector<uint8_t>(body, 0)).ToBytes();
}

class GameServerLimits : public ::testing::Test {
  protected:
    void Start(std::vector<std::string> args) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(server.Start(std::move(args), 0, GAMESERVER_PATH,
                                 testing::TempDir() + "gameserver-" + info->name() + ".log"));
    }
    std::unique_ptr<FrameSocket> Client() {
        auto c = std::make_unique<FrameSocket>(Key());
        EXPECT_TRUE(c->Connect(server.Port()));
        return c;
    }
    // A client whose connection comes from another loopback address (127.0.0.0/8 is all local).
    std::unique_ptr<FrameSocket> ClientFrom(const char* address) {
        auto c = std::make_unique<FrameSocket>(Key());
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, address, &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(server.Port());
        const bool connected = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
                               ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
        EXPECT_TRUE(connected) << address;
        if (connected)
            c->Adopt(fd);
        else if (fd >= 0)
            ::close(fd);
        return c;
    }
    // One heartbeat out and its answer back.
    static bool RoundTrip(FrameSocket& c, int timeoutMs = 5000) {
        c.WriteRaw(c.Frame(Heartbeat()));
        return c.Read(1, timeoutMs).size() == 1;
    }
    // Waits until the server's log holds fragment at least count times.
    bool WaitForLog(const std::string& fragment, int count = 1, int timeoutMs = 10000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (server.LogCount(fragment) < count) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    GameServerProcess server;
};

}  // namespace

// Eight packets that inflate to 1 MiB each, at 2 MiB a second: the other client is answered
// while they wait their turn, and they are all answered, paced by the budget.
TEST_F(GameServerLimits, OneClientsInflationWaitsItsTurnAndItsBudget) {
    Start({"--inflate-rate", "2097152"});
    auto bomb = Client();
    auto other = Client();
    ASSERT_TRUE(RoundTrip(*other));

    constexpr size_t kPackets = 8;
    std::vector<uint8_t> burst;
    for (size_t i = 0; i < kPackets; ++i) {
        const auto f = bomb->Frame(Heartbeat((1u << 20) - 6));
        burst.insert(burst.end(), f.begin(), f.end());
    }
    ASSERT_LT(burst.size(), 64u * 1024) << "the whole burst arrives in one read";
    const auto sent = Clock::now();
    bomb->WriteRaw(burst);
    ASSERT_EQ(bomb->Read(1).size(), 1u) << "the server is working through the burst";

    const auto asked = Clock::now();
    ASSERT_TRUE(RoundTrip(*other, 2000));
    const auto waited = Clock::now() - asked;
    const size_t answeredMeanwhile = 1 + bomb->ReadArrived().size();
    EXPECT_LT(answeredMeanwhile, kPackets) << "the other client waited for the whole burst";

    EXPECT_EQ(bomb->Read(kPackets - answeredMeanwhile, 15000).size(), kPackets - answeredMeanwhile);
    // One second's worth at once, the remaining 6 MiB at 2 MiB a second.
    const auto burstTook = Clock::now() - sent;
    EXPECT_GE(burstTook, std::chrono::milliseconds(2500));
    EXPECT_LT(waited * 10, burstTook) << "the other client's answer waited on the burst";
    ASSERT_TRUE(RoundTrip(*bomb)) << "the connection goes on as before";
}

// A connection that sends nothing, and one that sends a frame a byte at a time and never its last
// byte (bytes that complete no frame are no activity), are both closed after the idle time.
TEST_F(GameServerLimits, AConnectionWithoutAWholeFrameIsClosedAfterTheIdleTime) {
    Start({"--idle-seconds", "1"});
    const auto opened = Clock::now();
    auto idle = Client();
    auto trickle = Client();
    auto busy = Client();
    const std::vector<uint8_t> frame = trickle->Frame(Heartbeat(1000), false);
    // The busy client keeps talking until the others are closed; the trickle sends a byte a turn.
    bool idleClosed = false, trickleClosed = false;
    for (size_t sent = 0;
         !(idleClosed && trickleClosed) && Clock::now() - opened < std::chrono::seconds(10);) {
        if (!trickleClosed && sent + 1 < frame.size()) trickle->WriteRaw({frame[sent++]});
        ASSERT_TRUE(RoundTrip(*busy));
        idleClosed = idleClosed || idle->ClosedByPeer(0);
        trickleClosed = trickleClosed || trickle->ClosedByPeer(50);
    }
    EXPECT_TRUE(idleClosed);
    EXPECT_TRUE(trickleClosed);
    EXPECT_GE(Clock::now() - opened, std::chrono::milliseconds(950));
    EXPECT_TRUE(RoundTrip(*busy));
    EXPECT_EQ(server.LogCount("sent no whole frame for 1 s; closed"), 2);
}

TEST_F(GameServerLimits, ConnectionsBeyondTheLimitAreClosedAtOnceAndLoggedOnce) {
    Start({"--max-connections", "2"});
    auto first = Client();
    auto second = Client();
    ASSERT_TRUE(RoundTrip(*first));
    ASSERT_TRUE(RoundTrip(*second));
    for (int i = 0; i < 3; ++i) {
        auto beyond = Client();
        beyond->WriteRaw(beyond->Frame(Heartbeat()));
        EXPECT_TRUE(beyond->ClosedByPeer(5000)) << i;
    }
    EXPECT_EQ(server.LogCount("connection limit of 2 reached"), 1);

    first->CloseConnection();
    ASSERT_TRUE(WaitForLog("below the connection limit again; 3 connections were closed meanwhile"));
    auto later = Client();
    EXPECT_TRUE(RoundTrip(*later));
    EXPECT_TRUE(RoundTrip(*second));
}

// One peer address holding its limit cannot take the server's other connections: its further
// connections are closed at once (logged once), another address's are answered, and the peer gets
// in again once one of its connections ends.
TEST_F(GameServerLimits, OnePeerBeyondItsLimitIsTurnedAwayAndOthersStillGetIn) {
    Start({"--max-connections", "6", "--max-per-peer", "3"});
    std::vector<std::unique_ptr<FrameSocket>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(ClientFrom("127.0.0.2"));
        ASSERT_TRUE(RoundTrip(*held.back())) << i;
    }
    for (int i = 0; i < 4; ++i) {
        auto beyond = ClientFrom("127.0.0.2");
        beyond->WriteRaw(beyond->Frame(Heartbeat()));
        EXPECT_TRUE(beyond->ClosedByPeer(5000)) << i;
    }
    EXPECT_EQ(server.LogCount("peer 127.0.0.2 holds the limit of 3 connections"), 1);
    std::vector<std::unique_ptr<FrameSocket>> others;
    for (int i = 0; i < 3; ++i) {
        others.push_back(Client());
        EXPECT_TRUE(RoundTrip(*others.back())) << i;
    }

    held.front()->CloseConnection();
    ASSERT_TRUE(WaitForLog("peer 127.0.0.2 is below its limit again; 4 connections were closed meanwhile"));
    auto again = ClientFrom("127.0.0.2");
    EXPECT_TRUE(RoundTrip(*again));
    for (auto& c : others)
        EXPECT_TRUE(RoundTrip(*c));
}

// With one session open, the server's descriptor limit is lowered to leave room for one more: a
// third connection cannot be accepted until the limit is raised again. Meanwhile the sessions are
// answered and the failing accept is logged once, not at every try.
TEST_F(GameServerLimits, AnAcceptOutOfDescriptorsBacksOffAndResumes) {
    Start({});
    auto first = Client();
    ASSERT_TRUE(RoundTrip(*first));
    // A new descriptor takes the lowest free number, which must be below the limit.
    std::set<int> open;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(server.Pid()) + "/fd"))
        open.insert(std::stoi(fd.path().filename().string()));
    int lowestFree = 0;
    while (open.count(lowestFree))
        ++lowestFree;
    rlimit limit{};
    ASSERT_EQ(::prlimit(server.Pid(), RLIMIT_NOFILE, nullptr, &limit), 0);
    limit.rlim_cur = static_cast<rlim_t>(lowestFree) + 1;
    ASSERT_EQ(::prlimit(server.Pid(), RLIMIT_NOFILE, &limit, nullptr), 0);

    auto second = Client();
    ASSERT_TRUE(RoundTrip(*second));
    auto waiting = Client();  // connected in the kernel, not accepted
    waiting->WriteRaw(waiting->Frame(Heartbeat()));
    ASSERT_TRUE(WaitForLog("accept failed"));
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(RoundTrip(*first, 2000)) << i;
    EXPECT_TRUE(waiting->Silent(0));
    EXPECT_EQ(server.LogCount("accept failed"), 1);

    // Descriptors to spare again: the next try accepts the waiting connection.
    limit.rlim_cur = limit.rlim_max;
    ASSERT_EQ(::prlimit(server.Pid(), RLIMIT_NOFILE, &limit, nullptr), 0);
    EXPECT_EQ(waiting->Read(1, 5000).size(), 1u) << "accepted and answered";
    EXPECT_EQ(server.LogCount("accept failed"), 1);
    EXPECT_EQ(server.LogCount("accepting again after"), 1);
    EXPECT_TRUE(RoundTrip(*first));
    EXPECT_TRUE(RoundTrip(*second));
}
