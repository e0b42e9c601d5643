#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/WebTransport.h"

namespace engine {

// A canned answer of the fake transport.
struct FakeWebResponse {
    long status = 200;
    std::string statusLine;  // empty: the usual line for the status
    std::string body;
    // A transport failure instead of a response (no status, no body).
    std::string error;
    // Bytes delivered per poll; 0 delivers the whole body in the first poll.
    size_t chunkSize = 0;
    // A stalled server: delivers stallAfter bytes of the body (all of it by default), then nothing
    // more, and never finishes.
    bool stall = false;
    size_t stallAfter = static_cast<size_t>(-1);
    bool knownLength = true;
};

// Answers requests by URL from canned responses, for tests of the code above the web layer. Each
// poll delivers the next chunk of every open transfer; a transfer whose body is all there finishes
// in the poll that delivered its last byte, so a request sent in one frame is done in the input
// phase of the next. A URL without a response gets a 404.
class FakeWebTransport : public WebTransport {
  public:
    void Respond(const std::string& url, FakeWebResponse response) { responses_[url] = std::move(response); }
    void Remove(const std::string& url) { responses_.erase(url); }

    // Every URL started, in order.
    const std::vector<std::string>& Requests() const { return requests_; }
    size_t Open() const { return open_.size(); }
    size_t Cancelled() const { return cancelled_; }

    void Start(const std::shared_ptr<WebRequest>& request) override;
    void Cancel(WebRequest& request) override;
    void Poll() override;

  private:
    struct Transfer {
        std::shared_ptr<WebRequest> request;
        FakeWebResponse response;
        size_t sent = 0;
        bool started = false;
    };
    std::map<std::string, FakeWebResponse> responses_;
    std::vector<std::string> requests_;
    std::vector<Transfer> open_;
    size_t cancelled_ = 0;
};

}  // namespace engine
