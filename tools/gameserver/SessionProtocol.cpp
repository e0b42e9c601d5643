/*
 * Turns a connection's bytes into messages and answers them, playing both the login and the game
 * server. Receive queues whole frames, Work inflates them in bounded steps and passes each message
 * to OnPacket, and Handle picks the method that answers it. Reply numbers the answer and hands it
 * to the link, which later calls Encode to encipher it. A login ticket leads to GameVerify, which
 * binds accid_; the role methods depend on that binding. Sequence and queue state live in the
 * server per account, so they outlast the connection.
 */
#include "SessionProtocol.h"

#include <algorithm>
#include <ctime>

#include "GameServer.h"
#include "ServerLog.h"
#include "net/ProtoCodec.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/proto/RoleMessages.pb.h"
#include "net/protocol/MessageIds.h"

namespace {

// b is after a in 16-bit sequence order.
bool After(uint16_t b, uint16_t a) {
    // The subtraction wraps, so the order survives the counter's overflow: for b = 2 and a =
    // 65535, d is 3 and b is after a. For b = 1 and a = 2, d is 65535, so it is not. Equal numbers
    // give 0 and are not after each other.
    const uint16_t d = static_cast<uint16_t>(b - a);
    return d != 0 && d < 32768;
}

int64_t NowUtcMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t LocalOffsetMs() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace

SessionProtocol::SessionProtocol(GameServer& server, int number, Link& link)
    : server_(server), number_(number), link_(link) {
    // The budget starts full, so a new connection can inflate one second's worth before it is
    // throttled.
    tokens_ = static_cast<double>(server.Options().inflateRate);
}

// Creates the codec on first use, with the server's key. Receive and Encode share this one object,
// each using its own stream of it.
PacketCodec& SessionProtocol::Codec() {
    if (!codec_) {
        codec_ = std::make_unique<PacketCodec>();
        codec_->SetKey(server_.Options().key);
    }
    return *codec_;
}

// Queues a copy of each frame the bytes complete and returns how many there were; zero means that
// the bytes only extended a partial frame. Nothing is inflated or answered until Work runs.
size_t SessionProtocol::Receive(std::span<uint8_t> bytes) {
    size_t completed = 0;
    decoder_.FeedFrames(
        bytes, &Codec().ReceiveStream(), [&](std::span<const uint8_t> payload, bool compressed) {
            frames_.push_back({std::vector<uint8_t>(payload.begin(), payload.end()), compressed});
            ++completed;
        });
    return completed;
}

void SessionProtocol::Refill(Clock::time_point now) {
    const double rate = static_cast<double>(server_.Options().inflateRate);
    // Adds the budget earned since the last call, capped at one second's worth. At a rate of
    // 4194304, a quarter of a second adds 1048576. The first call has no earlier time to count
    // from and only records now, and a time that is not later changes nothing.
    if (refilled_ && now > *refilled_)
        tokens_ = std::min(rate, tokens_ + rate * std::chrono::duration<double>(now - *refilled_).count());
    if (!refilled_ || now > *refilled_) refilled_ = now;
}

// Runs one turn and tells the caller how to go on: Idle when nothing is queued or the session has
// halted, More when the turn's packet or slice limit is used up, Throttled when the inflate budget
// is. A frame may take several turns; inflater_ holds its progress between calls.
SessionProtocol::Step SessionProtocol::Work(Clock::time_point now) {
    const size_t rate = server_.Options().inflateRate;
    Refill(now);
    size_t slice = kSliceBytes;
    int packets = 0;
    while (!halted_) {
        // An unfinished frame is continued before the next one is taken, which keeps messages in
        // the order they arrived.
        if (!inflater_) {
            if (frames_.empty()) return Step::Idle;
            if (packets >= kPacketsPerTurn) return Step::More;
            Frame f = std::move(frames_.front());
            frames_.pop_front();
            // An uncompressed frame uses no inflate budget and counts only towards the packets of
            // this turn.
            if (!f.compressed) {
                ++packets;
                OnPacket(std::move(f.payload));
                continue;
            }
            inflatingSize_ = f.payload.size();
            inflater_ = std::make_unique<SteppedInflater>();
            inflater_->Begin(std::move(f.payload), kMaxPacket);
        }
        if (slice == 0) return Step::More;
        size_t allowed = slice;
        if (rate > 0) {
            // Less than one token buys no whole byte, as the cast below would round it down to
            // zero. The wait is the missing amount divided by the rate: with a rate of 1000,
            // smaller than a slice, and no tokens left, need is 1000 and the wait is one second.
            if (tokens_ < 1) {
                // Wait for a slice's worth (or the whole budget, when that is smaller).
                const double need = static_cast<double>(std::min(kSliceBytes, rate)) - tokens_;
                throttledUntil_ = now + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(need / static_cast<double>(rate)));
                return Step::Throttled;
            }
            allowed = std::min(allowed, static_cast<size_t>(tokens_));
        }
        const SteppedInflater::Status status = inflater_->Step(allowed);
        // Charges what the step reports as its work, not what it was allowed. The min on the next
        // line keeps the unsigned slice from wrapping below zero.
        tokens_ -= static_cast<double>(inflater_->LastStep());
        slice -= std::min(slice, inflater_->LastStep());
        if (status == SteppedInflater::Status::More) continue;
        // Moved out before the packet is handled, so that the next round starts with a new frame.
        // A frame that fails to inflate is logged and skipped, and the session goes on.
        std::unique_ptr<SteppedInflater> done = std::move(inflater_);
        if (status == SteppedInflater::Status::Done) {
            ++packets;
            OnPacket(done->TakeOutput());
        } else {
            Say("session " + std::to_string(number_) + ": a compressed frame of " +
                std::to_string(inflatingSize_) + " bytes was dropped: " + done->Error());
        }
    }
    return Step::Idle;
}

