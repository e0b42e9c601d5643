#include "GameServer.h"

#include <openssl/evp.h>

#include <ctime>
#include <deque>
#include <vector>

#include "engine/base/Log.h"
#include "net/FrameCodec.h"
#include "net/Packet.h"
#include "net/PacketCodec.h"
#include "net/ProtoCodec.h"
#include "net/proto/LoginMessages.pb.h"
#include "net/proto/RoleMessages.pb.h"

using asio::ip::tcp;

namespace {

// b is after a in 16-bit sequence order.
bool After(uint16_t b, uint16_t a) {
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

void Say(const std::string& line) {
    engine::Log::Info("[gameserver] " + line);
}

}  // namespace

// One client connection.
class Session : public std::enable_shared_from_this<Session> {
  public:
    Session(GameServer& server, tcp::socket socket, int number)
        : server_(server), socket_(std::move(socket)), timer_(socket_.get_executor()), number_(number) {
        codec_.SetKey(server.Options().key);
        buffer_.resize(64 * 1024);
    }

    void Start() { Read(); }

    // Writes what has been answered already (delayed replies included), then closes.
    void Kill() {
        if (closing_) return;
        closing_ = true;
        timer_.cancel();
        while (!delayed_.empty()) {
            Frame(delayed_.front().packet);
            delayed_.pop_front();
        }
        if (!writing_ && out_.empty()) CloseNow();
        else Write();
    }

    void CloseNow() {
        if (closed_) return;
        closed_ = true;
        asio::error_code ec;
        socket_.shutdown(tcp::socket::shutdown_both, ec);
        socket_.close(ec);
        timer_.cancel();
        server_.Forget(this);
    }

  private:
    struct Delayed {
        std::chrono::steady_clock::time_point due;
        std::vector<uint8_t> packet;
    };

    void Read() {
        auto self = shared_from_this();
        socket_.async_read_some(asio::buffer(buffer_), [this, self](asio::error_code ec, size_t n) {
            if (closed_) return;
            if (ec) {
                if (decoder_.MidFrame()) Say("session " + std::to_string(number_) + " ended in the middle of a frame");
                Say("session " + std::to_string(number_) + " closed by the client");
                if (closing_) return;
                CloseNow();
                return;
            }
            if (!closing_) {
                decoder_.Feed({buffer_.data(), n}, &codec_.ReceiveStream(),
                              [this](std::vector<uint8_t>&& packet) { OnPacket(std::move(packet)); });
            }
            if (!closed_ && !closing_) Read();
        });
    }

    void OnPacket(std::vector<uint8_t>&& bytes) {
        if (closing_ || closed_) return;
        ++received_;
        if (server_.Options().dropAfter > 0 && received_ >= server_.Options().dropAfter) {
            Say("session " + std::to_string(number_) + " dropped at message " + std::to_string(received_));
            closing_ = true;
            CloseNow();
            return;
        }
        auto packet = Packet::FromBytes(bytes);
        if (!packet) return;
        Handle(*packet);
    }

    // Keeps the receive counter: per account once the game login has bound one, so that a
    // re-verification is answered with the last number received before the reconnect.
    bool Count(const PacketHeader& h, bool reverify) {
        if (!accid_) {
            receiveCounter_ = h.seq;
            return true;
        }
        auto& state = server_.StateOf(*accid_);
        if (!reverify) {
            if (!After(h.seq, state.lastReceived)) {
                Say("session " + std::to_string(number_) + " dropped message " + std::to_string(h.msgId) + " with seq " +
                    std::to_string(h.seq) + ", not after " + std::to_string(state.lastReceived));
                return false;
            }
            state.lastReceived = h.seq;
        }
        receiveCounter_ = state.lastReceived;
        return true;
    }

