// bench-libs: net
// The local game server under load, the program of this build folder on loopback (GAMESERVER
// names another): its memory with 10,000 idle connections and after they close, and how long an
// ordinary client waits for a reply while another sends compressed frames that inflate to the
// 16 MiB cap, at 550 KB/s, without end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchBrief.h"
#include "net/CipherKey.h"
#include "net/FrameCodec.h"
#include "net/Packet.h"
#include "net/PacketCodec.h"
#include "support/FrameSocket.h"
#include "support/GameServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string GameServerPath() {
    if (const char* env = std::getenv("GAMESERVER")) return env;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "tools/gameserver/gameserver").string();
}

std::vector<uint8_t> Key() {
    const CipherKey key = DefaultCipherKey();
    return {key.begin(), key.end()};
}

std::vector<uint8_t> Heartbeat(size_t body = 0) {
    return Packet(PacketHeader(1, 1, 0), std::vector<uint8_t>(body, 0)).ToBytes();
}

// The server's resident memory, in MB.
double RssMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

size_t OpenDescriptors(pid_t pid) {
    size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec);
         it != std::filesystem::directory_iterator(); ++it)
        ++n;
    return n;
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The server's descriptors once it has served one connection and closed it: it opens some of its
// own (a pipe pair) on its first, so a count taken before would never come back after the idle
// connections close, and each wait for them would run to its time-out.
size_t SettledDescriptors(GameServerProcess& server) {
    {
        FrameSocket first(Key());
        first.Connect(server.Port());
        first.WriteRaw(first.Frame(Heartbeat()));
        first.Read(1);
    }
    size_t count = OpenDescriptors(server.Pid());
    for (int unchanged = 0, i = 0; unchanged < 3 && i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const size_t now = OpenDescriptors(server.Pid());
        unchanged = now == count ? unchanged + 1 : 0;
        count = now;
    }
    return count;
}

bool Started(benchmark::State& state, GameServerProcess& server, std::vector<std::string> args) {
    const std::string path = GameServerPath();
    if (!std::filesystem::exists(path)) {
        state.SkipWithError(("no game server at " + path + " (set GAMESERVER)").c_str());
        return false;
    }
    if (!server.Start(std::move(args), 0, path, "/dev/null")) {
        state.SkipWithError("the game server did not start");
        return false;
    }
    return true;
}

const int kIdle = bench_brief::Size(10000, 200);
// How long a reply's waits are sampled, and the wait for the server's look at its sessions.
const int kReplySeconds = bench_brief::Size(5, 1);
const int kSessionLookMs = bench_brief::Size(2500, 1100);

// Opens kIdle connections and waits until the server holds them all; none (skipped with an
// error) when it cannot. With talk, each sends a heartbeat and takes its answer before it idles.
std::optional<std::vector<int>> OpenIdle(benchmark::State& state, GameServerProcess& server, size_t baseFds,
                                         bool talk) {
    // Every connection's streams start from the key, so its first frame is the same bytes.
    PacketCodec codec;
    codec.SetKey(Key());
    std::vector<uint8_t> heartbeat;
    frame::Encode(Heartbeat(), true, &codec.SendStream(), heartbeat);
    std::vector<int> sockets;
    for (int i = 0; i < kIdle; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(server.Port()));
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            state.SkipWithError("a connection failed (descriptors of this process?)");
            for (int s : sockets)
                ::close(s);
            return std::nullopt;
        }
        sockets.push_back(fd);
        if (talk) {
            uint8_t reply[256];
            if (::send(fd, heartbeat.data(), heartbeat.size(), MSG_NOSIGNAL) !=
                    static_cast<ssize_t>(heartbeat.size()) ||
                ::recv(fd, reply, sizeof reply, 0) <= 0) {
                state.SkipWithError("a heartbeat was not answered");
                return std::nullopt;
            }
        }
    }
    if (!WaitUntil([&] { return OpenDescriptors(server.Pid()) >= baseFds + kIdle; }, 30000)) {
        state.SkipWithError("the server did not take every connection");
        return std::nullopt;
    }
    FrameSocket check(Key());
    check.Connect(server.Port());
    check.WriteRaw(check.Frame(Heartbeat()));
    if (check.Read(1).size() != 1) state.SkipWithError("no answer with the connections open");
    return sockets;
}

void CloseIdle(GameServerProcess& server, std::vector<int>& sockets, size_t baseFds) {
    for (int s : sockets)
        ::close(s);
    sockets.clear();
    WaitUntil([&] { return OpenDescriptors(server.Pid()) <= baseFds; }, 30000);
    // The server looks at its sessions once a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(kSessionLookMs));
}