// Counts each message, even one too short for a header, before anything is parsed. With dropAfter
// at 3, messages 1 and 2 are handled and the third closes the session without an answer.
void SessionProtocol::OnPacket(std::vector<uint8_t>&& bytes) {
    ++received_;
    if (server_.Options().dropAfter > 0 && received_ >= server_.Options().dropAfter) {
        Say("session " + std::to_string(number_) + " dropped at message " + std::to_string(received_));
        // Ends the loop in Work, which is still running below this call, and later calls then
        // return Idle. Both fields are settled before the link is told, because Drop may close the
        // connection.
        halted_ = true;
        frames_.clear();
        link_.Drop();
        return;
    }
    auto packet = Packet::FromBytes(bytes);
    if (!packet) {
        Say("session " + std::to_string(number_) + ": a packet of " + std::to_string(bytes.size()) +
            " bytes is shorter than its 6-byte header; dropped");
        return;
    }
    Handle(*packet);
}

// Keeps the receive counter: per account once the game login has bound one, so that a
// re-verification is answered with the last number received before the reconnect.
bool SessionProtocol::Count(const PacketHeader& h, bool reverify) {
    // Until a game login there is no account to keep the number for, so any number is accepted and
    // simply reported back in the next reply.
    if (!accid_) {
        receiveCounter_ = h.seq;
        return true;
    }
    auto& state = server_.StateOf(*accid_);
    if (!reverify) {
        // Repeated or older messages are dropped without an answer, while gaps are accepted: after
        // 10, a second 10 is refused, and 11 or 15 is taken.
        if (!After(h.seq, state.lastReceived)) {
            Say("session " + std::to_string(number_) + " dropped message " + std::to_string(h.msgId) +
                " with seq " + std::to_string(h.seq) + ", not after " + std::to_string(state.lastReceived));
            return false;
        }
        state.lastReceived = h.seq;
    }
    receiveCounter_ = state.lastReceived;
    return true;
}

