// The local game server: speaks the client's frame format, cipher and messages on 127.0.0.1, for
// the tests and the client's local runs. See --help.
#include <asio.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <type_traits>

#include "GameData.h"
#include "GameServer.h"
#include "engine/base/Log.h"

namespace {

const char* kUsage =
    "usage: gameserver [--port N] [--data FILE] [--key HEX16] [--max-seconds S]\n"
    "                  [--refuse N] [--drop-after N] [--delay-ms N] [--queue N]\n"
    "                  [--max-connections N] [--max-per-peer N] [--idle-seconds S]\n"
    "                  [--inflate-rate BYTES]\n"
    "  --port N         port on 127.0.0.1 (0, the default, picks a free one)\n"
    "  --data FILE      accounts and roles (default: the repository's tools/gameserver/data/accounts.json)\n"
    "  --key HEX16      the cipher key as 16 hexadecimal digits (default: the client's build setting)\n"
    "  --max-seconds S  stop by itself after S seconds\n"
    "  --refuse N       reset the first N connections as soon as they are accepted\n"
    "  --drop-after N   close a connection, unanswered, when its Nth message arrives\n"
    "  --delay-ms N     send every reply N ms after the message that caused it\n"
    "  --queue N        a first game login waits through N queue positions\n"
    "Limits, so that one client cannot starve the others or the machine:\n"
    "  --max-connections N  connections beyond N at once are closed as soon as they are\n"
    "                   accepted (default 1000)\n"
    "  --max-per-peer N connections from one address beyond N at once are closed as soon as\n"
    "                   they are accepted (default 32), so one peer cannot take them all\n"
    "  --idle-seconds S close a connection from which no whole frame has arrived for S seconds\n"
    "                   (default 60; 0: never): bytes that complete no frame do not count. The\n"
    "                   client sends a heartbeat at least every 10 seconds once in the game\n"
    "  --inflate-rate BYTES  what one connection's compressed frames may inflate to, in bytes\n"
    "                   per second, one second's worth at most at once; beyond it that\n"
    "                   connection is read no further until its budget refills, and the\n"
    "                   others are answered meanwhile (default 4194304; 0: no limit). A\n"
    "                   packet may inflate to 16 MiB at most; a larger one is dropped\n"
    "Every connection is served in turns (at most 64 packets and 256 KiB inflated each). When an\n"
    "accept fails (out of file descriptors or memory) it is tried again after pauses of 10 ms\n"
    "growing to 1 s, with one log line when it starts failing and one when it works again.\n"
    "Prints \"listening 127.0.0.1:PORT\" once it accepts connections. SIGUSR1 ends every session\n"
    "(replies already made are written first) and prints \"killed N sessions\"; SIGUSR2 tells every\n"
    "session in the game that it is kicked out (the logout notice, reason 1) and prints \"kicked N\n"
    "sessions\"; SIGINT and SIGTERM stop it, and it prints \"stopped\". Log lines go to standard\n"
    "error.\n";

// Takes the whole text or nothing: "12x" leaves end at the x and fails, and an empty text fails
// although strtol gives 0 for it. A number too large for long comes back as the nearest limit of
// long, which the range check refuses as long as min and max lie inside those limits. On failure
// out keeps its old value, so an option's default survives.
bool ParseInt(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!text[0] || *end || v < min || v > max) return false;
    out = v;
    return true;
}

// std::endl flushes, so a program that reads the output through a pipe sees the line at once and
// not when a buffer fills.
void Line(const std::string& text) {
    std::cout << text << std::endl;
}

}  // namespace

