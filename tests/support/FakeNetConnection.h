/*
 * Plays the network inside the caller's own calls, with no thread or wait. BeginConnect finishes
 * the attempt before it returns, unless completeAtOnce is false and the test calls Finish later.
 * Outgoing packets collect in sent, while Deliver serialises packets into the queue that
 * TryDequeue empties in order.
 */
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/NetConnection.h"
#include "net/Packet.h"

// A connection without a socket: records what is sent and keyed, delivers what the test queues,
// and connects (or not) as the test says.
class FakeConnection : public NetConnection {
  public:
    FakeConnection(std::string host, int32_t port) : host_(std::move(host)), port_(port) {}

    const std::string& Host() const override { return host_; }
    int32_t Port() const override { return port_; }
    void SetKey(std::span<const uint8_t> key) override { keys.emplace_back(key.begin(), key.end()); }
    std::shared_ptr<PendingConnect> BeginConnect() override {
        ++connectStarts;
        // A refused start still counts in connectStarts and leaves pending from the attempt
        // before.
        if (!startWorks) return nullptr;
        pending = std::make_shared<PendingConnect>();
        if (completeAtOnce) Finish();
        return pending;
    }
    // Completes the pending connect (connected when connectWorks).
    void Finish() {
        // Set before Complete, so that the outcome is in place once the attempt reads as complete.
        // A failed attempt completes too, so completion alone does not mean connected.
        connected = connectWorks;
        if (pending) pending->Complete();
    }
    bool IsConnected() const override { return connected; }
    void Send(std::span<const uint8_t> packet) override {
        if (connected)
            sent.emplace_back(packet.begin(), packet.end());
        else
            ++dropped;
    }
    std::optional<std::vector<uint8_t>> TryDequeue() override {
        if (incoming.empty()) return std::nullopt;
        auto p = std::move(incoming.front());
        incoming.pop_front();
        return p;
    }
    // Leaves incoming and pending as they are: packets queued before the close can still be
    // dequeued.
    void Close() override {
        ++closes;
        connected = false;
    }

    void Deliver(uint16_t msgId, uint16_t seq, uint16_t ack, std::vector<uint8_t> body = {}) {
        incoming.push_back(Packet(PacketHeader(msgId, seq, ack), std::move(body)).ToBytes());
    }
    // Counts only packets sent while connected: after one dropped and one sent, index 0 is the
    // second. An index past the end throws std::out_of_range.
    Packet SentPacket(size_t i) const { return *Packet::FromBytes(sent.at(i)); }

    bool startWorks = true;
    bool connectWorks = true;
    bool completeAtOnce = true;
    bool connected = false;
    int connectStarts = 0;
    int closes = 0;
    int dropped = 0;
    std::vector<std::vector<uint8_t>> keys;
    std::vector<std::vector<uint8_t>> sent;
    std::deque<std::vector<uint8_t>> incoming;
    std::shared_ptr<PendingConnect> pending;

  private:
    std::string host_;
    int32_t port_;
};
