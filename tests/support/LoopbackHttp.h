#pragma once
#include <httplib.h>

#include <chrono>
#include <thread>

namespace testing_support {

// Binds the server to a free loopback port and runs it on its own thread; returns the port (0 or
// less when binding failed). Returns only once the server runs: a stop that comes before that is
// lost, and the thread would never end.
inline int ListenOnLoopback(httplib::Server& server, std::thread& thread) {
    const int port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([&server] { server.listen_after_bind(); });
    while (port > 0 && !server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

}  // namespace testing_support
