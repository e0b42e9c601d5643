/*
 * Drives the protocol without a socket, on a clock of its own: Feed takes in bytes, works until
 * the protocol idles or drops, and returns the frames that Reply enciphered into out_.
 */
#include "OfflineSession.h"

OfflineSession::OfflineSession(GameServer& server, int number)
    : protocol_(server, number, *this), now_(SessionProtocol::Clock::now()) {}

std::vector<uint8_t> OfflineSession::Feed(std::span<const uint8_t> bytes) {
    out_.clear();
    if (dropped_) return {};
    // The protocol wants a writable span, so the caller's const bytes are copied.
    std::vector<uint8_t> received(bytes.begin(), bytes.end());
    protocol_.Receive(received);
    for (;;) {
        const SessionProtocol::Step step = protocol_.Work(now_);
        if (step == SessionProtocol::Step::Idle || dropped_) break;
        if (step == SessionProtocol::Step::Throttled) now_ = protocol_.ThrottledUntil();
    }
    return std::move(out_);
}

void OfflineSession::Reply(std::vector<uint8_t>&& packet) {
    protocol_.Encode(packet, out_);
}