    void Handle(const Packet& p) {
        const auto body = std::span<const uint8_t>(p.body);
        switch (p.header.msgId) {
            case 5: {
                auto req = ProtoCodec::Deserialize<MsgGameVerifyReq>(body);
                if (!req) return;
                GameVerify(p.header, *req);
                return;
            }
            default:
                break;
        }
        if (!Count(p.header, false)) return;
        switch (p.header.msgId) {
            case 1:
                Reply(1, MsgHeartbeat());
                break;
            case 3:
                if (auto req = ProtoCodec::Deserialize<MsgLoginVerifyReq>(body)) LoginVerify(*req);
                break;
            case 23:
                if (auto req = ProtoCodec::Deserialize<MsgLoginRolesReq>(body)) LoginRoles(*req);
                break;
            case 21:
                QueuePoll();
                break;
            case 7:
                ListRoles();
                break;
            case 9:
                if (auto req = ProtoCodec::Deserialize<MsgCreateRoleReq>(body)) CreateRole(*req);
                break;
            case 11:
                if (auto req = ProtoCodec::Deserialize<MsgRemoveRoleReq>(body)) RemoveRole(*req);
                break;
            case 13:
                if (auto req = ProtoCodec::Deserialize<MsgEnterGameReq>(body)) EnterGame(*req);
                break;
            case 15: {
                MsgLogoutNotify rep;
                rep.set_reason(MsgLogoutNotify::LoggedOut);
                Reply(16, rep);
                break;
            }
            case 101:
                if (auto req = ProtoCodec::Deserialize<MsgScriptRpc>(body)) Reply(101, *req);
                break;
            default:
                Say("session " + std::to_string(number_) + ": no handling for message " + std::to_string(p.header.msgId));
                break;
        }
    }

    AccountData* TicketAccount(const AccountTicket& t) {
        AccountData* account = server_.Data().FindAccount(t.accid());
        if (!account || t.text1() != server_.TicketToken(t.accid(), t.expiretime())) return nullptr;
        if (static_cast<int64_t>(t.expiretime()) < NowUtcMs() / 1000) return nullptr;
        return account;
    }

    AccountData* Account() { return accid_ ? server_.Data().FindAccount(*accid_) : nullptr; }

