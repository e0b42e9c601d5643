#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "engine/web/TransferThread.h"
#include "engine/web/WebTransport.h"

namespace engine {

// HTTP and HTTPS through libcurl's multi interface on a transfer thread (TransferThread): the
// bytes arrive between frames, and Poll hands each request, on the main thread, what its transfer
// has received and how it ended. Redirects are followed (at most 10, HTTP and HTTPS only);
// certificates are verified; the status line of the last response is kept for the error text.
// The body is held by the transfer until it ends (DownloadedBytes counts it meanwhile).
class CurlTransport : public WebTransport {
  public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(const std::shared_ptr<WebRequest>& request) override;
    void Cancel(WebRequest& request) override;
    void Poll() override;
    std::shared_ptr<TransferThread> Thread() const override { return thread_; }

    // The requests' transfers not yet handed over or cancelled.
    size_t Transfers() const { return open_.size(); }

    static constexpr long kReceiveBufferBytes = TransferThread::kReceiveBufferBytes;

  private:
    struct Open {
        std::shared_ptr<WebRequest> request;
        uint64_t id = 0;
        std::shared_ptr<TransferProgress> progress;
    };
    // What the transfer thread has finished, until the next poll takes it.
    struct Ended {
        std::mutex mutex;
        std::vector<TransferOutcome> outcomes;
    };

    std::shared_ptr<TransferThread> thread_;
    std::shared_ptr<Ended> ended_;
    std::vector<Open> open_;
};

}  // namespace engine
