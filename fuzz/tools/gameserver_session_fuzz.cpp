// fuzz-libs: gameserver_core
// fuzz-options: -max_len=16384
// The local game server's session fed outside bytes over a loopback connection, as a client
// would send them: the input after its first byte is the plain byte stream of frames (frame words
// and packets), enciphered here with the client's send stream so that the server deciphers exactly
// those bytes. Odd first bytes put a valid game verification for the first account in front, so
// that what a logged-in session handles is reached too. Each input gets a fresh server and one
// connection, closed by the client once the input is sent; the session must end with it.
#include <asio.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "net/FrameCodec.h"
#include "net/Packet.h"
#include "net/PacketCodec.h"
#include "net/proto/LoginMessages.pb.h"
#include "tools/gameserver/GameServer.h"

namespace {

const GameData& Data() {
    static const GameData data = [] {
        std::string error;
        auto loaded = GameData::Load(CLIENT_SOURCE_DIR "/tools/gameserver/data/accounts.json", error);
        if (!loaded || loaded->accounts.empty()) std::abort();
        return *loaded;
    }();
    return data;
}

// The plain frame of a game verification with a ticket the server accepts.
std::vector<uint8_t> VerifyFrame(const GameServer& server) {
    const uint64_t accid = Data().accounts.front().accid;
    const auto expires = static_cast<uint64_t>(std::time(nullptr)) + 3600;
    MsgGameVerifyReq req;
    req.mutable_ticket()->set_accid(accid);
    req.mutable_ticket()->set_expiretime(expires);
    req.mutable_ticket()->set_text1(server.TicketToken(accid, expires));
    req.set_firstlogin(true);
    const std::string body = req.SerializeAsString();
    const std::vector<uint8_t> packet =
        Packet(PacketHeader(5, 1, 0), std::vector<uint8_t>(body.begin(), body.end())).ToBytes();
    std::vector<uint8_t> frame = {static_cast<uint8_t>(packet.size()),
                                  static_cast<uint8_t>(packet.size() >> 8), 0, 0};
    frame.insert(frame.end(), packet.begin(), packet.end());
    return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    asio::io_context io;
    GameServer server(io, ServerOptions{}, Data());
    std::string error;
    if (!server.Listen(error)) std::abort();

    std::vector<uint8_t> stream = data[0] & 1 ? VerifyFrame(server) : std::vector<uint8_t>{};
    stream.insert(stream.end(), data + 1, data + size);
    PacketCodec client;
    const CipherKey key = DefaultCipherKey();
    if (!client.SetKey(key)) std::abort();
    client.SendStream().Apply(stream);

    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), server.Port()});
    asio::write(socket, asio::buffer(stream));
    socket.shutdown(asio::ip::tcp::socket::shutdown_send);
    // The replies are read and dropped until the server closes the connection.
    bool ended = false;
    std::vector<uint8_t> replies(64 * 1024);
    std::function<void()> read = [&] {
        socket.async_read_some(asio::buffer(replies), [&](asio::error_code ec, size_t) {
            if (ec)
                ended = true;
            else
                read();
        });
    };
    read();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended) {
        if (std::chrono::steady_clock::now() > deadline) __builtin_trap();  // the session never ended
        io.restart();
        io.run_one_for(std::chrono::milliseconds(50));
    }
    bool stopped = false;
    server.Stop([&] { stopped = true; });
    while (!stopped) {
        io.restart();
        io.run_one_for(std::chrono::milliseconds(50));
    }
    return 0;
}
