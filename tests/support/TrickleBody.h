#pragma once
#include <httplib.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace testing_support {

// A response body that a loopback server lets out one byte at a time, when the test says so: the
// server's connection waits for each byte, so the test can move the client's clock by a fixed
// step per byte, whatever the machine's load. Only the newest response trickles; one that a newer
// response replaced (its client gave it up) ends. Stop it before the server stops: a connection
// waiting for its next byte holds one of the server's threads.
class TrickleBody {
  public:
    ~TrickleBody() { Stop(); }

    // Answers with `body`, its length announced, a byte per release.
    void Serve(httplib::Response& res, std::string body) {
        auto text = std::make_shared<std::string>(std::move(body));
        uint64_t response = 0;
        {
            std::lock_guard lock(mutex_);
            response = ++newest_;
            permits_ = 0;
            released_ = false;
        }
        wake_.notify_all();
        res.set_content_provider(
            text->size(), "application/octet-stream",
            [this, text, response](size_t offset, size_t, httplib::DataSink& sink) {
                std::unique_lock lock(mutex_);
                waiting_ = response;
                wake_.wait(lock, [&] { return stopping_ || response != newest_ || permits_ > 0; });
                if (waiting_ == response) waiting_ = 0;
                if (stopping_ || response != newest_) return false;
                --permits_;
                lock.unlock();
                return sink.write(text->data() + offset, 1);
            });
    }

    // One frame's say while the client's transfer is in flight, given what the client shows of its
    // progress: once the client has the last byte let out (what it shows has moved), true once,
    // so that the frame moves the client's clock; else the next byte goes out when the newest
    // response waits for one, and the frame keeps the clock still (false).
    bool MayAdvance(double shown) {
        std::unique_lock lock(mutex_);
        if (released_) {
            if (shown == shownAtRelease_) return false;
            released_ = false;
            return true;
        }
        if (newest_ == 0 || waiting_ != newest_) return false;
        ++permits_;
        released_ = true;
        shownAtRelease_ = shown;
        lock.unlock();
        wake_.notify_all();
        return false;
    }

    // Every response ends unfinished, now and from now on.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    uint64_t newest_ = 0;   // the response that trickles
    uint64_t waiting_ = 0;  // the response waiting for its next byte
    uint64_t permits_ = 0;
    bool released_ = false;
    double shownAtRelease_ = 0;
    bool stopping_ = false;
};

}  // namespace testing_support
