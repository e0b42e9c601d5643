#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "net/FrameCodec.h"
#include "net/PacketCodec.h"

// One end of a test connection on 127.0.0.1 that speaks the frame format with its own cipher
// streams (keyed afresh for every connection), or writes raw bytes: the client side with Connect,
// the server side through LoopbackPeer.
class FrameSocket {
  public:
    explicit FrameSocket(std::vector<uint8_t> key) : key_(std::move(key)) {}
    ~FrameSocket() { CloseConnection(); }
    FrameSocket(const FrameSocket&) = delete;
    FrameSocket& operator=(const FrameSocket&) = delete;

    // Connects to the port on 127.0.0.1 (blocking); false when nothing takes the connection.
    bool Connect(int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            if (fd >= 0) ::close(fd);
            return false;
        }
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        Adopt(fd);
        return true;
    }
    // Takes a connected socket.
    void Adopt(int fd) {
        CloseConnection();
        conn_ = fd;
        codec_.SetKey(key_);
        decoder_.Reset();
        received_.clear();
    }
    bool Connected() const { return conn_ >= 0; }
    int Fd() const { return conn_; }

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
    // Reads until `count` packets have arrived (or the deadline, or the peer closes); raw keeps
    // the received bytes.
    std::vector<std::vector<uint8_t>> Read(size_t count, int timeoutMs = 5000,
                                           std::vector<uint8_t>* raw = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (received_.size() < count && std::chrono::steady_clock::now() < deadline)
            if (!ReadOnce(10, raw)) break;
        auto out = std::move(received_);
        received_.clear();
        return out;
    }
    // The packets that have arrived by now, without waiting for more.
    std::vector<std::vector<uint8_t>> ReadArrived() {
        while (ReadablePending() && ReadOnce(0, nullptr)) {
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
    // The peer closes (or resets) the connection within the time; what arrives before is kept.
    bool ClosedByPeer(int timeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        do {
            if (!ReadOnce(timeoutMs > 0 ? 10 : 0, nullptr)) return true;
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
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
    bool ReadablePending() {
        pollfd p{conn_, POLLIN, 0};
        return ::poll(&p, 1, 0) == 1;
    }
    // Waits up to waitMs for bytes and takes what came; false once the peer has closed.
    bool ReadOnce(int waitMs, std::vector<uint8_t>* raw) {
        pollfd p{conn_, POLLIN, 0};
        if (::poll(&p, 1, waitMs) != 1) return true;
        const ssize_t n = ::recv(conn_, buffer_.data(), buffer_.size(), 0);
        if (n <= 0) return false;
        if (raw) raw->insert(raw->end(), buffer_.begin(), buffer_.begin() + n);
        decoder_.Feed({buffer_.data(), static_cast<size_t>(n)}, &codec_.ReceiveStream(),
                      [this](std::vector<uint8_t>&& p) { received_.push_back(std::move(p)); });
        return true;
    }

    std::vector<uint8_t> key_;
    int conn_ = -1;
    PacketCodec codec_;
    frame::Decoder decoder_;
    std::vector<uint8_t> buffer_ = std::vector<uint8_t>(65536);
    std::vector<std::vector<uint8_t>> received_;
};
