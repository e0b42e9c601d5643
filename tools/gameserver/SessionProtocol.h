#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "SteppedInflater.h"
#include "net/FrameCodec.h"
#include "net/Packet.h"
#include "net/PacketCodec.h"

namespace google::protobuf {
class Message;
}
class GameServer;
class MsgCreateRoleReq;
class MsgEnterGameReq;
class MsgGameVerifyReq;
class MsgLoginRolesReq;
class MsgLoginVerifyReq;
class MsgRemoveRoleReq;
class AccountTicket;
struct AccountData;

// The protocol side of one client connection, without a socket: received bytes in (deciphered
// and cut into frames), the packets they hold handled in order, reply packets out through its
// link. Handling is done in turns (Work), so that one connection cannot keep the server's only
// thread from the others:
// - a turn handles at most kPacketsPerTurn packets and inflates at most kSliceBytes;
// - compressed frames inflate against a budget of the connection's own, refilled at the
//   server's inflate rate (bytes per second, one second's worth at most); when it is spent the
//   turn ends as Throttled until ThrottledUntil.
class SessionProtocol {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kSliceBytes = 256 * 1024;
    static constexpr int kPacketsPerTurn = 64;
    // The largest packet a compressed frame may inflate to: the client's own limit.
    static constexpr size_t kMaxPacket = frame::kMaxInflatedSize;

    // What the protocol asks of its connection.
    class Link {
      public:
        virtual ~Link() = default;
        // One reply packet, in order; the link frames it with Encode when it writes it.
        virtual void Reply(std::vector<uint8_t>&& packet) = 0;
        // Close now, unanswered (the drop-after switch); Work hands on nothing more after it.
        virtual void Drop() = 0;
    };

    enum class Step { Idle, More, Throttled };

    SessionProtocol(GameServer& server, int number, Link& link);

    int Number() const { return number_; }
    // Tells a session that has passed the game server's verification that the server logs it out
    // (message 16 with the reason); false for any other session.
    bool Kick(int reason);
    // Deciphers received bytes in place and queues the frames they complete; their number.
    size_t Receive(std::span<uint8_t> bytes);
    // One turn of handling. Idle: nothing is left; More: call again after the others had their
    // turn; Throttled: call again at ThrottledUntil.
    Step Work(Clock::time_point now);
    Clock::time_point ThrottledUntil() const { return throttledUntil_; }
    // Received frames wait to be handled.
    bool Busy() const { return !frames_.empty() || inflater_ != nullptr; }
    // Part of a frame has arrived and the rest has not.
    bool MidFrame() const { return decoder_.MidFrame(); }
    // Appends the enciphered frame of one reply packet; frames are enciphered in the order written.
    void Encode(const std::vector<uint8_t>& packet, std::vector<uint8_t>& out);

  private:
    struct Frame {
        std::vector<uint8_t> payload;
        bool compressed = false;
    };

    void Refill(Clock::time_point now);
    void OnPacket(std::vector<uint8_t>&& bytes);
    bool Count(const PacketHeader& h, bool reverify);
    void Handle(const Packet& p);
    AccountData* TicketAccount(const AccountTicket& t);
    AccountData* Account();
    void LoginVerify(const MsgLoginVerifyReq& req);
    void LoginRoles(const MsgLoginRolesReq& req);
    void GameVerify(const PacketHeader& h, const MsgGameVerifyReq& req);
    void QueuePoll();
    void QueueState(int left);
    void ListRoles();
    void CreateRole(const MsgCreateRoleReq& req);
    void RemoveRole(const MsgRemoveRoleReq& req);
    void EnterGame(const MsgEnterGameReq& req);
    template <class ValueSync, class VarSync>
    void SyncTables(uint16_t valueId, const std::map<uint32_t, int64_t>& values, uint16_t varId,
                    const std::map<uint64_t, int64_t>& vars);
    void Reply(uint16_t msgId, const google::protobuf::Message& message);

    GameServer& server_;
    const int number_;
    Link& link_;
    PacketCodec& Codec();

    // What a connection holds while nothing happens is small: the cipher streams are keyed when
    // the first byte arrives, the queue allocates nothing while empty, and the inflater lives as
    // long as one compressed frame.
    std::unique_ptr<PacketCodec> codec_;
    frame::Decoder decoder_;
    std::list<Frame> frames_;
    std::unique_ptr<SteppedInflater> inflater_;
    size_t inflatingSize_ = 0;
    double tokens_ = 0;
    std::optional<Clock::time_point> refilled_;
    Clock::time_point throttledUntil_{};
    bool halted_ = false;
    int received_ = 0;
    uint16_t sendCounter_ = 0;
    uint16_t receiveCounter_ = 0;
    std::optional<uint64_t> accid_;
};
