#pragma once
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/FrameCodec.h"
#include "net/NetConnection.h"
#include "net/PacketCodec.h"

struct sockaddr_storage;

// A TCP connection to one host and port. The name lookup runs on the caller's thread; the
// connect, the reads and the writes that the socket cannot take at once run on one reader thread
// per connect, which cuts the incoming stream into packets (deciphered and decompressed) and
// queues them for the main thread.
//
// Closing is safe against a reader blocked in a read: Close shuts the socket down first (which
// wakes the reader), releases the connection lock and only then waits for the reader to end.
class TcpConnection : public NetConnection {
  public:
    static constexpr size_t FrameHeaderSize = frame::kHeaderSize;
    static constexpr size_t CompressThreshold = frame::kCompressThreshold;
    static constexpr uint32_t CompressedFlag = frame::kCompressedFlag;
    static constexpr uint32_t LengthMask = frame::kLengthMask;

    TcpConnection(std::string host, int32_t port, bool compress);
    ~TcpConnection() override;

    const std::string& Host() const override { return host_; }
    int32_t Port() const override { return port_; }
    void SetKey(std::span<const uint8_t> key) override;
    std::shared_ptr<PendingConnect> BeginConnect() override;
    bool IsConnected() const override { return connected_.load(std::memory_order_acquire); }
    void Send(std::span<const uint8_t> packet) override;
    std::optional<std::vector<uint8_t>> TryDequeue() override;
    void Close() override;

  private:
    struct Address;
    void Run(std::vector<Address> addresses, std::shared_ptr<PendingConnect> pending);
    bool ConnectTo(const std::vector<Address>& addresses);
    void ReadLoop();
    // Writes what the socket takes of the pending output; false on a write error. Under lock_.
    bool FlushLocked();
    // The reader's end of a socket: closed under the lock and forgotten.
    void CloseSocket();
    void Wake();
    void Enqueue(std::vector<uint8_t>&& packet);

    const std::string host_;
    const int32_t port_;
    const bool compress_;

    mutable std::mutex lock_;  // the connection lock: the socket, the pending output
    int socket_ = -1;
    std::vector<uint8_t> outgoing_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> connected_{false};
    int wake_ = -1;  // an eventfd that interrupts the reader's wait

    std::mutex queueLock_;
    std::deque<std::vector<uint8_t>> queue_;

    std::vector<uint8_t> key_;  // main thread only; every socket's streams start from it
    std::unique_ptr<PacketCodec> codec_;
    frame::Decoder decoder_;      // reader thread only
    std::vector<uint8_t> frame_;  // main thread only: the frame being sent
};
