#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "support/FrameSocket.h"

// Polls a condition until it holds or the deadline passes, delivering log lines of other threads.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        engine::Log::Pump();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The far end of a test connection on 127.0.0.1: accepts one connection at a time and speaks the
// frame format with its own cipher streams, or writes raw bytes.
class LoopbackPeer : public FrameSocket {
  public:
    // Listens on port, or on a free one.
    explicit LoopbackPeer(std::vector<uint8_t> key, int port = 0) : FrameSocket(std::move(key)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~LoopbackPeer() {
        CloseConnection();
        if (listen_ >= 0) ::close(listen_);
    }
    int Port() const { return port_; }
    void StopListening() {
        ::close(listen_);
        listen_ = -1;
    }

    bool Accept(int timeoutMs = 5000) {
        pollfd p{listen_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) != 1) return false;
        CloseConnection();
        const int fd = ::accept(listen_, nullptr, nullptr);
        if (fd < 0) return false;
        Adopt(fd);
        return true;
    }

  private:
    int listen_ = -1;
    int port_ = 0;
};
