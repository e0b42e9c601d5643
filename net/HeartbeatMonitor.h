#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/world/Routine.h"
#include "net/protocol/MessageIds.h"

class Net;

enum class HeartbeatState : int32_t { None = 0, Idle = 1, AwaitingReply = 2 };

// Watches the traffic of the network client once the player is in the game: sends a heartbeat
// (message 1, empty, not kept) when nothing was received or nothing was sent for more than
// 10000 ms, and disconnects when nothing at all arrives within 5000 ms after a heartbeat. Runs as
// a routine on the network client's component, main thread only.
class HeartbeatMonitor : public std::enable_shared_from_this<HeartbeatMonitor> {
  public:
    static constexpr uint16_t HeartbeatMsgId = MsgId::Heartbeat;
    static constexpr uint64_t QuietIntervalMs = 10000;
    static constexpr uint64_t ReplyTimeoutMs = 5000;

    explicit HeartbeatMonitor(Net& net) : net_(&net) {}

    // The routine keeps the monitor alive until it ends.
    engine::Routine Run();
    // The routine ends at its next resumption.
    void Stop() { stopped_ = true; }
    void OnSend();
    void OnReceive();

    HeartbeatState State() const { return state_; }
    bool Stopped() const { return stopped_; }

  private:
    static engine::Routine Loop(std::shared_ptr<HeartbeatMonitor> self);
    void SendHeartbeat();
    void RemoveStopHandler();

    uint64_t lastSend_ = 0;
    uint64_t lastReceive_ = 0;
    uint64_t heartbeatSent_ = 0;
    bool stopped_ = false;
    HeartbeatState state_ = HeartbeatState::None;
    engine::Handle<Net> net_;
    engine::ListenerKey stopKey_{};
};