    void LoginVerify(const MsgLoginVerifyReq& req) {
        MsgLoginVerifyRep rep;
        AccountData* account = server_.Data().FindAccount(req.account());
        if (req.account().empty()) {
            rep.set_result(MsgLoginVerifyRep::InvalidParameters);
        } else if (!account || account->password != req.password()) {
            rep.set_result(MsgLoginVerifyRep::WrongPassword);
        } else {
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
        Reply(4, rep);
    }

    void LoginRoles(const MsgLoginRolesReq& req) {
        MsgLoginRolesRep rep;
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
        Reply(24, rep);
    }

    void GameVerify(const PacketHeader& h, const MsgGameVerifyReq& req) {
        MsgGameVerifyRep rep;
        AccountData* account = req.has_ticket() ? TicketAccount(req.ticket()) : nullptr;
        if (!req.has_ticket()) rep.set_result(MsgGameVerifyRep::InvalidParameters);
        else if (!account) rep.set_result(MsgGameVerifyRep::VerifyFailed);
        if (!account) {
            receiveCounter_ = h.seq;
            Reply(6, rep);
            return;
        }
        accid_ = account->accid;
        auto& state = server_.StateOf(account->accid);
        if (req.firstlogin()) {
            state = GameServer::AccountState{};
            state.lastReceived = h.seq;
            state.queueLeft = server_.Options().queue;
        }
        // A re-verification carries sequence number 1, which does not count: the reply tells the
        // client the last number received before its reconnect.
        receiveCounter_ = state.lastReceived;
        Say("account " + account->account + (req.firstlogin() ? " entered the game server" : " re-verified") +
            ", last received " + std::to_string(state.lastReceived));
        Reply(6, rep);
        if (!req.firstlogin()) return;
        MsgServerTimeNotify time;
        const int64_t utc = NowUtcMs();
        time.set_utcmillis(utc);
        time.set_localmillis(utc + LocalOffsetMs());
        Reply(19, time);
        QueueState(state.queueLeft);
    }

    void QueuePoll() {
        if (!accid_) return;
        auto& state = server_.StateOf(*accid_);
        if (state.queueLeft > 0) --state.queueLeft;
        QueueState(state.queueLeft);
    }

    // The queue position while positions are left, then the permission to enter.
    void QueueState(int left) {
        if (left > 0) {
            MsgQueueNotify queue;
            queue.set_position(left);
            Reply(22, queue);
        } else {
            Reply(20, MsgReadyToEnterGame());
        }
    }

    void ListRoles() {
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
        Reply(8, rep);
    }

    void CreateRole(const MsgCreateRoleReq& req) {
        MsgCreateRoleRep rep;
        AccountData* account = Account();
        if (!account || req.name().empty()) {
            rep.set_result(MsgCreateRoleRep::InvalidParameters);
            Reply(10, rep);
            return;
        }
        uint64_t id = account->accid * 100;
        for (const RoleData& r : account->roles) {
            if (r.nickname == req.name()) {
                rep.set_result(MsgCreateRoleRep::UnknownError);
                Reply(10, rep);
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
        account->roles.push_back(role);
        rep.set_id(role.id);
        rep.set_name(role.nickname);
        rep.set_createtime(role.createTime);
        Reply(10, rep);
    }

    void RemoveRole(const MsgRemoveRoleReq& req) {
        MsgRemoveRoleRep rep;
        rep.set_id(req.id());
        AccountData* account = Account();
        rep.set_result(MsgRemoveRoleRep::InvalidParameters);
        if (account) {
            for (auto it = account->roles.begin(); it != account->roles.end(); ++it)
                if (it->id == req.id()) {
                    account->roles.erase(it);
                    rep.set_result(MsgRemoveRoleRep::Success);
                    break;
                }
        }
        Reply(12, rep);
    }

    void EnterGame(const MsgEnterGameReq& req) {
        MsgEnterGameRep rep;
        AccountData* account = Account();
        const RoleData* role = nullptr;
        if (account)
            for (const RoleData& r : account->roles)
                if (r.id == req.id()) role = &r;
        if (!role) {
            rep.set_errorcode(MsgEnterGameRep::InvalidParameters);
            Reply(14, rep);
            return;
        }
        Reply(14, rep);
        MsgPlayerInfoSync info;
        info.set_id(role->id);
        info.set_role(role->role);
        info.set_nickname(role->nickname);
        info.set_autograph(role->autoGraph);
        info.set_createtime(role->createTime);
        Reply(102, info);
        SyncTables<MsgPlayerValueSync, MsgPlayerVarSync>(103, role->values, 104, role->vars);
        if (!role->guild) return;
        const GuildData& g = *role->guild;
        MsgGuildInfoSync guild;
        guild.set_id(g.id);
        guild.set_name(g.name);
        guild.set_declaration(g.declaration);
        guild.set_joinlvllimit(g.joinLvlLimit);
        guild.set_number5(g.number5);
        guild.set_number6(g.number6);
        Reply(105, guild);
        SyncTables<MsgGuildValueSync, MsgGuildVarSync>(106, g.values, 107, g.vars);
    }

    // The whole value table (applied without reports) and the whole var table.
    template <class ValueSync, class VarSync>
    void SyncTables(uint16_t valueId, const std::map<uint32_t, int64_t>& values, uint16_t varId,
                    const std::map<uint64_t, int64_t>& vars) {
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

    void Reply(uint16_t msgId, const google::protobuf::Message& message) {
        auto body = ProtoCodec::Serialize(message);
        if (!body) return;
        Packet packet(PacketHeader(msgId, ++sendCounter_, receiveCounter_), std::move(*body));
        const int delay = server_.Options().delayMs;
        if (delay <= 0) {
            Frame(packet.ToBytes());
            Write();
            return;
        }
        delayed_.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(delay), packet.ToBytes()});
        if (delayed_.size() == 1) ArmTimer();
    }

    void ArmTimer() {
        if (delayed_.empty()) return;
        timer_.expires_at(delayed_.front().due);
        auto self = shared_from_this();
        timer_.async_wait([this, self](asio::error_code ec) {
            if (ec || closed_) return;
            const auto now = std::chrono::steady_clock::now();
            while (!delayed_.empty() && delayed_.front().due <= now) {
                Frame(delayed_.front().packet);
                delayed_.pop_front();
            }
            Write();
            ArmTimer();
        });
    }

    // Frames are enciphered in the order they are written.
    void Frame(const std::vector<uint8_t>& packet) { frame::Encode(packet, true, &codec_.SendStream(), out_); }

    void Write() {
        if (writing_ || closed_) return;
        if (out_.empty()) {
            if (closing_) CloseNow();
            return;
        }
        writing_ = true;
        writingBuffer_.swap(out_);
        out_.clear();
        auto self = shared_from_this();
        asio::async_write(socket_, asio::buffer(writingBuffer_), [this, self](asio::error_code ec, size_t) {
            writing_ = false;
            writingBuffer_.clear();
            if (closed_) return;
            if (ec) {
                Say("session " + std::to_string(number_) + " write failed: " + ec.message());
                CloseNow();
                return;
            }
            Write();
        });
    }

    GameServer& server_;
    tcp::socket socket_;
    asio::steady_timer timer_;
    const int number_;
    PacketCodec codec_;
    frame::Decoder decoder_;
    std::vector<uint8_t> buffer_;
    std::vector<uint8_t> out_;
    std::vector<uint8_t> writingBuffer_;
    std::deque<Delayed> delayed_;
    bool writing_ = false;
    bool closing_ = false;
    bool closed_ = false;
    int received_ = 0;
    uint16_t sendCounter_ = 0;
    uint16_t receiveCounter_ = 0;
    std::optional<uint64_t> accid_;
};

GameServer::GameServer(asio::io_context& io, ServerOptions options, GameData data)
    : io_(io), options_(std::move(options)), data_(std::move(data)), acceptor_(io) {}

GameServer::~GameServer() = default;

bool GameServer::Listen(std::string& error) {
    asio::error_code ec;
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), options_.port);
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port) + ": " + ec.message();
        return false;
    }
    port_ = acceptor_.local_endpoint().port();
    Accept();
    return true;
}