// Two waves of kIdle idle connections, one after the other: the memory they hold, and what stays
// after they close (for the next connections to reuse). Arg 0: they never send; 1: each sends one
// heartbeat first (its cipher streams are then set up).
void BM_IdleConnections(benchmark::State& state) {
    const bool talk = state.range(0) != 0;
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    const rlim_t wanted = static_cast<rlim_t>(kIdle) + 100;
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, wanted);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    GameServerProcess server;
    // Every connection comes from 127.0.0.1.
    if (!Started(
            state, server,
            {"--max-connections", std::to_string(2 * kIdle), "--max-per-peer", std::to_string(2 * kIdle)}))
        return;
    const pid_t pid = server.Pid();
    const size_t baseFds = SettledDescriptors(server);
    double before = 0, open = 0, after = 0, secondOpen = 0, secondAfter = 0;
    for (auto _ : state) {
        before = RssMb(pid);
        const auto start = Clock::now();
        auto sockets = OpenIdle(state, server, baseFds, talk);
        if (!sockets) return;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        open = RssMb(pid);
        CloseIdle(server, *sockets, baseFds);
        after = RssMb(pid);
        sockets = OpenIdle(state, server, baseFds, talk);
        if (!sockets) return;
        secondOpen = RssMb(pid);
        CloseIdle(server, *sockets, baseFds);
        secondAfter = RssMb(pid);
    }
    const double each = (open - before) * 1024.0 / kIdle;
    state.counters["rss_before_MB"] = before;
    state.counters["rss_10000_open_MB"] = open;
    state.counters["KB_per_connection"] = each;
    state.counters["rss_after_close_MB"] = after;
    state.counters["rss_second_10000_open_MB"] = secondOpen;
    state.counters["rss_after_second_close_MB"] = secondAfter;
    std::printf(
        "%d idle connections%s: %.1f MB before, %.1f MB open (%.2f KB each), %.1f MB after they closed; "
        "%d more: %.1f MB open, %.1f MB after\n",
        kIdle, talk ? " (one heartbeat each)" : "", before, open, each, after, kIdle, secondOpen,
        secondAfter);
}

// Arg 0: nothing else happening; 1: another client sends 16 MiB bombs at 550 KB/s meanwhile.
void BM_ReplyWhileAnotherInflates(benchmark::State& state) {
    GameServerProcess server;
    if (!Started(state, server, {})) return;
    const bool bombing = state.range(0) != 0;
    std::vector<double> waits;
    std::atomic<bool> stop{false};
    std::atomic<size_t> bombBytes{0};
    for (auto _ : state) {
        FrameSocket bomb(Key());
        bomb.Connect(server.Port());
        // One compressed payload of the cap's size, framed and enciphered anew for every send.
        std::vector<uint8_t> payload;
        PacketCodec::Compress(Heartbeat((16u << 20) - 6), payload);
        std::thread sender([&] {
            if (!bombing) return;
            const auto begin = Clock::now();
            while (!stop) {
                const uint32_t word = 0x40000000u | static_cast<uint32_t>(payload.size());
                std::vector<uint8_t> frame = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                                              static_cast<uint8_t>(word >> 16),
                                              static_cast<uint8_t>(word >> 24)};
                frame.insert(frame.end(), payload.begin(), payload.end());
                bomb.WriteRaw(bomb.Encipher(std::move(frame)));
                bombBytes += payload.size() + 4;
                // 550 KB a second.
                const auto due = begin + std::chrono::microseconds(bombBytes * 1000000 / 550000);
                while (!stop && Clock::now() < due)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        FrameSocket client(Key());
        client.Connect(server.Port());
        const auto end = Clock::now() + std::chrono::seconds(kReplySeconds);
        while (Clock::now() < end) {
            const auto asked = Clock::now();
            client.WriteRaw(client.Frame(Heartbeat()));
            if (client.Read(1, 10000).size() != 1) {
                state.SkipWithError("no answer");
                break;
            }
            waits.push_back(std::chrono::duration<double>(Clock::now() - asked).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        stop = true;
        ::shutdown(bomb.Fd(), SHUT_RDWR);  // a send blocked on a full buffer returns
        sender.join();
        state.SetIterationTime(kReplySeconds);
    }
    if (waits.empty()) return;
    std::sort(waits.begin(), waits.end());
    const double median = waits[waits.size() / 2] * 1000, worst = waits.back() * 1000;
    state.counters["reply_median_ms"] = median;
    state.counters["reply_max_ms"] = worst;
    state.counters["bomb_KB_sent"] = static_cast<double>(bombBytes) / 1000.0;
    std::printf("%s: a reply in %.2f ms (median), %.2f ms at worst, over %zu requests\n",
                bombing ? "while another client inflates 16 MiB frames at 550 KB/s" : "alone", median, worst,
                waits.size());
}

BENCHMARK(BM_IdleConnections)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyWhileAnotherInflates)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
