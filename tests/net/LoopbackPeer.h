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
#include "net/FrameCodec.h"
#include "net/PacketCodec.h"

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
class LoopbackPeer {
  public:
    explicit LoopbackPeer(std::vector<uint8_t> key) : key_(std::move(key)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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
        conn_ = ::accept(listen_, nullptr, nullptr);
        codec_.SetKey(key_);
        decoder_.Reset();
        return conn_ >= 0;
    }
    void WriteRaw(const std::vector<uint8_t>& bytes) {
        size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::send(conn_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return;
            at += static_cast<size_t>(n);
        }
    }
    // The enciphered frame of one packet.
    std::vector<uint8_t> Frame(const std::vector<uint8_t>& packet, bool compress = true) {
        std::vector<uint8_t> out;
        frame::Encode(packet, compress, &codec_.SendStream(), out);
        return out;
    }
    std::vector<uint8_t> Encipher(std::vector<uint8_t> bytes) {
        codec_.EncipherOutgoing(bytes);
        return bytes;
    }
    // Reads until `count` packets have arrived (or the deadline); raw keeps the received bytes.
    std::vector<std::vector<uint8_t>> Read(size_t count, int timeoutMs = 5000, std::vector<uint8_t>* raw = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::vector<uint8_t> buffer(65536);
        while (received_.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd p{conn_, POLLIN, 0};
            if (::poll(&p, 1, 10) != 1) continue;
            const ssize_t n = ::recv(conn_, buffer.data(), buffer.size(), 0);
            if (n <= 0) break;
            if (raw) raw->insert(raw->end(), buffer.begin(), buffer.begin() + n);
            decoder_.Feed({buffer.data(), static_cast<size_t>(n)}, &codec_.ReceiveStream(),
                          [this](std::vector<uint8_t>&& p) { received_.push_back(std::move(p)); });
        }
        auto out = std::move(received_);
        received_.clear();
        return out;
    }
    // No more bytes arrive within the time.
    bool Silent(int ms) {
        pollfd p{conn_, POLLIN, 0};
        return ::poll(&p, 1, ms) == 0;
    }
    void CloseConnection() {
        if (conn_ >= 0) ::close(conn_);
        conn_ = -1;
    }
    void Reset() {
        linger l{1, 0};
        ::setsockopt(conn_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        CloseConnection();
    }

  private:
    std::vector<uint8_t> key_;
    int listen_ = -1;
    int conn_ = -1;
    int port_ = 0;
    PacketCodec codec_;
    frame::Decoder decoder_;
    std::vector<std::vector<uint8_t>> received_;
};