void SessionProtocol::Handle(const Packet& p) {
    const auto body = std::span<const uint8_t>(p.body);
    // Handled ahead of Count, because the sequence number of a re-verification starts over and
    // would be refused as older than the account's last one.
    switch (p.header.msgId) {
        case MsgId::GameVerifyReq: {
            auto req = ProtoCodec::Deserialize<MsgGameVerifyReq>(body);
            if (!req) return;
            GameVerify(p.header, *req);
            return;
        }
        default:
            break;
    }
    // The number is recorded before the body is parsed, so a message whose body yields no request
    // still counts as received, though it gets no reply.
    if (!Count(p.header, false)) return;
    switch (p.header.msgId) {
        case MsgId::Heartbeat:
            Reply(MsgId::Heartbeat, MsgHeartbeat());
            break;
        case MsgId::LoginVerifyReq:
            if (auto req = ProtoCodec::Deserialize<MsgLoginVerifyReq>(body)) LoginVerify(*req);
            break;
        case MsgId::LoginRolesReq:
            if (auto req = ProtoCodec::Deserialize<MsgLoginRolesReq>(body)) LoginRoles(*req);
            break;
        case MsgId::QueueStatusReq:
            QueuePoll();
            break;
        case MsgId::ListRoleReq:
            ListRoles();
            break;
        case MsgId::CreateRoleReq:
            if (auto req = ProtoCodec::Deserialize<MsgCreateRoleReq>(body)) CreateRole(*req);
            break;
        case MsgId::RemoveRoleReq:
            if (auto req = ProtoCodec::Deserialize<MsgRemoveRoleReq>(body)) RemoveRole(*req);
            break;
        case MsgId::EnterGameReq:
            if (auto req = ProtoCodec::Deserialize<MsgEnterGameReq>(body)) EnterGame(*req);
            break;
        case MsgId::LogoutReq: {
            // Only the notice is sent; the connection stays open and the account stays bound.
            MsgLogoutNotify rep;
            rep.set_reason(MsgLogoutNotify::LoggedOut);
            Reply(MsgId::LogoutNotify, rep);
            break;
        }
        case MsgId::ScriptRpc:
            // The call is echoed: the parsed request goes back as the reply.
            if (auto req = ProtoCodec::Deserialize<MsgScriptRpc>(body)) Reply(MsgId::ScriptRpc, *req);
            break;
        default:
            Say("session " + std::to_string(number_) + ": no handling for message " +
                std::to_string(p.header.msgId));
            break;
    }
}

// Returns the account a ticket stands for, or null if the account is unknown, the token does not
// match or the ticket has expired. The token is computed again from the ticket's own accid and
// expiry, so changing either one breaks the match. No list of issued tickets is needed.
AccountData* SessionProtocol::TicketAccount(const AccountTicket& t) {
    AccountData* account = server_.Data().FindAccount(t.accid());
    if (!account || t.text1() != server_.TicketToken(t.accid(), t.expiretime())) return nullptr;
    // The expiry is in seconds, hence the division; a ticket still counts during the very second
    // it names.
    if (static_cast<int64_t>(t.expiretime()) < NowUtcMs() / 1000) return nullptr;
    return account;
}

// Null until GameVerify has bound an account, which is how the role methods refuse earlier
// requests.
AccountData* SessionProtocol::Account() {
    return accid_ ? server_.Data().FindAccount(*accid_) : nullptr;
}

// Checks the password and issues the ticket that LoginRoles and GameVerify accept. It does not
// bind accid_. The result is set only on failure; success leaves the message's default.
void SessionProtocol::LoginVerify(const MsgLoginVerifyReq& req) {
    MsgLoginVerifyRep rep;
    AccountData* account = server_.Data().FindAccount(req.account());
    if (req.account().empty()) {
        rep.set_result(MsgLoginVerifyRep::InvalidParameters);
    } else if (!account || account->password != req.password()) {
        rep.set_result(MsgLoginVerifyRep::WrongPassword);
    } else {
        // The ticket lasts a day, 86400 seconds. The same expiry must go into both the token and
        // the ticket, or TicketAccount could not reproduce the token.
        const uint64_t expires = static_cast<uint64_t>(NowUtcMs() / 1000 + 86400);
        AccountTicket* t = rep.mutable_ticket();
        t->set_text1(server_.TicketToken(account->accid, expires));
        t->set_accid(account->accid);
        t->set_expiretime(expires);
        t->set_text6("local");
        rep.set_username(account->userName);
        rep.set_sessionid("session-" + std::to_string(account->accid));
        rep.set_userid(account->userId);
        Say("account " + account->account + " verified");
    }
    Reply(MsgId::LoginVerifyRep, rep);
}

void SessionProtocol::LoginRoles(const MsgLoginRolesReq& req) {
    MsgLoginRolesRep rep;
    // The ticket alone identifies the account here, so this works on a connection that never did a
    // game login.
    AccountData* account = req.has_ticket() ? TicketAccount(req.ticket()) : nullptr;
    if (!account) {
        rep.set_result(MsgLoginRolesRep::Failure1);
    } else {
        for (const RoleData& r : account->roles) {
            auto* role = rep.add_roles();
            role->set_zone(r.zone);
            role->set_id(r.id);
            role->set_nickname(r.nickname);
            role->set_level(r.level);
            role->set_timestamp(r.timestamp);
        }
    }
    Reply(MsgId::LoginRolesRep, rep);
}