// Parses the options, loads the data, listens, then runs the event loop until a stop. Returns 0
// after a normal end or --help, 1 when loading or listening fails, and 2 for a bad command line.
int main(int argc, char** argv) {
    ServerOptions options;
    std::string dataPath = GameData::DefaultPath();
    double maxSeconds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // Every option past this point takes a value, so an unknown name in last place is reported
        // as lacking one.
        if (i + 1 >= argc) {
            std::cerr << "gameserver: " << arg << " needs a value\n" << kUsage;
            return 2;
        }
        const char* value = argv[++i];
        bool ok = true;
        // Reads the value as a whole number in [min, max] into target.
        auto number = [&](long min, long max, auto& target) {
            // The target's own type decides the cast, so maxSeconds becomes a double through the
            // same parser that fills the whole-number options.
            long n = 0;
            ok = ParseInt(value, min, max, n);
            if (ok) target = static_cast<std::remove_reference_t<decltype(target)>>(n);
        };
        if (arg == "--port") {
            number(0, 65535, options.port);
        } else if (arg == "--data") {
            dataPath = value;
        } else if (arg == "--key") {
            auto key = ParseCipherKey(value);
            ok = key.has_value();
            if (key) options.key = *key;
        } else if (arg == "--max-seconds") {
            number(1, 86400, maxSeconds);
        } else if (arg == "--refuse") {
            number(0, 1000000, options.refuse);
        } else if (arg == "--drop-after") {
            number(1, 1000000, options.dropAfter);
        } else if (arg == "--delay-ms") {
            number(0, 600000, options.delayMs);
        } else if (arg == "--queue") {
            number(0, 1000000, options.queue);
        } else if (arg == "--max-connections") {
            number(1, 1000000, options.maxConnections);
        } else if (arg == "--max-per-peer") {
            number(1, 1000000, options.maxPerPeer);
        } else if (arg == "--idle-seconds") {
            number(0, 86400, options.idleSeconds);
        } else if (arg == "--inflate-rate") {
            number(0, 1L << 40, options.inflateRate);
        } else {
            std::cerr << "gameserver: unknown option " << arg << "\n" << kUsage;
            return 2;
        }
        if (!ok) {
            std::cerr << "gameserver: bad value for " << arg << "\n";
            return 2;
        }
    }

    engine::Log::BindMainThread();
    std::string error;
    // Loaded before the server exists, so bad data ends the program without a port being opened.
    auto data = GameData::Load(dataPath, error);
    if (!data) {
        std::cerr << "gameserver: " << error << "\n";
        return 1;
    }

    asio::io_context io;
    GameServer server(io, options, std::move(*data));
    if (!server.Listen(error)) {
        std::cerr << "gameserver: " << error << "\n";
        return 1;
    }
    // With --port 0 the port is known only after Listen, so the server is asked for it and the
    // option is not printed.
    Line("listening 127.0.0.1:" + std::to_string(server.Port()));

    bool stopping = false;
    // A signal and the deadline can both ask for a stop; the flag lets the first through, so Stop
    // runs once. Its callback ends the loop with io.stop, because the signal wait that is still
    // pending would otherwise keep io.run going.
    auto stop = [&] {
        if (stopping) return;
        stopping = true;
        server.Stop([&] {
            Line("stopped");
            io.stop();
        });
    };

    asio::signal_set signals(io, SIGINT, SIGTERM, SIGUSR1);
    // asio's signal_set constructor takes three signals at most, so the fourth is added apart.
    signals.add(SIGUSR2);
    // async_wait reports one signal and is then spent, so the handler arms it again through this
    // std::function. The handler holds it by reference, so it must outlive io.run. An error, such
    // as a cancelled wait, ends the chain.
    std::function<void()> waitSignal = [&] {
        signals.async_wait([&](asio::error_code ec, int signal) {
            if (ec) return;
            if (signal == SIGUSR1) {
                Line("killed " + std::to_string(server.KillSessions()) + " sessions");
            } else if (signal == SIGUSR2) {
                Line("kicked " + std::to_string(server.KickSessions(1)) + " sessions");
            } else {
                stop();
            }
            waitSignal();
        });
    };
    waitSignal();

    // Declared outside the if because destroying a timer cancels its wait. A cancelled wait
    // arrives with an error code, which the handler ignores.
    asio::steady_timer deadline(io);
    if (maxSeconds > 0) {
        deadline.expires_after(std::chrono::milliseconds(static_cast<int64_t>(maxSeconds * 1000)));
        deadline.async_wait([&](asio::error_code ec) {
            if (!ec) stop();
        });
    }

    io.run();
    return 0;
}
