/*
 * Runs one TCP connection with a reader thread that connects, reads, decodes frames and writes
 * what the sender could not. BeginConnect resolves the host and starts that thread; Send writes
 * directly when nothing is waiting; received packets pass through a queue to TryDequeue. lock_
 * guards the socket and the outgoing bytes, queueLock_ the received packets, and the event
 * descriptor wake_ interrupts the reader's poll. While the reader runs, other threads only shut
 * the socket down; closing it is left to the reader, or to Close once the reader has been joined.
 */
#include "net/TcpConnection.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "net/NetLog.h"

namespace {

std::string ErrnoText(int error) {
    return std::string(std::strerror(error)) + " (errno " + std::to_string(error) + ")";
}

int OpenSocket(int family) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) return -1;
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

}  // namespace

// A copy of one lookup result, which outlives freeaddrinfo and moves to the reader thread.
struct TcpConnection::Address {
    int family = 0;
    sockaddr_storage storage{};
    socklen_t length = 0;
};

TcpConnection::TcpConnection(std::string host, int32_t port, bool compress)
    : host_(std::move(host)), port_(port), compress_(compress) {
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

TcpConnection::~TcpConnection() {
    // Close joins the reader, which polls wake_, so the descriptor may be closed only afterwards.
    Close();
    if (wake_ >= 0) ::close(wake_);
}

void TcpConnection::SetKey(std::span<const uint8_t> key) {
    // The reader of a lost socket may still be winding down with the receive stream in hand.
    if (!IsConnected()) Close();
    // Kept because BeginConnect keys both streams again from it for the next socket.
    key_.assign(key.begin(), key.end());
    if (!codec_) codec_ = std::make_unique<PacketCodec>();
    codec_->SetKey(key_);
}

// The name lookup blocks the calling thread. Null means that no attempt was started; otherwise the
// reader completes the returned object when the attempt ends, in success or failure.
std::shared_ptr<PendingConnect> TcpConnection::BeginConnect() {
    Close();
    const std::string where = host_ + ":" + std::to_string(port_);
    if (port_ < 0 || port_ > 65535) {
        netlog::Error("[TcpConnection] " + where + ": the port is out of range");
        return nullptr;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host_.c_str(), std::to_string(port_).c_str(), &hints, &found);
    if (rc != 0) {
        netlog::Error("[TcpConnection] " + where + ": name lookup failed: " + ::gai_strerror(rc));
        return nullptr;
    }
    std::vector<Address> addresses;
    for (addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        Address address;
        address.family = a->ai_family;
        std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        addresses.push_back(address);
    }
    ::freeaddrinfo(found);
    if (addresses.empty()) {
        netlog::Error("[TcpConnection] " + where + ": the host resolves to no address");
        return nullptr;
    }
    const int fd = OpenSocket(addresses.front().family);
    if (fd < 0) {
        netlog::Error("[TcpConnection] " + where + ": socket: " + ErrnoText(errno));
        return nullptr;
    }
    {
        std::lock_guard guard(lock_);
        // Set before the connect has finished, so that packets sent meanwhile are queued instead
        // of dropped.
        socket_ = fd;
        outgoing_.clear();
        // Both streams start from the key on every socket, as the server's do for every
        // connection it accepts; the reader of the socket before has ended (Close above).
        if (codec_) codec_->SetKey(key_);
    }
    uint64_t drained = 0;
    while (::read(wake_, &drained, sizeof drained) > 0) {
    }
    // No reader exists here, so it cannot see this state half reset. stop_ has to be false before
    // the thread starts, or the connect would give up at once.
    stop_.store(false);
    decoder_.Reset();
    auto pending = std::make_shared<PendingConnect>();
    reader_ = std::thread(&TcpConnection::Run, this, std::move(addresses), pending);
    return pending;
}

void TcpConnection::Run(std::vector<Address> addresses, std::shared_ptr<PendingConnect> pending) {
    const bool ok = ConnectTo(addresses);
    // Set before Complete, so whoever learns that the attempt is over already sees its result.
    if (ok) connected_.store(true, std::memory_order_release);
    pending->Complete();
    if (ok) ReadLoop();
}

// Tries the addresses in order until one connects. There is no time limit here; Close ends an
// attempt early by setting stop_ and waking the poll.
bool TcpConnection::ConnectTo(const std::vector<Address>& addresses) {
    std::string lastError = "no address to try";
    for (size_t i = 0; i < addresses.size(); ++i) {
        if (stop_.load()) return false;
        int fd = -1;
        if (i == 0) {
            std::lock_guard guard(lock_);
            fd = socket_;
        } else {
            // A socket whose connect failed cannot be used again: take a new one for the next address.
            const int next = OpenSocket(addresses[i].family);
            if (next < 0) {
                lastError = "socket: " + ErrnoText(errno);
                continue;
            }
            std::lock_guard guard(lock_);
            if (socket_ >= 0) ::close(socket_);
            socket_ = fd = next;
        }
        if (fd < 0) return false;
        const auto* addr = reinterpret_cast<const sockaddr*>(&addresses[i].storage);
        if (::connect(fd, addr, addresses[i].length) == 0) return true;
        if (errno != EINPROGRESS) {
            lastError = ErrnoText(errno);
            continue;
        }
        // Wake-ups for output that is queued meanwhile are taken here; the output waits for the
        // read loop.
        for (;;) {
            pollfd fds[2] = {{fd, POLLOUT, 0}, {wake_, POLLIN, 0}};
            // After an interrupting signal the result fields are still zero, so the loop simply
            // polls again.
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
            if (stop_.load()) return false;
            if (fds[1].revents & POLLIN) {
                uint64_t drained = 0;
                while (::read(wake_, &drained, sizeof drained) > 0) {
                }
            }
            if (fds[0].revents) break;
        }
        // Being writable only says the attempt has ended; SO_ERROR holds the outcome, 0 for
        // connected or a code such as ECONNREFUSED.
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
        if (error == 0) return true;
        lastError = ErrnoText(error);
    }
    if (!stop_.load())
        netlog::Error("[TcpConnection] connect to " + host_ + ":" + std::to_string(port_) +
                      " failed: " + lastError);
    return false;
}

void TcpConnection::ReadLoop() {
    std::vector<uint8_t> buffer(64 * 1024);
    const frame::Decoder::Sink sink = [this](std::vector<uint8_t>&& packet) { Enqueue(std::move(packet)); };
    for (;;) {
        if (stop_.load()) return;
        int fd = -1;
        short events = POLLIN;
        {
            std::lock_guard guard(lock_);
            fd = socket_;
            // Asked for only when bytes wait: an idle socket is nearly always writable, and poll
            // would return at once again and again.
            if (!outgoing_.empty()) events |= POLLOUT;
        }
        if (fd < 0) return;
        pollfd fds[2] = {{fd, events, 0}, {wake_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            netlog::Error("[TcpConnection] poll: " + ErrnoText(errno));
            CloseSocket();
            return;
        }
        if (stop_.load()) return;
        if (fds[1].revents & POLLIN) {
            uint64_t drained = 0;
            while (::read(wake_, &drained, sizeof drained) > 0) {
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            // A hang-up or error also goes to recv, which tells its kind by returning 0 or setting
            // errno. One read per pass is enough, since poll reports remaining data again.
            const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (n > 0) {
                decoder_.Feed({buffer.data(), static_cast<size_t>(n)},
                              codec_ ? &codec_->ReceiveStream() : nullptr, sink);
            } else if (n == 0) {
                if (stop_.load()) return;
                // Closed before it is told: whoever reads the line finds the connection gone.
                CloseSocket();
                if (decoder_.MidFrame())
                    netlog::Error(
                        "[TcpConnection] the peer closed in the middle of a frame; the partial frame is "
                        "dropped");
                netlog::Info("Close Socket");
                return;
            } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                if (stop_.load()) return;
                // Saved first, because closing the socket may overwrite errno.
                const int error = errno;
                CloseSocket();
                netlog::Warning("SelectError Close Socket");
                netlog::Error("[TcpConnection] read from " + host_ + ":" + std::to_string(port_) +
                              " failed: " + ErrnoText(error) +
                              (decoder_.MidFrame() ? "; the partial frame is dropped" : ""));
                return;
            }
        }
        if (fds[0].revents & POLLOUT) {
            std::unique_lock guard(lock_);
            if (!FlushLocked()) {
                guard.unlock();
                CloseSocket();
                return;
            }
        }
    }
}

// Writes as much as the socket accepts; the caller holds lock_. If 600 of 1,000 bytes go out and
// the socket is then full, the first 600 are erased, 400 stay for the reader, and the result is
// still true. False means the write failed and the queued bytes are gone.
bool TcpConnection::FlushLocked() {
    size_t sent = 0;
    while (sent < outgoing_.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error code instead of a SIGPIPE.
        const ssize_t n = ::send(socket_, outgoing_.data() + sent, outgoing_.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n < 0 && errno == EINTR) continue;
        netlog::Error("[TcpConnection] write to " + host_ + ":" + std::to_string(port_) +
                      " failed: " + ErrnoText(errno));
        outgoing_.clear();
        return false;
    }
    outgoing_.erase(outgoing_.begin(), outgoing_.begin() + static_cast<std::ptrdiff_t>(sent));
    return true;
}

void TcpConnection::Send(std::span<const uint8_t> packet) {
    // frame_ is reused between calls without a lock, so only one thread may send at a time.
    frame_.clear();
    if (!frame::Encode(packet, compress_, nullptr, frame_)) return;
    std::unique_lock guard(lock_);
    // A frame with no socket to go to is dropped before the send stream sees it, so the stream
    // stays where the server's is.
    if (socket_ < 0) return;
    // Enciphering and queueing share one hold of the lock, so bytes leave in the order of the
    // keystream; the peer could not decipher them otherwise.
    if (codec_) codec_->EncipherOutgoing(frame_);
    const bool idle = outgoing_.empty();
    outgoing_.insert(outgoing_.end(), frame_.begin(), frame_.end());
    if (!idle || !connected_.load()) {
        // Bytes already wait (or the connect is still pending): the reader writes them in order.
        guard.unlock();
        Wake();
        return;
    }
    if (!FlushLocked()) {
        // Shut the socket down; the reader then finds it closed, closes it and ends, and the
        // network client reports the loss at its next update.
        connected_.store(false);
        ::shutdown(socket_, SHUT_RDWR);
        return;
    }
    const bool rest = !outgoing_.empty();
    guard.unlock();
    if (rest) Wake();
}

// Gives packets in order of arrival, without waiting for one. Neither Close nor CloseSocket
// empties the queue, so packets received before a loss can still be taken.
std::optional<std::vector<uint8_t>> TcpConnection::TryDequeue() {
    std::lock_guard guard(queueLock_);
    if (queue_.empty()) return std::nullopt;
    std::vector<uint8_t> packet = std::move(queue_.front());
    queue_.pop_front();
    return packet;
}

void TcpConnection::Enqueue(std::vector<uint8_t>&& packet) {
    std::lock_guard guard(queueLock_);
    queue_.push_back(std::move(packet));
}

// Adds one to the event counter. Several wake-ups before the reader looks merge into one, which is
// enough because the read loop checks stop_ and outgoing_ anew on each pass.
void TcpConnection::Wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
}

void TcpConnection::CloseSocket() {
    std::lock_guard guard(lock_);
    connected_.store(false);
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    outgoing_.clear();
}

void TcpConnection::Close() {
    std::thread reader;
    {
        std::lock_guard guard(lock_);
        // After the reader has ended by itself the socket may be gone while the thread is still
        // joinable, so both are tested.
        if (socket_ < 0 && !reader_.joinable()) return;
        stop_.store(true);
        connected_.store(false);
        // Wakes a reader blocked in its wait or a read before anyone waits for it.
        if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
        // Taken out under the lock but joined outside it, because the reader may need lock_ to
        // finish its pass. The reader itself must not call Close, as it would join itself.
        reader = std::move(reader_);
    }
    Wake();
    if (reader.joinable()) reader.join();
    std::lock_guard guard(lock_);
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    outgoing_.clear();
}
