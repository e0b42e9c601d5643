#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "SessionProtocol.h"

// A session without a socket, for fuzz targets and tests: Feed hands it bytes as a client's
// connection would deliver them, in any chunking, handles everything they complete (a throttled
// inflate moves the session's own clock on instead of waiting) and returns the enciphered reply
// frames the server would write. Replies go out at once, whatever the server's reply delay.
//
//     asio::io_context io;
//     std::string error;
//     GameServer server(io, ServerOptions{}, *GameData::Load(GameData::DefaultPath(), error));
//     OfflineSession session(server);
//     std::vector<uint8_t> replies = session.Feed(bytes);
class OfflineSession : private SessionProtocol::Link {
  public:
    explicit OfflineSession(GameServer& server, int number = 1);

    std::vector<uint8_t> Feed(std::span<const uint8_t> bytes);
    // The drop-after switch closed the session; it takes nothing more.
    bool Dropped() const { return dropped_; }
    const SessionProtocol& Protocol() const { return protocol_; }

  private:
    void Reply(std::vector<uint8_t>&& packet) override;
    void Drop() override { dropped_ = true; }

    SessionProtocol protocol_;
    SessionProtocol::Clock::time_point now_;
    std::vector<uint8_t> out_;
    bool dropped_ = false;
};
