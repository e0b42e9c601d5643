#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"
#include "net/CipherKey.h"
#include "net/NetConnection.h"
#include "net/Packet.h"

namespace google::protobuf {
class Message;
}

class HeartbeatMonitor;

// The one network client: at most one connection at a time, to the login server or the game
// server. Numbers every message it sends (sequence and acknowledgement, 16 bits each), keeps the
// messages marked as important until the server acknowledges them and resends them after a
// reconnect, and hands every received message to the dispatcher on the main thread, once per
// frame, in its update. Lives on a scene object named "Net" that survives scene changes.
//
// Everything runs on the main thread; only the connection's reader thread fills the receive
// queue that the update drains.
class Net : public engine::Component {
  public:
    using ConnectionFactory =
        std::function<std::shared_ptr<NetConnection>(const std::string& host, int32_t port, bool compress)>;

    // The component on the first object found in the loaded scenes, or a new object "Net" with
    // one, kept across scene changes.
    static Net& Instance();

    // Tries the addresses ("host:port") in random order until one connects; the caller's list is
    // shuffled in place by this call. Run the routine to its end, then read Connected.
    engine::Routine Open(std::vector<std::string>& urls);
    // Closes any connection, opens a new one (compression on) and runs Connect.
    engine::Routine Open(std::string host, int32_t port);
    // Reconnects the current connection object, keeping the counters and the pending packets;
    // keys both cipher streams afresh first. Without a connection object it ends at once.
    engine::Routine Connect();
    bool Connected() const { return connected_; }

    // Numbers, encodes and sends one message; with keep, the packet stays pending until
    // acknowledged (even when it could not be written). Between ResetSeqAndWaitRestore and the
    // next received packet only the re-verifying packet is written; the others wait as on a
    // connection that is down.
    void Send(uint16_t msgId, const google::protobuf::Message& message, bool keep);
    // Resends every pending packet with fresh numbers; they stay pending.
    void RetransCmd();
    // The next received packet sets the send counter to its acknowledgement.
    void ResetSeqAndWaitRestore();
    // While on, sent packets carry sequence number 1 and leave the send counter alone.
    void SetUseReverifyingSeq(bool on);
    // Ends the connection for good: counters to 0, pending packets dropped, heartbeat stopped,
    // no disconnect report.
    void Close();
    // Closes the socket but keeps the connection object, counters and pending packets; the loss
    // is reported at the end of the next update.
    void Disconnect();
    void StartHeartBeat();
    void CloseHeartBeat();

    // Called once when a lost connection is noticed (at the end of a drain).
    engine::Delegate<void()> OnDisconnectHandler;

    // The key given to the connection at every connect (DefaultCipherKey unless set).
    void SetCipherKey(const CipherKey& key) { cipherKey_ = key; }
    // Replaces how connections are made (tests); the default makes a TcpConnection.
    void SetConnectionFactory(ConnectionFactory factory);

    uint16_t SendCounter() const { return sendCounter_; }
    uint16_t ReceiveCounter() const { return receiveCounter_; }
    const std::deque<Packet>& PendingPackets() const { return pending_; }
    HeartbeatMonitor* HeartBeat() const { return heartbeat_.get(); }
    NetConnection* Connection() const { return connection_.get(); }

    void OnUpdate() override;
    void OnDestroy() override;

  private:
    engine::Routine OpenList(std::vector<std::string> urls);
    void SendRaw(const Packet& packet);
    void Process(const Packet& packet);

    std::shared_ptr<NetConnection> connection_;
    std::shared_ptr<HeartbeatMonitor> heartbeat_;
    bool waitRestore_ = false;
    bool reverifying_ = false;
    uint16_t sendCounter_ = 0;
    uint16_t receiveCounter_ = 0;
    std::deque<Packet> pending_;
    CipherKey cipherKey_ = DefaultCipherKey();
    bool connected_ = false;
    ConnectionFactory factory_;
};
