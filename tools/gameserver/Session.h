#pragma once
#include <asio.hpp>

#include <chrono>
#include <list>
#include <memory>
#include <vector>

#include "SessionProtocol.h"

class GameServer;

// One client connection on the server's event loop: its protocol, fed from the socket, and the
// writes of its replies (after the server's reply delay, when one is set).
//
// An idle connection holds no read buffer: it waits for the socket to become readable and then
// reads into the server's one buffer. While received frames wait to be handled (the protocol's
// turns, its inflate budget) nothing more is read, so a client that sends faster than its
// connection is served is held back by TCP instead of by the server's memory.
class Session : public std::enable_shared_from_this<Session>, private SessionProtocol::Link {
  public:
    using Clock = std::chrono::steady_clock;

    Session(GameServer& server, asio::ip::tcp::socket socket, int number, asio::ip::address peer);

    int Number() const { return protocol_.Number(); }
    const asio::ip::address& PeerAddress() const { return peer_; }
    void Start();
    // Writes what has been answered already (delayed replies included), then closes.
    void Kill();
    // The server's logout notice with the reason, to a session in the game; false otherwise.
    bool Kick(int reason) { return protocol_.Kick(reason); }
    void CloseNow();
    // No whole frame has arrived since then and nothing waits to be handled.
    bool IdleSince(Clock::time_point since) const { return !protocol_.Busy() && lastFrame_ < since; }

  private:
    struct Delayed {
        Clock::time_point due;
        std::vector<uint8_t> packet;
    };

    void Reply(std::vector<uint8_t>&& packet) override;
    void Drop() override;

    void WaitRead();
    void OnReadable();
    // Handles received frames a turn at a time, then reads again.
    void Pump();
    void ArmDelayTimer();
    void Write();

    GameServer& server_;
    asio::ip::tcp::socket socket_;
    SessionProtocol protocol_;
    // Made when first needed: most connections never wait for either.
    std::unique_ptr<asio::steady_timer> delayTimer_;
    std::unique_ptr<asio::steady_timer> throttleTimer_;
    asio::ip::address peer_;
    // When the last whole frame arrived: bytes that complete none do not count.
    Clock::time_point lastFrame_;
    std::vector<uint8_t> out_;
    std::vector<uint8_t> writingBuffer_;
    std::list<Delayed> delayed_;
    bool writing_ = false;
    bool closing_ = false;
    bool closed_ = false;
};