// Binds the connection to the ticket's account. A first login resets the account's sequence and
// queue state and is followed by the server time and the queue position; a re-verification keeps
// that state and gets only the reply.
void SessionProtocol::GameVerify(const PacketHeader& h, const MsgGameVerifyReq& req) {
    MsgGameVerifyRep rep;
    AccountData* account = req.has_ticket() ? TicketAccount(req.ticket()) : nullptr;
    if (!req.has_ticket())
        rep.set_result(MsgGameVerifyRep::InvalidParameters);
    else if (!account)
        rep.set_result(MsgGameVerifyRep::VerifyFailed);
    // Covers both failures, since a missing ticket leaves account null too. The state kept for
    // accounts is not touched, and the reply reports the request's own number.
    if (!account) {
        receiveCounter_ = h.seq;
        Reply(MsgId::GameVerifyRep, rep);
        return;
    }
    // From here on, Count checks sequence numbers against the account's state.
    accid_ = account->accid;
    auto& state = server_.StateOf(account->accid);
    if (req.firstlogin()) {
        // Clears what an earlier run of the client left behind; otherwise its last number could
        // make the new, lower ones look old.
        state = GameServer::AccountState{};
        state.lastReceived = h.seq;
        state.queueLeft = server_.Options().queue;
    }
    // A re-verification carries sequence number 1, which does not count: the reply tells the
    // client the last number received before its reconnect.
    receiveCounter_ = state.lastReceived;
    Say("account " + account->account + (req.firstlogin() ? " entered the game server" : " re-verified") +
        ", last received " + std::to_string(state.lastReceived));
    Reply(MsgId::GameVerifyRep, rep);
    if (!req.firstlogin()) return;
    MsgServerTimeNotify time;
    const int64_t utc = NowUtcMs();
    time.set_utcmillis(utc);
    // Local time is sent as UTC shifted by the zone's offset: one hour east of UTC adds 3600000
    // ms.
    time.set_localmillis(utc + LocalOffsetMs());
    Reply(MsgId::ServerTimeNotify, time);
    QueueState(state.queueLeft);
}

void SessionProtocol::QueuePoll() {
    if (!accid_) return;
    auto& state = server_.StateOf(*accid_);
    // Each poll moves the account up one place. With a queue of 2, the login reports 2, the first
    // poll 1, and the second reaches 0 and gives permission to enter. Further polls repeat the
    // permission, as the count stops at 0.
    if (state.queueLeft > 0) --state.queueLeft;
    QueueState(state.queueLeft);
}

// The queue position while positions are left, then the permission to enter.
void SessionProtocol::QueueState(int left) {
    if (left > 0) {
        MsgQueueNotify queue;
        queue.set_position(left);
        Reply(MsgId::QueueNotify, queue);
    } else {
        Reply(MsgId::ReadyToEnterGame, MsgReadyToEnterGame());
    }
}

void SessionProtocol::ListRoles() {
    MsgListRoleRep rep;
    AccountData* account = Account();
    if (!account) {
        rep.set_result(MsgListRoleRep::InvalidParameters);
    } else {
        for (const RoleData& r : account->roles) {
            auto* item = rep.add_roles();
            item->set_id(r.id);
            item->set_text2(r.nickname);
            item->set_number3(static_cast<int32_t>(r.role));
        }
    }
    Reply(MsgId::ListRoleRep, rep);
}

void SessionProtocol::CreateRole(const MsgCreateRoleReq& req) {
    MsgCreateRoleRep rep;
    AccountData* account = Account();
    if (!account || req.name().empty()) {
        rep.set_result(MsgCreateRoleRep::InvalidParameters);
        Reply(MsgId::CreateRoleRep, rep);
        return;
    }
    // The new id is one above the largest of accid * 100 and the ids in use. Account 7 without
    // roles gets 701; if its highest role is 705, the next is 706.
    uint64_t id = account->accid * 100;
    for (const RoleData& r : account->roles) {
        // A nickname must be unique within the account; roles of other accounts are not looked at.
        if (r.nickname == req.name()) {
            rep.set_result(MsgCreateRoleRep::UnknownError);
            Reply(MsgId::CreateRoleRep, rep);
            return;
        }
        id = std::max(id, r.id);
    }
    RoleData role;
    role.id = id + 1;
    role.nickname = req.name();
    role.role = static_cast<uint32_t>(req.param());
    role.level = 1;
    role.createTime = static_cast<uint64_t>(NowUtcMs() / 1000);
    role.timestamp = role.createTime;
    // Adds to the server's in-memory data, so the role shows up in later lists, on other
    // connections too.
    account->roles.push_back(role);
    rep.set_id(role.id);
    rep.set_name(role.nickname);
    rep.set_createtime(role.createTime);
    Reply(MsgId::CreateRoleRep, rep);
}

