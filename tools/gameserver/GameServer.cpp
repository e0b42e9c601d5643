#include "GameServer.h"

#include <openssl/evp.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

#include "ServerLog.h"
#include "Session.h"

using asio::ip::tcp;

namespace {

constexpr std::chrono::milliseconds kFirstAcceptPause{10};
constexpr std::chrono::milliseconds kLongestAcceptPause{1000};
constexpr size_t kReadBufferSize = 64 * 1024;

// How often idle connections are looked for: a quarter of the time-out, within 0.1 to 1 second.
std::chrono::milliseconds HousekeepingInterval(int idleSeconds) {
    if (idleSeconds <= 0) return std::chrono::milliseconds(1000);
    return std::clamp(std::chrono::milliseconds(idleSeconds * 250), std::chrono::milliseconds(100),
                      std::chrono::milliseconds(1000));
}

}  // namespace

GameServer::GameServer(asio::io_context& io, ServerOptions options, GameData data)
    : io_(io),
      options_(std::move(options)),
      data_(std::move(data)),
      acceptor_(io),
      readBuffer_(kReadBufferSize),
      acceptTimer_(io),
      housekeeping_(io) {}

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
    ReserveDescriptorRecords();
    Accept();
    Housekeeping();
    return true;
}

// Asio keeps the record it makes for every descriptor it watches, for the next descriptor, as long
// as the loop lives. Made one at a time, at each accept, between the sessions' own allocations,
// those records would keep every page the sessions used from going back to the system once they
// close. So the records for the connection limit are made together first, with placeholder
// descriptors that are closed at once; the sessions reuse them.
void GameServer::ReserveDescriptorRecords() {
    std::vector<asio::posix::stream_descriptor> placeholders;
    placeholders.reserve(static_cast<size_t>(options_.maxConnections));
    for (int i = 0; i < options_.maxConnections; ++i) {
        const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (fd < 0) break;  // as many as the descriptor limit allows
        asio::error_code ec;
        placeholders.emplace_back(io_);
        placeholders.back().assign(fd, ec);
        if (ec) {
            ::close(fd);
            break;
        }
    }
}

void GameServer::Accept() {
    acceptor_.async_accept([this](asio::error_code ec, tcp::socket socket) {
        if (stopping_ || !acceptor_.is_open()) return;
        if (ec) {
            AcceptFailed(ec);
            return;
        }
        if (acceptFailures_ > 0) {
            Say("accepting again after " + std::to_string(acceptFailures_) + " failed attempts");
            acceptFailures_ = 0;
            acceptPause_ = std::chrono::milliseconds(0);
        }
        OnAccepted(std::move(socket));
        Accept();
    });
}

void GameServer::AcceptFailed(const asio::error_code& ec) {
    // A connection the peer reset while it waited to be accepted: nothing is wrong here.
    if (ec == asio::error::connection_aborted || ec == asio::error::operation_aborted) {
        Accept();
        return;
    }
    // Out of descriptors or memory: trying again at once would spin and starve every session.
    // Pause, longer each time, and say so once per episode.
    if (acceptFailures_++ == 0)
        Say("accept failed: " + ec.message() + "; retrying after pauses of up to " +
            std::to_string(kLongestAcceptPause.count()) + " ms until it works again");
    acceptPause_ =
        acceptPause_.count() == 0 ? kFirstAcceptPause : std::min(acceptPause_ * 2, kLongestAcceptPause);
    acceptTimer_.expires_after(acceptPause_);
    acceptTimer_.async_wait([this](asio::error_code waitError) {
        if (!waitError && !stopping_) Accept();
    });
}

