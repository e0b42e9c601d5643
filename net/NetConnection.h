#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The handle of a connect in progress: completes (on another thread) when the connect has ended,
// whether it connected or not.
class PendingConnect {
  public:
    bool IsCompleted() const { return completed_.load(std::memory_order_acquire); }
    void Complete() { completed_.store(true, std::memory_order_release); }

  private:
    std::atomic<bool> completed_{false};
};

// One connection to one host and port, as the network client uses it: keyed before every
// connect, connected asynchronously, packets sent on the main thread and received packets taken
// from a queue that another thread fills. TcpConnection is the real one; tests put fakes in its
// place.
class NetConnection {
  public:
    virtual ~NetConnection() = default;

    virtual const std::string& Host() const = 0;
    virtual int32_t Port() const = 0;
    // Keys both cipher streams afresh; called before every connect. Every socket the connection
    // opens after it (each connect attempt) starts both streams from this key again.
    virtual void SetKey(std::span<const uint8_t> key) = 0;
    // Starts a connect; none (logged) when it cannot start.
    virtual std::shared_ptr<PendingConnect> BeginConnect() = 0;
    virtual bool IsConnected() const = 0;
    // Frames, compresses, enciphers and writes one packet; dropped without a socket, before it is
    // enciphered, so the send stream moves only with what goes to a socket.
    virtual void Send(std::span<const uint8_t> packet) = 0;
    // The oldest received packet, or none.
    virtual std::optional<std::vector<uint8_t>> TryDequeue() = 0;
    // Ends the socket and the reader; packets already queued can still be taken.
    virtual void Close() = 0;
};