void SessionProtocol::RemoveRole(const MsgRemoveRoleReq& req) {
    MsgRemoveRoleRep rep;
    rep.set_id(req.id());
    AccountData* account = Account();
    // Failure is assumed and replaced only when a role is erased, so an unknown id and an unbound
    // connection get the same answer.
    rep.set_result(MsgRemoveRoleRep::InvalidParameters);
    if (account) {
        for (auto it = account->roles.begin(); it != account->roles.end(); ++it)
            if (it->id == req.id()) {
                // Erasing invalidates the iterator, so the loop has to end here.
                account->roles.erase(it);
                rep.set_result(MsgRemoveRoleRep::Success);
                break;
            }
    }
    Reply(MsgId::RemoveRoleRep, rep);
}

// Answers with the result first and then, for a role of this account, sends its state as a series
// of messages: player info, values, vars and, if it has a guild, the same three for the guild.
void SessionProtocol::EnterGame(const MsgEnterGameReq& req) {
    MsgEnterGameRep rep;
    AccountData* account = Account();
    const RoleData* role = nullptr;
    if (account)
        for (const RoleData& r : account->roles)
            if (r.id == req.id()) role = &r;
    // Reached without a bound account as well as for an id the account does not own.
    if (!role) {
        rep.set_errorcode(MsgEnterGameRep::InvalidParameters);
        Reply(MsgId::EnterGameRep, rep);
        return;
    }
    Reply(MsgId::EnterGameRep, rep);
    MsgPlayerInfoSync info;
    info.set_id(role->id);
    info.set_role(role->role);
    info.set_nickname(role->nickname);
    info.set_autograph(role->autoGraph);
    info.set_createtime(role->createTime);
    Reply(MsgId::PlayerInfoSync, info);
    SyncTables<MsgPlayerValueSync, MsgPlayerVarSync>(MsgId::PlayerValueSync, role->values,
                                                     MsgId::PlayerVarSync, role->vars);
    if (!role->guild) return;
    const GuildData& g = *role->guild;
    MsgGuildInfoSync guild;
    guild.set_id(g.id);
    guild.set_name(g.name);
    guild.set_declaration(g.declaration);
    guild.set_joinlvllimit(g.joinLvlLimit);
    guild.set_number5(g.number5);
    guild.set_number6(g.number6);
    Reply(MsgId::GuildInfoSync, guild);
    SyncTables<MsgGuildValueSync, MsgGuildVarSync>(MsgId::GuildValueSync, g.values, 107, g.vars);
}

// The whole value table (applied without reports) and the whole var table.
template <class ValueSync, class VarSync>
void SessionProtocol::SyncTables(uint16_t valueId, const std::map<uint32_t, int64_t>& values, uint16_t varId,
                                 const std::map<uint64_t, int64_t>& vars) {
    // Both messages are sent even when their tables are empty.
    ValueSync valueSync;
    for (auto [key, value] : values) {
        auto* v = valueSync.add_values();
        v->set_key(key);
        v->set_value(value);
    }
    valueSync.set_reason(-1);
    Reply(valueId, valueSync);
    VarSync varSync;
    for (auto [key, value] : vars) {
        auto* v = varSync.add_vars();
        v->set_key(key);
        v->set_value(value);
    }
    Reply(varId, varSync);
}

// Sends the notice only if a game login has bound an account, and returns whether it did. It does
// not close the connection itself.
bool SessionProtocol::Kick(int reason) {
    if (!accid_) return false;
    MsgLogoutNotify notify;
    notify.set_reason(static_cast<MsgLogoutNotify::Reason>(reason));
    Reply(MsgId::LogoutNotify, notify);
    return true;
}

void SessionProtocol::Reply(uint16_t msgId, const google::protobuf::Message& message) {
    auto body = ProtoCodec::Serialize(message);
    // The counter is raised only after this check, so a message that fails to serialize leaves no
    // gap in the numbers sent.
    if (!body) return;
    // Each reply carries its own number and the last one received. Both are fixed now, even if the
    // link holds the packet back for the reply delay.
    Packet packet(PacketHeader(msgId, ++sendCounter_, receiveCounter_), std::move(*body));
    link_.Reply(packet.ToBytes());
}

// Enciphers a finished packet and adds the frame to out. It is separate from Reply so that the
// link can call it when the packet is due; frames thus pass through the send stream in the order
// they are added to the output.
void SessionProtocol::Encode(const std::vector<uint8_t>& packet, std::vector<uint8_t>& out) {
    frame::Encode(packet, true, &Codec().SendStream(), out);
}
