#pragma once
#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameData.h"
#include "net/CipherKey.h"

struct ServerOptions {
    uint16_t port = 0;
    CipherKey key = DefaultCipherKey();
    int refuse = 0;     // the first N connections are reset as soon as they are accepted
    int dropAfter = 0;  // a connection is closed when its Nth message arrives, unanswered (0: never)
    int delayMs = 0;    // every reply leaves this long after the message that caused it
    int queue = 0;      // queue positions a first game login waits through before it may enter
    // Bytes per second that one connection's compressed frames may inflate to (at most one
    // second's worth at once); beyond it the connection waits (0: no limit).
    size_t inflateRate = 4u << 20;
    // A connection from which no whole frame has arrived for this long is closed (0: never): bytes
    // that complete no frame keep nothing open. The client sends at least a heartbeat every 10
    // seconds once in the game.
    int idleSeconds = 60;
    // Connections beyond this many are closed as soon as they are accepted.
    int maxConnections = 1000;
    // Connections from one peer address beyond this many at once are closed as soon as they are
    // accepted, so that one peer cannot take every connection (a client holds two at most).
    int maxPerPeer = 32;
};

class Session;

// The local game server: one event loop, any number of sessions, bound to 127.0.0.1. It plays
// both the login server and the game server over the client's frame format, cipher and messages.
//
// It stays answering under load: each connection is served in turns with an inflate budget of
// its own (SessionProtocol), idle connections are closed after a time-out and cost no read
// buffer, connections beyond the limit, or beyond one peer address's limit, are closed at once,
// and an accept that fails (out of descriptors or memory) is retried after a growing pause
// instead of at once. The memory of closed connections is handed back to the system.
class GameServer {
  public:
    // What the server remembers of an account across its connections, so that a client that
    // reconnects and re-verifies is told the last sequence number the server received from it.
    struct AccountState {
        uint16_t lastReceived = 0;
        int queueLeft = 0;
    };

    GameServer(asio::io_context& io, ServerOptions options, GameData data);
    ~GameServer();

    bool Listen(std::string& error);
    uint16_t Port() const { return port_; }
    // Ends every session: replies already made are written first, then the socket is closed.
    size_t KillSessions();
    // Tells every session in the game that the server logs it out for the reason; the number told.
    size_t KickSessions(int reason);
    // Stops accepting, ends every session, and calls done once they are all closed (or after a
    // short grace period).
    void Stop(std::function<void()> done);

    const ServerOptions& Options() const { return options_; }
    GameData& Data() { return data_; }
    AccountState& StateOf(uint64_t accid) { return accounts_[accid]; }
    bool HasState(uint64_t accid) const { return accounts_.count(accid) != 0; }
    size_t SessionCount() const { return sessions_.size(); }
    void Forget(Session* session);
    // The one buffer every session reads into (the loop runs one handler at a time).
    std::vector<uint8_t>& ReadBuffer() { return readBuffer_; }

    // The token a ticket carries; tickets are checked against it, so a restarted server still
    // accepts the tickets of the run before.
    std::string TicketToken(uint64_t accid, uint64_t expiretime) const;

  private:
    void ReserveDescriptorRecords();
    void Accept();
    void OnAccepted(asio::ip::tcp::socket socket);
    void AcceptFailed(const asio::error_code& ec);
    void Housekeeping();
    void CloseIdleSessions();
    void ReleaseMemory();
    void MaybeFinishStop();

    asio::io_context& io_;
    ServerOptions options_;
    GameData data_;
    asio::ip::tcp::acceptor acceptor_;
    uint16_t port_ = 0;
    int accepted_ = 0;
    std::set<std::shared_ptr<Session>> sessions_;
    std::map<uint64_t, AccountState> accounts_;
    std::vector<uint8_t> readBuffer_;
    std::function<void()> stopped_;
    std::unique_ptr<asio::steady_timer> stopTimer_;
    // Accept failures: the pause before the next try, and the failures of the current episode.
    asio::steady_timer acceptTimer_;
    std::chrono::milliseconds acceptPause_{0};
    int acceptFailures_ = 0;
    // Connections closed at the limit during the current episode (-1: under the limit).
    int turnedAway_ = -1;
    // The open connections of each peer address, and those closed at its limit during its
    // current episode (-1: under it).
    struct Peer {
        int open = 0;
        int turnedAway = -1;
    };
    std::map<asio::ip::address, Peer> peers_;
    asio::steady_timer housekeeping_;
    size_t sessionPeak_ = 0;
    bool stopping_ = false;
};