void GameServer::Accept() {
    acceptor_.async_accept([this](asio::error_code ec, tcp::socket socket) {
        if (ec) {
            if (ec != asio::error::operation_aborted) Say("accept failed: " + ec.message());
            if (!acceptor_.is_open()) return;
            Accept();
            return;
        }
        const int number = ++accepted_;
        if (number <= options_.refuse) {
            // Reset at once: the peer's connect completed in the kernel, the connection does not.
            asio::error_code ignored;
            socket.set_option(asio::socket_base::linger(true, 0), ignored);
            socket.close(ignored);
            Say("connection " + std::to_string(number) + " refused");
        } else {
            socket.set_option(tcp::no_delay(true), ec);
            auto session = std::make_shared<Session>(*this, std::move(socket), number);
            sessions_.insert(session);
            session->Start();
        }
        Accept();
    });
}

void GameServer::Forget(Session* session) {
    for (auto it = sessions_.begin(); it != sessions_.end(); ++it)
        if (it->get() == session) {
            // Keep the session alive until the handler that closed it returns.
            asio::post(io_, [keep = *it] {});
            sessions_.erase(it);
            break;
        }
    MaybeFinishStop();
}

size_t GameServer::KillSessions() {
    const auto sessions = sessions_;
    for (const auto& s : sessions)
        s->Kill();
    return sessions.size();
}

void GameServer::Stop(std::function<void()> done) {
    stopped_ = std::move(done);
    asio::error_code ec;
    acceptor_.close(ec);
    KillSessions();
    stopTimer_ = std::make_unique<asio::steady_timer>(io_, std::chrono::seconds(2));
    stopTimer_->async_wait([this](asio::error_code ec) {
        if (ec) return;
        for (const auto& s : std::set<std::shared_ptr<Session>>(sessions_))
            s->CloseNow();
        MaybeFinishStop();
    });
    MaybeFinishStop();
}

void GameServer::MaybeFinishStop() {
    if (!stopped_ || !sessions_.empty()) return;
    if (stopTimer_) stopTimer_->cancel();
    auto done = std::move(stopped_);
    stopped_ = nullptr;
    done();
}

std::string GameServer::TicketToken(uint64_t accid, uint64_t expiretime) const {
    const std::string text = data_.secret + ":" + std::to_string(accid) + ":" + std::to_string(expiretime);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (unsigned int i = 0; i < 16 && i < length; ++i) {
        token += hex[digest[i] >> 4];
        token += hex[digest[i] & 15];
    }
    return token;
}