void GameServer::OnAccepted(tcp::socket socket) {
    const int number = ++accepted_;
    asio::error_code ignored;
    if (number <= options_.refuse) {
        // Reset at once: the peer's connect completed in the kernel, the connection does not.
        socket.set_option(asio::socket_base::linger(true, 0), ignored);
        socket.close(ignored);
        Say("connection " + std::to_string(number) + " refused");
        return;
    }
    if (options_.maxConnections > 0 && sessions_.size() >= static_cast<size_t>(options_.maxConnections)) {
        if (turnedAway_ < 0) {
            Say("connection limit of " + std::to_string(options_.maxConnections) +
                " reached; new connections are closed until one ends");
            turnedAway_ = 0;
        }
        ++turnedAway_;
        socket.close(ignored);
        return;
    }
    const asio::ip::address address = socket.remote_endpoint(ignored).address();
    Peer& peer = peers_[address];
    if (options_.maxPerPeer > 0 && peer.open >= options_.maxPerPeer) {
        if (peer.turnedAway < 0) {
            Say("peer " + address.to_string() + " holds the limit of " + std::to_string(options_.maxPerPeer) +
                " connections; its new connections are closed until one ends");
            peer.turnedAway = 0;
        }
        ++peer.turnedAway;
        socket.close(ignored);
        return;
    }
    ++peer.open;
    socket.set_option(tcp::no_delay(true), ignored);
    auto session = std::make_shared<Session>(*this, std::move(socket), number, address);
    sessions_.insert(session);
    sessionPeak_ = std::max(sessionPeak_, sessions_.size());
    session->Start();
}

void GameServer::Forget(Session* session) {
    for (auto it = sessions_.begin(); it != sessions_.end(); ++it)
        if (it->get() == session) {
            // Keep the session alive until the handler that closed it returns.
            asio::post(io_, [keep = *it] {});
            sessions_.erase(it);
            if (auto peer = peers_.find(session->PeerAddress()); peer != peers_.end()) {
                if (peer->second.turnedAway >= 0)
                    Say("peer " + peer->first.to_string() + " is below its limit again; " +
                        std::to_string(peer->second.turnedAway) + " connections were closed meanwhile");
                peer->second.turnedAway = -1;
                if (--peer->second.open <= 0) peers_.erase(peer);
            }
            break;
        }
    if (turnedAway_ >= 0 && sessions_.size() < static_cast<size_t>(options_.maxConnections)) {
        Say("below the connection limit again; " + std::to_string(turnedAway_) +
            " connections were closed meanwhile");
        turnedAway_ = -1;
    }
    MaybeFinishStop();
}

void GameServer::Housekeeping() {
    housekeeping_.expires_after(HousekeepingInterval(options_.idleSeconds));
    housekeeping_.async_wait([this](asio::error_code ec) {
        if (ec || stopping_) return;
        CloseIdleSessions();
        ReleaseMemory();
        Housekeeping();
    });
}

void GameServer::CloseIdleSessions() {
    if (options_.idleSeconds <= 0) return;
    const auto since = Session::Clock::now() - std::chrono::seconds(options_.idleSeconds);
    std::vector<std::shared_ptr<Session>> idle;
    for (const auto& s : sessions_)
        if (s->IdleSince(since)) idle.push_back(s);
    for (const auto& s : idle) {
        Say("session " + std::to_string(s->Number()) + " sent no whole frame for " +
            std::to_string(options_.idleSeconds) + " s; closed");
        s->CloseNow();
    }
}

// The allocator keeps what closed sessions freed for reuse; once at most half as many sessions
// are open as at a peak of some size, the free pages go back to the system.
void GameServer::ReleaseMemory() {
    constexpr size_t kWorthTrimming = 16;
    if (sessionPeak_ < kWorthTrimming || sessions_.size() * 2 > sessionPeak_) return;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    sessionPeak_ = sessions_.size();
}

size_t GameServer::KillSessions() {
    const auto sessions = sessions_;
    for (const auto& s : sessions)
        s->Kill();
    return sessions.size();
}

size_t GameServer::KickSessions(int reason) {
    size_t told = 0;
    for (const auto& s : sessions_)
        told += s->Kick(reason) ? 1 : 0;
    return told;
}

void GameServer::Stop(std::function<void()> done) {
    stopped_ = std::move(done);
    stopping_ = true;
    asio::error_code ec;
    acceptor_.close(ec);
    acceptTimer_.cancel();
    housekeeping_.cancel();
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
