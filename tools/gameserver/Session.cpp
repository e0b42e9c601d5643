/*
 * Carries one connection through waiting, reading, handling and writing. WaitRead leads to
 * OnReadable, which feeds the protocol and calls Pump; Pump works one turn, starts the write and
 * then waits, posts itself or sets a timer, depending on the step returned. Replies gather in out_
 * while writingBuffer_ is in flight. closing_ stops reading and handling but lets writes finish,
 * whereas closed_ ends those too; pending handlers keep the session alive through self.
 */
#include "Session.h"

#include "GameServer.h"
#include "ServerLog.h"

using asio::ip::tcp;

Session::Session(GameServer& server, tcp::socket socket, int number, asio::ip::address peer)
    : server_(server),
      socket_(std::move(socket)),
      protocol_(server, number, *this),
      peer_(std::move(peer)),
      lastFrame_(Clock::now()) {}

void Session::Start() {
    asio::error_code ec;
    // A wake-up without data then ends in would_block in OnReadable instead of stalling the loop
    // that the sessions share.
    socket_.non_blocking(true, ec);
    WaitRead();
}

void Session::Kill() {
    if (closing_) return;
    closing_ = true;
    if (delayTimer_) delayTimer_->cancel();
    if (throttleTimer_) throttleTimer_->cancel();
    // Delayed replies go out before their time, oldest first. Frames received but not yet handled
    // get no answer, since Pump returns once closing_ is set.
    while (!delayed_.empty()) {
        protocol_.Encode(delayed_.front().packet, out_);
        delayed_.pop_front();
    }
    // With nothing in flight or waiting, the close is immediate. Otherwise the session closes
    // through Write, once the last write has completed and out_ is empty.
    if (!writing_ && out_.empty())
        CloseNow();
    else
        Write();
}

void Session::CloseNow() {
    if (closed_) return;
    // Set first, so that pending handlers and repeated calls find the session closed and the
    // server is told to forget it just once.
    closed_ = true;
    asio::error_code ec;
    socket_.shutdown(tcp::socket::shutdown_both, ec);
    socket_.close(ec);
    if (delayTimer_) delayTimer_->cancel();
    if (throttleTimer_) throttleTimer_->cancel();
    server_.Forget(this);
}

void Session::WaitRead() {
    if (closed_ || closing_) return;
    socket_.async_wait(tcp::socket::wait_read, [this, self = shared_from_this()](asio::error_code ec) {
        if (closed_ || closing_) return;
        if (ec) {
            Say("session " + std::to_string(Number()) + " wait failed: " + ec.message());
            CloseNow();
            return;
        }
        OnReadable();
    });
}

void Session::OnReadable() {
    std::vector<uint8_t>& buffer = server_.ReadBuffer();
    asio::error_code ec;
    const size_t n = socket_.read_some(asio::buffer(buffer), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) {
        WaitRead();
        return;
    }
    if (ec) {
        if (protocol_.MidFrame())
            Say("session " + std::to_string(Number()) + " ended in the middle of a frame");
        Say("session " + std::to_string(Number()) + " closed by the client");
        CloseNow();
        return;
    }
    if (protocol_.Receive({buffer.data(), n}) > 0) lastFrame_ = Clock::now();
    Pump();
}

void Session::Pump() {
    if (closed_ || closing_) return;
    const SessionProtocol::Step step = protocol_.Work(Clock::now());
    Write();
    // Work can end in Drop, which closes the session; no new wait may start after that.
    if (closed_ || closing_) return;
    switch (step) {
        case SessionProtocol::Step::Idle:
            WaitRead();
            break;
        case SessionProtocol::Step::More:
            // The other connections' ready handlers run first.
            asio::post(socket_.get_executor(), [this, self = shared_from_this()] { Pump(); });
            break;
        case SessionProtocol::Step::Throttled:
            if (!throttleTimer_)
                throttleTimer_ = std::make_unique<asio::steady_timer>(socket_.get_executor());
            throttleTimer_->expires_at(protocol_.ThrottledUntil());
            throttleTimer_->async_wait([this, self = shared_from_this()](asio::error_code ec) {
                if (!ec) Pump();
            });
            break;
    }
}

void Session::Reply(std::vector<uint8_t>&& packet) {
    const int delay = server_.Options().delayMs;
    if (delay <= 0) {
        protocol_.Encode(packet, out_);
        return;
    }
    delayed_.push_back({Clock::now() + std::chrono::milliseconds(delay), std::move(packet)});
    // Only the first entry arms the timer; from then on ArmDelayTimer rearms itself while entries
    // remain. The delay is the same for each reply, so the front entry is due first.
    if (delayed_.size() == 1) ArmDelayTimer();
}

void Session::Drop() {
    closing_ = true;
    CloseNow();
}

void Session::ArmDelayTimer() {
    if (delayed_.empty()) return;
    if (!delayTimer_) delayTimer_ = std::make_unique<asio::steady_timer>(socket_.get_executor());
    delayTimer_->expires_at(delayed_.front().due);
    delayTimer_->async_wait([this, self = shared_from_this()](asio::error_code ec) {
        if (ec || closed_) return;
        const auto now = Clock::now();
        // Takes everything that is due by now. With a delay of 50 ms, replies queued at 0 and 3 ms
        // both leave in one write if the handler runs at 54 ms.
        while (!delayed_.empty() && delayed_.front().due <= now) {
            protocol_.Encode(delayed_.front().packet, out_);
            delayed_.pop_front();
        }
        Write();
        ArmDelayTimer();
    });
}

void Session::Write() {
    // One write at a time keeps the frames in order; what is added meanwhile waits in out_ until
    // the completion handler calls Write again.
    if (writing_ || closed_) return;
    if (out_.empty()) {
        if (closing_) CloseNow();
        return;
    }
    writing_ = true;
    // The buffer given to async_write must stay untouched until the write completes, so new
    // replies collect in the other vector.
    writingBuffer_.swap(out_);
    out_.clear();
    asio::async_write(socket_, asio::buffer(writingBuffer_),
                      [this, self = shared_from_this()](asio::error_code ec, size_t) {
                          writing_ = false;
                          // A burst of replies does not keep its buffers for the rest of an idle connection's
                          // life.
                          if (writingBuffer_.capacity() > 4096)
                              std::vector<uint8_t>().swap(writingBuffer_);
                          else
                              writingBuffer_.clear();
                          if (closed_) return;
                          if (ec) {
                              Say("session " + std::to_string(Number()) + " write failed: " + ec.message());
                              CloseNow();
                              return;
                          }
                          Write();
                      });
}
